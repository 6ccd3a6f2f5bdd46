// The effect kinds: how each one moves, fades and is drawn.
#include <cmath>

#include "core/drifter_update.h"
#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "objects/effect.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kSeBind = 21;

// The cell at index of the object's entry. False when there is none (an entry missing from the
// table or a row the picture lacks is damaged image data): nothing is drawn for it.
bool PickCell(const cObjBase& obj, int index, ImageHandle& cell) {
    if (!obj.image || index < 0 || static_cast<size_t>(index) >= obj.image->handles.size())
        return false;
    cell = obj.image->handles[static_cast<size_t>(index)];
    return true;
}

// Cell (row, variant 0, frame) of the object's entry.
int CellOf(const cObjBase& obj, int row, int frame) {
    return obj.image ? obj.image->CellIndex(row, 0, frame) : 0;
}

// The plain draw of puffs, rings and charges: tinted, the current frame of the row, turned.
void DrawRowFrame(cObjBase& obj) {
    ApplyDrawColor(&obj.colour);
    SetBlendMode(obj.blendMode, obj.alpha);
    ImageHandle cell;
    if (!PickCell(obj, CellOf(obj, obj.row, obj.frame), cell)) return;
    DrawImageRotated(static_cast<int>(obj.x), static_cast<int>(obj.y), obj.scale,
                     obj.angle * kDegToRad, cell, 1, 0);
}

// A streak along the object's heading: the cell stretched by stretch along it.
void DrawStreak(cObjBase& obj, int index, double stretch) {
    ApplyDrawColor(&obj.colour);
    SetBlendMode(obj.blendMode, obj.alpha);
    ImageHandle cell;
    if (!PickCell(obj, index, cell)) return;
    DrawImageRotatedPivotXY(static_cast<int>(obj.x), static_cast<int>(obj.y), 32, 32,
                            stretch * obj.scale, obj.scale, obj.angle * kDegToRad, cell, 1, 0);
}

void DrawFirstCell(const cObjBase& obj, int x, int y, double scale) {
    ImageHandle cell;
    if (!PickCell(obj, 0, cell)) return;
    DrawImageRotated(x, y, scale, 0.0, cell, 1, 0);
}

}  // namespace

bool cEffectObj::Update() {
    Move();
    return EndDrifterUpdate(*this);
}

// ---- flash ----

void cEffectObj_Flash::Move() {
    x += vx;
    y += vy;
    scale += scaleStep;
    alpha += alphaStep;
    if (alpha <= 0 || scale <= 0.0) alive = 0;
}

void cEffectObj_Flash::Draw() {
    DrawStreak(*this, CellOf(*this, row, 0), 1.5);
}

// ---- explosion puff ----

void cEffectObj_Plode::Move() {
    x += vx;
    y += vy;
    // The animation is spread over the life and stays on its last frame.
    if (image && image->frames > 0) {
        if (frameWait < minLife / image->frames) {
            ++frameWait;
        } else {
            if (frame < image->frames - 1) ++frame;
            frameWait = 0;
        }
    }
    vx /= 1.1;
    vy /= 1.1;
    alpha += alphaStep;
    if (age.Get() >= minLife) alive = 0;
}

void cEffectObj_Plode::Draw() {
    DrawRowFrame(*this);
}

// ---- ring ----

void cEffectObj_Ripple::Move() {
    if (const auto a = anchor.lock()) {
        x = a->x;
        y = a->y;
    }
    scale += scaleStep;
    alpha += alphaStep;
    if (alpha <= 0 || scale <= 0.0) alive = 0;
}

void cEffectObj_Ripple::Draw() {
    DrawRowFrame(*this);
}

// ---- charge-up ----

