// Windows on the X display: found by their names, waited for, and their pictures read (xvfb_tests
// only). Include gtest before this: Xlib's None and Bool macros break gtest's headers.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "support/test_support.h"

namespace testsupport {

// The window's title, the legacy one or else the UTF-8 one; empty when it has none.
std::string WindowName(Display* display, Window window);

// A viewable window named so, below the parent at any depth; with an owner given, only one that
// belongs to that process (or does not say whose it is). 0 when there is none.
Window FindWindowNamed(Display* display, Window parent, const std::string& name, long owner = -1);

// The viewable window named so (with an owner, of that process) once it is there; 0 when it has
// not come within kDisplayDeadline, or when giveUp, asked before every look, says so first.
Window WaitForWindowNamed(Display* display, const std::string& name, long owner = -1,
                          const std::function<bool()>& giveUp = nullptr);

// What the window shows at its top left, width x height, as opaque RGBA rows; empty when it
// cannot be read (the window is gone, or smaller than that).
Picture GrabWindow(Display* display, Window window, int width, int height);

}  // namespace testsupport
