#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

namespace child {

namespace {

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A file without a name for output kept, or -1 for none asked; false when one asked cannot be
// made. A file, not a pipe: the child never waits for a reader, and what it wrote can be read at
// any time, also after a grandchild that holds it open.
bool OpenKept(bool asked, int* descriptor) {
    *descriptor = -1;
    if (!asked) return true;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string path = (folder / "tovra-child-XXXXXX").string();
    *descriptor = mkostemp(path.data(), O_CLOEXEC);
    if (*descriptor < 0) return false;
    unlink(path.c_str());
    return true;
}

void Close(int* descriptor) {
    if (*descriptor >= 0) close(*descriptor);
    *descriptor = -1;
}

// In the child, at once after the fork, and safe there (between fork and exec a copy of a
// process that may have threads may only make such calls): a process group of its own, the end
// signals at their default action or one ignored, nothing blocked.
void SetUpChild(int ignoredSignal) {
    setpgid(0, 0);
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    for (const int number : kEndSignals) {
        action.sa_handler = number == ignoredSignal ? SIG_IGN : SIG_DFL;
        sigaction(number, &action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

std::string_view NameOf(std::string_view variable) {
    return variable.substr(0, variable.find('='));
}

}  // namespace

cChildProcess::~cChildProcess() {
    if (m_Group > 0) kill(-m_Group, SIGKILL);
    if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
    Close(&m_OutKept);
    Close(&m_ErrKept);
}

bool cChildProcess::Start(const Launch& launch) {
    // Everything the child needs is made before the fork.
    std::vector<std::string> words = {launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<std::string> settings = launch.environment;
    const std::vector<char*> argv = Pointers(words);
    const std::vector<char*> envp = Pointers(settings);
    const bool opened =
        OpenKept(launch.keepOutput, &m_OutKept) && OpenKept(launch.keepOutput, &m_ErrKept);
    std::fflush(nullptr);  // nothing buffered is written twice
    if (opened) m_Pid = fork();
    if (m_Pid == 0) {
        SetUpChild(launch.ignoredSignal);
        if ((m_OutKept >= 0 && dup2(m_OutKept, STDOUT_FILENO) < 0) ||
            (m_ErrKept >= 0 && dup2(m_ErrKept, STDERR_FILENO) < 0) ||
            (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    AfterFork();
    return m_Pid > 0;
}

bool cChildProcess::StartBody(const std::function<int()>& body) {
    std::fflush(nullptr);  // nothing buffered is written twice
    m_Pid = fork();
    if (m_Pid == 0) {
        SetUpChild(0);
        int code = kBodyThrew;
        try {
            code = body();
        } catch (const std::exception& thrown) {
            std::fprintf(stderr, "an exception left the body run in a child: %s\n", thrown.what());
        } catch (...) {
            std::fputs("an exception left the body run in a child\n", stderr);
        }
        std::fflush(nullptr);
        _exit(code);
    }
    AfterFork();
    return m_Pid > 0;
}

void cChildProcess::AfterFork() {
    if (m_Pid > 0) {
        setpgid(m_Pid, m_Pid);  // also here, so the group exists before any kill
        m_Group = m_Pid;
        // An earlier run of this object's says nothing of this one.
        m_Status = -1;
        m_Usage = {};
    }
}

std::string cChildProcess::ReadKept(int descriptor) {
    std::string text;
    char buffer[65536];
    ssize_t got = 0;
    // pread: the child writes through the same open file, and its place in it stays its own.
    while (descriptor >= 0 &&
           (got = pread(descriptor, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
        text.append(buffer, static_cast<size_t>(got));
    return text;
}

bool cChildProcess::Ended(int* status) {
    if (m_Pid > 0 && wait4(m_Pid, &m_Status, WNOHANG, &m_Usage) == m_Pid) m_Pid = -1;
    if (status != nullptr) *status = m_Status;
    return m_Pid <= 0;
}

bool cChildProcess::WaitForEnd(std::chrono::steady_clock::duration limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (Ended(status)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Ended(status);
}

int cChildProcess::WaitForEnd() {
    while (m_Pid > 0) {
        const pid_t waited = wait4(m_Pid, &m_Status, 0, &m_Usage);
        if (waited == m_Pid) {
            m_Pid = -1;
        } else if (waited < 0 && errno != EINTR) {
            return -1;
        }
    }
    return m_Status;
}

bool cChildProcess::Send(int signal) {
    return !Ended() && kill(m_Pid, signal) == 0;
}

ChildEnd ChildEnd::FromWaitStatus(int status) {
    ChildEnd end;
    if (status == -1) return end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

std::string ChildEnd::Describe() const {
    if (exitCode >= 0) return "exit code " + std::to_string(exitCode);
    if (signal != 0) return std::string("killed by ") + strsignal(signal);
    return "not started";
}

ChildEnd RunInChild(const std::function<int()>& body) {
    cChildProcess child;
    if (!child.StartBody(body)) return {};
    return ChildEnd::FromWaitStatus(child.WaitForEnd());
}

ChildWord RunInChildSaying(const std::function<std::string()>& body) {
    ChildWord word;
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return word;
    cChildProcess child;
    const bool started = child.StartBody([&] {
        close(channel[0]);
        const std::string said = body();
        for (size_t done = 0; done < said.size();) {
            const ssize_t written = write(channel[1], said.data() + done, said.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return 1;
            done += static_cast<size_t>(written);
        }
        return 0;
    });
    close(channel[1]);
    char buffer[4096];
    for (ssize_t got; started && (got = read(channel[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        word.said.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    if (started) word.end = ChildEnd::FromWaitStatus(child.WaitForEnd());
    return word;
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string_view>& names) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable = *entry;
        if (std::find(names.begin(), names.end(), NameOf(variable)) == names.end())
            variables.emplace_back(variable);
    }
    return variables;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string_view> names;
    for (const std::string& variable : variables) names.push_back(NameOf(variable));
    std::vector<std::string> environment = EnvironmentWithout(names);
    environment.insert(environment.end(), variables.begin(), variables.end());
    return environment;
}

}  // namespace child
