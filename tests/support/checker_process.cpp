#include "support/checker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Everything the child needs is made before the fork: between fork and exec it may only call
    // what is safe in a forked copy of a process that may have threads.
    std::vector<std::string> words = {TOVRA_REPLAYCHECK_EXE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.insert(words.end(), {"--data", TOVRA_RUN_DIR});
    std::vector<std::string> settings;
    for (char** setting = environ; *setting != nullptr; ++setting) {
        if (std::strncmp(*setting, "TMPDIR=", 7) != 0) settings.emplace_back(*setting);
    }
    settings.push_back("TMPDIR=" + temporaryFolder);
    const auto pointers = [](std::vector<std::string>& strings) {
        std::vector<char*> list;
        for (std::string& s : strings) list.push_back(s.data());
        list.push_back(nullptr);
        return list;
    };
    const std::vector<char*> argv = pointers(words);
    const std::vector<char*> envp = pointers(settings);
    const int out = open(m_OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = open(m_ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::fflush(nullptr);  // nothing buffered is written twice
    if (out >= 0 && err >= 0) m_Pid = fork();
    if (m_Pid == 0) {
        struct sigaction standard = {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(signal, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (dup2(out, STDOUT_FILENO) >= 0 && dup2(err, STDERR_FILENO) >= 0 &&
            chdir(folder.c_str()) == 0)
            execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (out >= 0) close(out);
    if (err >= 0) close(err);
}

cStartedChecker::~cStartedChecker() {
    if (m_Pid <= 0 || m_Status.has_value()) return;
    kill(m_Pid, SIGKILL);
    int status = 0;
    waitpid(m_Pid, &status, 0);
}

std::string cStartedChecker::Out() const {
    return ReadText(m_OutPath);
}

std::string cStartedChecker::Err() const {
    return ReadText(m_ErrPath);
}

bool cStartedChecker::HasEnded() {
    if (m_Pid <= 0 || m_Status.has_value()) return true;
    int status = 0;
    if (waitpid(m_Pid, &status, WNOHANG) != m_Pid) return false;
    m_Status = status;
    return true;
}

bool cStartedChecker::WaitForOutput(const std::string& text, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (HasEnded()) return false;
        if (Out().find(text) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(kLookEvery);
    }
}

bool cStartedChecker::Send(int signal) {
    // Not once it has been waited for: its process id may be another's by then.
    return !HasEnded() && kill(m_Pid, signal) == 0;
}

std::optional<int> cStartedChecker::WaitForEnd(std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!HasEnded()) {
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kLookEvery);
    }
    return m_Status;
}

}  // namespace testsupport
