// The ranking drawn by the real backend into a render target and read back: Normal after a game
// with the new place shown and selected, and the Extra with its result details, side by side,
// compared with a checked reference picture. Needs an X display (Xvfb with Mesa is enough);
// without one the test skips.
#include <vector>

#include "game/play_data.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_title_ranking.h"
#include "play_data_fixture.h"

namespace {

using testsupport::Picture;

class RankingXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        m_Saved = cPlayData::GetInstance().Image();
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = chronicle::FixtureImage();
        MenuXvfbFixture::SetUp();
    }

    void TearDown() override {
        MenuXvfbFixture::TearDown();
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = m_Saved;
    }

    PlayDataImage m_Saved;
};

TEST_F(RankingXvfbTest, RankingLooksAsChecked) {
    std::vector<Picture> states;
    menu.SetBackdropAlpha(100);
    // Normal after a game entered at fourth place, the place in its shown half of the blink.
    menu.PushTask(MakeMenuTitleRanking(1, 4));
    menu.GetTop()->counter = 15;
    states.push_back(DrawStack());
    // The Extra from the Chronicle, its second place selected.
    menu.PushTask(MakeMenuTitleRanking(3));
    static_cast<cMenu_TitleRanking*>(menu.GetTop())->selectedEntry = 1;
    states.push_back(DrawStack());

    ExpectStatesLikeReference(states, "ranking");
}

}  // namespace
