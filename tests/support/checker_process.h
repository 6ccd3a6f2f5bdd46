// The replay checker of tools/ run as a process of its own, as a player or CI runs it, for the
// tests that set its report or its refusals beside what they expect.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace testsupport {

struct CheckerRun {
    int status = -1;  // the exit status; -1 when the checker did not exit by itself
    std::string out;
    std::string err;
};

// Runs the built checker in the folder with the arguments and the built game folder's data, and
// keeps what it prints. environment: variables set for it ("TMPDIR=t") over this process's.
CheckerRun RunChecker(const std::string& folder, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {});

// The built checker started and left running, for the tests that end it from outside: in the
// folder, with the arguments and the built game folder's data, TMPDIR set to temporaryFolder, and
// what it prints kept. SIGINT, SIGTERM, SIGHUP and SIGPIPE take their default action as it starts,
// whatever the test's own process does with them: the checker keeps one it finds ignored. One
// still running when the object goes is killed.
class cStartedChecker {
public:
    cStartedChecker(const std::string& folder, const std::vector<std::string>& arguments,
                    const std::string& temporaryFolder);

    // -1 when it could not be started, or has ended.
    pid_t Pid() const { return m_Process.Pid(); }
    std::string Out() const { return m_Process.Out(); }
    std::string Err() const { return m_Process.Err(); }

    // Waits until its stdout holds the text while it runs; false when it ended first or the
    // deadline passed.
    bool WaitForOutput(const std::string& text, std::chrono::seconds deadline);
    // Sends it the signal; false when it has ended.
    bool Send(int signal) { return m_Process.Send(signal); }
    // Waits for its end: its wait status, none when the deadline passed first.
    std::optional<int> WaitForEnd(std::chrono::seconds deadline);

private:
    child::cChildProcess m_Process;
};

}  // namespace testsupport
