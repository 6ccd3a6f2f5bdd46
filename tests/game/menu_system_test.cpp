/*
 * Drives the menu stack singleton through GameFixture frames and checks its ordering rules: when
 * deferred requests (pop, clear, retry, scene change, stage result) are carried out, which screen
 * kinds end up on the stack, what backdrop alpha each push leaves, and when the game's own frame
 * runs under the stack. Scripted screens record their updates and deletions in g_Log so each test
 * can compare the exact sequence. StackKinds names every stack entry by its dynamic type, bottom
 * first. Tests that need a running game call StartGame first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/score_system.h"
#include "game_fixture.h"
#include "menus/menu_continue.h"
#include "menus/menu_pause.h"
#include "menus/menu_replay_save_ask.h"
#include "menus/menu_stage_clear.h"
#include "menus/menu_title.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_replay_select.h"
#include "menus/menu_weakup.h"

namespace {

// Shared by every cScriptedTask; the fixture clears it in SetUp and TearDown so no log carries
// across tests, and tests clear it again right before the step they inspect.
std::vector<std::string> g_Log;

// A screen that runs the given action in its update and logs its own end.
class cScriptedTask : public cMenuTask {
public:
    cScriptedTask(std::string name, std::function<void()> action)
        : name(std::move(name)), action(std::move(action)) {}
    ~cScriptedTask() override { g_Log.push_back("delete " + name); }
    // Logs before running the action, so the log always shows the update ahead of any deletion
    // that the action's requests cause.
    bool Update() override {
        g_Log.push_back("update " + name);
        if (action) action();
        return true;
    }

    std::string name;
    std::function<void()> action;
};

// Ownership of the new screen passes to the manager through the global g_pMenuMgr, which the first
// test checks is the cMenuSystem singleton itself.
void Push(const std::string& name, std::function<void()> action = nullptr) {
    g_pMenuMgr->PushTask(std::make_unique<cScriptedTask>(name, std::move(action)));
}

// The kinds of screen on the stack, bottom first.
std::vector<std::string> StackKinds() {
    std::vector<std::string> kinds;
    // Order follows GetTasks, bottom first; the replay selection is split by forPlayback, and
    // anything unmatched, scripted screens included, reads as "other".
    for (const auto& task : cMenuSystem::GetInstance().GetTasks()) {
        cMenuTask* t = task.get();
        if (dynamic_cast<cMenu_Title*>(t)) {
            kinds.push_back("Title");
        } else if (dynamic_cast<cMenu_TitleMenu*>(t)) {
            kinds.push_back("TitleMenu");
        } else if (auto* select = dynamic_cast<cMenu_TitleReplaySelect*>(t)) {
            kinds.push_back(select->forPlayback ? "ReplaySelect(play)" : "ReplaySelect(save)");
        } else if (dynamic_cast<cMenu_TitlePractice*>(t)) {
            kinds.push_back("Practice");
        } else if (dynamic_cast<cMenu_ReplaySaveAsk*>(t)) {
            kinds.push_back("ReplaySaveAsk");
        } else if (dynamic_cast<cMenu_Pause*>(t)) {
            kinds.push_back("Pause");
        } else if (dynamic_cast<cMenu_Continue*>(t)) {
            kinds.push_back("Continue");
        } else if (dynamic_cast<cMenu_StageClear*>(t)) {
            kinds.push_back("StageClear");
        } else if (dynamic_cast<cMenu_Weakup*>(t)) {
            kinds.push_back("Weakup");
        } else {
            kinds.push_back("other");
        }
    }
    return kinds;
}

class MenuSystemTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Log.clear();
    }
    void TearDown() override {
        GameFixture::TearDown();
        g_Log.clear();
    }

    // ASSERT_TRUE inside this void helper returns only from the helper, so a failed start is
    // reported but the calling test keeps running.
    static void StartGame() {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(1);
        ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr));
        cStageSystem::GetInstance().script = nullptr;
    }
};

TEST_F(MenuSystemTest, RequestsAreCarriedOutAfterTheTopScreenInTheirOrder) {
    cMenuSystem& menu = cMenuSystem::GetInstance();
    ASSERT_EQ(g_pMenuMgr, static_cast<cMenuMgr*>(&menu));

    // Pop first, then the scene change deletes the rest and pushes the practice scene.
    Push("bottom");
    Push("top", [] {
        g_pMenuMgr->RequestPop();
        g_pMenuMgr->RequestSceneChange(PlayMode::Practice, false);
    });
    // The action asks for a pop and then a scene change; the log shows them carried out in that
    // order after the update, the pop deleting "top" and the scene change deleting "bottom", and
    // the practice scene leaves alpha 100 with no request left pending.
    menu.Update();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"update top", "delete top", "delete bottom"}));
    EXPECT_EQ(StackKinds(), (std::vector<std::string>{"Title", "TitleMenu", "Practice"}));
    EXPECT_EQ(menu.GetBackdropAlpha(), 100);
    EXPECT_EQ(menu.GetRequests().pop + menu.GetRequests().sceneChange, 0);

    // Only the top screen runs; a clear empties the stack, then a retry restarts the game.
    menu.ClearTasks();
    StartGame();
    // Four frames move the stage frame counter off zero, so a later StageFrame() of 0 shows the
    // retry restarted the stage.
    for (int i = 0; i < 4; ++i) RunFrame();
    g_Log.clear();
    Push("under");
    Push("over", [] {
        g_pMenuMgr->RequestClear();
        g_pMenuMgr->RequestRetry();
    });
    // Only "over" is updated although "under" lies below it; the clear deletes bottom first, then
    // the retry leaves the game playing.
    EXPECT_TRUE(menu.Update());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"update over", "delete under", "delete over"}));
    EXPECT_TRUE(menu.IsEmpty());
    EXPECT_EQ(StageFrame(), 0);
    EXPECT_EQ(cGameSystem::GetInstance().playing, 1);
}

// The last screen never leaves through a pop: the request is taken only with another screen
// under the top.
TEST_F(MenuSystemTest, APopIsTakenOnlyWithAnotherScreenUnderTheTop) {
    cMenuSystem& menu = cMenuSystem::GetInstance();
    // With zero or one screen the pop request stays at 0, with two or three it becomes 1; the loop
    // ends holding three screens and one pending pop.
    for (int screens = 0; screens <= 3; ++screens) {
        SCOPED_TRACE(screens);
        menu.ResetStack();
        for (int i = 0; i < screens; ++i) Push("screen");
        menu.RequestPop();
        EXPECT_EQ(menu.GetRequests().pop, screens >= 2 ? 1 : 0);
    }
    // Carried out after the top screen's update: one screen less.
    g_Log.clear();
    menu.Update();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"update screen", "delete screen"}));
    // Three screens less the popped top leaves two.
    EXPECT_EQ(menu.GetTasks().size(), 2u);
}

TEST_F(MenuSystemTest, ASceneChangeEndsTheGameAndPushesTheScreensOfTheScene) {
    struct Case {
        bool afterPlayback;
        PlayMode id;
        bool flag;
        std::vector<std::string> stack;
        int backdrop;
    };
    // A mode outside the named ones: no screen is pushed and the backdrop keeps the 42 set before
    // the call.
    const PlayMode unknownMode = static_cast<PlayMode>(7);
    const Case cases[] = {
        {false, PlayMode::FullGame, false, {"Title"}, 255},
        {false, PlayMode::Extra, false, {"Title"}, 255},
        {false, PlayMode::Practice, false, {"Title", "TitleMenu", "Practice"}, 100},
        {false, unknownMode, false, {}, 42},
        // The scene leaves it; the question sets its own.
        {false, PlayMode::FullGame, true, {"ReplaySaveAsk"}, 25},
        {true, PlayMode::FullGame, true, {"Title", "TitleMenu", "ReplaySelect(play)"}, 100},
        {true, PlayMode::Practice, false, {"Title", "TitleMenu", "ReplaySelect(play)"}, 100},
    };
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cGameSystem& game = cGameSystem::GetInstance();
    for (const Case& c : cases) {
        if (c.afterPlayback) {
            // After a replay the scene change returns to the playback selection whatever mode or
            // flag is passed, as the last two cases expect.
            const PlayParams params = ReplayParams(SectionSession1, SectionSession1, 3);
            ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession1, &params, nullptr));
        } else {
            StartGame();
        }
        Push("old");
        // Set to 1 and alpha to 42 before each call, so the case can see SceneChange reset the
        // flag and end play.
        menu.gameRunsUnderMenu = 1;
        menu.SetBackdropAlpha(42);
        menu.SceneChange(c.id, c.flag);
        EXPECT_EQ(game.playing, 0);
        EXPECT_EQ(menu.gameRunsUnderMenu, 0);
        const int id = static_cast<int>(c.id);
        EXPECT_EQ(StackKinds(), c.stack) << "id " << id << " flag " << c.flag;
        EXPECT_EQ(menu.GetBackdropAlpha(), c.backdrop) << "id " << id << " flag " << c.flag;
        // Emptied between cases so the next case starts from a stack holding only its own "old"
        // screen.
        menu.ClearTasks();
    }
}

TEST_F(MenuSystemTest, TheStageResultWaitsForAnEmptyStackAndALivingPlayer) {
    StartGame();
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    RunFrame();
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    ASSERT_NE(player, nullptr);

    // Fever is turned on beforehand so the request can be seen switching it off.
    score.feverOn = 1;
    // The request acts at once on the player and the score system (input locked, gauges frozen,
    // fever off), while the result screen itself waits.
    menu.RequestStageClear(SectionSession1, 0);
    EXPECT_EQ(player->inputLocked, 1);
    EXPECT_EQ(score.gaugesFrozen, 1);
    EXPECT_EQ(score.feverOn, 0);

    // With the player's life at 0 a frame passes and the result is still not pushed.
    player->life = 0;  // a miss is running
    RunFrame();
    EXPECT_TRUE(menu.IsEmpty());
    player->life = 1;
    Push("pause");
    menu.gameRunsUnderMenu = 0;
    // A screen is open, so the update returns true and the pending result stays out; only the
    // scripted screen is on the stack.
    EXPECT_TRUE(menu.Update());
    EXPECT_EQ(StackKinds(), std::vector<std::string>{"other"});
    menu.ClearTasks();

    // The stage frame before the push, to count frames the game advances while the result is
    // shown.
    const int frame = StageFrame();
    EXPECT_FALSE(menu.Update());  // pushes the result; the game still runs this frame
    EXPECT_EQ(StackKinds(), std::vector<std::string>{"StageClear"});
    EXPECT_EQ(menu.stageClearPending, 0);
    EXPECT_EQ(menu.GetBackdropAlpha(), 0);
    auto* result = dynamic_cast<cMenu_StageClear*>(menu.GetTop());
    EXPECT_FALSE(result->flag);
    RunFrame();
    RunFrame();
    EXPECT_EQ(StageFrame(), frame + 2);  // the play goes on under the result

    // A clear request on the result is carried out in the next frame's menu step without stopping
    // play: two more frames give frame + 4.
    g_pMenuMgr->RequestClear();
    RunFrame();  // cleared in this frame's menu step; the game still runs
    EXPECT_TRUE(menu.IsEmpty());
    RunFrame();
    EXPECT_EQ(StageFrame(), frame + 4);
}

TEST_F(MenuSystemTest, ThePauseKeyOpensThePauseOnlyWhenAllowedAndNothingIsOpen) {
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    StartGame();

    input.deviceHold[9] = 2;  // held, not pressed this frame
    RunFrame();
    EXPECT_TRUE(menu.IsEmpty());

    // A value of 1 in this slot counts as a fresh press, unlike the hold of 2 above.
    input.deviceHold[9] = 1;
    const int frame = StageFrame();
    RunFrame();
    EXPECT_EQ(StackKinds(), std::vector<std::string>{"Pause"});
    EXPECT_EQ(StageFrame(), frame);  // no update in the frame of the press
    // Opening the pause silences sound, freezes screen shake and sets backdrop alpha 0.
    EXPECT_EQ(g_SoundActive, 0);
    EXPECT_EQ(screen.shakeFrozen, 1);
    EXPECT_EQ(menu.GetBackdropAlpha(), 0);
    RunFrame();  // the pause holds the game
    EXPECT_EQ(StageFrame(), frame);
    // A second pause is refused while one is already on the stack.
    EXPECT_FALSE(menu.PushPause());
    screen.shakeFrozen = 0;
    g_SoundActive = 1;

    // The tutorial forbids the pause.
    menu.ClearTasks();
    cGameSystem::GetInstance().StartTutorial();
    cStageSystem::GetInstance().script = nullptr;
    RunFrame();
    EXPECT_TRUE(menu.IsEmpty());
    // The tutorial starts at stage frame 0, so 1 shows that its first frame ran the game's update
    // and opened no pause.
    EXPECT_EQ(StageFrame(), 1);
}

TEST_F(MenuSystemTest, ContinueAndBootSplashScreens) {
    cMenuSystem& menu = cMenuSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    StartGame();
    menu.gameRunsUnderMenu = 1;
    // Unlike the stage result, the continue screen is pushed at once, and the game stops running
    // under the menu.
    menu.RequestContinue();
    EXPECT_EQ(StackKinds(), std::vector<std::string>{"Continue"});
    EXPECT_EQ(menu.gameRunsUnderMenu, 0);
    EXPECT_EQ(menu.GetBackdropAlpha(), 0);
    EXPECT_TRUE(menu.Update());

    menu.ClearTasks();
    menu.SetBackdropAlpha(255);
    // The splash sets alpha 0 from the 255 set above and hides all three score panel flags.
    menu.PushWeakup();
    EXPECT_EQ(StackKinds(), std::vector<std::string>{"Weakup"});
    EXPECT_EQ(menu.GetBackdropAlpha(), 0);
    EXPECT_EQ(score.sidePanelsShown, 0);
    EXPECT_EQ(score.fieldHudShown, 0);
    EXPECT_EQ(score.sidePanelInfoShown, 0);
    // Draw returns true while a screen is on the stack and false once it is empty.
    EXPECT_TRUE(menu.Draw());
    menu.ClearTasks();
    EXPECT_FALSE(menu.Draw());
}

}  // namespace
