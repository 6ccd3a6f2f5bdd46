// The sisters together after a passed gate: the return with escorts and the formation dance whose
// width swings through zero; spell 3, each sister with her own attack in her half of the play
// area; spell 4, an orbit round a common centre joined by a triangle of beams.
#include <cmath>
#include <memory>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_03.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBulletMinLife = 30;
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;
constexpr double kFormationY = 170.0;
constexpr int kEscortType = 311;
constexpr int kEffectLayer = 8;
constexpr int kExplosionSound = 9;

// Each sister's place in the formation, in degrees round its centre.
constexpr double kHeadings[cBossObj_03::kSisters] = {-90.0, 30.0, 150.0};

// Motion-modifier lists (200, 201 and 310 come from the solo spells).
constexpr int kCurveLeft = 200;
constexpr int kCurveRight = 201;
constexpr int kZigzag = 310;
constexpr int kStrike = 810;
constexpr int kDroppedNote = 801;
constexpr int kNoteDropper = 800;

// The escorts: at each frame one of each row, in order.
struct EscortCall {
    int frame;
    int rows;  // the first rows of {1, 3, 0}
};
constexpr EscortCall kEscorts[] = {
    {8985, 1}, {9070, 1}, {9155, 1}, {9200, 1}, {9250, 2}, {9325, 2},
    {9410, 2}, {9495, 2}, {9590, 3}, {9665, 3}, {9755, 3}, {9835, 3},
};
constexpr int kEscortRows[] = {1, 3, 0};

// The sway's factor, the half of (23.1 - 10) as the double it comes to.
const double kSway = (23.1 - 10.0) / 2.0;

}  // namespace

// ---- phase 6: the return and the dance ----

void cBossObj_03::Phase6() {
    const int f = Frame();
    if (sister == 0) {
        ShrinkCircle(f, 8985);
        AddEscorts(f);
    }
    if (sister == 1 && f == 9300) {
        GlideBoss(*this, 90, kCentreX - 100, 200);
        collidable = 1;
    }
    if (sister == 2 && f == 9600) {
        GlideBoss(*this, 90, kCentreX + 100, 200);
        collidable = 1;
    }
    static constexpr int kWanderFrom[kSisters] = {9000, 9500, 9700};
    static constexpr int kWanderPeriod[kSisters] = {100, 90, 90};
    if (IsEvery(f, kWanderFrom[sister], 9800, kWanderPeriod[sister])) {
        Wander(60, 75, 175, 260, 540);
        angle = kHeadings[sister];
        param = kHeadings[sister];
    }
    if (f == 9900) {
        GlideBoss(*this, 100, kCentreX + 180.0 * KitCos(angle * kDegToRad),
                  kFormationY + 50.0 * KitSin(angle * kDegToRad));
        fireStart = 180;
    }
    StepFormation(f);
    FireFormationNotes(f);
    if (sister == 0 && f == 11110) {
        cBullet::GetInstance().StartErase();
        BeginSpell(3, 120);
    }
    if (sister == 0 && f == 11120) cBullet::GetInstance().StopErase();
    if (f == 11245) RaisePhase();
}

void cBossObj_03::AddEscorts(int f) {
    for (const EscortCall& call : kEscorts) {
        if (call.frame != f) continue;
        for (int k = 0; k < call.rows; ++k) {
            const int ey = GetRandomInt(200) + 100;
            const int ex = GetRandomInt(400) + 200;
            cZako::AddZako(0, kEscortType, {static_cast<double>(ex), static_cast<double>(ey)}, 0.0,
                           0.0, "Zako_Dummy", kEscortRows[k], 60, 5.0, 0);
        }
    }
}

// The formation spins up, swings its width through zero and back while spinning ever faster,
// turns the other way and slows to a stop. The width is whole pixels.
void cBossObj_03::StepFormation(int f) {
    constexpr double kPi = 3.1415;
    if (IsWithin(f, 10000, 10199)) {
        const double t = (f - 10000) / 199.0;
        angle += 10.0 * (1.0 - std::sqrt(1.0 - t * t));
        fireStart = 180;
    }
    if (IsWithin(f, 10200, 10549)) {
        const double c = KitCos(kPi * (f - 10200) / 349.0);
        angle += 10.0 + kSway * (1.0 - c);
        fireStart = static_cast<int>(180.0 * c);
    }
    if (IsWithin(f, 10550, 10899)) {
        const double c = KitCos(kPi * (f - 10550) / 349.0);
        angle -= 23.1 - kSway * (1.0 - c);
        fireStart = static_cast<int>(-180.0 * c);
    }
    if (IsWithin(f, 10900, 11099)) {
        const double t = (f - 10900) / 199.0 - 1.0;
        angle -= 10.0 - 10.0 * std::sqrt(1.0 - t * t);
        fireStart = 180;
    }
    if (IsWithin(f, 10000, 11100)) {
        x = kCentreX + fireStart * KitCos(angle * kDegToRad);
        y = kFormationY + 50.0 * KitSin(angle * kDegToRad);
    }
}

