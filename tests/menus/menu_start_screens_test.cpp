// Press scripts through the practice set-up and the player select, the default section script's
// two branches and the tutorial's pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_system.h"
#include "core/system_conf.h"
#include "enemies/section_scripts.h"
#include "events/event_tutorial.h"
#include "game/game_event.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "menus/menu_player_select.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

namespace {

// Fixture for the start screens: loads the screen table once per suite and puts back the system
// settings and the practice choices each test changes.
class StartScreensTest : public GameFixture {
protected:
    // The table path is relative, so it is loaded while the scoped object makes the data folder
    // current.
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cScreenSystem::GetInstance().LoadCsv(cScreenSystem::kTablePath);
    }
    void SetUp() override {
        GameFixture::SetUp();
        // A copy of the settings image is kept so tests that switch the life-cap row or the player
        // default do not leak into later tests.
        m_Saved = cSystemConf::GetInstance();
        // The practice choices are a global that outlives every screen, so each test starts from
        // the default values.
        g_PracticeChoices = PracticeChoices{};
    }
    void TearDown() override {
        // Assigning through the SystemConfImage reference restores only the saved image part of
        // the settings object.
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_Saved;
        // Cleared so that any pattern image a screen set during the test does not carry into the
        // next test.
        cScreenSystem::GetInstance().patternImage = nullptr;
        GameFixture::TearDown();
    }
    // One press: the action's counter is 1 for one frame of the screen, then released.
    static void Press(cMenuTask& screen, int action) {
        cInputSystem& input = cInputSystem::GetInstance();
        // A counter of 1 counts as the first frame of a press. It is cleared after the one Update,
        // so the next Press is a fresh press and not a held repeat.
        input.deviceHold[action] = 1;
        screen.Update();
        input.deviceHold[action] = 0;
    }
    // The transition has covered the screen.
    static void FinishTransition() {
        cScreenSystem& s = cScreenSystem::GetInstance();
        // With the border at its target and the hold counter set, screens that wait on the
        // transition act on their next Update.
        s.border = s.borderTarget;
        s.transitionHold = 2;
    }
    SystemConfImage m_Saved;
};

TEST_F(StartScreensTest, PracticeChoicesPersistAndTheSectionIsClampedToTheReachedOnes) {
    {
        cMenu_TitlePractice screen;
        Press(screen, kActionRight);  // only Session1 reached: the section wraps to itself
        EXPECT_EQ(g_PracticeChoices.section, 1);
        Press(screen, kActionDown);
        Press(screen, kActionDown);
        Press(screen, kActionLeft);  // lives 2 -> 1
        Press(screen, kActionDown);
        Press(screen, kActionRight);  // speed 0 -> 1
    }
    cMenu_TitlePractice again;  // the choices outlive the screen
    EXPECT_EQ(g_PracticeChoices.lives, 1);
    EXPECT_EQ(g_PracticeChoices.speedCode, 1);
    // A section beyond the reached ones is lowered at the next opening.
    g_PracticeChoices.section = 6;
    cMenu_TitlePractice clamped;
    EXPECT_EQ(g_PracticeChoices.section, 1);
}

TEST_F(StartScreensTest, PracticeStartsAtTheChosenSectionWithLifeCapFour) {
    // Zero lives checks that the chosen count reaches the play parameters unchanged.
    g_PracticeChoices.lives = 0;
    cMenu_TitlePractice screen;
    // The cursor is set directly so that no earlier presses change the other choices.
    screen.cursor = cMenu_TitlePractice::kRowStart;
    Press(screen, kActionOk);
    // The parameters are only written once the transition has covered the screen, so the first
    // press must start leaving.
    ASSERT_EQ(screen.leaving, 1);
    FinishTransition();
    // This Update, after the transition is finished, writes the play parameters and asks the menu
    // manager to clear its stack.
    screen.Update();
    const PlayParams& p = cGameSystem::GetInstance().params;
    EXPECT_EQ(p.mode, PlayMode::Practice);
    EXPECT_EQ(p.section, 1);
    EXPECT_EQ(p.lives, 0);
    // Practice stores life-cap code 4 whatever the settings hold.
    EXPECT_EQ(p.lifeCapCode, 4);
    EXPECT_EQ(g_pMenuMgr->GetRequests().clear, 1);
}

