// The built game driven through its window under the X display, as a player drives it: started in
// a throw-away folder, its window looked at, and keys pressed on it through the X server (XTest).
// For the program tests (xvfb_tests only).
//
// A look may come late on a loaded machine, so no step holds a key until a look sees its effect
// (a menu repeats a key held past 30 frames): a key goes down, stays down until the game has drawn
// frames after it (it has taken the press), and up again until the game has seen it up; what the
// press did is looked at afterwards. With TOVRA_LATE_LOOKS=1 every look comes two seconds late, as
// it may for a starved test process, to try the steps on purpose.
#pragma once

// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "support/test_support.h"

namespace testsupport {

// What a program test waits for, it waits for by looking, this long at most a step: a loaded
// machine may run the game at any speed, so nothing is sampled at a fixed time.
constexpr std::chrono::seconds kDriveDeadline{60};

// The window's caption.
constexpr const char* kGameCaption = "TOVRAAAAAAAK! - ver1.00";

// Whether TOVRA_LATE_LOOKS asks for every look to come two seconds late.
bool LooksComeLate();

// Where a picture of the name is kept for a look after the run: in the build's test output
// folder, which this makes.
std::string KeptPicturePath(const std::string& name);
// The picture kept there; its path.
std::string KeepPicture(const std::string& name, const Picture& picture);

// The game's process, in a process group of its own; the group is killed if a test leaves the
// game running (a message box of the real backend runs in a child process of the game's).
class cGameProcess {
public:
    cGameProcess() = default;
    cGameProcess(const cGameProcess&) = delete;
    cGameProcess& operator=(const cGameProcess&) = delete;
    ~cGameProcess();

    // The built game, started in the folder. withDisplay false: with no X display to open its
    // window on.
    bool Start(const std::string& folder, bool withDisplay = true);
    pid_t Pid() const { return m_Pid; }
    // True once the process has ended (its wait status in *status, however often asked).
    bool Ended(int* status = nullptr);
    bool WaitForEnd(std::chrono::steady_clock::duration limit, int* status);

private:
    pid_t m_Pid = -1;
    int m_Status = 0;
};

// The run folder's contents linked into a fresh folder, so the game's own files (settings,
// replays, log) land in the throw-away copy.
bool PrepareRunFolder(const std::string& from, const std::string& to);

// Settings with the window mode chosen, so the game does not ask (the default asks), dated an
// hour back so that the file written at exit shows. Without the tutorial, Game Start goes
// straight to the player select. A level (0 Easy to 2 Lunatic) becomes the player's default,
// which the practice set-up opens with.
bool WriteWindowedSettings(const std::string& folder, bool tutorial = true, int level = -1);

// The window's picture, as RGBA rows; empty when it cannot be read.
Picture Screenshot(Display* display, Window window);

using Wanted = std::function<bool(const Picture&)>;
// A value the window shows (a cursor's row, say); -1 where it shows none.
using Reading = std::function<int(const Picture&)>;

// The running game's window, looked at and pressed keys on through the X server. When it goes, it
// lets go of the keys still down (a step that failed may leave one), and when the test has failed,
// it keeps the window's picture, at a path every failure message of the test names.
class cDrivenWindow {
public:
    using Duration = std::chrono::steady_clock::duration;

    cDrivenWindow(Display* display, Window window, cGameProcess& game);
    cDrivenWindow(const cDrivenWindow&) = delete;
    cDrivenWindow& operator=(const cDrivenWindow&) = delete;
    ~cDrivenWindow();

    Picture Look() const;

    // The first picture that shows what is wanted; empty when the deadline passed first or the
    // game ended.
    Picture WaitFor(const Wanted& wanted, Duration deadline = kDriveDeadline) const;

    // The key pressed until the game has taken it, then let go until the game has seen it up.
    // False when the game drew no frames to show either.
    bool Press(KeySym key) const;
    // A press, then the first picture that shows what is wanted, or empty.
    Picture PressFor(KeySym key, const Wanted& wanted, Duration deadline = kDriveDeadline) const;

    // A key pressed until the game has taken it, and let go until it has seen it up, for keys
    // held across several steps. False when the game drew no frames to show it.
    bool KeyDown(KeySym key) const;
    bool KeyUp(KeySym key) const;
    // Held from now on until the window shows what is wanted, however late that look comes, then
    // let go: for a key whose press is meant to last (a menu takes it once however long it is
    // held, and one that does not repeat it).
    Picture HoldKeyUntil(KeySym key, const Wanted& wanted,
                         Duration deadline = kDriveDeadline) const;

    // Steps a value that `lower` and `higher` move by one each (wrapping round `positions`
    // values) until the window shows the target: each press by the shorter way from what the
    // last look showed, so that a step that went too far is stepped back. The picture that
    // showed the target; empty when it never came there.
    Picture StepTo(const Reading& at, int target, int positions, KeySym lower, KeySym higher) const;

    // Waits until the game has drawn the window this many times after the call: a key pressed or
    // let go before the call has been seen by a game update before the last of them. False when
    // it drew fewer by the deadline (it stands still, or has ended).
    bool WaitForFrames(int frames, Duration deadline = kDriveDeadline) const;

private:
    bool FakeKey(KeySym key, bool down) const;

    Display* m_Display;
    Window m_Window;
    cGameProcess& m_Game;
    // Keys down now: a key left down stays down on the X server after its client has gone.
    mutable std::set<KeySym> m_Held;
    unsigned long m_Damage = 0;
    int m_DamageEvent = -1;
    std::string m_FailurePicture;
    ::testing::ScopedTrace m_Trace;
};

// Gives the display back with its auto-repeat as it was found.
struct DisplayCloser {
    bool autoRepeat = false;
    void operator()(Display* display) const;
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The X display, with the XTest extension to press keys on it and auto-repeat off (a key held
// must stay held); null with the reason to skip when there is none.
DisplayPtr OpenDrivenDisplay(std::string& skip);

// What a program test starts from: the display, a throw-away copy of the run folder with the
// window mode chosen, the game started there, and its window to drive.
class cLaunchedGame {
public:
    // False, with the reason to skip, without a display to drive.
    bool OpenDisplay(std::string& skip);
    // The run folder copied and the settings written (see WriteWindowedSettings).
    bool PrepareFolder(bool tutorial = true, int level = -1);
    // The game started in the folder, and its window found: false when no window came by the
    // deadline or the game ended first.
    bool Launch();

    Display* XDisplay() const { return m_Display.get(); }
    const cTempFolder& Folder() const { return m_Folder; }
    cGameProcess& Process() { return m_Process; }
    // After Launch.
    const cDrivenWindow& Driven() const { return *m_Window; }

private:
    DisplayPtr m_Display;
    cTempFolder m_Folder;
    cGameProcess m_Process;
    std::unique_ptr<cDrivenWindow> m_Window;
};

}  // namespace testsupport
