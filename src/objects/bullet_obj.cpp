#include "objects/bullet_obj.h"

#include <cmath>

#include "core/game_math.h"
#include "core/img_library.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "platform/kit.h"

namespace {

constexpr int kFadeStep = 10;
constexpr int kAreaMargin = 2;  // hit sizes beyond the play area before a bullet is gone
// An entry whose spin is exactly this draws its sprite upright at every heading.
constexpr double kUprightSpin = 360.0;

}  // namespace

bool cBulletObj::Update() {
    const bool fired = Run(*this);
    bool changed = false;
    if (angularSpeed != 0.0) {
        angle += angularSpeed;
        changed = true;
    }
    if (acceleration != 0.0) {
        speed += acceleration;
        changed = true;
    }
    // Otherwise the velocity stays as it is, so what gravity adds builds up frame by frame.
    if (fired || changed) SetVelocity(angle, speed);
    x += vx;
    y += vy;
    if (image) Animate();
    if (cBullet::GetInstance().IsErasing()) fading = 1;
    if (fading) {
        alpha -= kFadeStep;
        collidable = 0;
        if (alpha <= kFadeStep) alive = 0;
    }
    if ((age.Get() >= minLife && IsOutOfPlayArea(kAreaMargin)) || hits != 0) {
        if (hits != 0) cScoreSystem::GetInstance().CountErasedBullet();
        alive = 0;
    }
    age.Set(age.Get() + 1);
    return alive != 0;
}

void cBulletObj::Animate() {
    AdvanceAnimation();
    if (image->spin == kUprightSpin) {
        spinAngle = -angle;
    } else {
        spinAngle += image->spin;
    }
}

void cBulletObj::Draw() {
    if (!image) return;
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    // A row or frame the entry has no cell for draws nothing rather than another entry's memory.
    const int64_t cell = int64_t{row} * image->variants * image->frames + frame;
    if (row < 0 || frame < 0 || cell < 0 || cell >= static_cast<int64_t>(image->handles.size())) {
        return;
    }
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale,
                     (angle + spinAngle) * kDegToRad, image->handles[static_cast<size_t>(cell)], 1,
                     0);
}
