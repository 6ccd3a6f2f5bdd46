// The title screen and the main menu driven by presses, as a player would: what each entry
// pushes or asks for, the Extra gate, the two ways into a game and the way out.
#include "menus/menu_title.h"

#include <gtest/gtest.h>

#include <string>

#include "game/menu_factories.h"
#include "menu_fixture.h"
#include "menus/menu_player_select.h"
#include "menus/menu_title_configration.h"
#include "menus/menu_title_history.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_replay_select.h"

namespace {

constexpr SoundHandle kTitleMusic = 9000, kGameMusic = 9001;

// The kind of a screen, as the tests name it.
std::string KindOf(cMenuTask* t) {
    if (dynamic_cast<cMenu_Title*>(t)) return "Title";
    if (dynamic_cast<cMenu_TitleMenu*>(t)) return "TitleMenu";
    if (dynamic_cast<cMenu_TitlePractice*>(t)) return "Practice";
    if (dynamic_cast<cMenu_TitleConfigration*>(t)) return "Configration";
    if (dynamic_cast<cMenu_TitleHistory*>(t)) return "Chronicle";
    if (auto* s = dynamic_cast<cMenu_TitleReplaySelect*>(t))
        return s->forPlayback ? "ReplaySelect(play)" : "ReplaySelect(save)";
    if (auto* s = dynamic_cast<cMenu_PlayerSelect*>(t))
        return s->extra ? "PlayerSelect(Extra)" : "PlayerSelect";
    return "other";
}

std::string Stack() {
    return MenuStackKinds(KindOf);
}

class MenuTitleTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        cSoundSystem& sound = cSoundSystem::GetInstance();
        m_SavedMusic = {sound.music[0].handle, sound.music[1].handle};
        sound.music[0].handle = kTitleMusic;
        sound.music[1].handle = kGameMusic;
        sound.currentMusic = 0;
        cSystemConf::GetInstance().values[kSettingTutorial] = 0;
    }
    void TearDown() override {
        cSoundSystem& sound = cSoundSystem::GetInstance();
        sound.currentMusic = 0;
        sound.music[0].handle = m_SavedMusic.first;
        sound.music[1].handle = m_SavedMusic.second;
        MenuFixture::TearDown();
    }

    // The title as the scene change leaves it, then a confirm: the main menu over it.
    static void OpenMainMenu() {
        cMenuSystem::GetInstance().SceneChange(PlayMode::FullGame, false);
        Frame({kActionOk});
        ASSERT_EQ(Stack(), "Title TitleMenu");
    }

    // Moves the main menu's cursor down to the entry, one press a frame.
    static void MoveTo(int entry) {
        for (int i = 0; i < entry; ++i) Frame({kActionDown});
        ASSERT_EQ(Top<cMenu_TitleMenu>()->cursor, entry);
    }

    // Frames until the main menu has acted on its transition (at most 60); how many it took.
    static int RunUntilActed() {
        for (int frame = 1; frame <= 60; ++frame) {
            Frame();
            if (Top<cMenu_TitleMenu>() == nullptr || g_QuitRequest) return frame;
        }
        return -1;
    }

    static void UnlockExtra() { cPlayData::GetInstance().progress[10] = 7; }  // Easy alone

    std::pair<SoundHandle, SoundHandle> m_SavedMusic;
};

TEST_F(MenuTitleTest, TitleConfirmBringsUpTheMainMenuOverItsBackdrop) {
    cMenuSystem::GetInstance().SceneChange(PlayMode::FullGame, false);
    EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 255);
    for (int frame = 0; frame < 3; ++frame) Frame({kActionCancel, kActionDown});
    EXPECT_EQ(Stack(), "Title");
    EXPECT_FALSE(SeRequested(0));
    Frame({kActionOk});
    EXPECT_EQ(Stack(), "Title TitleMenu");
    EXPECT_TRUE(SeRequested(0));
    EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 100);
}

// The counter runs 0..59; "Push Button!!" shows for counters 0..30, the glow fades over 50.
TEST_F(MenuTitleTest, TitlePromptBlinksAndTheLogoGlowWidensEverySixtyFrames) {
    cMenu_Title title;
    const ImageHandle logo = cMenuSystem::GetInstance().GetHandle("System_TitleLogo");
    ASSERT_GT(logo, 0);
    for (int frame = 0; frame < 125; ++frame) {
        SCOPED_TRACE(frame);
        const int counter = frame % 60;
        ASSERT_EQ(title.counter, counter);
        headless::ClearDrawCalls();
        title.Draw();
        std::vector<kit::DrawRecord> logos;
        bool prompt = false;
        for (const kit::DrawRecord& r : headless::DrawCalls()) {
            if (r.handle == logo) logos.push_back(r);
            if (r.text == "Push Button!!") {
                prompt = true;
                EXPECT_EQ(r.y, 330);
                EXPECT_EQ(r.color, 0xFFFFFFu);
            }
        }
        EXPECT_EQ(prompt, counter <= 30);
        ASSERT_EQ(logos.size(), 3u);
        EXPECT_EQ(std::make_pair(logos[0].x, logos[0].y), std::make_pair(400.0, 90.0));
        EXPECT_EQ(logos[0].scale, 1.0);
        EXPECT_DOUBLE_EQ(logos[1].scale, 1.0 + counter / 100.0);
        EXPECT_DOUBLE_EQ(logos[2].scale, 1.0 + counter / 200.0);
        EXPECT_EQ(logos[1].blendMode, BlendAdd);
        EXPECT_EQ(logos[1].blendParam, std::max(0, (50 - counter) * 3));
        title.Update();
    }
}

