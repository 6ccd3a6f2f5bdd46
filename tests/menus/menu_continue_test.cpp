// The continue screen over a game whose last life is gone: the count-down and its hurry, taking
// a credit (the last one too, which must leave the resumed game uncovered), and the game over
// that hands over to the advice or, in a playback, to the scene that follows.
#include "menus/menu_continue.h"

#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "menus/menu_one_point.h"
#include "menus/menu_title.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_replay_select.h"

namespace {

constexpr SoundHandle kGameMusic = 9001;

class MenuContinueTest : public MenuFixture {
protected:
    void TearDown() override {
        cSoundSystem::GetInstance().currentMusic = 0;
        cScreenSystem& screen = cScreenSystem::GetInstance();
        screen.shakeFrozen = 0;
        screen.ClearEffect();
        MenuFixture::TearDown();
    }

    // A game of the mode in the section with no script and the given credits, its last life
    // just lost: the continue screen is up and the game's track kept for a resume (the headless
    // kit plays no fake track, so the kept handle is put back by hand).
    static void LoseLastLife(int credits, PlayMode mode = PlayMode::FullGame,
                             int section = SectionSession2) {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(mode, section, nullptr, nullptr));
        cStageSystem::GetInstance().script = nullptr;
        game.credits = credits;
        Frame();
        cMenuSystem::GetInstance().RequestContinue();
        cSoundSystem& sound = cSoundSystem::GetInstance();
        sound.currentMusic = kGameMusic;
        sound.musicPlayType = SoundPlayLoop;
        sound.musicPlaying = 0;
    }

    static cMenu_Continue* Continue() {
        return Tasks().empty() ? nullptr : dynamic_cast<cMenu_Continue*>(Tasks().front().get());
    }

    // Frames until the game over has handed over (at most 400); how many it took.
    static int RunUntilHandedOver() {
        for (int frame = 1; frame <= 400; ++frame) {
            Frame();
            if (Tasks().size() != 1 || Continue() == nullptr) return frame;
        }
        return -1;
    }
};

TEST_F(MenuContinueTest, CountsDownOneStepEverySixtyOneFramesIntoTheBlackCover) {
    LoseLastLife(2);
    cScreenSystem& screen = cScreenSystem::GetInstance();
    cMenu_Continue* screenUnderTest = Continue();
    ASSERT_NE(screenUnderTest, nullptr);
    EXPECT_EQ(screen.shakeFrozen, 1);
    for (int step = 10; step > 0; --step) {
        for (int i = 0; i < 61; ++i) {
            ASSERT_EQ(screenUnderTest->countDown, step) << i;
            ASSERT_FALSE(screenUnderTest->leaving);
            Frame();
        }
    }
    EXPECT_EQ(screenUnderTest->countDown, 0);
    EXPECT_TRUE(screenUnderTest->leaving);
    EXPECT_EQ(screen.fillImage, screen.GetImgData("Blend_Black"));
    EXPECT_EQ(screen.borderTarget, 0);
    EXPECT_EQ(cGameSystem::GetInstance().credits, 2);  // declined, nothing used

    // Nothing more counts under the cover; the game over starts once it has arrived.
    for (int frame = 1; frame < 52; ++frame) {
        Frame({kActionPause});
        ASSERT_EQ(screenUnderTest->state, cMenu_Continue::kOffer) << frame;
    }
    Frame({kActionPause});
    EXPECT_EQ(screenUnderTest->state, cMenu_Continue::kGameOver);
    EXPECT_EQ(cGameSystem::GetInstance().credits, 2);

    // The text fades in by 3 a frame to 255 and stays.
    for (int frame = 1; frame <= 90; ++frame) {
        Frame();
        ASSERT_EQ(screenUnderTest->gameOverAlpha, std::min(3 * frame, 255)) << frame;
    }
}

