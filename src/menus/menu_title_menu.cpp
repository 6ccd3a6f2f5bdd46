/*
 * Runs the main menu over the title. Each frame, Update either reads the cursor and the confirm
 * and cancel keys, or, once a start or the way out has set leaving, waits for the screen
 * transition and then calls Leave. Confirm chooses per entry: it either pushes a sub-screen at
 * once or starts a downward transition. Leave reads the same cursor to pick the game start, the
 * Extra start or the quit. The cursor cannot move while leaving, because UpdateChoosing is
 * skipped, so Leave always sees the entry Confirm acted on.
 */
#include "menus/menu_title_menu.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_data.h"
#include "game/quit_request.h"
#include "menus/menu_common.h"
#include "menus/menu_title_configration.h"
#include "menus/menu_title_history.h"
#include "platform/kit.h"

namespace {

// Indexed by Entry in Draw, so this order must match the enum's.
constexpr const char* kEntryTexts[] = {"Game Start", "Extra Session", "Practice", "Configration",
                                       "Replay",     "Chronicle",     "End"};
// Entry i's text is drawn at y = 135 + 50 * i, so End (6) sits at 435.
constexpr int kFirstEntryY = 135;
constexpr int kEntryStep = 50;
constexpr int kLockedAlpha = 100;
constexpr int kGameMusic = 1;

struct HelpLines {
    const char* line1;
    const char* line2;
};

// One pair per Entry, in the same order; Draw indexes it by the cursor.
constexpr HelpLines kHelp[] = {
    {"最初から通してプレイします。", ""},
    {"Extraセッションをプレイします。", ""},
    {"指定したステージのみプレイします。", ""},
    {"設定を行います。", ""},
    {"リプレイを閲覧します。", ""},
    {"履歴や実績を閲覧します。", ""},
    {"終了します。", ""},
};
// These replace the Extra entry's help in Draw, in this order of priority: locked first, then
// portrait.
constexpr HelpLines kExtraLockedHelp = {"エンディングを見ると解禁されます。", "難易度不問。"};
constexpr HelpLines kExtraPortraitHelp = {"演習の都合上、縦画面には対応していないため、",
                                          "プレイするには横画面にしてください。"};

// The Extra section shows the whole screen, which a turned screen cannot.
bool CanStartExtra() {
    // Confirm uses this to refuse the Extra, while Draw tests the two conditions apart to pick the
    // help text.
    return cPlayData::GetInstance().IsExtraUnlocked() && !cSystemConf::GetInstance().IsPortrait();
}

void StartGameMusic() {
    // Called only on the plain Game Start and Extra paths; the tutorial path leaves the music
    // alone.
    cSoundSystem::GetInstance().PlayBgm(kGameMusic, 0, true, false);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitleMenu() {
    return std::make_unique<cMenu_TitleMenu>();
}

bool cMenu_TitleMenu::Update() {
    // Leave runs only on a frame where the transition started in Confirm reports done; until then
    // all input is ignored.
    if (leaving) {
        if (cScreenSystem::GetInstance().IsTransitionDone()) Leave();
    } else {
        UpdateChoosing();
    }
    return true;
}

void cMenu_TitleMenu::UpdateChoosing() {
    const cInputSystem& input = cInputSystem::GetInstance();
    // Steps the cursor over the entries 0..kEnd from the held up and down keys.
    MoveCursor(input.deviceHold[kActionUp], input.deviceHold[kActionDown], kEnd, cursor, 0, 1);
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // Ok and Cancel are checked independently, so both can act in the same frame.
    if (IsActionPressed(kActionOk)) {
        Confirm();
        sound.RequestSe(0);
    }
    if (IsActionPressed(kActionCancel)) {
        // Cancel closes this menu and puts the backdrop back to full alpha for the title.
        g_pMenuMgr->RequestPop();
        sound.RequestSe(0);
        g_pMenuMgr->SetBackdropAlpha(255);
    }
}

void cMenu_TitleMenu::Confirm() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    switch (cursor) {
        case kExtraSession:
            // A locked or portrait Extra does nothing but play the confirm sound; otherwise it
            // falls through to share Game Start's transition.
            if (!CanStartExtra()) break;
            [[fallthrough]];
        case kGameStart:
            leaving = 1;
            screen.StartTransitionDown(true);
            cSoundSystem::GetInstance().RequestSe(1);
            break;
        case kPractice:
            g_pMenuMgr->PushTask(MakeMenuTitlePractice());
            break;
        case kConfigration:
            g_pMenuMgr->PushTask(MakeMenuTitleConfigration());
            break;
        case kReplay:
            g_pMenuMgr->PushTask(MakeMenuTitleReplaySelect(true));
            break;
        case kChronicle:
            g_pMenuMgr->PushTask(MakeMenuTitleHistory());
            break;
        case kEnd:
            // Only Game Start, Extra and End set leaving; the other entries open their screen at
            // once.
            leaving = 1;
            screen.StartTransitionDown(false);
            // Stays covered once it arrives: the program ends behind a black screen.
            screen.transitionHold = 1;
            break;
        default:
            break;
    }
}

void cMenu_TitleMenu::Leave() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    switch (cursor) {
        case kGameStart:
            // Both game paths first start the upward transition and clear the backdrop before the
            // next screen appears.
            screen.StartTransitionUp(true);
            g_pMenuMgr->SetBackdropAlpha(0);
            // Any non-zero tutorial setting empties the menu stack instead of pushing the player
            // select.
            if (cSystemConf::GetInstance().values[kSettingTutorial] != 0) {
                // The tutorial's section brings up the player select when it ends.
                g_pMenuMgr->RequestClear();
                GetGameControl().StartTutorial();
            } else {
                // The argument is false here and true for the Extra; that is the only difference
                // between the two pushes.
                g_pMenuMgr->PushTask(MakeMenuPlayerSelect(false));
                StartGameMusic();
            }
            break;
        case kExtraSession:
            screen.StartTransitionUp(true);
            g_pMenuMgr->SetBackdropAlpha(0);
            g_pMenuMgr->PushTask(MakeMenuPlayerSelect(true));
            StartGameMusic();
            break;
        default:
            // Only End reaches this branch, since it is the one other entry that sets leaving.
            g_QuitRequest = 1;
            break;
    }
}

