#include "support/checker_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// The file's text, which it leaves behind no more.
std::string TakeText(const std::string& path) {
    std::string text;
    {
        std::ifstream file(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text;
}

}  // namespace

CheckerRun RunChecker(const std::string& folder, const std::string& arguments,
                      const std::string& environment) {
    const std::string out = folder + "/checker.out";
    const std::string err = folder + "/checker.err";
    const std::string command = "cd '" + folder + "' && " + environment +
                                " '" TOVRA_REPLAYCHECK_EXE "' " + arguments +
                                " --data '" TOVRA_RUN_DIR "' >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    CheckerRun run;
    if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = TakeText(out);
    run.err = TakeText(err);
    return run;
}

}  // namespace testsupport
