// The pause menu and its two questions driven by presses over a running game: the dim that
// ignores every press, going back to the game where the music left off, each answer of both
// questions, and the quick restart.
#include "menus/menu_pause.h"

#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "menus/menu_pause_ask.h"
#include "menus/menu_title.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"

namespace {

constexpr SoundHandle kGameMusic = 9001;

// Each dynamic_cast is tried in turn and the first that succeeds names the task, so a task
// matching none of these six classes reads as "other".
std::string KindOf(cMenuTask* t) {
    if (dynamic_cast<cMenu_Pause*>(t)) return "Pause";
    if (dynamic_cast<cMenu_RetryAsk*>(t)) return "RetryAsk";
    if (dynamic_cast<cMenu_ReturnAsk*>(t)) return "ReturnAsk";
    if (dynamic_cast<cMenu_Title*>(t)) return "Title";
    if (dynamic_cast<cMenu_TitleMenu*>(t)) return "TitleMenu";
    if (dynamic_cast<cMenu_TitlePractice*>(t)) return "Practice";
    return "other";
}

// The expected strings in these tests list the task at the bottom of the stack first, such as
// "Pause RetryAsk" with the question on top, and an empty stack gives "".
std::string Stack() {
    return MenuStackKinds(KindOf);
}

class MenuPauseTest : public MenuFixture {
protected:
    // The tests change these three globals directly, so they are put back here before the
    // fixture's own teardown so that one case's pause cannot carry into the next test.
    void TearDown() override {
        cSoundSystem::GetInstance().currentMusic = 0;
        g_SoundActive = 1;
        cScreenSystem::GetInstance().shakeFrozen = 0;
        MenuFixture::TearDown();
    }

    // A Normal game (full, or practice) with no script, paused by a press in play. The pause
    // keeps the game's track to resume it (the headless kit plays no fake track, so the kept
    // handle is put back by hand).
    static void StartAndPause(PlayMode mode = PlayMode::FullGame) {
        // Every case uses the Normal level. That is why the retry counts later read stats[1].
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(mode, SectionSession1, nullptr, nullptr));
        // With no stage script, nothing but the frame counter moves under the pause.
        cStageSystem::GetInstance().script = nullptr;
        // One frame with nothing held lets the game run before the pause press arrives on the next
        // frame.
        Frame();
        Frame({kActionPause});
        ASSERT_EQ(Stack(), "Pause");
        cSoundSystem& sound = cSoundSystem::GetInstance();
        sound.currentMusic = kGameMusic;
        sound.musicPlayType = SoundPlayLoop;
        // The track is marked as stopped so that resuming shows up as musicPlaying going from 0 to
        // 1.
        sound.musicPlaying = 0;
    }

    // The pause sits at the bottom of the stack, so the front task is taken. The result is null if
    // the bottom task is something else.
    static cMenu_Pause* Pause() { return dynamic_cast<cMenu_Pause*>(Tasks().front().get()); }

    // Runs the dim in to its end: 61 frames.
    static void OpenFully() {
        for (int i = 0; i < cMenu_Pause::kDimFrames; ++i) Frame();
        ASSERT_EQ(Pause()->state, cMenu_Pause::kActive);
    }

    // This assumes the cursor starts on entry 0. For example, Choose(1) presses Down once and then
    // OK on the second entry.
    static void Choose(int entry) {
        for (int i = 0; i < entry; ++i) Frame({kActionDown});
        Frame({kActionOk});
    }

    // Frames until the question has acted on its cover (at most 60); how many it took.
    static int RunUntilTheCoverActs() {
        // Returns the 1-based frame on which no cMenu_PauseAsk is on top any more, or -1 if a
        // question is still there after 60 frames.
        for (int frame = 1; frame <= 60; ++frame) {
            Frame();
            if (Top<cMenu_PauseAsk>() == nullptr) return frame;
        }
        return -1;
    }
};

