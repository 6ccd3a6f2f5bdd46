/*
 * Runs the pause menu as a three-state machine. Opening dims the screen in, active takes the
 * cursor and buttons, and closing dims back out and resumes the game. dimStep rises by one each
 * opening frame and falls by one each closing frame, and Draw derives both the backdrop alpha and
 * the menu alpha from it. Retry and End Game push confirmation screens that are handed the current
 * dimStep, while Return Game or the pause button start the closing state.
 */
#include "menus/menu_pause.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "game/menu_factories.h"
#include "menus/menu_common.h"
#include "menus/menu_pause_ask.h"
#include "platform/kit.h"

namespace {

constexpr const char* kEntryTexts[] = {"Return Game.", "Retry.", "End Game."};
constexpr const char* kHelp[] = {"ゲームに戻ります。", "最初からやり直します。",
                                 "ゲームを中断し、タイトルへ戻ります。"};
constexpr int kFirstEntryY = 220;
constexpr int kEntryStep = 50;
constexpr int kBarOffset = -6;  // the bar sits 6 pixels above its entry's text

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuPause() {
    return std::make_unique<cMenu_Pause>();
}

cMenu_Pause::cMenu_Pause() {
    // The shake stays frozen while paused and is released only when closing finishes.
    cScreenSystem::GetInstance().FreezeShake(true);
}

bool cMenu_Pause::Update() {
    switch (state) {
        case kOpening:
            UpdateOpening();
            break;
        case kActive:
            UpdateActive();
            break;
        case kClosing:
            UpdateClosing();
            break;
        default:
            break;
    }
    return true;
}

// The dim in always runs to its end: nothing the player presses counts before it.
void cMenu_Pause::UpdateOpening() {
    ++dimStep;
    // The counter runs 0..kDimFrames-1, so each dim phase lasts kDimFrames frames and moves
    // dimStep by that many steps.
    if (counter < kDimFrames - 1) {
        ++counter;
    } else {
        counter = 0;
        state = kActive;
    }
}

void cMenu_Pause::UpdateActive() {
    const cInputSystem& input = cInputSystem::GetInstance();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    MoveCursor(input.deviceHold[kActionUp], input.deviceHold[kActionDown], kEndGame, cursor, 0, 1);
    if (IsActionPressed(kActionOk)) {
        if (cursor == kReturnGame) state = kClosing;
        if (cursor == kRetry) g_pMenuMgr->PushTask(MakeMenuRetryAsk(dimStep));
        if (cursor == kEndGame) g_pMenuMgr->PushTask(MakeMenuReturnAsk(dimStep));
        sound.RequestSe(0);
    }
    // The pause button closes the menu whatever entry the cursor is on.
    if (IsActionPressed(kActionPause)) {
        state = kClosing;
        sound.RequestSe(0);
    }
    // The quick restart asks nothing: the game starts again under a white cover.
    if (cSystemConf::GetInstance().values[kSettingQuickRestart] != 0 &&
        IsActionPressed(kActionFunction)) {
        // This clears the menus and requests a retry directly, skipping the confirmation screen.
        g_pMenuMgr->RequestClear();
        g_pMenuMgr->RequestRetry();
        cScreenSystem::GetInstance().StartTransitionUp(true);
    }
}

void cMenu_Pause::UpdateClosing() {
    --dimStep;
    if (counter < kDimFrames - 1) {
        ++counter;
        return;
    }
    counter = 0;
    // Once the dim-out is done, the menus are cleared, the music resumes and sound is marked
    // active again.
    g_pMenuMgr->RequestClear();
    cSoundSystem::GetInstance().ResumeBgm();
    g_SoundActive = 1;
    cScreenSystem::GetInstance().FreezeShake(false);
}

void cMenu_Pause::Draw() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int alpha = 4 * dimStep;
    // The backdrop is dimmed at 3×dimStep and the menu drawn at 4×dimStep; for example, at dimStep
    // 50 these are 150 and 200.
    SetBlendMode(BlendAlpha, 3 * dimStep);
    DrawRect(0, 0, geometry.screenWidth, geometry.screenHeight, 0x000000, 1);
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);

    // The bar's y position follows the cursor; for example, cursor 2 puts it at 2×50 + 220 − 6 =
    // 314.
    DrawCursorBar(cursor * kEntryStep + kFirstEntryY + kBarOffset, alpha, 30);
    DrawMenuSeparators(60);

    const cFontSystem& fonts = cFontSystem::GetInstance();
    SetBlendMode(BlendAlpha, alpha);
    DrawMenuText(200, 20, "PAUSE MENU", fonts.Get(12));
    for (int i = 0; i <= kEndGame; ++i)
        DrawMenuTextCentred(kFirstEntryY + i * kEntryStep, kEntryTexts[i], fonts.Get(10));
    // A cursor outside 0..kEndGame falls back to the first help text rather than indexing outside
    // the array.
    DrawMenuHelp(kHelp[cursor >= 0 && cursor <= kEndGame ? cursor : 0], "", "");
}
