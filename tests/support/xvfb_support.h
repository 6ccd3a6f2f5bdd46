// Helpers shared by the tests of the real backend (xvfb_tests only): the display check, the kit
// started once for the whole run, and pixels read back from render targets.
#pragma once

#include "platform/kit.h"
#include "support/test_support.h"

namespace testsupport {

// True when DISPLAY names an X display; the tests skip without one.
bool HaveDisplay();

// Starts the kit (an 800 x 600 window) the first time it is called; it is ended when all tests are
// done. False when it did not start.
bool StartKitOnce();
// Whether the kit is running, for tear-downs that must not touch it otherwise.
bool KitStarted();

// Reads a render-target image (or kBackBuffer) through the backend; empty on failure.
Picture ReadImage(ImageHandle image);

}  // namespace testsupport