TEST_F(MenuPauseTest, TheDimInIgnoresEveryPressAndTakesSixtyOneFrames) {
    // Quick restart is switched on so that kActionFunction, which restarts from an open pause, is
    // also shown to be ignored while dimming in.
    cSystemConf::GetInstance().values[kSettingQuickRestart] = 1;
    for (int action : {kActionPause, kActionOk, kActionDown, kActionFunction, kActionCancel}) {
        SCOPED_TRACE(action);
        StartAndPause();
        const int stageFrame = StageFrame();
        // Frames 1 to 60 each raise dimStep by one while the state stays kOpening. No press plays
        // a sound in that time.
        for (int i = 1; i < cMenu_Pause::kDimFrames; ++i) {
            Frame({action});
            ASSERT_EQ(Pause()->state, cMenu_Pause::kOpening) << i;
            ASSERT_EQ(Pause()->dimStep, i);
            ASSERT_FALSE(SeRequested(0));
        }
        Frame({action});  // the last frame of the dim: the press still does nothing
        EXPECT_EQ(Pause()->state, cMenu_Pause::kActive);
        EXPECT_EQ(Pause()->dimStep, cMenu_Pause::kDimFrames);
        EXPECT_EQ(Pause()->cursor, 0);
        EXPECT_EQ(Stack(), "Pause");
        // No transition pattern means no screen cover was started by any press.
        EXPECT_FALSE(cScreenSystem::GetInstance().patternImage);
        EXPECT_EQ(StageFrame(), stageFrame);  // the game stood still under it
        Clean();
    }
}

TEST_F(MenuPauseTest, GoingBackDimsOutThenResumesTheGameWhereItStood) {
    struct Case {
        const char* how;
        bool byPauseKey;
    };
    // Both ways back are tried: the pause key, and OK on entry 0.
    for (const Case c : {Case{"pause key", true}, Case{"Return Game.", false}}) {
        SCOPED_TRACE(c.how);
        StartAndPause();
        OpenFully();
        const int stageFrame = StageFrame();
        // Down then Up moves the cursor away and back to entry 0, so the OK below lands on the
        // return entry.
        Frame({kActionDown});
        Frame({kActionUp});
        Frame({c.byPauseKey ? kActionPause : kActionOk});
        EXPECT_TRUE(SeRequested(0));
        ASSERT_EQ(Pause()->state, cMenu_Pause::kClosing);
        // Dimming out counts dimStep down from 61 to 1 over 60 frames, and the held OK is ignored
        // throughout.
        for (int i = 1; i < cMenu_Pause::kDimFrames; ++i) {
            Frame({kActionOk});  // nothing counts while dimming out
            ASSERT_EQ(Pause()->dimStep, cMenu_Pause::kDimFrames - i);
            ASSERT_FALSE(SeRequested(0));
        }
        cSoundSystem& sound = cSoundSystem::GetInstance();
        // Until the last frame of the dim-out the track stays stopped, sound stays off and the
        // screen shake stays frozen.
        EXPECT_EQ(sound.musicPlaying, 0);
        EXPECT_EQ(g_SoundActive, 0);
        EXPECT_EQ(cScreenSystem::GetInstance().shakeFrozen, 1);

        Frame();  // the last frame of the dim: the pause goes, the game goes on
        EXPECT_TRUE(Tasks().empty());
        // The handle kept at pause time is the one restarted, so the music picks up its own track.
        EXPECT_EQ(sound.currentMusic, kGameMusic);
        EXPECT_EQ(sound.musicPlaying, 1);
        EXPECT_EQ(g_SoundActive, 1);
        EXPECT_EQ(cScreenSystem::GetInstance().shakeFrozen, 0);
        EXPECT_FALSE(SeRequested(0));
        // The stage frame is unchanged on the frame the pause leaves, and it advances by one on
        // the frame after.
        EXPECT_EQ(StageFrame(), stageFrame);
        Frame();
        EXPECT_EQ(StageFrame(), stageFrame + 1);
        Clean();
    }
}

