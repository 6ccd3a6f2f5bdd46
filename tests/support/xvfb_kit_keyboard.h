// The keys of the default assignment pressed on the kit's own window, in this process, by the
// actions they stand for: for the xvfb tests that play games through the game system. They come
// through the X server (see cXTestKeys), SDL's keyboard and the input system as a player's would.
#pragma once

#include <cstdint>
#include <string>

#include "support/xvfb_keys.h"

namespace testsupport {

class cKitKeyboard {
public:
    // The display, with XTest; false, with the reason to skip, without them.
    bool Open(std::string& skip) { return m_Keys.Open(skip); }
    // Keyboard focus to the kit's window, as a click on it would give, and SDL told of it.
    bool FocusGameWindow();
    // Presses and releases keys until exactly the mask's actions (bit n: action n) are held, then
    // pumps the window's messages until the kit's keyboard shows them. False when they did not
    // arrive.
    bool HoldActions(uint32_t mask);

private:
    void PressKeys(uint32_t mask);
    static bool WaitForKeys(uint32_t mask);

    cXTestKeys m_Keys;
    uint32_t m_Held = 0;
};

}  // namespace testsupport