// Every value row steps left and right through its range and wraps at both ends; the start row
// changes nothing.
TEST_F(StartScreensTest, PracticeRowsWrapWithinTheirRanges) {
    // A pointer to member lets one loop check every value row against its own field.
    struct Case {
        int row;
        int PracticeChoices::*value;
        int min, max;
    };
    const Case cases[] = {
        {cMenu_TitlePractice::kRowSection, &PracticeChoices::section, 1, 1},  // nothing reached
        {cMenu_TitlePractice::kRowLevel, &PracticeChoices::level, 0, 2},
        {cMenu_TitlePractice::kRowLives, &PracticeChoices::lives, 0, 9},
        {cMenu_TitlePractice::kRowSpeed, &PracticeChoices::speedCode, 0, 4},
        {cMenu_TitlePractice::kRowShot, &PracticeChoices::shotType, 0, 2},
        {cMenu_TitlePractice::kRowSpell, &PracticeChoices::spellType, 0, 2},
    };
    cMenu_TitlePractice screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        screen.cursor = c.row;
        // Starting at the minimum makes Left wrap to the maximum. For lives that is 0 to 9, then
        // Right wraps back to 0, then Right again gives 1.
        g_PracticeChoices.*c.value = c.min;
        Press(screen, kActionLeft);
        EXPECT_EQ(g_PracticeChoices.*c.value, c.max);
        Press(screen, kActionRight);
        EXPECT_EQ(g_PracticeChoices.*c.value, c.min);
        Press(screen, kActionRight);
        // For the section row the minimum equals the maximum (1), so every step stays on 1.
        EXPECT_EQ(g_PracticeChoices.*c.value, c.max > c.min ? c.min + 1 : c.min);
    }
    // This snapshot shows that Left and Right on the start row leave every choice alone and do not
    // start a leave.
    const PracticeChoices before = g_PracticeChoices;
    screen.cursor = cMenu_TitlePractice::kRowStart;
    Press(screen, kActionLeft);
    Press(screen, kActionRight);
    EXPECT_EQ(g_PracticeChoices.lives, before.lives);
    EXPECT_EQ(g_PracticeChoices.spellType, before.spellType);
    EXPECT_EQ(screen.leaving, 0);
}

// Cancel leaves through the stack's pop, which never takes the last screen.
TEST_F(StartScreensTest, PracticeCancelPopsBackToTheMainMenuOnly) {
    // With no title menu underneath, practice is the only screen and the pop request stays 0. With
    // the menu underneath, cancel requests one pop.
    for (const bool under : {false, true}) {
        SCOPED_TRACE(under);
        cMenuSystem& menus = cMenuSystem::GetInstance();
        menus.ResetStack();
        if (under) menus.PushTask(std::make_unique<cMenu_TitleMenu>());
        menus.PushTask(std::make_unique<cMenu_TitlePractice>());
        Press(*menus.GetTop(), kActionCancel);
        EXPECT_EQ(menus.GetRequests().pop, under ? 1 : 0);
        menus.ResetStack();
    }
}

// The pulsing bar sits under the row's line and the help lines explain the row.
TEST_F(StartScreensTest, PracticeDrawsTheCursorBarAndTheHelpOfTheRow) {
    struct Case {
        int row;
        std::vector<std::string> help;
    };
    const Case cases[] = {
        {cMenu_TitlePractice::kRowSection,
         {"練習するステージを選択します。", "未プレイのステージは選択出来ません。"}},
        {cMenu_TitlePractice::kRowLives, {"残機を設定します。"}},
        {cMenu_TitlePractice::kRowStart, {"プラクティスを開始します。"}},
    };
    cMenu_TitlePractice screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        screen.cursor = c.row;
        headless::ClearDrawCalls();
        screen.Draw();
        std::vector<std::string> help;
        int bars = 0, separators = 0;
        for (const kit::DrawRecord& r : headless::DrawCalls()) {
            const std::string op = r.op;
            // Help lines are picked out as any text at y 505 or below, and each must start at x
            // 200.
            if (!r.text.empty() && r.y >= 505) {
                EXPECT_EQ(r.x, 200);
                help.push_back(r.text);
            }
            // The cursor bar is the rectangle of colour 0x7D7D00 whose top is row times 40 plus
            // 154 and whose height is 30. Row 3, for example, spans 274 to 304.
            if (op == "DrawRect" && r.color == 0x7D7D00 && r.y == c.row * 40 + 154 &&
                r.y2 == r.y + 30)
                ++bars;
            // Two thick lines, at y 500 and at y 560, frame the help area.
            if (op == "DrawLineThick" && (r.y == 500 || r.y == 560)) ++separators;
        }
        EXPECT_EQ(help, c.help);
        EXPECT_EQ(bars, 1);
        EXPECT_EQ(separators, 2);
    }
}

