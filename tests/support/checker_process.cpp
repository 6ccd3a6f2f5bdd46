/*
 * Runs the replay checker as a process of its own, either to its end or left running for the tests
 * that signal it. Both ways build their launch through CheckerLaunch, so every run gets the same
 * program, folder, `--data` arguments, environment and kept output. RunChecker starts, waits and
 * collects in one call. cStartedChecker only starts the process in its constructor and leaves
 * polling, signalling and waiting to the caller.
 */
#include "support/checker_process.h"

#include <thread>

namespace testsupport {

namespace {

// A machine loaded by other tests is still a machine the checker runs on: a look every 20 ms.
constexpr std::chrono::milliseconds kLookEvery{20};

child::cChildProcess::Launch CheckerLaunch(const std::string& folder,
                                           const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& environment) {
    child::cChildProcess::Launch launch;
    launch.program = TOVRA_REPLAYCHECK_EXE;
    launch.arguments = arguments;
    // The `--data` pair goes after the caller's arguments, so every run names the built data
    // folder, whatever the test passed.
    launch.arguments.insert(launch.arguments.end(), {"--data", TOVRA_RUN_DIR});
    launch.folder = folder;
    launch.environment = child::EnvironmentWith(environment);
    launch.keepOutput = true;
    return launch;
}

}  // namespace

CheckerRun RunChecker(const std::string& folder, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment) {
    child::cChildProcess checker;
    CheckerRun run;
    // When the start fails, nothing is waited for and status keeps its -1, while out and err are
    // still read.
    if (checker.Start(CheckerLaunch(folder, arguments, environment)))
        run.status = child::ChildEnd::FromWaitStatus(checker.WaitForEnd()).exitCode;
    run.out = checker.Out();
    run.err = checker.Err();
    return run;
}

cStartedChecker::cStartedChecker(const std::string& folder,
                                 const std::vector<std::string>& arguments,
                                 const std::string& temporaryFolder) {
    // Start's result is not kept; a failed start shows only through Pid and the waits.
    m_Process.Start(CheckerLaunch(folder, arguments, {"TMPDIR=" + temporaryFolder}));
}

bool cStartedChecker::WaitForOutput(const std::string& text, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // The end is checked before the output, so text printed just before the checker exits
        // still gives false. The deadline is checked after the output, so one last look happens
        // before giving up.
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
