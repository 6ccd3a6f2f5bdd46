/*
 * Runs the beam head and the beam pieces it fires. Each frame the head takes its heading from
 * angleRef, or else from its modifier list plus angular speed. It sits on its owner if it has one
 * and rebuilds its velocity for the pieces. It shows a charge effect during the delay, then spawns
 * one cLaserObj_A a frame through cLaser::AddSegment. Pieces fly straight until they leave the
 * play area or fade. After minLife the head shrinks and ends.
 */
#include "objects/laser_beam.h"

#include <cmath>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kChargeLayer = 8;
constexpr int kFireSound = 4;  // "data\SE\gun11_r.wav"

}  // namespace

bool cLaserObj_Mother::Update() {
    bool acted = false;
    // With angleRef set, the modifier list and angular speed are skipped entirely.
    if (angleRef) {
        angle = *angleRef + angleOffset;
        acted = true;
    } else {
        acted = RunExtras();
        if (angularSpeed != 0.0) {
            angle += angularSpeed;
            acted = true;
        }
    }
    if (owner) {
        x = owner->x;
        y = owner->y;
    }
    // The head never moves by its velocity; the pieces take it from its heading.
    if (acted) RebuildVelocity();

    const int a = age.Get();
    if (a < delay) {
        // The charge effect is made once, at age 0, and only when delay is above 0, since age 0
        // must be below delay.
        if (chargeEffect && a == 0) {
            cEffect::AddChargeDirected(delay, row, 2, playSound, kChargeLayer, self, angle, 45.0,
                                       150.0, 0.5);
        }
    } else {
        // The sound and the ripple happen only on the first firing frame.
        if (a == delay && fireFlash) {
            if (playSound) cSoundSystem::GetInstance().RequestSe(kFireSound);
            cEffect::AddRipple(-10, -1, x, y, 0.3);
        }
        cLaser::AddSegment(fading, self);
    }

    // Past the duration the owner is no longer checked; only the shrink ends the head.
    if (a >= minLife) {
        if (scale > 1.0) {
            scale -= shrinkStep;
        } else {
            alive = 0;
        }
    } else if (owner && !owner->alive) {
        alive = 0;
    }
    StepFading();
    age.count += 1;
    return alive != 0;
}

void cLaserObj_Mother::Draw() {
    const int a = age.Get();
    // The ray line shows on frames 1 to delay. With delay 60, 255/60 is 4 in integer division, so
    // alpha is 236 at age 1 and reaches 0 at age 60.
    if (0 < a && a <= delay) {
        // The ray line fades out as the beam approaches.
        GetImage(kRayLineKey);
        const ImageHandle ray = cLaser::GetInstance().GetHandle(kRayLineKey);
        ApplyDrawColor(&colour);
        SetBlendMode(1, (delay - a) * (255 / delay));
        DrawImageRotatedPivot(static_cast<int>(x), static_cast<int>(y), 64, 64, 1.0,
                              angle * kDegToRad, ray, 1, 0);
    }
    const ImageHandle handle = GetRowHandle();
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    // The head is drawn at a random 1.5 to 2 times its scale each frame, which makes it flicker.
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y),
                     scale * (GetRandomInt(500) + 1500) / 1000.0, angle * kDegToRad, handle, 1, 0);
}

void cLaserObj_Mother::SetOwner(const std::shared_ptr<cObjBase>& newOwner) {
    owner = newOwner;
}

cLaserObj_A::cLaserObj_A(int colourRow, double x, double y, double scale, double angle) {
    cImgData* entry = GetImage(kPieceKey);
    const double a = angle * kDegToRad;
    // Same 7.5-pixel lead, speed 40 and random thickening as AddSegment, but with no self
    // reference.
    Init(cLaser::kLayer, nullptr, x + 7.5 * KitCos(a), y + 7.5 * KitSin(a), angle, 40.0, 150, 2,
         entry, colourRow, scale + GetRandomInt(750) / 1000.0);
}

bool cLaserObj_A::Update() {
    x += vx;
    y += vy;
    StepFading();
    if (IsOutOfPlayArea(2)) alive = 0;
    return alive != 0;
}

void cLaserObj_A::Draw() {
    const ImageHandle handle = GetRowHandle();
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 32, 32, scale * 1.5, scale,
                            angle * kDegToRad, handle, 1, 0);
}
