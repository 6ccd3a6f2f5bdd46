// The pause menu, the continue offer and the game over drawn by the real backend over a stand-in
// for the frozen play, side by side, compared with a checked reference picture. Needs an X
// display (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "game/game_system.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "menus/menu_continue.h"
#include "menus/menu_pause.h"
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

class FlowXvfbTest : public ::testing::Test {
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
        menu.ResetStack();
        frame = CreateRenderTargetImage(kWidth, kHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        menu.ResetStack();
        cGameSystem::GetInstance().credits = 0;
        cScreenSystem::GetInstance().shakeFrozen = 0;
        if (frame > 0) DeleteHandle(frame);
        SetDrawTarget(kBackBuffer);
    }

    // The stack over a stand-in for the frozen play: a grey field with a bright block in it, so
    // that the dim shows.
    Picture DrawStack() {
        SetDrawTarget(frame);
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
        DrawRect(175, 0, 625, 600, 0x506070, 1);
        DrawRect(300, 150, 500, 450, 0xE0C040, 1);
        SetBlendMode(BlendAlpha, 255);
        menu.Draw();
        return testsupport::ReadImage(frame);
    }

    cMenuSystem& menu = cMenuSystem::GetInstance();
    ImageHandle frame = 0;
};

TEST_F(FlowXvfbTest, PauseContinueAndGameOverLookAsChecked) {
    menu.backdropAlpha = 0;
    std::vector<Picture> states;
    // The pause fully open with "Retry." chosen.
    menu.tasks.push_back(MakeMenuPause());
    auto* pause = static_cast<cMenu_Pause*>(menu.tasks.back().get());
    pause->dimStep = cMenu_Pause::kDimFrames;
    pause->state = cMenu_Pause::kActive;
    pause->cursor = 1;
    states.push_back(DrawStack());
    menu.ClearTasks();

    // The continue offer at 7 with two credits, then its game over with the text fully in.
    cGameSystem::GetInstance().credits = 2;
    menu.tasks.push_back(MakeMenuContinue());
    auto* offer = static_cast<cMenu_Continue*>(menu.tasks.back().get());
    offer->countDown = 7;
    states.push_back(DrawStack());
    offer->state = cMenu_Continue::kGameOver;
    offer->gameOverAlpha = 255;
    states.push_back(DrawStack());

    for (const Picture& state : states) {
        ASSERT_EQ(state.width, kWidth);
        ASSERT_EQ(state.height, kHeight);
    }
    testsupport::ExpectLikeReference(testsupport::PlaceSideBySide(states), "pause_continue",
                                     kChannelTolerance, kMaxChangedShare);
}

}  // namespace
