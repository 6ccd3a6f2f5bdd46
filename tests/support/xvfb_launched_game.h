// How a program test starts the built game: the display, a throw-away copy of the run folder with
// the window mode chosen, the game started there, and its window to drive (xvfb_tests only).
#pragma once

// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on

#include <memory>
#include <string>
#include <utility>

#include "support/test_support.h"
#include "support/xvfb_driven_window.h"
#include "support/xvfb_game_process.h"
#include "support/xvfb_keys.h"

namespace testsupport {

// The window's caption.
constexpr const char* kGameCaption = "TOVRAAAAAAAK! - ver1.00";

class cLaunchedGame {
public:
    // The built game, or a test's build of it.
    explicit cLaunchedGame(std::string program = TOVRA_GAME_EXE) : m_Process(std::move(program)) {}
    // False, with the reason to skip, without a display to press keys on.
    bool OpenDisplay(std::string& skip);
    // The run folder copied and the settings written (see WriteWindowedSettings).
    bool PrepareFolder(bool tutorial = true, int level = -1);
    // The game started in the folder, and its window found: false when no window came by the
    // deadline or the game ended first.
    bool Launch();

    Display* XDisplay() const { return m_Keys.XDisplay(); }
    cXTestKeys& Keys() { return m_Keys; }
    const cTempFolder& Folder() const { return m_Folder; }
    cGameProcess& Process() { return m_Process; }
    // After Launch.
    const cDrivenWindow& Driven() const { return *m_Window; }

private:
    // The keys go last: they are let go on the display after the game has gone.
    cXTestKeys m_Keys;
    cTempFolder m_Folder;
    cGameProcess m_Process;
    std::unique_ptr<cDrivenWindow> m_Window;
};

}  // namespace testsupport
