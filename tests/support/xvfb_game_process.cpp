#include "support/xvfb_game_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#include <vector>

namespace testsupport {

cGameProcess::~cGameProcess() {
    if (m_Group > 0) kill(-m_Group, SIGKILL);
    if (m_Pid > 0) waitpid(m_Pid, nullptr, 0);
}

bool cGameProcess::Start(const std::string& folder, bool withDisplay, int ignoredSignal) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const bool display = variable.rfind("DISPLAY=", 0) == 0 ||
                             variable.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
                             variable.rfind("SDL_VIDEODRIVER=", 0) == 0;
        if (withDisplay || !display) variables.push_back(variable);
    }
    if (!withDisplay) variables.push_back("SDL_VIDEODRIVER=x11");
    std::vector<char*> environment;
    for (std::string& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = m_Program;
    char* arguments[] = {program.data(), nullptr};

    m_Pid = fork();
    if (m_Pid == 0) {
        setpgid(0, 0);
        for (const int number : {SIGINT, SIGTERM})
            std::signal(number, number == ignoredSignal ? SIG_IGN : SIG_DFL);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execve(program.c_str(), arguments, environment.data());
        _exit(127);
    }
    if (m_Pid > 0) {
        setpgid(m_Pid, m_Pid);  // also here, so the group exists before any kill
        m_Group = m_Pid;
    }
    return m_Pid > 0;
}

bool cGameProcess::Ended(int* status) {
    if (m_Pid > 0 && waitpid(m_Pid, &m_Status, WNOHANG) == m_Pid) m_Pid = -1;
    if (status != nullptr) *status = m_Status;
    return m_Pid <= 0;
}

bool cGameProcess::WaitForEnd(std::chrono::steady_clock::duration limit, int* status) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (Ended(status)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return Ended(status);
}

}  // namespace testsupport