// Each entry confirmed: the screen it pushes over the menu, or the transition it starts.
TEST_F(MenuTitleTest, EachEntryPushesItsScreenOrStartsItsTransition) {
    struct Case {
        int entry;
        const char* stack;  // after the confirm
        bool leaving;
        bool white;  // the transition's fill, when leaving
        int hold;
    };
    const Case cases[] = {
        {cMenu_TitleMenu::kGameStart, "Title TitleMenu", true, true, 0},
        {cMenu_TitleMenu::kExtraSession, "Title TitleMenu", true, true, 0},
        {cMenu_TitleMenu::kPractice, "Title TitleMenu Practice", false, false, 0},
        {cMenu_TitleMenu::kConfigration, "Title TitleMenu Configration", false, false, 0},
        {cMenu_TitleMenu::kReplay, "Title TitleMenu ReplaySelect(play)", false, false, 0},
        {cMenu_TitleMenu::kChronicle, "Title TitleMenu Chronicle", false, false, 0},
        {cMenu_TitleMenu::kEnd, "Title TitleMenu", true, false, 1},
    };
    UnlockExtra();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Quiet();
        OpenMainMenu();
        MoveTo(c.entry);
        Frame({kActionOk});
        EXPECT_EQ(Stack(), c.stack);
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(SeRequested(1), c.leaving && c.white);
        cMenu_TitleMenu* menu = dynamic_cast<cMenu_TitleMenu*>(Tasks()[1].get());
        EXPECT_EQ(menu->leaving, c.leaving ? 1 : 0);
        EXPECT_EQ(screen.patternImage != nullptr, c.leaving);
        if (c.leaving) {
            EXPECT_EQ(screen.fillImage, screen.GetImgData(c.white ? "Blend_White" : "Blend_Black"));
            EXPECT_EQ(screen.borderTarget, 0);
            EXPECT_EQ(screen.transitionHold, c.hold);
            // While leaving the menu takes no presses.
            Frame({kActionCancel, kActionDown});
            EXPECT_EQ(menu->cursor, c.entry);
            EXPECT_EQ(Stack(), c.stack);
        }
    }
}

TEST_F(MenuTitleTest, CursorWrapsAndCancelReturnsToTheTitle) {
    OpenMainMenu();
    Frame({kActionUp});
    EXPECT_EQ(Top<cMenu_TitleMenu>()->cursor, cMenu_TitleMenu::kEnd);
    Frame({kActionDown});
    EXPECT_EQ(Top<cMenu_TitleMenu>()->cursor, cMenu_TitleMenu::kGameStart);
    Frame({kActionCancel});
    EXPECT_EQ(Stack(), "Title");
    EXPECT_TRUE(SeRequested(0));
    EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 255);

    // A lone main menu stays, yet still sounds and brightens the backdrop.
    cMenuSystem::GetInstance().ResetStack();
    g_pMenuMgr->PushTask(MakeMenuTitleMenu());
    g_pMenuMgr->SetBackdropAlpha(100);
    Frame({kActionCancel});
    EXPECT_EQ(Stack(), "TitleMenu");
    EXPECT_TRUE(SeRequested(0));
    EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 255);
}

