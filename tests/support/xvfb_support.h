// Helpers shared by the tests of the real backend (xvfb_tests only): the display check, the kit
// started once for the whole run, and pixels read back from render targets.
#pragma once

#include <string>
#include <vector>

#include "platform/kit.h"
#include "support/test_support.h"

namespace testsupport {

// The window, and the render target a screenshot is drawn into.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
// Anti-aliased text, filtered edges and blended sprites may differ by a few levels between Mesa
// builds: a pixel counts as changed when a channel is off by more than this.
constexpr int kChannelTolerance = 24;
// The share of changed pixels a screenshot may have: text and filtered edges...
constexpr double kTextChangedShare = 0.0005;
// ...and filtered, rotated, scaled or additively blended sprites, which wander further.
constexpr double kSpriteChangedShare = 0.002;

// True when DISPLAY names an X display; the tests skip without one.
bool HaveDisplay();

// Starts the kit (an 800 x 600 window) the first time it is called; it is ended when all tests are
// done. False when it did not start.
bool StartKitOnce();
// Whether the kit is running, for tear-downs that must not touch it otherwise.
bool KitStarted();

// Reads a render-target image (or kBackBuffer) through the backend; empty on failure.
Picture ReadImage(ImageHandle image);

// Points the drawing at the target, cleared, with the blend mode at full strength and no colour
// scale: the start of every screenshot.
void BeginCleanDraw(ImageHandle target, int blendMode = BlendNone);

// Expects the picture to match tests/data/<name>_reference.png: of one size, with at most
// maxChangedShare of its pixels off by more than channelTolerance in a channel. When it does not,
// the picture is written to <temp>/<name>_actual.png for a look; the reference is never rewritten.
// With TOVRA_CAPTURE_DIR set, every picture is also written there as <name>.png.
void ExpectLikeReference(const Picture& actual, const std::string& name, int channelTolerance,
                         double maxChangedShare);

// Expects frames of kFrameWidth x kFrameHeight, placed side by side, to match the reference
// <name> within kChannelTolerance and maxChangedShare.
void ExpectFramesLikeReference(const std::vector<Picture>& frames, const std::string& name,
                               double maxChangedShare);

}  // namespace testsupport
