/*
 * The title screen task. Each update advances a counter that wraps from 59 back to 0, and on the
 * OK action pushes the main menu task over this one. Draw reads that same counter for both the
 * logo's glow and the blinking prompt.
 */
#include "menus/menu_title.h"

#include "core/font_system.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/menu_factories.h"
#include "menus/menu_common.h"
#include "platform/kit.h"

namespace {

constexpr int kLogoY = 90;
constexpr int kCycle = 59;          // the counter runs 0..59
constexpr int kPromptShownTo = 30;  // "Push Button!!" shows for counters 0..30
constexpr const char* kPrompt = "Push Button!!";
constexpr const char* kCredit = "Produced by ORA SYSTEM";

}  // namespace

std::unique_ptr<cMenuTask> MakeMenuTitle() {
    return std::make_unique<cMenu_Title>();
}

bool cMenu_Title::Update() {
    if (IsActionPressed(kActionOk)) {
        // Alongside the push, sound effect 0 is requested and the menu backdrop is set to alpha
        // 100.
        g_pMenuMgr->PushTask(MakeMenuTitleMenu());
        cSoundSystem::GetInstance().RequestSe(0);
        g_pMenuMgr->SetBackdropAlpha(100);
    }
    // At 59 the test fails and the counter returns to 0, so one cycle is 60 frames, counters 0
    // through 59.
    counter = counter < kCycle ? counter + 1 : 0;
    return true;
}

void cMenu_Title::Draw() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const ImageHandle logo = cMenuSystem::GetInstance().GetHandle("System_TitleLogo");
    const int x = geometry.GetPlayCenterX();
    DrawImageRotated(x, kLogoY, 1.0, 0.0, logo, 1, 0);
    // The glow: two growing copies, added, fading out over the first 50 frames of the cycle.
    SetBlendMode(BlendAdd, (50 - counter) * 3);
    // Each copy grows with the counter: at counter 30 the two scales are 1.3 and 1.15.
    DrawImageRotated(x, kLogoY, 1.0 + counter / 100.0, 0.0, logo, 1, 0);
    DrawImageRotated(x, kLogoY, 1.0 + counter / 200.0, 0.0, logo, 1, 0);
    SetBlendMode(BlendAlpha, 255);

    const cFontSystem& fonts = cFontSystem::GetInstance();
    DrawTextWithFont(365, 588, kCredit, 0xFFFFFF, fonts.Get(7), 0, 0);
    // The prompt shows for counters 0 through 30, which is 31 of the 60 frames, so it blinks about
    // twice a second at one update per frame.
    if (counter <= kPromptShownTo) {
        const FontHandle font = fonts.Get(11);
        const int width = MeasureTextWidthWithFont(kPrompt, 64, font, 0);
        // The text is centred by subtracting half its measured width from the screen centre.
        DrawTextWithFont(geometry.screenCenterX - width / 2, 330, kPrompt, 0xFFFFFF, font, 0, 0);
    }
}
