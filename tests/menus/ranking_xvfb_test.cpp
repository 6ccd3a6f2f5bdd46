// The ranking drawn by the real backend into a render target and read back: Normal after a game
// with the new place shown and selected, and the Extra with its result details, side by side,
// compared with a checked reference picture. Needs an X display (Xvfb with Mesa is enough);
// without one the test skips.
#include <gtest/gtest.h>

#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "menus/menu_title_ranking.h"
#include "platform/kit.h"
#include "play_data_fixture.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Anti-aliased text and filtered edges may differ by a few levels between Mesa builds.
constexpr int kChannelTolerance = 24;
constexpr double kMaxChangedShare = 0.0005;

using testsupport::Picture;

class RankingXvfbTest : public ::testing::Test {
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
        m_Saved = cPlayData::GetInstance().Image();
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = chronicle::FixtureImage();
        menu.ResetStack();
        frame = CreateRenderTargetImage(kWidth, kHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = m_Saved;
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
    PlayDataImage m_Saved;
};

TEST_F(RankingXvfbTest, RankingLooksAsChecked) {
    std::vector<Picture> states;
    menu.backdropAlpha = 100;
    // Normal after a game entered at fourth place, the place in its shown half of the blink.
    menu.tasks.push_back(MakeMenuTitleRanking(1, 4));
    menu.tasks.back()->counter = 15;
    states.push_back(DrawStack());
    // The Extra from the Chronicle, its second place selected.
    menu.tasks.push_back(MakeMenuTitleRanking(3));
    static_cast<cMenu_TitleRanking*>(menu.tasks.back().get())->selectedEntry = 1;
    states.push_back(DrawStack());

    for (const Picture& state : states) {
        ASSERT_EQ(state.width, kWidth);
        ASSERT_EQ(state.height, kHeight);
    }
    testsupport::ExpectLikeReference(testsupport::PlaceSideBySide(states), "ranking",
                                     kChannelTolerance, kMaxChangedShare);
}

}  // namespace