void cEffectObj_Charge::Move() {
    if (const auto a = anchor.lock()) {
        x = a->x;
        y = a->y;
    } else {
        alive = 0;  // the rest of the step still runs this frame
    }
    const int now = age.Get();
    if (now >= minLife) {
        alive = 0;
        return;
    }
    // A ring closes in over the last 30 frames.
    if (now == minLife - 30) {
        cEffect::AddRippleConverge(30, self, 3.0 * scale);
        return;
    }
    if (now < 0 || now >= minLife - 30) return;
    for (int i = 0; i < particlesPerFrame; ++i) {
        // Drawn in this order: scale, distance, angle, life.
        const double s = (GetRandomInt(1000) + 500) / 1000.0 * particleScale;
        const double d = (GetRandomInt(1000) + 500) / 1000.0 * distance;
        const double a =
            angle - spread + GetRandomInt(static_cast<int>(2.0 * spread * 1000.0)) / 1000.0;
        const int life = GetRandomInt(15) + 15;
        cEffect::AddChargeChild(life, layer, self, a, d, s);
    }
}

void cEffectObj_Charge::Draw() {
    DrawRowFrame(*this);
}

// ---- charge particle ----

void cEffectObj_ChargeChild::Move() {
    if (const auto a = anchor.lock()) {
        const cVec2 at = cVec2(a->x, a->y).Polar(distance, angle);
        x = at.x;
        y = at.y;
        distance -= distanceStep;
        alpha += alphaStep;
        if (age.Get() >= minLife) alive = 0;
    } else {
        alpha -= 10;
        if (alpha <= 0) alive = 0;
    }
}

void cEffectObj_ChargeChild::Draw() {
    DrawStreak(*this, CellOf(*this, row, frame), 2.0);
}

// ---- aiming ray ----

void cEffectObj_RayLine::Move() {
    const int now = age.Get();
    if (now < 30) {
        lineWidth = 3;
    } else if (now <= 74) {
        // Snaps open past its final width, then settles on it.
        const double t = (now - 30) / 44.0 - 1.0;
        lineWidth = static_cast<int>(29.0 * (t * t * (11.0 * t + 10.0) + 1.0) + 1.0);
    } else {
        lineWidth = 30;
    }
    if (now >= fadeStart) {
        alpha = static_cast<int>(100.0 - (now - fadeStart) * 100.0 / 29.0);
        if (alpha <= 0) alive = 0;
    }
}

void cEffectObj_RayLine::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(BlendAlpha, alpha);
    const double a = angle * kDegToRad;
    DrawLineSmooth(
        static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1000.0 * KitCos(a)),
        static_cast<float>(y + 1000.0 * KitSin(a)), 0xFFFFFF, static_cast<float>(lineWidth));
}

// ---- binding cage ----

cEffectObj_Bind1::cEffectObj_Bind1(const int* endFrameRef, int endFrame,
                                   const std::string& imageKey, std::shared_ptr<cObjBase> target)
    : endFrameRef(endFrameRef),
      endFrame(endFrame),
      boundTarget(std::move(target)),
      imageKey(imageKey) {
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    Init(6, nullptr, geo.GetPlayCenterX(), geo.GetPlayCenterY(), 0.0, 0.0, 0, BlendAlpha,
         cEffect::GetInstance().FindImgData(imageKey), 0, 1.0);
    minLife = 99999;
}

void cEffectObj_Bind1::Move() {
    const int now = age.Get();
    const cVec2 target = boundTarget ? cVec2(boundTarget->x, boundTarget->y) : cVec2(x, y);
    if (now == 0) cEffect::AddCharge(90, 0, 5, true, 8, boundTarget, 250.0, 1.5);
    // The cage closes in,
    if (now >= 0 && now <= 89) cageGap = static_cast<int>(450.0 - now * 450.0 / 89.0);
    // bursts on the target,
    if (now == 90) {
        cEffect::GetInstance().AddObj(
            std::make_shared<cEffectObj_Bind2>(imageKey, target.x, target.y));
        cSoundSystem::GetInstance().RequestSe(kSeBind);
    }
    // and gives way to the picture,
    if (now >= 90 && now <= 149) {
        const double c = (now - 90) * 255.0 / 59.0;
        lineAlpha = static_cast<int>(255.0 - c);
        alpha = static_cast<int>(c);
    }
    // which pulses until the creator's end frame, then swells and fades.
    if (*endFrameRef >= endFrame) {
        alpha -= 5;
        scale += 0.05;
        if (alpha <= 0) alive = 0;
    } else if (now >= 150 && now <= 9080) {
        alpha = static_cast<int>(KitCos((10.0 * now - 1500.0) * kDegToRad) * 100.0 + 155.0);
    }
}

