/*
 * Runs the continue screen as a task with two states, both timed by one shared counter that is
 * reset at each switch. In the offer state, each update first checks for a pause press that spends
 * a credit and clears the menus. Otherwise it counts down one step per 61 updates, and at zero it
 * starts a downward transition. Once that transition is done the task switches to the game-over
 * state. That state fades in its text, waits 180 updates, then either requests the playback's next
 * scene or pushes the advice screen. Construction freezes the screen shake, and taking the offer
 * unfreezes it.
 */
#include "menus/menu_continue.h"

#include <string>

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/play_params.h"
#include "game/stage_work.h"
#include "menus/menu_common.h"
#include "menus/menu_one_point.h"
#include "platform/kit.h"

namespace {

// The counter runs from 0 to 60, so a full count from 10 takes about 610 updates without hurrying.
constexpr int kStepFrames = 61;  // one count-down step
constexpr int kGameOverAlphaStep = 3;

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuContinue() {
    return std::make_unique<cMenu_Continue>();
}

cMenu_Continue::cMenu_Continue() {
    cScreenSystem::GetInstance().FreezeShake(true);
}

bool cMenu_Continue::Update() {
    if (state == kOffer) {
        UpdateOffer();
    } else {
        UpdateGameOver();
    }
    return true;
}

void cMenu_Continue::UpdateOffer() {
    if (leaving) {
        // The state changes only once the black cover has finished, so the game-over text starts
        // on a covered screen.
        if (cScreenSystem::GetInstance().IsTransitionDone()) {
            counter = 0;
            spare = 0;
            state = kGameOver;
        }
        return;
    }
    // The screen is on its way out: counting on could start the game-over cover over the
    // resumed game (the last credit leaves none, and the count may run out in this frame).
    if (TakeOffer()) return;

    const int credits = GetGameControl().GetCredits();
    // With no credits the count is forced to zero, so this same update ends the offer.
    if (credits == 0) countDown = 0;
    // At counts of 8 and below, each OK or cancel press takes a step off at once, while the step
    // timer keeps running beside it.
    if (countDown <= kHurryFrom && (IsActionPressed(kActionOk) || IsActionPressed(kActionCancel)))
        --countDown;
    if (counter >= kStepFrames - 1) {
        counter = 0;
        --countDown;
    } else {
        ++counter;
    }
    // A hurry press and a timer step in the same update can take the count below zero. Clamping
    // keeps the drawn count at 0.
    if (countDown <= 0) {
        countDown = 0;
        leaving = 1;
        cScreenSystem::GetInstance().StartTransitionDown(false);
    }
}

bool cMenu_Continue::TakeOffer() {
    cGameControl& game = GetGameControl();
    // A credit is spent only when credits remain and the pause action is freshly pressed.
    if (game.GetCredits() == 0 || !IsActionPressed(kActionPause)) return false;
    game.UseCredit();
    g_pMenuMgr->RequestClear();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    sound.RequestSe(2);
    sound.ResumeBgm();
    cScreenSystem::GetInstance().FreezeShake(false);
    return true;
}

void cMenu_Continue::UpdateGameOver() {
    // The alpha rises by 3 from 0 and lands exactly on 255 after 85 updates, since 255 is a
    // multiple of 3.
    if (gameOverAlpha < 255) gameOverAlpha += kGameOverAlphaStep;
    // The counter climbs from 0 to 180 first, so the hand-off happens on the 181st update in this
    // state.
    if (counter < kGameOverFrames) {
        ++counter;
        return;
    }
    counter = 0;
    cScreenSystem& screen = cScreenSystem::GetInstance();
    screen.ClearEffect();
    cSoundSystem::GetInstance().StopBgm();
    cGameControl& game = GetGameControl();
    if (game.IsReplay()) {
        g_pMenuMgr->RequestSceneChange(game.GetPlayParams().mode, false);
    } else {
        // The Extra boss taunts a game over in her section; anywhere else, general advice.
        const bool extra = game.GetPlayParams().section == SectionExtra;
        g_pMenuMgr->PushTask(
            MakeMenuOnePoint(extra ? cMenu_OnePoint::kExtraTaunt : cMenu_OnePoint::kGeneral, true));
    }
    screen.StartTransitionUp(false);
}

void cMenu_Continue::Draw() {
    if (state == kOffer) {
        DrawOffer();
    } else {
        DrawGameOver();
    }
}

void cMenu_Continue::DrawOffer() {
    const int credits = GetGameControl().GetCredits();
    // With zero credits the offer draws neither the dimming nor any text; the count-down is
    // already being forced out in that case.
    if (credits == 0) return;
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 150);
    DrawRect(0, 0, geometry.screenWidth, geometry.screenHeight, 0x000000, 1);

    SetBlendMode(BlendAlpha, 255);
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuTextCentred(100, "Continue.", fonts.Get(12));
    DrawMenuTextCentred(265, std::to_string(countDown).c_str(), fonts.Get(13));
    // A credit count at or above the free-play threshold is shown as "Free Play" instead of a
    // number.
    const std::string creditText = credits >= cGameControl::kFreePlayCredits
                                       ? "Free Play"
                                       : "Credit " + std::to_string(credits);
    DrawMenuTextCentred(500, creditText.c_str(), fonts.Get(10));
}

void cMenu_Continue::DrawGameOver() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    // The game-over screen is an opaque black fill; only the text fades in.
    DrawRect(0, 0, geometry.screenWidth, geometry.screenHeight, 0x000000, 1);

    SetBlendMode(BlendAlpha, gameOverAlpha);
    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawMenuTextCentred(280, "Game Over", fonts.Get(12));
    DrawMenuTextCentred(320, "満　身　創　痍", fonts.Get(3));
}