void cBossObj_03::FireFormationNotes(int f) {
    cBullet& bullets = cBullet::GetInstance();
    const int period = ByDifficulty(10, 5, 2);
    if (IsEvery(f, 10000, 11100, period)) {
        bullets.AddFan(kNoModifierList, "Bullet_OnpuS", row, kBulletMinLife, x, y, 1, angle + 180.0,
                       5.0, 45.0);
    }
    if (IsEvery(f, 10340, 11100, period)) {
        const int s = GetRandomInt(9000);
        const int a = GetRandomInt(360000);
        bullets.Add(kNoModifierList, "Bullet_OnpuM", row, kBulletMinLife, x, y, a / 1000.0,
                    (s + 1000) / 1000.0);
        bullets.AddFan(kNoModifierList, "Bullet_OnpuS", row, kBulletMinLife, x, y, 1, angle, 5.0,
                       45.0);
    }
}

// ---- phase 7: spell 3 ----

void cBossObj_03::Phase7() {
    const int f = Frame();
    CountTime(1);
    if (sister == 2) PlayLeftHalf(f);
    if (sister == 1) PlayRightHalf(f);
    if (sister == 0) {
        PlayWalls(f);
        if (f == 12400) EndSpell(true, 0);
        if (f == 12490) {
            StopBossErase();
            BeginSpell(4, 120);
        }
    }
    if (f == 12490) {
        param = 1000.0;
        angle = kHeadings[sister];
        AddPhaseRipples();
        GlideBoss(*this, 90, kCentreX + 1000.0 * KitCos(angle * kDegToRad),
                  kCentreY + 1000.0 * KitSin(angle * kDegToRad));
        RaisePhase();
    }
}

// Rings that curve one way or the other.
void cBossObj_03::PlayLeftHalf(int f) {
    if (IsEvery(f, 11300, 12400, ByDifficulty(60, 45, 45))) {
        const double a = GetRandomInt(360000) / 1000.0;
        const int id = RandPick(2, kCurveLeft, kCurveRight);
        cBullet::GetInstance().AddRing(id, "Bullet_OnpuS", 0, kBulletMinLife, x, y,
                                       ByDifficulty(12, 18, 36), a, 4.0);
    }
    if (IsEvery(f, 11700, 12400, 120)) Wander(60, 100, 200, 260, static_cast<int>(kCentreX));
}

// Rings of zigzag lasers.
void cBossObj_03::PlayRightHalf(int f) {
    if (IsEvery(f, 11300, 12400, 60)) {
        const double base = GetRandomInt(360000) / 1000.0;
        FireLaserRing(kZigzag, 4, 6, false, base, ByDifficulty(60, 45, 30), 6.0);
    }
    if (IsEvery(f, 11700, 12400, 120)) Wander(60, 100, 200, static_cast<int>(kCentreX), 540);
}

// Two walls of trail down the sides, then pairs of reflecting lasers.
void cBossObj_03::PlayWalls(int f) {
    if (f == 11250) {
        cLaser::AddSingleMother(kNoModifierList, 1, 9999, 0, false, true, 190, -5, 90, 20);
        cLaser::AddSingleMother(kNoModifierList, 1, 9999, 0, false, true, 610, -5, 90, 20);
    }
    if (IsEvery(f, 11300, 12400, 180)) {
        const int tail = ByDifficulty(6, 15, 30);
        cLaser::AddReflect(0, 0, tail, 0, 0, 0, 0, 0, 0, x, y,
                           (GetRandomInt(20000) + 10000) / 1000.0, 10.0);
        cLaser::AddReflect(0, 0, tail, 0, 0, 0, 0, 0, 0, x, y,
                           (GetRandomInt(20000) - 30000) / 1000.0 + 180.0, 10.0);
    }
}

// ---- phase 8: spell 4, the orbit and its beams ----