// One start path through the player select, with the play parameters it must store.
struct SelectCase {
    bool extra;
    int lifeCapCode;  // chosen on the life-cap row (ignored for Extra)
    PlayMode mode;
    int section, lives, storedCap, level;
};

// Derives from the start-screen fixture to reuse Press and FinishTransition, and takes its data
// from the SelectCase values.
class PlayerSelectStart : public StartScreensTest,
                          public ::testing::WithParamInterface<SelectCase> {};

TEST_P(PlayerSelectStart, RowsWriteThePlayParametersAndStartTheSection) {
    const SelectCase c = GetParam();
    // Setting 1 shows the life-cap row. Player default 0 makes the screen open on the level row.
    cSystemConf::GetInstance().values[kSettingLifeCapSetting] = 1;
    cSystemConf::GetInstance().values[kSettingPlayerDefault] = 0;
    cMenu_PlayerSelect screen(c.extra);
    if (!c.extra) {
        Press(screen, kActionDown);  // Normal
        Press(screen, kActionOk);
        EXPECT_EQ(screen.row, cMenu_PlayerSelect::kRowLifeCap);
        // The code is set directly on the life-cap row, then confirmed with OK.
        screen.lifeCapCode = c.lifeCapCode;
        Press(screen, kActionOk);
    } else {
        EXPECT_EQ(screen.row, cMenu_PlayerSelect::kRowSpeed);
        Press(screen, kActionCancel);  // no way back from the speed row in Extra
        EXPECT_EQ(screen.row, cMenu_PlayerSelect::kRowSpeed);
    }
    EXPECT_EQ(screen.demoPlayer->demoMode, c.extra ? 0 : 1);  // Extra opens with the ship at rest
    Press(screen, kActionDown);                               // speed 1: the ship speeds up at once
    // Speed code 1 gives the demo ship a speed of 6.0 on the same frame as the press.
    EXPECT_DOUBLE_EQ(screen.demoPlayer->speed, 6.0);
    Press(screen, kActionOk);
    EXPECT_EQ(screen.demoPlayer->demoMode, 2);
    Press(screen, kActionDown);  // Wide
    EXPECT_EQ(screen.demoPlayer->demoShotType, 1);
    Press(screen, kActionOk);
    EXPECT_EQ(screen.demoPlayer->demoMode, 3);
    Press(screen, kActionOk);
    ASSERT_EQ(screen.leaving, 1);
    FinishTransition();
    screen.Update();
    const PlayParams& p = cGameSystem::GetInstance().params;
    EXPECT_EQ(p.mode, c.mode);
    EXPECT_EQ(p.section, c.section);
    EXPECT_EQ(p.lives, c.lives);
    // In Extra the stored code is 5 whatever was chosen. In the other modes it is the chosen code.
    EXPECT_EQ(p.lifeCapCode, c.storedCap);
    EXPECT_EQ(p.level, c.level);
    EXPECT_EQ(p.speedCode, 1);
    EXPECT_EQ(p.shotType, 1);
    EXPECT_EQ(g_pMenuMgr->GetRequests().clear, 1);
}

// With the life-cap setting on, code 4 stores 2 lives and code 0 stores 1 life. Both start at
// section 1 on level 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayerSelectStart,
    ::testing::Values(SelectCase{false, 4, PlayMode::FullGame, 1, 2, 4, 1},
                      SelectCase{false, 0, PlayMode::FullGame, 1, 1, 0, 1},
                      // Extra: lives from the code as chosen (4), then the code becomes 5.
                      SelectCase{true, 4, PlayMode::Extra, 8, 2, 5, 3}),
    // Named by the case, so the names stay the same from build to build (the padding bytes of
    // the record would not).
    [](const ::testing::TestParamInfo<SelectCase>& info) {
        // Each instance is named from the mode and the chosen code, for example LifeCapCode4 or
        // Extra.
        return info.param.extra ? std::string("Extra")
                                : "LifeCapCode" + std::to_string(info.param.lifeCapCode);
    });