void cEffectObj_Bind1::Draw() {
    ApplyDrawColor(&colour);
    const double tx = boundTarget ? boundTarget->x : x;
    const double ty = boundTarget ? boundTarget->y : y;
    if (lineAlpha != 0) {
        const cScreenGeometry& geo = cScreenGeometry::GetInstance();
        const int px = static_cast<int>(tx);
        const int py = static_cast<int>(ty);
        SetBlendMode(BlendAlpha, lineAlpha);
        for (const int lx : {px + cageGap, px - cageGap})
            DrawLineThick(lx, geo.GetPlayTop(), lx, geo.GetPlayBottom(), 0xFF0000, 3);
        for (const int ly : {py + cageGap, py - cageGap})
            DrawLineThick(geo.GetPlayLeft(), ly, geo.GetPlayRight(), ly, 0xFF0000, 3);
    }
    if (alpha != 0) {
        SetBlendMode(BlendAlpha, alpha);
        DrawFirstCell(*this, static_cast<int>(tx), static_cast<int>(ty), scale);
    }
}

// ---- binding burst ----

cEffectObj_Bind2::cEffectObj_Bind2(const std::string& imageKey, double x, double y) {
    Init(16, nullptr, x, y, 0.0, 0.0, 255, BlendAlpha, cEffect::GetInstance().FindImgData(imageKey),
         0, 1.0);
    minLife = 60;
}

void cEffectObj_Bind2::Move() {
    const int now = age.Get();
    if (now >= 0 && now <= 59) {
        const double u = now / 59.0;
        const double rest = u - 1.0;
        scale = 1.5 * (1.0 + rest * rest * rest);
        alpha = static_cast<int>(255.0 - 255.0 * u * u * u);
    }
    if (now >= 60) alive = 0;
}

void cEffectObj_Bind2::Draw() {
    if (alpha == 0) return;
    // Red glows of its own, whatever colour the scene is tinted.
    SetBlendMode(BlendAdd, alpha);
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    SetDrawColorScale(255, 200, 200);
    DrawFirstCell(*this, ix, iy, scale);
    SetDrawColorScale(255, 100, 100);
    DrawFirstCell(*this, ix, iy, 2.0 * scale);
    SetDrawColorScale(255, 0, 0);
    DrawFirstCell(*this, ix, iy, 3.0 * scale);
}

// ---- score pop-up ----

cEffectObj_UfoScore::cEffectObj_UfoScore(int ufoRow, double x, double y) : ufoRow(ufoRow) {
    Init(16, nullptr, x, y, -90.0, 1.0, 255, BlendAlpha,
         cEffect::GetInstance().FindImgData("Effect_Ufo"), 0, 1.0);
    minLife = 60;
}

void cEffectObj_UfoScore::Move() {
    // It keeps its place; only the heading says where it would rise.
    alpha -= 5;
    if (alpha <= 0) alive = 0;
}

void cEffectObj_UfoScore::Draw() {
    SetBlendMode(BlendAlpha, alpha);
    SetDrawColorScale(255, 255, 255);
    ImageHandle cell;
    if (!PickCell(*this, CellOf(*this, ufoRow, 0), cell)) return;
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, 0.0, cell, 1, 0);
}
