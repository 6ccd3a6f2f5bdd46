// Windows on the X display, found by their names, for the tests that look at the kit's own
// windows or at the game's (xvfb_tests only). Include gtest before this: Xlib's None and Bool
// macros break gtest's headers.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace testsupport {

// The window's title, the legacy one or else the UTF-8 one; empty when it has none.
std::string WindowName(Display* display, Window window);

// A viewable window named so, below the parent at any depth; with an owner given, only one that
// belongs to that process (or does not say whose it is). 0 when there is none.
Window FindWindowNamed(Display* display, Window parent, const std::string& name, long owner = -1);

}  // namespace testsupport