TEST_F(StartScreensTest, WithoutTheLifeCapSettingTheRowIsSkippedBothWays) {
    // With setting 0, OK on the level row goes straight to the speed row, and cancel on the speed
    // row comes back to the level row.
    cSystemConf::GetInstance().values[kSettingLifeCapSetting] = 0;
    cSystemConf::GetInstance().values[kSettingPlayerDefault] = 0;
    cMenu_PlayerSelect screen(false);
    Press(screen, kActionOk);
    EXPECT_EQ(screen.row, cMenu_PlayerSelect::kRowSpeed);
    Press(screen, kActionCancel);
    EXPECT_EQ(screen.row, cMenu_PlayerSelect::kRowLevel);
    // Back on the level row, the demo ship returns to mode 0.
    EXPECT_EQ(screen.demoPlayer->demoMode, 0);
}

TEST_F(StartScreensTest, DefaultScriptOpeningWaitsForTheTutorialThenPushesPlayerSelect) {
    cGameSystem::GetInstance().StartTutorial();
    // The first Update runs the opening of the default script, which adds the tutorial event and
    // pushes no menu yet.
    cGameSystem::GetInstance().Update(false);
    ASSERT_EQ(cGameEvent::GetInstance().events.size(), 1u);
    EXPECT_NE(dynamic_cast<cEventTutorial*>(cGameEvent::GetInstance().events[0].get()), nullptr);
    EXPECT_TRUE(g_pMenuMgr->IsEmpty());
    // The script watches this flag, so the next Update pushes the player select as the only menu.
    cStageSystem::GetInstance().tutorialDone = 1;
    cGameSystem::GetInstance().Update(false);
    ASSERT_EQ(g_pMenuMgr->GetTasks().size(), 1u);
    EXPECT_NE(dynamic_cast<cMenu_PlayerSelect*>(g_pMenuMgr->GetTop()), nullptr);
}

TEST_F(StartScreensTest, DefaultScriptEndingAddsABannerEveryFiveHundredFramesFromSixty) {
    cGameSystem& game = cGameSystem::GetInstance();
    game.StartTutorial();
    game.showEnding = 1;
    cGameEvent::GetInstance().Clear();
    std::vector<int> added;
    // Events are cleared after each frame, so an increase in count marks exactly the frames that
    // add a banner. Banners fall at 60 + 500k, which gives 60, 560 and 1060 within this loop.
    for (int f = 0; f <= 1060; ++f) {
        const size_t before = cGameEvent::GetInstance().events.size();
        cStageSystem::GetInstance().frame.Set(f);
        RunDefaultScript(cStageSystem::GetInstance());
        if (cGameEvent::GetInstance().events.size() > before) added.push_back(f);
        cGameEvent::GetInstance().events.clear();
    }
    EXPECT_EQ(added, (std::vector<int>{60, 560, 1060}));
    EXPECT_EQ(g_pMenuMgr->GetTasks().size(), 1u);  // the ending screen, pushed at frame 0
    // Reset so that later tests do not run the ending branch.
    game.showEnding = 0;
}

TEST_F(StartScreensTest, TutorialPagesTurnOnPauseTheSkipAtHold120AndDoneAfterTheTransition) {
    cGameSystem::GetInstance().StartTutorial();
    uint8_t done = 0;
    // The tutorial writes 1 through this pointer once it has fully ended.
    cEventTutorial t(nullptr, &done);
    cInputSystem& input = cInputSystem::GetInstance();
    // 362 Updates bring the tutorial to page 1 with choice 2.
    for (int i = 0; i < 362; ++i) t.Update();
    EXPECT_EQ(t.page, 1);
    EXPECT_EQ(t.choice, 2);
    input.hold[kActionPause] = 1;  // held from the start of page 1: nothing before c = 600
    // Pause is held for 601 frames, yet the page stays at 1. The end frame becomes 600, and the
    // page turns 61 frames after the key is released.
    for (int i = 0; i < 601; ++i) t.Update();
    EXPECT_EQ(t.page, 1);
    EXPECT_EQ(t.endFrame, 600);
    input.hold[kActionPause] = 0;
    for (int i = 0; i < 61; ++i) t.Update();
    EXPECT_EQ(t.page, 2);
    // The skip: exactly 120.
    input.hold[kActionPause] = 120;
    // A hold counter of exactly 120 skips to the finished state and starts the covering
    // transition.
    t.Update();
    input.hold[kActionPause] = 0;
    EXPECT_EQ(t.page, cEventTutorial::kFinished);
    EXPECT_TRUE(t.finishing);
    EXPECT_EQ(done, 0);  // the transition is still covering the screen
    FinishTransition();
    // Only after the transition is finished does this Update set the done flag.
    t.Update();
    EXPECT_EQ(done, 1);
}

}  // namespace
