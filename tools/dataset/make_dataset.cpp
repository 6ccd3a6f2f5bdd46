// make_dataset <output-root> [--fonts-from <dir>...]: writes the generated data set to
// <output-root>/data/.
#include <cstdio>
#include <cstring>
#include <string>

#include "dataset.h"
#include "platform/common/whole_file.h"

// Once --fonts-from is seen, every later argument not starting with two dashes is a font
// directory, so the output root must come before it; a root given after it becomes a font
// directory and the run stops with the usage message.
int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    dataset::BuildOptions options;
    bool fontDirs = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fonts-from") == 0) {
            fontDirs = true;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            std::fprintf(stderr, "make_dataset: unknown option %s\n", argv[i]);
            return 2;
        } else if (fontDirs) {
            options.fontDirs.emplace_back(argv[i]);
        } else if (options.root.empty()) {
            options.root = argv[i];
        } else {
            std::fprintf(stderr, "make_dataset: more than one output root (%s)\n", argv[i]);
            return 2;
        }
    }
    // Usage errors exit with 2; a failed build exits with 1.
    if (options.root.empty()) {
        std::fprintf(stderr, "usage: make_dataset <output-root> [--fonts-from <dir>...]\n");
        return 2;
    }
    std::string error;
    if (!dataset::BuildDataset(options, error)) {
        std::fprintf(stderr, "make_dataset: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
