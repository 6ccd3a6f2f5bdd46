/*
 * Runs the yes-or-no question asked from the pause menu before a retry or a return to the title.
 * Update either reads the cursor or, once "Yes." has started a cover transition, waits for it to
 * finish and then calls the subclass's Leave. Draw keeps the pause's dim by deriving its backdrop
 * and text alphas from the dimStep it was given. The two subclasses supply only their Wording and
 * their Leave.
 */
#include "menus/menu_pause_ask.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/game_control.h"
#include "game/play_params.h"
#include "menus/menu_common.h"
#include "platform/kit.h"

namespace {

constexpr const char* kEntryTexts[] = {"Yes.", "No."};
constexpr int kFirstEntryY = 240;
constexpr int kEntryStep = 50;
constexpr int kBarOffset = -6;  // the bar sits 6 pixels above its entry's text

}  // namespace

// The dim level is passed on because Draw takes every alpha from it, so the question matches the
// darkness of the menu it covers.
std::unique_ptr<cMenuTask> MakeMenuRetryAsk(int dimStep) {
    return std::make_unique<cMenu_RetryAsk>(dimStep);
}

std::unique_ptr<cMenuTask> MakeMenuReturnAsk(int dimStep) {
    return std::make_unique<cMenu_ReturnAsk>(dimStep);
}

bool cMenu_PauseAsk::Update() {
    if (leaving) {
        if (cScreenSystem::GetInstance().IsTransitionDone()) Leave();
    } else {
        UpdateAsking();
    }
    return true;
}

void cMenu_PauseAsk::UpdateAsking() {
    const cInputSystem& input = cInputSystem::GetInstance();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    // kNo is the last entry, so the cursor moves only between kYes and kNo.
    MoveCursor(input.deviceHold[kActionUp], input.deviceHold[kActionDown], kNo, cursor, 0, 1);
    if (IsActionPressed(kActionOk)) {
        if (cursor == kYes) {
            // leaving is set before the cover starts so that UpdateAsking no longer runs, and a
            // second Ok cannot start another transition.
            leaving = 1;
            // The cover colour comes from the wording: white for the retry question and not white
            // for the return question.
            cScreenSystem::GetInstance().StartTransitionDown(GetWording().white);
        } else if (cursor == kNo) {
            g_pMenuMgr->RequestPop();  // back to the pause menu, still open
        }
        sound.RequestSe(0);
    }
    // Cancel acts like "No." from either cursor position.
    if (IsActionPressed(kActionCancel)) {
        g_pMenuMgr->RequestPop();
        sound.RequestSe(0);
    }
}

void cMenu_PauseAsk::Draw() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const Wording& wording = GetWording();
    // For a dimStep of 61, the bar, separators and text get 4 * 61 = 244 and the black backdrop
    // gets 3 * 61 = 183.
    const int alpha = 4 * dimStep;
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 3 * dimStep);
    DrawRect(0, 0, geometry.screenWidth, geometry.screenHeight, 0x000000, 1);
    SetBlendMode(BlendAlpha, alpha);
    // Entry i sits at 240 + 50 * i and the bar sits 6 pixels above it, so cursor 1 puts the bar at
    // 284.
    DrawCursorBar(cursor * kEntryStep + kFirstEntryY + kBarOffset, alpha, 30);
    DrawMenuSeparators(60);

    const cFontSystem& fonts = cFontSystem::GetInstance();
    // Only the return question's wording sets fullAlpha, so its title, entries and help draw
    // opaque while the retry question's text keeps the dimmed alpha set above.
    if (wording.fullAlpha) SetBlendMode(BlendAlpha, 255);
    DrawMenuText(200, 20, wording.title, fonts.Get(12));
    for (int i = kYes; i <= kNo; ++i)
        DrawMenuTextCentred(kFirstEntryY + i * kEntryStep, kEntryTexts[i], fonts.Get(10));
    DrawMenuHelp(cursor == kNo ? wording.helpNo : wording.helpYes, "", "");
}

// The wording is a function-local static, so the returned reference stays valid after the call.
const cMenu_PauseAsk::Wording& cMenu_RetryAsk::GetWording() const {
    static const Wording wording = {"Retry Ask", "現在の進行状況を破棄し、リトライします。",
                                    "ポーズメニューに戻ります。", true, false};
    return wording;
}

// Runs once the cover is complete: the menu stack is cleared and a retry is requested before the
// uncover starts.
void cMenu_RetryAsk::Leave() {
    g_pMenuMgr->RequestClear();
    g_pMenuMgr->RequestRetry();
    cScreenSystem::GetInstance().StartTransitionUp(true);
}

const cMenu_PauseAsk::Wording& cMenu_ReturnAsk::GetWording() const {
    static const Wording wording = {"Return Ask", "現在の進行状況を破棄しタイトルへ戻ります。",
                                    "ポーズメニューに戻ります。", false, true};
    return wording;
}

void cMenu_ReturnAsk::Leave() {
    // The scene follows the ended game: the practice menu after practice, else the title.
    g_pMenuMgr->RequestSceneChange(GetGameControl().GetPlayParams().mode, false);
    // The uncover's argument matches this class's cover colour, just as the retry's true matches
    // its white cover.
    cScreenSystem::GetInstance().StartTransitionUp(false);
}
