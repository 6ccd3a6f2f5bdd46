// A program of the project's run as a process of its own, for the tests that start the game or
// the replay checker from outside and watch or signal it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The process runs in a process group of its own; the group is killed when the object goes, so
// that neither the program nor anything it started (a message box of the real backend runs in a
// child process of the game's, and may outlive it) stays behind.
class cChildProcess {
public:
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;    // after the program's own name
        std::string folder;                    // its current folder
        std::vector<std::string> environment;  // the whole of it, "NAME=value"
        // Its stdout and stderr go into these files (made afresh); empty: this process's.
        std::string outPath;
        std::string errPath;
        // SIGINT, SIGTERM, SIGHUP and SIGPIPE start at their default action, as from a terminal,
        // whatever the test runner does with them; or this one ignored, as under nohup.
        int ignoredSignal = 0;
    };

    cChildProcess() = default;
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;
    ~cChildProcess();

    bool Start(const Launch& launch);
    // -1 before it starts and once it has ended.
    pid_t Pid() const { return m_Pid; }
    // True once the process has ended (its wait status in *status, however often asked).
    bool Ended(int* status = nullptr);
    bool WaitForEnd(std::chrono::steady_clock::duration limit, int* status);
    // Sends it the signal; false once it has ended, when its process id may be another's.
    bool Send(int signal);

private:
    pid_t m_Pid = -1;
    pid_t m_Group = -1;
    int m_Status = 0;
};

// This process's environment without the variables named.
std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names);

}  // namespace testsupport
