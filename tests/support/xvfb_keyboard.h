// Key presses that the X server itself delivers (XTest), so that they come through SDL's keyboard
// and the input system as a player's would; for the xvfb tests that play games with the keys of the
// default assignment.
#pragma once

#include <cstdint>

struct _XDisplay;

namespace testsupport {

class cXTestKeyboard {
public:
    cXTestKeyboard() = default;
    cXTestKeyboard(const cXTestKeyboard&) = delete;
    cXTestKeyboard& operator=(const cXTestKeyboard&) = delete;
    // Lets every key go and gives the display back as it was found.
    ~cXTestKeyboard();

    // Opens the display and turns auto-repeat off (a held key must stay held: no release-press
    // pairs). False when there is no display or it lacks XTest.
    bool Open();
    // Keyboard focus to the kit's window, as a click on it would give, and SDL told of it.
    bool FocusGameWindow();
    // Presses and releases keys until exactly the mask's actions (bit n: action n) are held, then
    // pumps the window's messages until the kit's keyboard shows them. False when they did not
    // arrive.
    bool HoldActions(uint32_t mask);

private:
    void PressKeys(uint32_t mask);
    static bool WaitForKeys(uint32_t mask);

    _XDisplay* m_Display = nullptr;
    int (*m_PreviousHandler)(_XDisplay*, void*) = nullptr;
    bool m_AutoRepeat = false;
    uint32_t m_Held = 0;
};

}  // namespace testsupport
