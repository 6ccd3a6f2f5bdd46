// packer: packs a folder into a data archive the game reads.
//
//   packer [options] FOLDER [ARCHIVE]
//
// ARCHIVE defaults to FOLDER.vorn beside the folder. Options:
//   --version N      format version 0..6 (default 6)
//   --store          store every member (no compression)
//   --key TEXT       key text (default: the game's key, set by the build)
//   --no-key         no key text (the filler key)
//   --fallback-key   the fallback key
//   --codepage N     code page of the names, versions 4..6 (default 65001, UTF-8)
//   --quiet          no summary line
// With SOURCE_DATE_EPOCH set, every entry gets that time, so the archive is reproducible.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "archive/archive_key.h"
#include "archive/archive_writer.h"
#include "platform/common/whole_file.h"

namespace {

int Usage() {
    fprintf(stderr,
            "usage: packer [--version N] [--store] [--key TEXT | --no-key | --fallback-key]\n"
            "              [--codepage N] [--quiet] FOLDER [ARCHIVE]\n");
    return 2;
}

bool ParseNumber(const char* text, int* out) {
    char* end = nullptr;
    const long value = strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    ArchiveWriteOptions options;
    options.keyText = kArchiveKeyText;
    bool quiet = false;
    std::string folder;
    std::string archive;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (!strcmp(arg, "--version") && hasValue) {
            if (!ParseNumber(argv[++i], &options.version)) return Usage();
        } else if (!strcmp(arg, "--codepage") && hasValue) {
            if (!ParseNumber(argv[++i], &options.codePage)) return Usage();
        } else if (!strcmp(arg, "--key") && hasValue) {
            options.keyKind = ArchiveKeyKind::Text;
            options.keyText = argv[++i];
        } else if (!strcmp(arg, "--no-key")) {
            options.keyKind = ArchiveKeyKind::None;
        } else if (!strcmp(arg, "--fallback-key")) {
            options.keyKind = ArchiveKeyKind::Fallback;
        } else if (!strcmp(arg, "--store")) {
            options.compress = false;
        } else if (!strcmp(arg, "--quiet")) {
            quiet = true;
        } else if (arg[0] == '-' && arg[1]) {
            return Usage();
        } else if (folder.empty()) {
            folder = arg;
        } else if (archive.empty()) {
            archive = arg;
        } else {
            return Usage();
        }
    }
    if (folder.empty()) return Usage();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (archive.empty()) archive = folder + ".vorn";

    int64_t fixedTime = -1;
    if (const char* epoch = getenv("SOURCE_DATE_EPOCH")) fixedTime = strtoll(epoch, nullptr, 10);

    std::string error;
    ArchiveWriteEntry root;
    std::vector<uint8_t> image;
    ArchiveWriteStats stats;
    if (!ReadArchiveFolder(folder, fixedTime, &root, &error) ||
        !BuildArchiveImage(root, options, &image, &error, &stats) ||
        !WriteArchiveFile(archive, image, &error)) {
        fprintf(stderr, "packer: %s\n", error.c_str());
        return 1;
    }
    if (!quiet) {
        printf("%s: version %d, %llu files (%llu compressed), %llu folders, %llu -> %llu bytes\n",
               archive.c_str(), options.version, static_cast<unsigned long long>(stats.files),
               static_cast<unsigned long long>(stats.compressedFiles),
               static_cast<unsigned long long>(stats.directories),
               static_cast<unsigned long long>(stats.bytesIn),
               static_cast<unsigned long long>(stats.archiveSize));
    }
    return 0;
}
