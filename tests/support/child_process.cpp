/*
 * Starts a program in a process group of its own, with its own arguments, folder, whole
 * environment, output files and signal dispositions. It then lets the caller poll for the end,
 * wait with a limit, or send a signal, and kills the whole group when the object goes. Start
 * prepares every string, pointer and file before forking, so the child only changes its group,
 * signals, mask, descriptors and folder and then execs. Ended is the one place that reaps the
 * process: WaitForEnd and Send both go through it. EnvironmentWithout copies this process's
 * environment minus the named variables, for building a launch's environment.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace testsupport {

namespace {

// Zero, the default ignoredSignal, matches none of these, so all four then take their default
// action.
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The pointers point into the strings' own buffers, so the strings must stay alive and unchanged
// until execve. That is why Start keeps them in named locals.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file for the child's output, or -1 for none asked; false when one asked cannot be made.
bool OpenOutput(const std::string& path, int* descriptor) {
    *descriptor = -1;
    if (path.empty()) return true;
    *descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return *descriptor >= 0;
}

}  // namespace

cChildProcess::~cChildProcess() {
    // The negative id kills the whole group, including anything the program started. The group id
    // stays set after the program itself was reaped, so those processes are still killed.
    if (m_Group > 0) kill(-m_Group, SIGKILL);
    if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
}

bool cChildProcess::Start(const Launch& launch) {
    // Everything the child needs is made before the fork: between fork and exec it may only call
    // what is safe in a forked copy of a process that may have threads.
    std::vector<std::string> words = {launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> settings = launch.environment;
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(settings);
    int out = -1, err = -1;
    const bool opened = OpenOutput(launch.outPath, &out) && OpenOutput(launch.errPath, &err);
    std::fflush(nullptr);  // nothing buffered is written twice
    // The fork happens only when every asked output file opened. Otherwise m_Pid stays -1, Start
    // fails, and any file that did open is closed below.
    if (opened) m_Pid = fork();
    if (m_Pid == 0) {
        // The group is set in the child as well as in the parent, so it exists whichever of the
        // two runs first.
        setpgid(0, 0);
        for (const int number : kEndSignals)
            std::signal(number, number == launch.ignoredSignal ? SIG_IGN : SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        // Clears any signals blocked in the test runner and carried over by the fork, so the four
        // signals above can reach the program.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if ((out >= 0 && dup2(out, STDOUT_FILENO) < 0) ||
            (err >= 0 && dup2(err, STDERR_FILENO) < 0) || chdir(launch.folder.c_str()) != 0)
            _exit(126);
        // execve does no PATH search, so program must be a path to the file.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
    if (m_Pid > 0) {
        setpgid(m_Pid, m_Pid);  // also here, so the group exists before any kill
        m_Group = m_Pid;
    }
    return m_Pid > 0;
}

bool cChildProcess::Ended(int* status) {
    // After the reap, m_Pid becomes -1 and m_Status keeps the wait status, so later calls give the
    // same answer. Before any Start, this also returns true.
    if (m_Pid > 0 && waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) m_Pid = -1;
    if (status != nullptr) *status = m_Status;
    return m_Pid <= 0;
}

bool cChildProcess::WaitForEnd(std::chrono::steady_clock::duration limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (Ended(status)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last look after the deadline means a zero limit still checks once.
    return Ended(status);
}

bool cChildProcess::Send(int signal) {
    return !Ended() && kill(m_Pid, signal) == 0;
}

std::vector<std::string> EnvironmentWithout(std::initializer_list<std::string_view> names) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        bool named = false;
        for (const std::string_view name : names) {
            // Only an exact "NAME=" prefix matches. With names {"TMPDIR"}, "TMPDIR=/x" is dropped
            // while "TMPDIRS=1" and a bare "TMPDIR" are kept.
            named =
                named || (variable.size() > name.size() &&
                          variable.substr(0, name.size()) == name && variable[name.size()] == '=');
        }
        if (!named) variables.emplace_back(variable);
    }
    return variables;
}

}  // namespace testsupport
