#include "support/checker_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file's text, which it leaves behind no more.
std::string TakeText(const std::string& path) {
    std::string text = ReadText(path);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text;
}

// A machine loaded by other tests is still a machine the checker runs on: a look every 20 ms.
constexpr std::chrono::milliseconds kLookEvery{20};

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

cStartedChecker::cStartedChecker(const std::string& folder,
                                 const std::vector<std::string>& arguments,
                                 const std::string& temporaryFolder)
    : m_OutPath(folder + "/checker.out"), m_ErrPath(folder + "/checker.err") {
    cChildProcess::Launch launch;
    launch.program = TOVRA_REPLAYCHECK_EXE;
    launch.arguments = arguments;
    launch.arguments.insert(launch.arguments.end(), {"--data", TOVRA_RUN_DIR});
    launch.folder = folder;
    launch.environment = EnvironmentWithout({"TMPDIR"});
    launch.environment.push_back("TMPDIR=" + temporaryFolder);
    launch.outPath = m_OutPath;
    launch.errPath = m_ErrPath;
    m_Process.Start(launch);
}

std::string cStartedChecker::Out() const {
    return ReadText(m_OutPath);
}

std::string cStartedChecker::Err() const {
    return ReadText(m_ErrPath);
}

bool cStartedChecker::WaitForOutput(const std::string& text, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (m_Process.Ended()) return false;
        if (Out().find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kLookEvery);
    }
}

std::optional<int> cStartedChecker::WaitForEnd(std::chrono::seconds deadline) {
    int status = 0;
    if (!m_Process.WaitForEnd(deadline, &status)) return std::nullopt;
    return status;
}

}  // namespace testsupport
