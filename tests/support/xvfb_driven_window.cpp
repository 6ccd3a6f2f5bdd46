// gtest before Xlib, whose None and Bool macros break gtest's headers.
// clang-format off
#include "support/xvfb_driven_window.h"

#include <X11/extensions/Xdamage.h>
// clang-format on
#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/xvfb_kept_pictures.h"
#include "support/xvfb_windows.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// How late a look comes with TOVRA_LATE_LOOKS.
constexpr auto kLateLook = std::chrono::seconds(2);
// Frames the game draws after a key went down before the key is let go, and after it went up
// before the next step: the first may have been drawn by a pass that polled just before the key
// came, the next by the pass that took it; one more, as nothing ties when a frame reaches the
// server to when the pass polled (a frame in flight), and still far below a menu's repeat.
constexpr int kFramesToTakeAKey = 3;

// Whether TOVRA_LATE_LOOKS asks for every look to come late.
bool LooksComeLate() {
    static const bool late = [] {
        const char* value = std::getenv("TOVRA_LATE_LOOKS");
        return value != nullptr && *value != '\0' && std::string(value) != "0";
    }();
    return late;
}

std::string FailurePictureName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "program";
    return name + "_failure.png";
}

}  // namespace

cDrivenWindow::cDrivenWindow(cXTestKeys& keys, Window window, cGameProcess& game)
    : m_Keys(keys),
      m_Display(keys.XDisplay()),
      m_Window(window),
      m_Game(game),
      m_FailurePicture(KeptPicturePath(FailurePictureName())),
      m_Trace(__FILE__, __LINE__, "the window as it was when a step failed: " + m_FailurePicture) {
    // A picture there is of this run's failure, not an earlier one's.
    std::error_code removed;
    std::filesystem::remove(m_FailurePicture, removed);
    // The frames the game draws into its window are counted by the damage they do to it.
    int damageError = 0;
    if (XDamageQueryExtension(m_Display, &m_DamageEvent, &damageError)) {
        m_Damage = XDamageCreate(m_Display, m_Window, XDamageReportNonEmpty);
    } else {
        m_DamageEvent = -1;
    }
}

cDrivenWindow::~cDrivenWindow() {
    int status = 0;
    if (::testing::Test::HasFailure()) {
        if (m_Game.Ended(&status))
            ADD_FAILURE() << "the game had ended by then, wait status " << status;
        else
            KeepPicture(FailurePictureName(), Grab());
    }
    if (m_Damage != 0) XDamageDestroy(m_Display, m_Damage);
    XSync(m_Display, False);
}

Picture cDrivenWindow::Grab() const {
    return GrabWindow(m_Display, m_Window, kGameWindowWidth, kGameWindowHeight);
}

Picture cDrivenWindow::Look() const {
    if (LooksComeLate()) std::this_thread::sleep_for(kLateLook);
    return Grab();
}

Picture cDrivenWindow::WaitFor(const Wanted& wanted, Duration deadline) const {
    const auto until = Clock::now() + deadline;
    while (Clock::now() < until && !m_Game.Ended()) {
        Picture seen = Look();
        if (seen.width == kGameWindowWidth && wanted(seen)) return seen;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

bool cDrivenWindow::SendKey(KeySym key, bool down) const {
    if (down) m_Keys.FocusWindow(m_Window);
    m_Keys.SendKey(key, down);
    return WaitForFrames(kFramesToTakeAKey);
}

bool cDrivenWindow::KeyDown(KeySym key) const {
    return SendKey(key, true);
}

bool cDrivenWindow::KeyUp(KeySym key) const {
    return SendKey(key, false);
}

bool cDrivenWindow::Press(KeySym key) const {
    const bool taken = KeyDown(key);
    return KeyUp(key) && taken;
}

Picture cDrivenWindow::PressFor(KeySym key, const Wanted& wanted, Duration deadline) const {
    if (!Press(key)) return {};
    return WaitFor(wanted, deadline);
}

Picture cDrivenWindow::HoldKeyUntil(KeySym key, const Wanted& wanted, Duration deadline) const {
    KeyDown(key);
    Picture seen = WaitFor(wanted, deadline);
    KeyUp(key);
    return seen;
}

Picture cDrivenWindow::StepTo(const Reading& at, int target, int positions, KeySym lower,
                              KeySym higher) const {
    const auto shown = [&](const Picture& p) { return at(p) >= 0; };
    Picture seen = WaitFor(shown);
    for (int tries = 0;
         seen.width == kGameWindowWidth && at(seen) != target && tries < 3 * positions; ++tries) {
        const int up = ((target - at(seen)) % positions + positions) % positions;
        if (!Press(up <= positions - up ? higher : lower)) return {};
        seen = WaitFor(shown);
    }
    return seen.width == kGameWindowWidth && at(seen) == target ? seen : Picture{};
}

bool cDrivenWindow::WaitForFrames(int frames, Duration deadline) const {
    if (m_Damage == 0) return false;
    // What was sent before is done, and every notice of a frame drawn before it has come: those
    // are dropped, and the damage cleared so that the next frame gives a notice. A frame drawn
    // between the two is not counted, which only waits longer.
    XSync(m_Display, False);
    XEvent event;
    while (XCheckTypedEvent(m_Display, m_DamageEvent + XDamageNotify, &event)) {
    }
    XDamageSubtract(m_Display, m_Damage, None, None);
    XFlush(m_Display);
    const auto until = Clock::now() + deadline;
    int drawn = 0;
    while (drawn < frames) {
        while (drawn < frames &&
               XCheckTypedEvent(m_Display, m_DamageEvent + XDamageNotify, &event)) {
            ++drawn;
            XDamageSubtract(m_Display, m_Damage, None, None);
            XFlush(m_Display);
        }
        if (drawn >= frames) break;
        if (Clock::now() >= until || m_Game.Ended()) return false;
        pollfd connection{ConnectionNumber(m_Display), POLLIN, 0};
        poll(&connection, 1, 10);
        XEventsQueued(m_Display, QueuedAfterReading);
    }
    return true;
}

}  // namespace testsupport