// Extra needs a final-boss clear on any level and a level screen; the entry is dimmed only while
// locked, and the help says why it cannot be chosen.
TEST_F(MenuTitleTest, ExtraSessionIsGatedByTheClearAndTheScreenTurn) {
    struct Case {
        const char* what;
        int clearedLevel;  // -1: no clear
        int rotation;
        bool chosen;
        int entryAlpha;
        const char* help1;
        const char* help2;
    };
    const Case cases[] = {
        {"locked", -1, 0, false, 100, "エンディングを見ると解禁されます。", "難易度不問。"},
        {"locked and turned", -1, 90, false, 100, "エンディングを見ると解禁されます。",
         "難易度不問。"},
        {"cleared on Easy", 0, 0, true, 255, "Extraセッションをプレイします。", ""},
        {"cleared on Lunatic", 2, 180, true, 255, "Extraセッションをプレイします。", ""},
        {"cleared but turned 90", 1, 90, false, 255, "演習の都合上、縦画面には対応していないため、",
         "プレイするには横画面にしてください。"},
        {"cleared but turned 270", 1, 270, false, 255,
         "演習の都合上、縦画面には対応していないため、", "プレイするには横画面にしてください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        cPlayData::GetInstance().Clear();
        // Clear keeps what was cleared: no level's best but the case's, whatever ran before.
        for (int level = 0; level <= 3; ++level) cPlayData::GetInstance().progress[10 + level] = 0;
        cPlayData::GetInstance().progress[10 + 0] = 6;  // the last section short of the end
        if (c.clearedLevel >= 0) cPlayData::GetInstance().progress[10 + c.clearedLevel] = 7;
        cSystemConf::GetInstance().values[kSettingScreenRotation] = c.rotation;
        OpenMainMenu();
        MoveTo(cMenu_TitleMenu::kExtraSession);

        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        std::vector<std::string> help;
        for (const kit::DrawRecord& r : TextDraws()) {
            if (r.text == "Extra Session") EXPECT_EQ(r.blendParam, c.entryAlpha);
            if (r.y >= 505) help.push_back(r.text);
        }
        // An empty line draws nothing.
        std::vector<std::string> expected{c.help1};
        if (*c.help2) expected.push_back(c.help2);
        EXPECT_EQ(help, expected);

        Frame({kActionOk});
        EXPECT_EQ(Top<cMenu_TitleMenu>()->leaving, c.chosen ? 1 : 0);
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(SeRequested(1), c.chosen);
        if (!c.chosen) continue;
        EXPECT_EQ(RunUntilActed(), 52);
        EXPECT_EQ(Stack(), "Title TitleMenu PlayerSelect(Extra)");
        EXPECT_EQ(cSoundSystem::GetInstance().currentMusic, kGameMusic);
    }
}

// The white cover arrives in 52 presented frames; the update after it acts, and the new screen's
// first frame is still covered as the cover starts to withdraw.
TEST_F(MenuTitleTest, GameStartGoesToTheTutorialOrStraightToThePlayerSelect) {
    for (int tutorial = 0; tutorial <= 1; ++tutorial) {
        SCOPED_TRACE(tutorial);
        Clean();
        Quiet();
        cSystemConf::GetInstance().values[kSettingTutorial] = tutorial;
        cSoundSystem::GetInstance().currentMusic = 0;
        OpenMainMenu();
        Frame({kActionOk});
        for (int frame = 1; frame < 52; ++frame) {
            Frame();
            ASSERT_EQ(Stack(), "Title TitleMenu") << frame;
        }
        Frame();
        cScreenSystem& screen = cScreenSystem::GetInstance();
        EXPECT_EQ(screen.fillImage, screen.GetImgData("Blend_White"));
        EXPECT_EQ(screen.borderTarget, 255);
        EXPECT_EQ(screen.border, 5);  // the first frame drawn fully covered
        EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 0);
        cGameSystem& game = cGameSystem::GetInstance();
        if (tutorial) {
            EXPECT_EQ(Stack(), "");
            EXPECT_EQ(game.playing, 1);
            EXPECT_EQ(game.params.section, 0);
            EXPECT_EQ(cMenuSystem::GetInstance().pauseAllowed, 0);
            EXPECT_EQ(cSoundSystem::GetInstance().currentMusic, 0);
        } else {
            EXPECT_EQ(Stack(), "Title TitleMenu PlayerSelect");
            EXPECT_EQ(game.playing, 0);
            EXPECT_EQ(cSoundSystem::GetInstance().currentMusic, kGameMusic);
            EXPECT_EQ(cSoundSystem::GetInstance().musicPlayType, SoundPlayLoop);
        }
    }
}

TEST_F(MenuTitleTest, EndQuitsOnlyOnceTheBlackCoverHasArrived) {
    OpenMainMenu();
    MoveTo(cMenu_TitleMenu::kEnd);
    Frame({kActionOk});
    cScreenSystem& screen = cScreenSystem::GetInstance();
    int frames = 1;
    while (!g_QuitRequest && frames < 100) {
        EXPECT_FALSE(screen.IsTransitionDone() && screen.transitionHold != 2);
        Frame();
        ++frames;
    }
    // 52 frames of cover (the last one full), then the update that sees it arrived.
    EXPECT_EQ(frames, 53);
    EXPECT_EQ(screen.border, 0);
    EXPECT_EQ(screen.transitionHold, 2);
    EXPECT_NE(screen.patternImage, nullptr);  // still drawn: the program ends covered
    EXPECT_EQ(Stack(), "Title TitleMenu");
}

}  // namespace
