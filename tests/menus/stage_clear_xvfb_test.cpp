// The section result drawn by the real backend into a render target and read back: the labels
// and the list coming in, then the rank stamped in through the radial blur, side by side,
// compared with a checked reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "game/bonus_award.h"
#include "game/game_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_stage_clear.h"

namespace {

using testsupport::Picture;

class StageClearXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        MenuXvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
            LoadShaders();
        }
        // A practice of Session2 on Normal, first cleared: one medal and the header.
        cGameSystem& game = cGameSystem::GetInstance();
        game.replay = 0;
        game.params.mode = PlayMode::Practice;
        game.params.level = 1;
        game.params.section = SectionSession2;
        cScoreSystem& score = cScoreSystem::GetInstance();
        score.ResetRecords();
        score.StartSection(SectionSession2);
        score.current->score = 912345678901234;  // rank 2 of Normal's Session2
        cPlayData::GetInstance().achievements.fill(0);
        SetTextureWrapMode(3, -1);
    }

    void TearDown() override {
        if (testsupport::KitStarted()) {
            cScreenSystem::GetInstance().ClearEffect();
            cPlayData::GetInstance().achievements.fill(0);
        }
        MenuXvfbFixture::TearDown();
    }

    Picture DrawScreen(cMenu_StageClear& screen) {
        BeginDraw(BlendAlpha);
        screen.Draw();
        return ReadFrame();
    }
};

TEST_F(StageClearXvfbTest, ResultLooksAsChecked) {
    cMenu_StageClear screen(SectionSession2, 0);
    ASSERT_EQ(screen.awardLines.size(), 2u);
    std::vector<Picture> states;
    // Frame by frame as the game shows it: the list's fade and bars are taken while drawing.
    auto runTo = [&](int counter) {
        while (screen.counter < counter) {
            screen.Update();
            DrawScreen(screen);
        }
    };
    // The score is in, the rank label just shown, the list settled.
    runTo(240);
    states.push_back(DrawScreen(screen));
    // Ten frames into the stamp's fade: the plain rank under its growing blurred copy.
    runTo(351);
    states.push_back(DrawScreen(screen));

    ExpectStatesLikeReference(states, "stage_clear");
}

}  // namespace
