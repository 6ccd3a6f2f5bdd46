/*
 * Runs the second boss's two arrival events on counters of their own. Each Update sets the fields
 * Draw reads (alpha, radius, scales, scroll and pulse) from the current count. AdvanceOwnCounter
 * then moves the counter on, and its result decides whether the event lives on. The name event
 * also starts the shake and two sound effects at fixed counts, and it stops the shake on the
 * update that ends it.
 */
#include "events/event_boss2_start.h"

#include <cmath>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "events/boss_event_pictures.h"
#include "events/event_easing.h"
#include "events/own_counter.h"
#include "game/event_factories.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBackgroundSe = 30;
constexpr int kSirenSe = 29;

void DrawFenCutIn(int x, int y, double scaleX, double scaleY) {
    DrawImageRotatedPivotXY(x, y, 375, 500, scaleX, scaleY, 0.0, GetEventPicture("Boss2_FenCutin"),
                            1, 0);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBoss2Start(const int* stageFrame) {
    return std::make_unique<cEventBoss2Start>(stageFrame);
}

std::unique_ptr<cEventBase> MakeEventBoss2Name(const int* stageFrame) {
    return std::make_unique<cEventBoss2Name>(stageFrame);
}

bool cEventBoss2Start::Update() {
    const int c = counter;
    if (IsWithin(c, 0, 19)) {
        alpha = 255;
        // A fifth-power ease-in from 0 to 600 pixels. For example, c = 10 gives 600 * (10/19)^5 ≈
        // 24.
        radius = static_cast<int>(600.0 * Pow5(c / 19.0));  // slow at first
    }
    // This goes from 255 at count 45 to 0 at count 74, and alpha stays 0 for the rest of its life.
    if (IsWithin(c, 45, 74)) alpha = static_cast<int>(255.0 - (c - 45) * 255.0 / 29.0);
    return AdvanceOwnCounter(counter, kLastFrame);
}

void cEventBoss2Start::Draw() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);
    // The disc's centre is a fixed screen point rather than one taken from the geometry, and the
    // clip keeps it inside the play area.
    DrawCircleShape(550, 250, radius, MakeColor(255, 0, 0), 1, 1);
    ResetClipArea();
}

bool cEventBoss2Name::Update() {
    const int c = counter;
    ++age;
    if (c == 0) {
        cScreenSystem::GetInstance().StartShake(2);
        cSoundSystem::GetInstance().PlaySeOverlap(kBackgroundSe);
    }
    if (c == 35) cSoundSystem::GetInstance().PlaySeOverlap(kSirenSe);
    if (IsWithin(c, 0, 29)) {
        // Over counts 0 to 29, scaleX shrinks from 100 to 0.5 while scaleY grows from 0 to 0.5.
        // Alpha eases out from 255 * ((-1)^5 + 1) = 0 up to 255.
        const double t5 = Pow5(c / 29.0);
        scaleX = 100.0 - 99.5 * t5;
        scaleY = 0.5 * t5;
        alpha = static_cast<int>(255.0 * (Pow5(c / 29.0 - 1.0) + 1.0));
    }
    scroll += 2;
    // The glow breathes between 0 and the alpha every 60 frames.
    const int h = alpha / 2;
    // The cosine turns 6 degrees a count, one full cycle per 60 counts. With alpha 255, h is 127,
    // so pulse runs between 0 and 254.
    pulse = static_cast<int>(h * KitCos(c * 6.0 * kDegToRad) + h);
    if (IsWithin(c, 230, 259)) {
        // This is the entrance in reverse: e climbs from 0 at count 230 to 1 at count 259, taking
        // scaleX back to 100, scaleY to 0 and alpha to 0.
        const double e = Pow5((c - 230) / 29.0 - 1.0) + 1.0;
        scaleX = 99.5 * e + 0.5;
        scaleY = 0.5 - 0.5 * e;
        alpha = static_cast<int>(255.0 - 255.0 * e);
    }
    if (AdvanceOwnCounter(counter, kLastFrame)) return true;
    // Reached only on the ending update, so the shake started at count 0 lasts the event's whole
    // life.
    cScreenSystem::GetInstance().StopShake();
    return false;
}

void cEventBoss2Name::Draw() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);
    DrawIntLine(cx, cy, 1.0, age);
    DrawCautionBands(alpha, pulse, scroll);
    // The blend is set again after the bands, so the cut-in uses the event's alpha whatever mode
    // the bands left behind.
    SetBlendMode(BlendAlpha, alpha);
    DrawFenCutIn(cx, cy, scaleX, scaleY);
    // The same cut-in is drawn a second time, added at pulse, to make the breathing glow.
    SetBlendMode(BlendAdd, pulse);
    DrawFenCutIn(cx, cy, scaleX, scaleY);
    SetBlendMode(BlendAlpha, alpha);
    DrawImageRotated(cx, 500, 1.0, 0.0, GetEventPicture("Boss2_FenName"), 1, 0);
}
