// The built game run as a process of its own, for the program tests (xvfb_tests only).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>

namespace testsupport {

// The game's process, in a process group of its own; the group is killed when the test ends, so
// that neither the game nor a message box of the real backend, which runs in a child process of
// the game's and may outlive it, stays behind.
class cGameProcess {
public:
    // The program started: the built game, or a test's build of it.
    explicit cGameProcess(std::string program = TOVRA_GAME_EXE) : m_Program(std::move(program)) {}
    cGameProcess(const cGameProcess&) = delete;
    cGameProcess& operator=(const cGameProcess&) = delete;
    ~cGameProcess();

    // The program, started in the folder. withDisplay false: with no X display to open its
    // window on. SIGINT and SIGTERM start at their default action, as from a terminal, whatever
    // the test runner ignores; or the one given as ignored, as under nohup.
    bool Start(const std::string& folder, bool withDisplay = true, int ignoredSignal = 0);
    pid_t Pid() const { return m_Pid; }
    // True once the process has ended (its wait status in *status, however often asked).
    bool Ended(int* status = nullptr);
    bool WaitForEnd(std::chrono::steady_clock::duration limit, int* status);

private:
    std::string m_Program;
    pid_t m_Pid = -1;
    pid_t m_Group = -1;
    int m_Status = 0;
};

}  // namespace testsupport
