/*
 * Shows the last-spell title off its own counter in two phases. Frames 0 to 99 open the band, fan
 * and title and hold them at full alpha, and frames 100 to 114 fold them back. Update writes the
 * fields and Draw only reads them, so once alpha reaches 0 at 114 nothing visible is drawn until
 * the end.
 */
#include "events/event_boss_final_last_spell.h"

#include <memory>

#include "core/frame_counter.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "events/boss_event_pictures.h"
#include "events/event_easing.h"
#include "events/own_counter.h"
#include "game/event_factories.h"

std::unique_ptr<cEventBase> MakeEventBossFinal_LastSpell() {
    return std::make_unique<cEventBossFinal_LastSpell>();
}

bool cEventBossFinal_LastSpell::Update() {
    const int c = counter;
    // The first 15 frames ease the band out to 50 wide while the title goes from a wide, flat
    // sliver to its normal size.
    if (IsWithin(c, 0, 14)) {
        const double t = c / 14.0;
        bandWidth = static_cast<int>(50.0 * EaseOutQuart(t));
        titleScaleX = 1.0 + 4.0 * FadeOutQuart(t);
        titleScaleY = Pow4(t);
    }
    if (IsWithin(c, 0, 99)) {
        const double u = c / 99.0;
        alpha = 255;
        spread = static_cast<int>(150.0 * EaseOutQuart(u));
        inset = static_cast<int>(40.0 * EaseOutQuart(u));
    }
    if (IsWithin(c, 100, 114)) {
        const double v = (c - 100) / 14.0;
        // The fold mirrors the opening: alpha and inset start from 255 and 40 at v = 0 and reach 0
        // at v = 1, while the title widens back and flattens.
        bandWidth = static_cast<int>(50.0 * (1.0 - v) * (1.0 - v));
        spread = static_cast<int>(150.0 * FadeOutQuart(v));
        alpha = static_cast<int>(-255.0 * Pow3(v - 1.0));
        inset = static_cast<int>(-40.0 * Pow3(v - 1.0));
        titleScaleX = 5.0 - 4.0 * FadeOutQuart(v);
        titleScaleY = FadeOutQuart(v);
    }
    if (AdvanceOwnCounter(counter, kLastFrame)) return true;
    cScreenSystem::GetInstance().StopShake();
    return false;
}

void cEventBossFinal_LastSpell::Draw() {
    constexpr ColorValue kWhite = MakeColor(255, 255, 255);
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);
    DrawLineThick(0, cy, g.screenWidth, cy, kWhite, bandWidth);
    // The fan: a hundred pairs of lines, closer together towards the centre line. k grows by
    // repeated addition, so its last value falls just short of 2.5.
    for (double k = 0.025; k < 2.5; k += 0.025) {
        const int n = static_cast<int>(spread / k);
        DrawLineThick(0, cy - inset + n, g.screenWidth, cy - inset + n, kWhite, 2);
        DrawLineThick(0, cy + inset - n, g.screenWidth, cy + inset - n, kWhite, 2);
    }
    DrawImageRotatedPivotXY(cx, cy, 256, 32, titleScaleX, titleScaleY, 0.0,
                            GetEventPicture("BossF_LS"), 1, 0);
}
