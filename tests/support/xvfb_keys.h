// Keys pressed through the X server itself (XTest), so that they come to a window as a player's
// would: through SDL's keyboard and the input system (xvfb_tests only). Xlib stays out of this
// header, whose None and Bool macros break the game's headers and gtest's.
#pragma once

#include <memory>
#include <set>
#include <string>

struct _XDisplay;

namespace testsupport {

class cXDisplay;

// Xlib's KeySym and Window, both XIDs.
using XKeySym = unsigned long;
using XWindow = unsigned long;

// A connection with the keys it holds down. Auto-repeat is off while it is open (a key held must
// stay held: no release-press pairs), and when it goes, it lets go of every key still down (a key
// left down stays down on the server after its client has gone, and a step that failed may leave
// one) and gives auto-repeat back as it was found.
class cXTestKeys {
public:
    cXTestKeys();
    cXTestKeys(const cXTestKeys&) = delete;
    cXTestKeys& operator=(const cXTestKeys&) = delete;
    ~cXTestKeys();

    // The display, with XTest; false, with the reason to skip, without them.
    bool Open(std::string& skip);
    _XDisplay* XDisplay() const;

    // Keyboard focus to the window, as a click on it would give.
    void FocusWindow(XWindow window) const;
    // The key sent down or up; what it does is for the caller to wait for.
    void SendKey(XKeySym key, bool down);

private:
    std::unique_ptr<cXDisplay> m_Display;
    bool m_AutoRepeat = false;
    std::set<XKeySym> m_Held;
};

}  // namespace testsupport
