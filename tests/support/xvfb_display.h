// A connection of the test's own to the X display, for the tests that look at windows or press
// keys on them (xvfb_tests only). Include gtest before this: Xlib's None and Bool macros break
// gtest's headers.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <string>

namespace testsupport {

// What a test waits for on the display, it waits for this long at most a step: a loaded machine
// may run anything at any speed, so nothing is sampled at a fixed time.
constexpr std::chrono::seconds kDisplayDeadline{60};

// While a connection of ours is open, X errors are ignored, in the whole program (Xlib has one
// handler a process): a window we ask about may go between a look and the request (a message box
// that answered, a game that ended), and Xlib's own handler would end the test program.
class cXDisplay {
public:
    cXDisplay() = default;
    cXDisplay(const cXDisplay&) = delete;
    cXDisplay& operator=(const cXDisplay&) = delete;
    ~cXDisplay();

    // The display DISPLAY names; false, with the reason to skip, without one.
    bool Open(std::string& skip);
    Display* Get() const { return m_Display; }

private:
    Display* m_Display = nullptr;
};

}  // namespace testsupport
