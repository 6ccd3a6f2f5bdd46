/*
 * Starts the backend kit at most once per test run and ends it through a gtest global environment
 * whose TearDown runs after every test is done, with g_KitStarted shared by StartKitOnce,
 * KitStarted and that tear-down. ReadImage pulls pixels back through the backend, from the back
 * buffer or from an image the kit knows. ExpectLikeReference compares a picture with a PNG under
 * the source tree's tests/data and keeps a copy in the temp folder when it fails.
 */
#include "support/xvfb_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend.h"
#include "platform/common/images.h"

namespace testsupport {

namespace {

// Set only by StartKitOnce and cleared by the tear-down, so KitStarted is false both before the
// first start and after the run ends.
bool g_KitStarted = false;

class cKitEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (g_KitStarted) TerminateKit();
        g_KitStarted = false;
    }
};
// Registered during static initialisation, so it is in place before the tests run; gtest takes
// ownership of the environment object.
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new cKitEnvironment);

}  // namespace

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool StartKitOnce() {
    // The lambda runs on the first call only: when InitializeKit fails, every later call returns
    // the same false and nothing is retried.
    static const bool ok = [] {
        SetScreenMode(kFrameWidth, kFrameHeight, 32, 60);
        SetWindowCaption("xvfb tests");
        SetClearColor(0, 0, 0);
        ChangeWindowMode(1);
        g_KitStarted = InitializeKit() == 0;
        return g_KitStarted;
    }();
    return ok;
}

bool KitStarted() {
    return g_KitStarted;
}

Picture ReadImage(ImageHandle image) {
    Picture picture;
    int texture = 0;
    // The back buffer is read as texture 0; any other handle must be an image the kit can find,
    // else the picture stays empty.
    if (image != kBackBuffer) {
        const kit::ImageInfo* info = kit::FindImage(image);
        if (info == nullptr) return picture;
        texture = info->texture;
    }
    // Reset on failure so that a width or height the backend may have filled does not survive.
    if (!kit::backend::ReadTargetPixels(texture, &picture.width, &picture.height, &picture.rgba)) {
        picture = Picture{};
    }
    return picture;
}

void BeginCleanDraw(ImageHandle target, int blendMode) {
    SetDrawTarget(target);
    ClearDrawTarget();
    SetBlendMode(blendMode, 255);
    SetDrawColorScale(255, 255, 255);
}

void ExpectLikeReference(const Picture& actual, const std::string& name, int channelTolerance,
                         double maxChangedShare) {
    namespace fs = std::filesystem;
    const fs::path reference =
        fs::path(TOVRA_SOURCE_DIR) / "tests/data" / (name + "_reference.png");
    const fs::path written = fs::temp_directory_path() / (name + "_actual.png");
    // Every picture as drawn, for comparing two builds byte for byte (stricter than the
    // tolerance here).
    if (const char* captureDir = std::getenv("TOVRA_CAPTURE_DIR"); captureDir != nullptr) {
        WritePngFile((fs::path(captureDir) / (name + ".png")).string(), actual.width,
                     actual.height, actual.rgba);
    }
    Picture expected;
    const bool loaded = ReadPngFile(reference, expected);
    const bool sameSize =
        loaded && expected.width == actual.width && expected.height == actual.height;
    // A missing reference or a size mismatch counts as every pixel changed (1.0), which makes the
    // next line write the picture out.
    const double changed = sameSize ? ChangedShare(actual, expected, channelTolerance) : 1.0;
    if (!sameSize || changed > maxChangedShare)
        WritePngFile(written.string(), actual.width, actual.height, actual.rgba);
    // Each ASSERT returns at once, so the size message only appears when the reference did load.
    ASSERT_TRUE(loaded) << "no reference at " << reference << "; this run drew " << written;
    ASSERT_TRUE(sameSize) << "reference is " << expected.width << "x" << expected.height;
    EXPECT_LE(changed, maxChangedShare) << "differs from the reference; this run drew " << written;
}

void ExpectFramesLikeReference(const std::vector<Picture>& frames, const std::string& name,
                               double maxChangedShare) {
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].width, kFrameWidth) << "frame " << i;
        ASSERT_EQ(frames[i].height, kFrameHeight) << "frame " << i;
    }
    ExpectLikeReference(PlaceSideBySide(frames), name, kChannelTolerance, maxChangedShare);
}

}  // namespace testsupport