TEST_F(MenuPauseTest, EachAnswerOfBothQuestions) {
    enum Answer { kYes, kNo, kCancel };
    struct Case {
        int entry;      // of the pause menu
        PlayMode mode;  // of the game
        Answer answer;
        const char* question;
        const char* afterAnswer;
        bool white;
        const char* afterCover;  // the stack once the cover is complete
        bool playing;
    };
    using enum PlayMode;
    // No and Cancel lead back to the pause. Yes on retry restarts play under a white cover. Yes on
    // End Game goes to the title, or for practice to the title, main menu and practice menu.
    const Case cases[] = {
        {cMenu_Pause::kRetry, FullGame, kNo, "Pause RetryAsk", "Pause", false, "", false},
        {cMenu_Pause::kRetry, FullGame, kCancel, "Pause RetryAsk", "Pause", false, "", false},
        {cMenu_Pause::kEndGame, Practice, kNo, "Pause ReturnAsk", "Pause", false, "", false},
        {cMenu_Pause::kEndGame, Practice, kCancel, "Pause ReturnAsk", "Pause", false, "", false},
        {cMenu_Pause::kRetry, Practice, kYes, "Pause RetryAsk", "Pause RetryAsk", true, "", true},
        {cMenu_Pause::kEndGame, FullGame, kYes, "Pause ReturnAsk", "Pause ReturnAsk", false,
         "Title", false},
        {cMenu_Pause::kEndGame, Extra, kYes, "Pause ReturnAsk", "Pause ReturnAsk", false, "Title",
         false},
        {cMenu_Pause::kEndGame, Practice, kYes, "Pause ReturnAsk", "Pause ReturnAsk", false,
         "Title TitleMenu Practice", false},
    };
    cScreenSystem& screen = cScreenSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.entry) + " mode " + std::to_string(static_cast<int>(c.mode)) +
                     " answer " + std::to_string(c.answer));
        StartAndPause(c.mode);
        OpenFully();
        Choose(c.entry);
        EXPECT_TRUE(SeRequested(0));
        ASSERT_EQ(Stack(), c.question);
        auto* ask = Top<cMenu_PauseAsk>();
        // The question opens already fully dimmed, at the pause's kDimFrames.
        EXPECT_EQ(ask->dimStep, cMenu_Pause::kDimFrames);

        Frame({kActionDown});
        Frame({kActionDown});  // wraps round to "Yes."
        // Cursor 0 is "Yes.", so from here OK answers Yes and one Down plus OK (Choose(1)) answers
        // No.
        ASSERT_EQ(ask->cursor, 0);
        if (c.answer == kCancel) Frame({kActionCancel});
        if (c.answer == kNo) Choose(1);
        if (c.answer == kYes) Frame({kActionOk});
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(Stack(), c.afterAnswer);
        if (c.answer != kYes) {
            // Back in the pause menu, still open, its dim and cursor as they were.
            EXPECT_EQ(Pause()->state, cMenu_Pause::kActive);
            EXPECT_EQ(Pause()->dimStep, cMenu_Pause::kDimFrames);
            EXPECT_EQ(Pause()->cursor, c.entry);
            EXPECT_FALSE(screen.patternImage);
            Clean();
            continue;
        }

        // A Yes starts a cover: white for the retry case (the only one with white set), black for
        // returning. borderTarget 0 makes the cover spread.
        EXPECT_EQ(screen.fillImage, screen.GetImgData(c.white ? "Blend_White" : "Blend_Black"));
        EXPECT_EQ(screen.borderTarget, 0);
        // Level 1's retry count is read before the cover acts, so the change can be compared
        // afterwards.
        const int retries = cPlayData::GetInstance().stats[1].retryCount;
        EXPECT_EQ(RunUntilTheCoverActs(), 52);  // covered in 52 drawn frames, acted on in the next
        EXPECT_EQ(Stack(), c.afterCover);
        // Only the retry leaves a game running, and it adds exactly one retry to level 1's count.
        // Returning to the title leaves playing at 0.
        EXPECT_EQ(cGameSystem::GetInstance().playing, c.playing ? 1 : 0);
        EXPECT_EQ(cPlayData::GetInstance().stats[1].retryCount, retries + (c.playing ? 1 : 0));
        // The restarted game begins at stage frame 0.
        if (c.playing) EXPECT_EQ(StageFrame(), 0);
        EXPECT_EQ(screen.fillImage, screen.GetImgData(c.white ? "Blend_White" : "Blend_Black"));
        // A borderTarget of 255 means the cover is now withdrawing.
        EXPECT_EQ(screen.borderTarget, 255);
        EXPECT_EQ(screen.border, 5);  // uncovering from the first frame of what follows
        Clean();
        Quiet();
    }
}

