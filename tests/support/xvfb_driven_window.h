// The running game's window, driven as a player drives it: looked at, and keys pressed on it
// through the X server (xvfb_tests only; a program test gets one from cLaunchedGame).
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

#include <chrono>
#include <functional>
#include <string>

#include "support/test_support.h"
#include "support/xvfb_display.h"
#include "support/xvfb_game_process.h"
#include "support/xvfb_keys.h"

namespace testsupport {

// The game's window.
constexpr int kGameWindowWidth = 800;
constexpr int kGameWindowHeight = 600;

using Wanted = std::function<bool(const Picture&)>;
// A value the window shows (a cursor's row, say); -1 where it shows none.
using Reading = std::function<int(const Picture&)>;

// When the test has failed, the window's picture is kept when this goes, at a path every failure
// message of the test names.
class cDrivenWindow {
public:
    using Duration = std::chrono::steady_clock::duration;

    cDrivenWindow(cXTestKeys& keys, Window window, cGameProcess& game);
    cDrivenWindow(const cDrivenWindow&) = delete;
    cDrivenWindow& operator=(const cDrivenWindow&) = delete;
    ~cDrivenWindow();

    Window XWindow() const { return m_Window; }
    Picture Look() const;

    // The first picture that shows what is wanted; empty when the deadline passed first or the
    // game ended.
    Picture WaitFor(const Wanted& wanted, Duration deadline = kDisplayDeadline) const;

    // The key pressed until the game has taken it, then let go until the game has seen it up.
    // False when the game drew no frames to show either.
    bool Press(KeySym key) const;
    // A press, then the first picture that shows what is wanted, or empty.
    Picture PressFor(KeySym key, const Wanted& wanted, Duration deadline = kDisplayDeadline) const;

    // A key pressed until the game has taken it, and let go until it has seen it up, for keys
    // held across several steps. False when the game drew no frames to show it.
    bool KeyDown(KeySym key) const;
    bool KeyUp(KeySym key) const;
    // Held from now on until the window shows what is wanted, however late that look comes, then
    // let go: for a key whose press is meant to last (a menu takes it once however long it is
    // held, and one that does not repeat it).
    Picture HoldKeyUntil(KeySym key, const Wanted& wanted,
                         Duration deadline = kDisplayDeadline) const;

    // Steps a value that `lower` and `higher` move by one each (wrapping round `positions`
    // values) until the window shows the target: each press by the shorter way from what the
    // last look showed, so that a step that went too far is stepped back. The picture that
    // showed the target; empty when it never came there.
    Picture StepTo(const Reading& at, int target, int positions, KeySym lower, KeySym higher) const;

    // Waits until the game has drawn the window this many times after the call: a key pressed or
    // let go before the call has been seen by a game update before the last of them. False when
    // it drew fewer by the deadline (it stands still, or has ended).
    bool WaitForFrames(int frames, Duration deadline = kDisplayDeadline) const;

private:
    bool SendKey(KeySym key, bool down) const;
    Picture Grab() const;

    cXTestKeys& m_Keys;
    Display* m_Display;
    Window m_Window;
    cGameProcess& m_Game;
    unsigned long m_Damage = 0;
    int m_DamageEvent = -1;
    std::string m_FailurePicture;
    ::testing::ScopedTrace m_Trace;
};

}  // namespace testsupport
