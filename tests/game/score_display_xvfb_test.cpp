// The score display drawn by the real backend into a render target and read back: a normal game,
// a boss spell and the Extra section side by side, compared with a checked reference picture.
// Needs an X display (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/shader_quad.h"
#include "game/bonus_award.h"
#include "game/game_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "objects/player.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

class ScoreDisplayXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            score.LoadCsv("data/img/System/System_ScoreSystemImg.csv");
            cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
            LoadShaders();
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        cPlayData& playData = cPlayData::GetInstance();
        playData.achievements.fill(0);
        for (int i : {0, 1, 2, 5, 9, 13, 20}) playData.achievements[i] = 1 + i % 3;
        for (auto& spell : playData.spellHistory[2][7]) spell = SpellHistoryEntry{};
        playData.spellHistory[2][7][0] = {4, 2, 15234};
        playData.spellHistory[2][7][1] = {3, 1, 30210};
        cPlayer::CreatePlayer(400.0, 500.0);
        frame = CreateRenderTargetImage(testsupport::kFrameWidth, testsupport::kFrameHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        if (frame > 0) DeleteHandle(frame);
        cPlayer::GetInstance().currentPlayer.reset();
        cGameBonus::GetInstance().Reset();
        score.params = nullptr;
        score.spellActive = 0;
        score.extraMode = 0;
        SetDrawTarget(kBackBuffer);
    }

    void StartState(int level, int section, bool boss, int spells) {
        params = PlayParams{};
        params.level = level;
        params.section = section;
        params.speedCode = 3;
        params.shotType = 2;
        params.spellType = 1;
        params.lives = 3;
        params.lifeCapCode = level == 3 ? 5 : 3;
        g_Difficulty = level;
        score.ResetRecords();
        score.StartSection(section);
        score.SetBossSection(boss, spells);
        score.StartGame(&params, level);
        score.ShowDisplay(true, true);
        cGameBonus::GetInstance().Reset();
    }

    // One displayed frame of the display alone, over a cleared frame target.
    Picture DrawState() {
        testsupport::BeginCleanDraw(frame);
        score.Draw();
        return testsupport::ReadImage(frame);
    }

    cScoreSystem& score = cScoreSystem::GetInstance();
    PlayParams params;
    ImageHandle frame = 0;
};

TEST_F(ScoreDisplayXvfbTest, ThePanelsLookAsChecked) {
    std::vector<Picture> states;

    // A Normal game in Session2: levels, stage-bonus pips, lives, fever under way.
    StartState(1, 3, false, 0);
    cGameBonus& bonus = cGameBonus::GetInstance();
    bonus.levels = {3, 2, 7, 12};
    bonus.stageBonusCount = 3;
    bonus.stageBonusSlots = 7;
    score.lives = 4;
    score.records[1].score = 98765432100;
    score.current->score = 1234567890123;
    score.current->rate = 123456;
    score.current->kills = 742;
    score.current->erased = 1290;
    score.feverMax = 1320;
    score.feverOn = 1;
    score.feverTime = 1500;
    states.push_back(DrawState());

    // Lunatic, the final boss in its third spell, two cards taken.
    StartState(2, 7, true, 8);
    score.spellRate[0] = 15234;
    score.spellOutcome[0] = 1;
    score.spellRate[1] = 28000;
    score.spellOutcome[1] = 2;
    score.bossPhase = 30.0;
    score.StartSpellCard(2);
    score.spellActive = 1;
    score.current->rate = 38765;
    score.current->score = 45678901234567;
    score.feverTime = 420;
    states.push_back(DrawState());

    // Extra: the panels through the mosaic, Revolution in the field.
    StartState(3, 8, true, 10);
    score.extraCounter = 25;
    score.revolutionBlink = 17;
    score.current->rate = 987654;
    score.current->score = 149999999999999999;
    states.push_back(DrawState());

    testsupport::ExpectFramesLikeReference(states, "score_display", testsupport::kTextChangedShare);
}

}  // namespace
