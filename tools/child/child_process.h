// The one way the project starts a child process, for the tests and the benches alike: a program
// of the project run as a process of its own, for the tests that start the game, the replay
// checker or a helper from outside and watch or signal it, and for the benches that time a start
// or run a yardstick apart from the process they measure; or a body of the test run in a copy of
// the test's process, for what must not happen in the test's own (a lowered limit, a signal
// raised, a game changed and played on).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace child {

// The process runs in a process group of its own; the group is killed when the object goes, so
// that neither the child nor anything it started (a message box of the real backend runs in a
// child process of the game's, and may outlive it) stays behind. SIGINT, SIGTERM, SIGHUP and
// SIGPIPE start at their default action in it, as from a terminal, whatever the test runner does
// with them, and no signal is blocked.
class cChildProcess {
public:
    struct Launch {
        std::string program;
        std::vector<std::string> arguments;    // after the program's own name
        std::string folder;                    // its current folder; empty: this process's
        std::vector<std::string> environment;  // the whole of it, "NAME=value"
        // Its stdout and stderr kept for Out() and Err(); false: this process's.
        bool keepOutput = false;
        // One of the end signals ignored from the start, as under nohup.
        int ignoredSignal = 0;
    };
    // The exit code of a body that an exception escaped.
    static constexpr int kBodyThrew = 120;

    cChildProcess() = default;
    cChildProcess(const cChildProcess&) = delete;
    cChildProcess& operator=(const cChildProcess&) = delete;
    ~cChildProcess();

    // The program, with an argument vector and an environment: no shell between.
    bool Start(const Launch& launch);
    // The body in a copy of this process, its value the exit code. Nothing leaves the child but
    // its end: an exception that escapes the body is said on its stderr and ends it with
    // kBodyThrew, where the test framework would catch it and go on to run the remaining tests in
    // the child. What the child must set up first (a limit, a signal's action, who it runs as) is
    // the body's start.
    bool StartBody(const std::function<int()>& body);

    // -1 before it starts and once it has ended.
    pid_t Pid() const { return m_Pid; }
    // True once the process has ended (its wait status in *status, however often asked).
    bool Ended(int* status = nullptr);
    bool WaitForEnd(std::chrono::steady_clock::duration limit, int* status);
    // Waits for its end however long it takes: its wait status.
    int WaitForEnd();
    // Its peak resident size in KiB as the kernel counted it at its end (ru_maxrss of its wait);
    // 0 until it is known to have ended. The count starts at the pages it shared with this process
    // at the fork, and a program keeps it through its exec.
    long PeakResidentKiB() const { return m_Usage.ru_maxrss; }
    // Sends it the signal; false once it has ended, when its process id may be another's.
    bool Send(int signal);
    // What it has written so far to its stdout and stderr, where kept.
    std::string Out() const { return ReadKept(m_OutKept); }
    std::string Err() const { return ReadKept(m_ErrKept); }

private:
    void AfterFork();
    static std::string ReadKept(int descriptor);

    pid_t m_Pid = -1;
    pid_t m_Group = -1;
    int m_Status = -1;  // before it starts: no status, not a clean exit
    int m_OutKept = -1;
    int m_ErrKept = -1;
    rusage m_Usage = {};  // what it used, from the wait that saw it end
};

// How a child ended.
struct ChildEnd {
    int exitCode = -1;  // -1 when it did not exit: killed, or never started
    int signal = 0;     // the signal that killed it; 0 when none did

    static ChildEnd FromWaitStatus(int status);
    // "exit code 3", "killed by Terminated" or "not started", for a failure's message.
    std::string Describe() const;
};

// The body in a child process (cChildProcess::StartBody), waited for to its end.
ChildEnd RunInChild(const std::function<int()>& body);

// How a child ended and what its body said.
struct ChildWord {
    ChildEnd end;
    std::string said;
    // The body said it and the child ended by itself; what it said is then the tests' verdict:
    // empty for all well, else what went wrong.
    bool Returned() const { return end.exitCode == 0; }
    // What it said and how it ended, for a failure's message.
    std::string Describe() const { return said + " (" + end.Describe() + ")"; }
};

// The body in a child process, as RunInChild, what it returns brought back to the caller.
ChildWord RunInChildSaying(const std::function<std::string()>& body);

// This process's environment without the variables named.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string_view>& names);
// This process's environment with these variables ("NAME=value") set, in place of any of the
// same name.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables);

}  // namespace child