void cMenu_TitleMenu::Draw() {
    // The bar sits 6 px above its entry's text: Practice (2) gives 2 * 50 + 129 = 229 against text
    // at 235.
    DrawCursorBar(cursor * kEntryStep + 129, 255, 30);
    DrawMenuSeparators(60);

    const cFontSystem& fonts = cFontSystem::GetInstance();
    SetBlendMode(BlendAlpha, 255);
    DrawMenuText(200, 20, "MAIN MENU", fonts.Get(12));

    const bool unlocked = cPlayData::GetInstance().IsExtraUnlocked();
    const FontHandle font = fonts.Get(10);
    const int centreX = cScreenGeometry::GetInstance().screenCenterX;
    for (int i = 0; i < kEntryCount; ++i) {
        // Only the lock dims the Extra; in portrait it stays at full alpha and the help line
        // explains instead.
        SetBlendMode(BlendAlpha, i == kExtraSession && !unlocked ? kLockedAlpha : 255);
        // Centres each entry: a text 120 px wide is drawn from centreX - 60.
        const int width = MeasureTextWidthWithFont(kEntryTexts[i], 64, font, 0);
        DrawMenuText(centreX - width / 2, kFirstEntryY + i * kEntryStep, kEntryTexts[i], font);
    }

    // An out-of-range cursor falls back to the first entry's help rather than reading past the
    // table.
    HelpLines help = kHelp[cursor >= 0 && cursor < kEntryCount ? cursor : 0];
    if (cursor == kExtraSession) {
        if (!unlocked)
            help = kExtraLockedHelp;
        else if (cSystemConf::GetInstance().IsPortrait())
            help = kExtraPortraitHelp;
    }
    DrawMenuHelp(help.line1, help.line2, "");
}
