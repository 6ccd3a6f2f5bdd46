#include "support/xvfb_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/common/images.h"

namespace testsupport {

namespace {

bool g_KitStarted = false;

class cKitEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (g_KitStarted) TerminateKit();
        g_KitStarted = false;
    }
};
[[maybe_unused]] ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new cKitEnvironment);

}  // namespace

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

bool StartKitOnce() {
    static const bool ok = [] {
        SetScreenMode(800, 600, 32, 60);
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
    if (image != kBackBuffer) {
        const kit::ImageInfo* info = kit::FindImage(image);
        if (info == nullptr) return picture;
        texture = info->texture;
    }
    if (!kit::backend::ReadTargetPixels(texture, &picture.width, &picture.height, &picture.rgba)) {
        picture = Picture{};
    }
    return picture;
}

}  // namespace testsupport
