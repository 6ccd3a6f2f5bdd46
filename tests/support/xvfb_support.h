// Helpers shared by the tests of the real backend (xvfb_tests only): the display check, the kit
// started once for the whole run, and pixels read back from render targets.
#pragma once

#include <string>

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

// Expects the picture to match tests/data/<name>_reference.png: of one size, with at most
// maxChangedShare of its pixels off by more than channelTolerance in a channel. When it does not,
// the picture is written to <temp>/<name>_actual.png for a look; the reference is never rewritten.
void ExpectLikeReference(const Picture& actual, const std::string& name, int channelTolerance,
                         double maxChangedShare);

}  // namespace testsupport
