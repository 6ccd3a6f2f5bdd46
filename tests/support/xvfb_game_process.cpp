/*
 * Starts the program as a child process in the given folder, with a signal it ignores, keeping the
 * environment or, without a display, taking away every variable that names one.
 */
#include "support/xvfb_game_process.h"

namespace testsupport {

bool cGameProcess::Start(const std::string& folder, bool withDisplay, int ignoredSignal) {
    Launch launch;
    launch.program = m_Program;
    launch.folder = folder;
    launch.ignoredSignal = ignoredSignal;
    if (withDisplay) {
        launch.environment = child::EnvironmentWithout({});
    } else {
        launch.environment =
            child::EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
        // Pinned to X11, so that with DISPLAY gone SDL has no other video driver to open a window
        // with.
        launch.environment.push_back("SDL_VIDEODRIVER=x11");
    }
    return child::cChildProcess::Start(launch);
}

}  // namespace testsupport
