// The title screen and the main menu drawn by the real backend into a render target and read
// back, side by side, compared with a checked reference picture. Needs an X display (Xvfb with
// Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Anti-aliased text and filtered edges may differ by a few levels between Mesa builds.
constexpr int kChannelTolerance = 24;
constexpr double kMaxChangedShare = 0.0005;

using testsupport::Picture;

class TitleXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            menu.LoadCsv("data/img/System/System_Title.csv");
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        cPlayData::GetInstance().Clear();  // Extra locked: its entry dimmed
        menu.ResetStack();
        frame = CreateRenderTargetImage(kWidth, kHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        menu.ResetStack();
        if (frame > 0) DeleteHandle(frame);
        SetDrawTarget(kBackBuffer);
    }

    Picture DrawStack() {
        SetDrawTarget(frame);
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
        menu.Draw();
        return testsupport::ReadImage(frame);
    }

    cMenuSystem& menu = cMenuSystem::GetInstance();
    ImageHandle frame = 0;
};

TEST_F(TitleXvfbTest, TitleAndMainMenuLookAsChecked) {
    std::vector<Picture> states;
    // The title a third into its cycle: the glow widening, the prompt shown.
    menu.tasks.push_back(MakeMenuTitle());
    menu.tasks.back()->counter = 20;
    menu.backdropAlpha = 255;
    states.push_back(DrawStack());
    // The main menu as a confirm brings it up: the first entry under the bar.
    menu.tasks.push_back(MakeMenuTitleMenu());
    menu.backdropAlpha = 100;
    states.push_back(DrawStack());

    for (const Picture& state : states) {
        ASSERT_EQ(state.width, kWidth);
        ASSERT_EQ(state.height, kHeight);
    }
    testsupport::ExpectLikeReference(testsupport::PlaceSideBySide(states), "title",
                                     kChannelTolerance, kMaxChangedShare);
}

}  // namespace