TEST_F(MenuContinueTest, OkAndCancelHurryTheCountFromEightOn) {
    struct Case {
        int action;
        int countDown;
        int after;
    };
    const Case cases[] = {
        {kActionOk, 10, 10},
        {kActionOk, 9, 9},
        {kActionCancel, 9, 9},
        {kActionOk, 8, 7},
        {kActionCancel, 8, 7},
        {kActionOk, 2, 1},
        {kActionOk, 1, 0},  // hurried out: the cover
                            // starts at once
        {kActionSpell, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.action) + " at " + std::to_string(c.countDown));
        LoseLastLife(2);
        Continue()->countDown = c.countDown;
        Frame({c.action});
        EXPECT_EQ(Continue()->countDown, c.after);
        EXPECT_EQ(Continue()->leaving, c.after == 0 ? 1 : 0);
        EXPECT_EQ(cGameSystem::GetInstance().credits, 2);
        Clean();
        Quiet();
    }
}

TEST_F(MenuContinueTest, ThePauseKeyTakesACreditAndTheGameGoesOnUncovered) {
    struct Case {
        int credits;
        int countDown;  // when the key is pressed
        int left;
        const char* creditText;
    };
    const Case cases[] = {
        {3, 10, 2, "Credit 3"},
        {10, 5, 10, "Free Play"},  // free play never runs out
        {1, 7, 0, "Credit 1"},     // the last credit
        {1, 1, 0, "Credit 1"},     // the last credit in the frame the count runs out
    };
    cScreenSystem& screen = cScreenSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.credits) + " credits, count " + std::to_string(c.countDown));
        LoseLastLife(c.credits);
        Frame({kActionOk});  // OK does not take the offer
        ASSERT_NE(Continue(), nullptr);
        EXPECT_EQ(cGameSystem::GetInstance().credits, c.credits);
        Continue()->countDown = c.countDown;
        Continue()->counter = 60;  // the count steps in the frame of the press
        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        const std::vector<kit::DrawRecord> texts = TextDraws();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, "Continue.");
        EXPECT_EQ(texts[1].text, std::to_string(c.countDown));
        EXPECT_EQ(texts[2].text, c.creditText);

        const int stageFrame = StageFrame();
        const int continues = cPlayData::GetInstance().stats[1].continueCount;
        Frame({kActionPause});
        EXPECT_TRUE(Tasks().empty());
        EXPECT_TRUE(SeRequested(2));
        EXPECT_EQ(cGameSystem::GetInstance().credits, c.left);
        EXPECT_EQ(cPlayData::GetInstance().stats[1].continueCount, continues + 1);
        EXPECT_EQ(cScoreSystem::GetInstance().records[SectionSession2].creditsUsed, 1);
        EXPECT_EQ(cSoundSystem::GetInstance().musicPlaying, 1);
        EXPECT_EQ(cSoundSystem::GetInstance().currentMusic, kGameMusic);
        EXPECT_EQ(screen.shakeFrozen, 0);
        // No cover of any colour over the resumed game, now or later.
        EXPECT_FALSE(screen.patternImage);
        for (int frame = 0; frame < 3; ++frame) Frame();
        EXPECT_FALSE(screen.patternImage);
        EXPECT_EQ(StageFrame(), stageFrame + 3);
        ASSERT_NE(cPlayer::GetPlayerObj(), nullptr);
        EXPECT_GT(cPlayer::GetPlayerObj()->life, 0);
        Clean();
        Quiet();
    }
}

TEST_F(MenuContinueTest, WithoutCreditsTheCoverStartsAtOnceAndNothingIsOffered) {
    LoseLastLife(0);
    headless::ClearDrawCalls();
    cMenuSystem::GetInstance().Draw();
    EXPECT_TRUE(TextDraws().empty());
    Frame({kActionPause});
    EXPECT_EQ(Continue()->countDown, 0);
    EXPECT_TRUE(Continue()->leaving);
    EXPECT_FALSE(SeRequested(2));
    EXPECT_EQ(cGameSystem::GetInstance().credits, 0);
    cScreenSystem& screen = cScreenSystem::GetInstance();
    EXPECT_EQ(screen.fillImage, screen.GetImgData("Blend_Black"));
    EXPECT_EQ(screen.borderTarget, 0);
}

