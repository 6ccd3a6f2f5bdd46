// The achievements screen drawn by the real backend into a render target and read back, side by
// side, compared with a checked reference picture: an earned secret under the cursor, then one
// still hidden. Needs an X display (Xvfb with Mesa is enough); without one the test skips.
#include <vector>

#include "game/menu_factories.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_title_achieve.h"

namespace {

using testsupport::Picture;

class AchieveXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        m_Saved = cPlayData::GetInstance().achievements;
        MenuXvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
    }

    void TearDown() override {
        MenuXvfbFixture::TearDown();
        cPlayData::GetInstance().achievements = m_Saved;
    }

    decltype(PlayDataImage::achievements) m_Saved{};
};

TEST_F(AchieveXvfbTest, AchievementsLookAsChecked) {
    auto& medals = cPlayData::GetInstance().achievements;
    medals.fill(0);
    // Every medal kind somewhere: gold, silver and bronze stages, an all clear, one secret.
    const int earned[][2] = {{0, 3}, {1, 3}, {2, 2}, {3, 1}, {7, 2}, {8, 1}, {21, 2}, {25, 1}};
    for (const auto& e : earned) medals[static_cast<size_t>(e[0])] = e[1];

    std::vector<Picture> states;
    menu.PushTask(MakeMenuTitle());
    menu.PushTask(MakeMenuTitleAchieve());
    menu.SetBackdropAlpha(100);
    auto* screen = static_cast<cMenu_TitleAchieve*>(menu.GetTop());
    screen->blink = 4;
    // The earned secret under the cursor: its title and three conditions.
    screen->column = 3;
    screen->cursor = 4;
    states.push_back(DrawStack());
    // A secret still hidden, its icon blinked away.
    screen->cursor = 6;
    screen->blink = 0;
    states.push_back(DrawStack());

    ExpectStatesLikeReference(states, "achieve");
}

}  // namespace
