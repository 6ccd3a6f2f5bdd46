/*
 * Runs trail lasers each frame. A moving head, straight or homing (cLaserObj_SingleMother) or
 * bouncing (cLaserObj_Reflect), applies its modifier list, turn and acceleration. It rebuilds its
 * velocity and pacing only when something changed, then moves. On emit frames it has
 * cLaser::AddTail drop a standing piece where it is. Pieces hold for lifeFrames and then fade;
 * PosTail pieces do the same by minLife. Every part runs StepFading, so the manager's erase ends
 * them all.
 */
#include "objects/laser_trail.h"

#include "core/game_math.h"
#include "core/sound_system.h"
#include "game/play_draw.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "platform/kit.h"

namespace {

constexpr int kChargeLayer = 8;
constexpr int kTrailSound = 5;  // "data\SE\shoot17.wav"
// Heads older than this age emit no more pieces.
constexpr int kLastEmitAge = 99999;

// Turns and speeds up a moving head; true when anything changed.
bool ApplyTurnAndSpeed(cObjBase& head, bool acted) {
    if (head.angularSpeed != 0.0) {
        head.angle += head.angularSpeed;
        acted = true;
    }
    if (head.acceleration != 0.0) {
        head.speed += head.acceleration;
        acted = true;
    }
    return acted;
}

// An interval a caller set to 0 or below counts as every frame.
bool IsEmitFrame(long long frames, int interval) {
    // The interval is checked first so that the modulo never divides by zero.
    return interval <= 1 || frames % interval == 0;
}

void DrawTrailPiece(const cLaserObj& piece) {
    const ImageHandle handle = piece.GetRowHandle();
    // The global flicker factor scales every trail piece alike; the x scale is 1.5 times the y
    // scale.
    const double s = piece.scale * g_LaserFlicker;
    ApplyDrawColor(&piece.colour);
    SetBlendMode(piece.blendMode, piece.alpha);
    DrawImageRotatedPivotXY(static_cast<int>(piece.x), static_cast<int>(piece.y), 32, 32, s * 1.5,
                            s, piece.angle * kDegToRad, handle, 1, 0);
}

}  // namespace

bool cLaserObj_SingleMother::Update() {
    const bool acted = ApplyTurnAndSpeed(*this, RunExtras());
    const int a = age.Get();
    // Steers toward the player only while younger than minLife, with 5.0 passed as the turn rate.
    if (homing && a < minLife) SteerTowards(cPlayer::GetPlayerObj(), 5.0);
    if (acted) {
        RebuildVelocity();
        // The pacing follows speed changes; accelerating from 2 to 3 changes the interval from 5
        // to 3.
        emitInterval = EmitIntervalFor(speed);
    }
    x += vx;
    y += vy;

    if (a < delay) {
        if (delay != 0 && a == 0) {
            cEffect::AddChargeDirected(delay, row, 2, playSound, kChargeLayer, self, angle, 45.0,
                                       100.0, 0.5);
        }
    } else {
        if (a == delay && playSound) cSoundSystem::GetInstance().RequestSe(kTrailSound);
        // Emission counts from delay: with delay 10 and interval 5, pieces come at ages 10, 15, 20
        // and so on.
        if (a <= kLastEmitAge && IsEmitFrame(static_cast<long long>(a) - delay, emitInterval)) {
            cLaser::AddTail(tailLife, fading, self);
        }
    }
    StepFading();
    // Off-screen removal is held back until minLife, so a head spawned outside the area survives
    // long enough to enter it.
    if (a >= minLife && IsOutOfPlayArea(2)) alive = 0;
    age.count += 1;
    return alive != 0;
}

void cLaserObj_SingleMother::Draw() {
    const ImageHandle handle = GetRowHandle();
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    DrawImageRotatedPivotXY(static_cast<int>(x), static_cast<int>(y), 32, 32, scale, scale,
                            angle * kDegToRad, handle, 1, 0);
}

bool cLaserObj_Tail::Update() {
    // From age lifeFrames, alpha drops 25 a frame. From 255 it reaches 80 after 7 frames, which
    // zeroes the hit size, and goes below 0 after 11, which ends the piece.
    if (lifeFrames <= age.Get()) {
        alpha -= 25;
        if (alpha <= 80) hitSizeX = 0.0;  // a fading piece no longer collides
    }
    StepFading();
    if (IsOutOfPlayArea(2) || alpha <= 0) alive = 0;
    age.count += 1;
    return alive != 0;
}

void cLaserObj_Tail::Draw() {
    DrawTrailPiece(*this);
}

bool cLaserObj_PosTail::Update() {
    if (age.Get() >= minLife) {
        // A life of 1 ends the piece outright at age 1, with no fade.
        if (minLife == 1) {
            alive = 0;  // a one-frame flash
        } else {
            // From 255 at 10 a frame, alpha goes below 0 on the 26th frame.
            alpha -= 10;
            collidable = 0;
        }
    }
    StepFading();
    if (alpha <= 0) alive = 0;
    age.count += 1;
    return alive != 0;
}

void cLaserObj_PosTail::Draw() {
    DrawTrailPiece(*this);
}

cLaserObj_Reflect::cLaserObj_Reflect() {
    // The sound plays when AddReflect constructs the head, not on its first update.
    cSoundSystem::GetInstance().RequestSe(kTrailSound);
}

bool cLaserObj_Reflect::Update() {
    bool acted = ApplyTurnAndSpeed(*this, RunExtras());
    // Tested on the position before this frame's move; a head still beyond a bound next frame
    // is mirrored again.
    const auto mirrorSideways = [this] { angle = angle > 0.0 ? 180.0 - angle : -angle - 180.0; };
    // The bound tests are inclusive, so a head exactly on a bound is mirrored.
    if (boundLeft != kNoBound && boundLeft >= x) {
        acted = true;
        mirrorSideways();
    }
    if (boundRight != kNoBound && x >= boundRight) {
        acted = true;
        mirrorSideways();
    }
    if (boundTop != kNoBound && boundTop >= y) {
        acted = true;
        angle = -angle;
    }
    if (boundBottom != kNoBound && y >= boundBottom) {
        acted = true;
        angle = -angle;
    }
    if (acted) {
        RebuildVelocity();
        emitInterval = EmitIntervalFor(speed);
    }
    x += vx;
    y += vy;

    const int a = age.Get();
    // Unlike the straight heads, emission counts from age 0 with no delay.
    if (a >= 0 && a <= kLastEmitAge && IsEmitFrame(a, emitInterval)) {
        cLaser::AddTail(tailLife, fading, self);
    }
    StepFading();
    if (a >= minLife && IsOutOfPlayArea(2)) alive = 0;
    age.count += 1;
    return alive != 0;
}
