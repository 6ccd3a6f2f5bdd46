// The title screen and the main menu drawn by the real backend into a render target and read
// back, side by side, compared with a checked reference picture. Needs an X display (Xvfb with
// Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "menus/menu_title_key_conf.h"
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

TEST_F(TitleXvfbTest, KeyScreenLooksAsChecked) {
    if (GetPadCount() != 0) GTEST_SKIP() << "a pad is connected: its name would show";
    cKeyConf& keys = cInputSystem::GetInstance().keyConf;
    const cKeyConf saved = keys;
    keys.SetDefaults();
    std::vector<Picture> states;
    // As the settings menu opens it: the pad row chosen, the default assignment.
    menu.tasks.push_back(MakeMenuTitleKeyConf());
    menu.backdropAlpha = 100;
    states.push_back(DrawStack());
    // On the fever row after a few changes, one of them a button without a name.
    menu.tasks.back()->cursor = cMenu_TitleKeyConf::kRowFirstAction + 2;
    keys.SetKey(kActionFever, 57);  // Space
    keys.SetPadBit(kActionFever, 26);
    keys.useHat = 0;
    states.push_back(DrawStack());
    keys = saved;

    for (const Picture& state : states) {
        ASSERT_EQ(state.width, kWidth);
        ASSERT_EQ(state.height, kHeight);
    }
    testsupport::ExpectLikeReference(testsupport::PlaceSideBySide(states), "key_conf",
                                     kChannelTolerance, kMaxChangedShare);
}

}  // namespace
