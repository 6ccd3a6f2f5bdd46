// The question after a finished run: which entries each kind of run gets, and where each choice
// leads once the screen is covered.
#include "menus/menu_replay_save_ask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finished_run_fixture.h"
#include "game/menu_factories.h"
#include "menus/menu_name_entry.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_replay_select.h"

namespace {

enum class Then {
    SaveList,      // the replay list in save mode on top; the question stays below
    NameEntry,     // covered, then the ranking name entry on top of the question
    PracticeMenu,  // covered, then the title, main menu and practice menu
    Retry,         // covered, then the game runs again with no screen
    Nothing,       // the press is heard, nothing else happens
};

class ReplaySaveAskTest : public FinishedRunFixture {
protected:
    cMenu_ReplaySaveAsk* Open() {
        g_pMenuMgr->PushTask(MakeMenuReplaySaveAsk());
        return Top<cMenu_ReplaySaveAsk>();
    }

    static std::vector<std::string> DrawnTexts() {
        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        std::vector<std::string> texts;
        for (const kit::DrawRecord& r : TextDraws())
            if (r.y < 500) texts.push_back(r.text);  // the help lines are looked at elsewhere
        return texts;
    }

    void ExpectThen(Then then, cMenu_ReplaySaveAsk* screen) {
        switch (then) {
            case Then::SaveList: {
                ASSERT_EQ(Tasks().size(), 2u);
                const auto* list = Top<cMenu_TitleReplaySelect>();
                ASSERT_NE(list, nullptr);
                EXPECT_FALSE(list->forPlayback);
                EXPECT_EQ(screen->leaving, 0);
                return;
            }
            case Then::Nothing:
                EXPECT_EQ(Tasks().size(), 1u);
                EXPECT_EQ(screen->leaving, 0);
                return;
            default:
                break;
        }
        ASSERT_EQ(screen->leaving, 1);
        EXPECT_FALSE(cScreenSystem::GetInstance().IsTransitionDone());
        Frame();
        EXPECT_EQ(Tasks().size(), 1u) << "nothing happens until the screen is covered";
        FramesUntilTransitionDone();
        Frame();
        switch (then) {
            case Then::NameEntry:
                ASSERT_EQ(Tasks().size(), 2u);
                EXPECT_NE(Top<cMenu_NameEntry>(), nullptr);
                break;
            case Then::PracticeMenu:
                ASSERT_EQ(Tasks().size(), 3u);
                EXPECT_NE(Top<cMenu_TitlePractice>(), nullptr);
                break;
            case Then::Retry:
                EXPECT_TRUE(Tasks().empty());
                EXPECT_EQ(cGameSystem::GetInstance().playing, 1);
                EXPECT_EQ(cGameSystem::GetInstance().params.section, 8);
                EXPECT_EQ(cScoreSystem::GetInstance().GetTotalCreditsUsed(), 0);
                break;
            default:
                break;
        }
        // The new scene is uncovered from black.
        EXPECT_FALSE(cScreenSystem::GetInstance().IsTransitionDone());
    }
};

TEST_F(ReplaySaveAskTest, EachKindOfRunGetsItsEntriesAndEachChoiceLeadsOn) {
    struct Case {
        const char* what;
        PlayMode mode;
        int clearFlag, credits;
        std::vector<std::string> texts;  // above the help lines
        std::vector<Then> okAt;          // OK on each entry; one element: any button
    };
    const std::vector<std::string> save = {"リプレイを保存しますか？", "Yes.", "No."};
    const std::vector<std::string> refusal = {"コンティニューしたので、",
                                              "リプレイの保存は出来ません。"};
    const std::vector<std::string> three = {"Retry.", "Replay Save.", "End."};
    using enum PlayMode;
    const Case cases[] = {
        {"full game", FullGame, 0, 0, save, {Then::SaveList, Then::NameEntry}},
        {"full game, continued", FullGame, 0, 1, refusal, {Then::NameEntry}},
        {"practice", Practice, 1, 0, save, {Then::SaveList, Then::PracticeMenu}},
        {"practice, continued", Practice, 0, 2, refusal, {Then::PracticeMenu}},
        {"Extra cleared", Extra, 1, 0, save, {Then::SaveList, Then::NameEntry}},
        {"Extra cleared, continued", Extra, 1, 1, refusal, {Then::NameEntry}},
        {"Extra lost", Extra, 0, 0, three, {Then::Retry, Then::SaveList, Then::NameEntry}},
        {"Extra lost, continued",
         Extra,
         0,
         3,
         three,
         {Then::Retry, Then::Nothing, Then::NameEntry}},
    };
    for (const Case& c : cases) {
        for (size_t entry = 0; entry < c.okAt.size(); ++entry) {
            SCOPED_TRACE(std::string(c.what) + ", entry " + std::to_string(entry));
            Clean();
            Quiet();
            if (c.okAt[entry] == Then::Retry) LoadSectionTables();
            FinishRun(c.mode, 123456, c.credits, c.clearFlag);
            cGameSystem::GetInstance().playing = 1;
            cMenu_ReplaySaveAsk* screen = Open();
            EXPECT_EQ(cGameSystem::GetInstance().playing, 0) << "the question ends the game";
            EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 25);
            EXPECT_EQ(screen->threeChoice, c.texts == three);
            EXPECT_EQ(DrawnTexts(), c.texts);

            Frame();  // nothing held: nothing happens
            EXPECT_EQ(screen->leaving, 0);
            for (size_t i = 0; i < entry; ++i) Frame({kActionDown});
            EXPECT_EQ(screen->cursor, static_cast<int>(entry));
            Frame({kActionOk});
            // A refusal leaves silently; every handled OK is heard.
            EXPECT_EQ(SeRequested(0), c.texts != refusal);
            ExpectThen(c.okAt[entry], screen);
        }
    }
}

// The refusal waits for any button, held or freshly pressed; the cursor keys are not buttons.
TEST_F(ReplaySaveAskTest, TheRefusalWaitsForAButton) {
    FinishRun(PlayMode::FullGame, 10, 1);
    cMenu_ReplaySaveAsk* screen = Open();
    Frame({kActionUp, kActionDown, kActionLeft, kActionRight});
    EXPECT_EQ(screen->leaving, 0);
    cInputSystem::GetInstance().deviceHold[kActionFunction] = 40;
    screen->Update();
    EXPECT_EQ(screen->leaving, 1);
}

// A lost Extra with a continue greys its save entry and says why under it; cancel does nothing
// anywhere on the screen.
TEST_F(ReplaySaveAskTest, TheGreyedSaveEntryExplainsItselfAndCancelIsIgnored) {
    FinishRun(PlayMode::Extra, 10, 1, 0);
    cMenu_ReplaySaveAsk* screen = Open();
    Frame({kActionDown});
    Frame({kActionCancel});
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_FALSE(SeRequested(0));
    headless::ClearDrawCalls();
    cMenuSystem::GetInstance().Draw();
    std::vector<std::string> help;
    for (const kit::DrawRecord& r : TextDraws()) {
        if (r.text == "Replay Save.") EXPECT_EQ(r.colorR, 100);
        if (r.text == "End.") EXPECT_EQ(r.colorR, 255);
        if (r.y >= 500 && !r.text.empty()) help.push_back(r.text);
    }
    EXPECT_EQ(help, (std::vector<std::string>{"コンティニューしたので、",
                                              "リプレイの保存は出来ません。"}));
    EXPECT_EQ(screen->leaving, 0);
}

}  // namespace
