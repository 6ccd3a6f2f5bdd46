/*
 * A cXDisplay connection with XTest key events: every key sent down is kept in a set until it is
 * sent up, so that the destructor can let go of the ones still down. Open notes whether
 * auto-repeat was on before turning it off, and the destructor turns it back on only then.
 */
#include "support/xvfb_keys.h"

// clang-format off
#include "support/xvfb_display.h"
#include <X11/extensions/XTest.h>
// clang-format on

namespace testsupport {

cXTestKeys::cXTestKeys() : m_Display(std::make_unique<cXDisplay>()) {}

cXTestKeys::~cXTestKeys() {
    Display* display = m_Display->Get();
    if (display == nullptr) return;
    // Sent straight rather than through SendKey, which would erase from m_Held while it is walked.
    for (const XKeySym key : m_Held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    if (m_AutoRepeat) XAutoRepeatOn(display);
    // The body runs before m_Display's destructor closes the connection, so the releases reach the
    // server first.
    XSync(display, False);
}

bool cXTestKeys::Open(std::string& skip) {
    if (!m_Display->Open(skip)) return false;
    Display* display = m_Display->Get();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        skip = "no XTest extension";
        // A fresh cXDisplay takes the open one's place, whose destructor closes the connection;
        // Get then gives null, which the destructor checks.
        m_Display = std::make_unique<cXDisplay>();
        return false;
    }
    XKeyboardState keyboard;
    XGetKeyboardControl(display, &keyboard);
    m_AutoRepeat = keyboard.global_auto_repeat == AutoRepeatModeOn;
    XAutoRepeatOff(display);
    return true;
}

_XDisplay* cXTestKeys::XDisplay() const {
    return m_Display->Get();
}

void cXTestKeys::FocusWindow(XWindow window) const {
    XSetInputFocus(m_Display->Get(), window, RevertToParent, CurrentTime);
}

void cXTestKeys::SendKey(XKeySym key, bool down) {
    Display* display = m_Display->Get();
    // The set keeps a key once: down twice, then up once, and it counts as up.
    if (down)
        m_Held.insert(key);
    else
        m_Held.erase(key);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
}

}  // namespace testsupport