void cBossObj_03::Phase8() {
    const int f = Frame();
    CountTime(1);
    StepOrbitRadius(f);
    if (f == 12990) AddCharge(90, 3, 300.0, 1.5);
    const double centreX = kCentreX;
    const double centreY = f >= 13140 ? 180.0 : kCentreY;
    if (IsWithin(f, 12580, 13850)) {
        x = centreX + param * KitCos(angle * kDegToRad);
        y = centreY + param * KitSin(angle * kDegToRad);
        angle += 2.5;
    }
    FireOrbitVolleys(f, centreX, centreY);
    if (IsWithin(f, 12580, 13850)) LayBeam();
    if (sister == 0 && f == 13850) {
        StartBossErase();
        SetPulse(false);
        LockPlayerInput();
        cScoreSystem::GetInstance().EndFever();
    }
    if (f == 13850) BreakFormation();
}

// In, out again, and through the centre to the far side.
void cBossObj_03::StepOrbitRadius(int f) {
    if (IsWithin(f, 12580, 12729)) param = 1000.0 - 770.0 * (f - 12580) / 149.0;
    if (IsWithin(f, 13080, 13139)) param = 230.0 + 770.0 * (f - 13080) / 59.0;
    if (IsWithin(f, 13140, 13199)) param = 1000.0 - 1150.0 * (f - 13140) / 59.0;
}

void cBossObj_03::FireOrbitVolleys(int f, double centreX, double centreY) {
    if (f == 12730) {
        if (BeginObjExtra(kStrike)) {
            AddObjExtraAngle(30, kObjExtraAimAtPlayer);
            AddObjExtraSpeedAdd(30, ByDifficultyReal(0.1, 0.3, 0.5));
        }
        const int delays[kSisters] = {0, ByDifficulty(20, 15, 10), ByDifficulty(40, 30, 20)};
        fireStart = delays[sister];
    }
    // Heads that wait, then turn on the player: the sisters fire in turn.
    if (IsEvery(f, 12730 + fireStart, 12990, ByDifficulty(90, 60, 40))) {
        cLaser::AddSingleMother(kStrike, row, 6, 30, true, true, x, y, angle, 0.0);
    }
    if (IsEvery(f, 12730, 13080, 2)) {
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_OnpuM", row, kBulletMinLife, x, y,
                                   angle, 10.0);
    }
    if (f == 13200) {
        if (BeginObjExtra(kDroppedNote)) AddObjExtraSpeedAdd(0, 0.02);
        if (BeginObjExtra(kNoteDropper)) {
            const int step = ByDifficulty(10, 6, 3);
            for (int t = 10; step > 0 && t < 120; t += step) AddObjExtraBulletOnpu(t, 0.0, 0.0);
        }
    }
    // Heads that run out from the centre along each sister's direction, dropping notes.
    if (IsEvery(f, 13200, 13850, ByDifficulty(30, 15, 10))) {
        cLaser::AddSingleMother(kNoteDropper, row, 6, 0, true, true, centreX, centreY, angle, 8.0);
    }
}

// A beam to the next sister, laid anew every frame. None while this sister cannot be hit (her
// distance is then negative), none to a sister that has gone, and none across 30 pixels or less.
void cBossObj_03::LayBeam() {
    const std::shared_ptr<cBossObj_03> to = next.lock();
    if (!to) return;
    const double distanceSq = GetDistanceSq(*to);
    if (distanceSq < 0.0) return;
    const double length = std::sqrt(distanceSq);
    if (!(length > 30.0)) return;
    const double d = KitAtan2(to->y - y, to->x - x) * kRadToDeg;
    const double c = KitCos(d * kDegToRad);
    const double s = KitSin(d * kDegToRad);
    for (double step = 30.0; step < length; step += 30.0)
        cLaser::AddPosTail(1, row, x + step * c, y + step * s, d, 1.0);
}

// The orbit ends: each sister stops being hit, takes a blast and glides to her place.
void cBossObj_03::BreakFormation() {
    static constexpr double kPlaces[kSisters][2] = {
        {kCentreX, 150}, {kCentreX + 150, 250}, {kCentreX - 150, 250}};
    collidable = 0;
    const double dy = (GetRandomInt(200000) - 100000) / 1000.0;
    const double dx = (GetRandomInt(200000) - 100000) / 1000.0;
    cEffect::AddExplosion(5, false, kEffectLayer, x + dx, y + dy);
    cSoundSystem::GetInstance().RequestSe(kExplosionSound);
    GlideBoss(*this, 60, kPlaces[sister][0], kPlaces[sister][1]);
    RaisePhase();
}
