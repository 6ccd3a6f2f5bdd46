/*
 * OpenDisplay, PrepareFolder and Launch come in that order: Launch needs the key connection's
 * display to find the window, then hands the keys, the window and the process to a new
 * cDrivenWindow.
 */
#include "support/xvfb_launched_game.h"

#include "support/xvfb_run_folder.h"
#include "support/xvfb_windows.h"

namespace testsupport {

bool cLaunchedGame::OpenDisplay(std::string& skip) {
    return m_Keys.Open(skip);
}

bool cLaunchedGame::PrepareFolder(bool tutorial, int level) {
    return PrepareRunFolder(TOVRA_RUN_DIR, m_Folder.Path()) &&
           WriteWindowedSettings(m_Folder.Path(), tutorial, level);
}

bool cLaunchedGame::Launch() {
    if (!m_Process.Start(m_Folder.Path())) return false;
    // The window is looked for by caption and process id; the lambda lets the wait see that the
    // game has ended.
    const Window window = WaitForWindowNamed(m_Keys.XDisplay(), kGameCaption, m_Process.Pid(),
                                             [this] { return m_Process.Ended(); });
    // Zero means no window came; m_Window stays empty then, so Driven must not be called.
    if (window == 0) return false;
    m_Window = std::make_unique<cDrivenWindow>(m_Keys, window, m_Process);
    return true;
}

}  // namespace testsupport