TEST_F(MenuContinueTest, GameOverHandsOverToTheAdviceOrInAPlaybackToTheReplayList) {
    struct Case {
        bool replay;
        int section;
        const char* next;
        int kind;  // of the advice
    };
    const Case cases[] = {
        {false, SectionSession2, "advice", 0},
        {false, SectionSession3, "advice", 0},
        {false, SectionExtra, "advice", 3},  // the Extra boss's taunt
        {true, SectionSession2, "replay list", 0},
    };
    cScreenSystem& screen = cScreenSystem::GetInstance();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.section) + (c.replay ? " playback" : ""));
        if (c.replay) {
            const PlayParams params = ReplayParams(c.section, c.section, 7);
            ASSERT_TRUE(
                cGameSystem::GetInstance().Start(PlayMode::FullGame, c.section, &params, nullptr));
            cStageSystem::GetInstance().script = nullptr;
            cMenuSystem::GetInstance().RequestContinue();
        } else {
            LoseLastLife(0, c.section == SectionExtra ? PlayMode::Extra : PlayMode::FullGame,
                         c.section);
        }
        cMenu_Continue* continueScreen = Continue();
        ASSERT_NE(continueScreen, nullptr);
        // A screen effect left on by the play is taken off for what follows.
        screen.effect = cScreenSystem::kEffectWaver;
        screen.screenAlpha = 128;
        sound.currentMusic = kGameMusic;
        sound.musicPlaying = 1;

        // The cover starts in the first frame and is drawn in 52, the 53rd turns to the game
        // over, which hands over in its 181st frame.
        EXPECT_EQ(RunUntilHandedOver(), 53 + 181);
        EXPECT_EQ(screen.effect, cScreenSystem::kEffectNone);
        EXPECT_EQ(screen.screenAlpha, 255);
        EXPECT_EQ(screen.fillImage, screen.GetImgData("Blend_Black"));
        EXPECT_EQ(screen.borderTarget, 255);
        if (c.replay) {
            ASSERT_EQ(Tasks().size(), 3u);
            EXPECT_NE(dynamic_cast<cMenu_Title*>(Tasks()[0].get()), nullptr);
            EXPECT_NE(dynamic_cast<cMenu_TitleMenu*>(Tasks()[1].get()), nullptr);
            auto* list = dynamic_cast<cMenu_TitleReplaySelect*>(Tasks()[2].get());
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->forPlayback);
            EXPECT_EQ(cGameSystem::GetInstance().playing, 0);
        } else {
            ASSERT_EQ(Tasks().size(), 2u);
            EXPECT_EQ(Tasks()[0].get(), continueScreen);  // the game over stays under it
            auto* advice = dynamic_cast<cMenu_OnePoint*>(Tasks()[1].get());
            ASSERT_NE(advice, nullptr);
            EXPECT_EQ(advice->kind, c.kind);
            EXPECT_TRUE(advice->leaveFlag);
            EXPECT_FALSE(advice->continueFlag);
            EXPECT_EQ(sound.musicPlaying, 0);  // stopped for the advice
        }
        Clean();
        Quiet();
        screen.ClearEffect();
    }
}

TEST_F(MenuContinueTest, GameOverDrawsItsTextAtTheFadeAlphaOverBlack) {
    cMenu_Continue screenUnderTest;
    cScreenSystem::GetInstance().shakeFrozen = 0;
    screenUnderTest.state = cMenu_Continue::kGameOver;
    screenUnderTest.gameOverAlpha = 90;
    headless::ClearDrawCalls();
    screenUnderTest.Draw();
    const std::vector<kit::DrawRecord>& calls = headless::DrawCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_STREQ(calls.front().op, "DrawRect");
    EXPECT_EQ(calls.front().blendParam, 255);
    const std::vector<kit::DrawRecord> texts = TextDraws();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Game Over");
    EXPECT_EQ(texts[0].y, 280);
    EXPECT_EQ(texts[1].text, "満　身　創　痍");
    EXPECT_EQ(texts[1].y, 320);
    for (const kit::DrawRecord& t : texts) EXPECT_EQ(t.blendParam, 90);
}

}  // namespace