TEST_F(MenuPauseTest, QuickRestartOnlyWhenSetAndOpen) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    struct Case {
        int setting;
        bool restarts;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.setting);
        // Setting 0 must leave the function key without effect. Setting 1 must restart straight
        // from the open pause.
        cSystemConf::GetInstance().values[kSettingQuickRestart] = c.setting;
        StartAndPause();
        OpenFully();
        Frame();
        const int retries = cPlayData::GetInstance().stats[1].retryCount;
        // The function key is pressed while the pause is fully open.
        Frame({kActionFunction});
        EXPECT_FALSE(SeRequested(0));  // no question, no sound
        if (!c.restarts) {
            EXPECT_EQ(Stack(), "Pause");
            EXPECT_FALSE(screen.patternImage);
            Clean();
            continue;
        }
        // A quick restart removes the pause outright, with no question asked and no sound.
        EXPECT_TRUE(Tasks().empty());
        // The restart counts as a retry for level 1, just like answering Yes to the retry
        // question.
        EXPECT_EQ(cPlayData::GetInstance().stats[1].retryCount, retries + 1);
        EXPECT_EQ(cGameSystem::GetInstance().playing, 1);
        // It uses the same white cover as the retry question, already withdrawing (borderTarget
        // 255).
        EXPECT_EQ(screen.fillImage, screen.GetImgData("Blend_White"));
        EXPECT_EQ(screen.borderTarget, 255);
        Frame();
        EXPECT_EQ(StageFrame(), 1);  // the new game runs under the withdrawing cover
        Clean();
        Quiet();
    }
}

TEST_F(MenuPauseTest, ScreensDrawAtTheirDimWithTheHelpOfTheCursor) {
    struct Case {
        int dim;
        int cursor;
        const char* help;
    };
    // The first case draws half-way through the dim in (30 frames) at entry 0. The others draw at
    // full dim (61) on entries 1 and 2, each with its own help line.
    const Case cases[] = {{30, 0, "ゲームに戻ります。"},
                          {61, 1, "最初からやり直します。"},
                          {61, 2, "ゲームを中断し、タイトルへ戻ります。"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        // The menu is built on its own and drawn once, without the stack or any frames, so only
        // dimStep and cursor shape the drawing.
        cMenu_Pause pause;
        pause.dimStep = c.dim;
        pause.cursor = c.cursor;
        headless::ClearDrawCalls();
        pause.Draw();
        const std::vector<kit::DrawRecord>& calls = headless::DrawCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_STREQ(calls.front().op, "DrawRect");
        // The first draw is the backdrop rectangle, whose alpha is 3 × dim: 90 at dim 30 and 183
        // at 61.
        EXPECT_EQ(calls.front().blendParam, 3 * c.dim);
        const std::vector<kit::DrawRecord> texts = TextDraws();
        // Five texts are drawn: the title, the three entries and the help line for the cursor's
        // entry.
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0].text, "PAUSE MENU");
        EXPECT_EQ(texts[1].text, "Return Game.");
        // The third entry sits at y 320.
        EXPECT_EQ(texts[3].y, 320);
        EXPECT_EQ(texts[4].text, c.help);
        // Every text fades with the dim at 4 × dim: 120 at dim 30 and 244 at 61.
        for (const kit::DrawRecord& t : texts) EXPECT_EQ(t.blendParam, 4 * c.dim) << t.text;
    }
    cScreenSystem::GetInstance().shakeFrozen = 0;

    // The questions: the retry dims with the pause, the return draws its words at full alpha.
    struct AskCase {
        bool retry;
        int cursor;
        const char* title;
        const char* help;
        int textAlpha;
    };
    const AskCase askCases[] = {
        {true, 0, "Retry Ask", "現在の進行状況を破棄し、リトライします。", 244},
        {true, 1, "Retry Ask", "ポーズメニューに戻ります。", 244},
        {false, 0, "Return Ask", "現在の進行状況を破棄しタイトルへ戻ります。", 255},
        {false, 1, "Return Ask", "ポーズメニューに戻ります。", 255},
    };
    for (const AskCase& c : askCases) {
        SCOPED_TRACE(c.title);
        // Both questions are built at dim 61. That gives the backdrop alpha 183 (3 × 61) and gives
        // the retry text 244 (4 × 61), while the return text is drawn at 255.
        std::unique_ptr<cMenuTask> ask = c.retry ? MakeMenuRetryAsk(61) : MakeMenuReturnAsk(61);
        ask->cursor = c.cursor;
        headless::ClearDrawCalls();
        ask->Draw();
        EXPECT_EQ(headless::DrawCalls().front().blendParam, 183);
        const std::vector<kit::DrawRecord> texts = TextDraws();
        // Four texts are drawn: the title, "Yes." at y 240, "No." and the help for the cursor's
        // answer.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, c.title);
        EXPECT_EQ(texts[1].text, "Yes.");
        EXPECT_EQ(texts[1].y, 240);
        EXPECT_EQ(texts[2].text, "No.");
        EXPECT_EQ(texts[3].text, c.help);
        for (const kit::DrawRecord& t : texts) EXPECT_EQ(t.blendParam, c.textAlpha) << t.text;
    }
}

}  // namespace
