/*
 * Asks after a run whether to save the replay, then leads on. The constructor ends the game, dims
 * the backdrop and picks one of two layouts: retry, save and end for an Extra whose current record
 * has routeFlag 0, otherwise yes or no. Save pushes the replay list in save mode on top of this
 * task. Every other choice covers the screen, and Leave acts once the cover is done. A run that
 * used a credit cannot open the save list in either layout.
 */
#include "menus/menu_replay_save_ask.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "menus/menu_common.h"
#include "menus/menu_name_entry.h"
#include "platform/kit.h"

namespace {

constexpr int kBackdropAlpha = 25;
constexpr int kSeStep = 0;
constexpr int kEntryFont = 10;
constexpr int kLineFont = 3;
constexpr ColorValue kWhite = 0xFFFFFF;

constexpr const char* kRefusal[] = {"コンティニューしたので、", "リプレイの保存は出来ません。"};

// A run that took a continue may not be saved.
bool CreditsUsed() {
    return cScoreSystem::GetInstance().GetTotalCreditsUsed() != 0;
}

// Centres text on the screen's centre, measuring at most 64 characters of it.
int CentredX(const char* text, FontHandle font) {
    return cScreenGeometry::GetInstance().screenCenterX -
           MeasureTextWidthWithFont(text, 64, font, 0) / 2;
}

// leaving is set first so the update takes no more input while the cover runs.
void CoverScreen(uint8_t* leaving) {
    *leaving = 1;
    cScreenSystem::GetInstance().StartTransitionDown(false);
}

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuReplaySaveAsk() {
    return std::make_unique<cMenu_ReplaySaveAsk>();
}

// Practice goes back to the practice scene; every other mode pushes the name entry.
void LeadOnAfterReplaySave() {
    const PlayMode mode = GetGameControl().GetPlayParams().mode;
    if (mode == PlayMode::Practice) {
        g_pMenuMgr->RequestSceneChange(mode, false);
    } else {
        g_pMenuMgr->PushTask(MakeMenuNameEntry());
    }
}

cMenu_ReplaySaveAsk::cMenu_ReplaySaveAsk() {
    cGameControl& game = GetGameControl();
    game.End();
    g_pMenuMgr->SetBackdropAlpha(kBackdropAlpha);
    const StageRecord* record = cScoreSystem::GetInstance().current;
    // routeFlag is the flag the stage clear screen stores in the record; an Extra with no record,
    // or with routeFlag set, gets the yes-or-no layout.
    threeChoice =
        game.GetPlayParams().mode == PlayMode::Extra && record != nullptr && record->routeFlag == 0;
}

bool cMenu_ReplaySaveAsk::Update() {
    if (leaving) {
        if (cScreenSystem::GetInstance().IsTransitionDone()) Leave();
    } else if (threeChoice) {
        UpdateThreeChoice();
    } else {
        UpdateTwoChoice();
    }
    return true;
}

void cMenu_ReplaySaveAsk::UpdateThreeChoice() {
    const int* hold = cInputSystem::GetInstance().deviceHold;
    // kEnd is the last entry, so the cursor covers 0..2.
    MoveCursor(hold[kActionUp], hold[kActionDown], kEnd, cursor, 0, 1);
    if (!IsActionPressed(kActionOk)) return;
    if (cursor == kSave) {
        // With credits used, Ok on Save only plays the sound, and Draw shows the entry greyed.
        if (!CreditsUsed()) g_pMenuMgr->PushTask(MakeMenuTitleReplaySelect(false));
    } else {
        CoverScreen(&leaving);
    }
    cSoundSystem::GetInstance().RequestSe(kSeStep);
}

void cMenu_ReplaySaveAsk::UpdateTwoChoice() {
    // With credits used, no question is offered: any held button covers the screen, and Leave then
    // leads on as "No." would.
    if (CreditsUsed()) {
        if (IsAnyButtonHeld()) CoverScreen(&leaving);
        return;
    }
    const int* hold = cInputSystem::GetInstance().deviceHold;
    MoveCursor(hold[kActionUp], hold[kActionDown], kNo, cursor, 0, 1);
    if (!IsActionPressed(kActionOk)) return;
    if (cursor == kYes) {
        g_pMenuMgr->PushTask(MakeMenuTitleReplaySelect(false));
    } else {
        CoverScreen(&leaving);
    }
    cSoundSystem::GetInstance().RequestSe(kSeStep);
}

void cMenu_ReplaySaveAsk::Leave() {
    cScreenSystem::GetInstance().StartTransitionUp(false);
    // kRetry and kYes are both 0, and the credit-refused cover leaves the cursor at 0, so the
    // threeChoice test keeps that case from retrying.
    if (threeChoice && cursor == kRetry) {
        GetGameControl().Retry();
        g_pMenuMgr->RequestClear();
    } else {
        LeadOnAfterReplaySave();
    }
}

void cMenu_ReplaySaveAsk::Draw() {
    if (threeChoice) {
        DrawThreeChoice();
    } else {
        DrawTwoChoice();
    }
}

void cMenu_ReplaySaveAsk::DrawThreeChoice() {
    // The bar sits 6 pixels above the entry it marks: 224 + 50 * cursor for entries at 230, 280
    // and 330.
    DrawCursorBar(cursor * 50 + 224, 255, 30);
    const FontHandle font = cFontSystem::GetInstance().Get(kEntryFont);
    const bool refused = CreditsUsed();
    DrawMenuText(CentredX("Retry.", font), 230, "Retry.", font);
    // The save entry is greyed when refused, and the scale is reset before "End." is drawn.
    if (refused) SetDrawColorScale(100, 100, 100);
    DrawMenuText(CentredX("Replay Save.", font), 280, "Replay Save.", font);
    SetDrawColorScale(255, 255, 255);
    DrawMenuText(CentredX("End.", font), 330, "End.", font);

    DrawMenuSeparators(60);
    switch (cursor) {
        case kRetry:
            DrawMenuHelp("リトライします。", "今までのプレイデータは全て破棄されます。", "");
            break;
        case kSave:
            if (refused) {
                DrawMenuHelp(kRefusal[0], kRefusal[1], "");
            } else {
                DrawMenuHelp("リプレイを保存します。", "", "");
            }
            break;
        default:
            DrawMenuHelp("ゲームを終了します。", "", "");
            break;
    }
}

void cMenu_ReplaySaveAsk::DrawTwoChoice() {
    const cFontSystem& fonts = cFontSystem::GetInstance();
    const FontHandle line = fonts.Get(kLineFont);
    if (CreditsUsed()) {
        DrawTextWithFont(CentredX(kRefusal[0], line), 270, kRefusal[0], kWhite, line, 0, 0);
        DrawTextWithFont(CentredX(kRefusal[1], line), 300, kRefusal[1], kWhite, line, 0, 0);
        return;
    }
    // Same 6-pixel offset as the three-choice bar: 274 + 50 * cursor for entries at 280 and 330.
    DrawCursorBar(cursor * 50 + 274, 255, 30);
    const char* question = "リプレイを保存しますか？";
    DrawTextWithFont(CentredX(question, line), 220, question, kWhite, line, 0, 0);
    const FontHandle font = fonts.Get(kEntryFont);
    DrawMenuText(CentredX("Yes.", font), 280, "Yes.", font);
    DrawMenuText(CentredX("No.", font), 330, "No.", font);
}
