// The second boss after a passed gate: turning fans, then three beams that sweep after the player
// while the boss sprays bullets away from them; spell 2, rings of drifting cores and a spray that
// spins ever faster; and the interlude: twin fans, hops with aimed lasers, one beam swept through
// half a turn, a walk of nuclear blasts round the play area, a curtain of lasers, and spell 3.
#include <cmath>
#include <iterator>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_02.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/laser_beam.h"

namespace {

constexpr int kSpell2Start = 7009;
constexpr int kSpell2End = 9320;
constexpr int kSpell3Start = 11210;
constexpr int kAccelerate = 100;  // defined by the opening fans
constexpr int kCoreType = 18;
constexpr int kCoreSound = 6;
constexpr int kBulletMinLife = 30;
constexpr double kCentreX = 400.0;

// The blast walk: down the right side, along the bottom, up the left, each bottom corner twice.
constexpr double kWalk[][2] = {
    {600, 0},   {600, 100}, {600, 200}, {600, 300}, {600, 400}, {600, 500}, {600, 600},
    {600, 600}, {500, 600}, {400, 600}, {300, 600}, {200, 600}, {200, 600}, {200, 500},
    {200, 400}, {200, 300}, {200, 200}, {200, 100}, {200, 0},
};
constexpr int kWalkStart = 10470;
constexpr int kWalkStep = 2;

}  // namespace

// ---- phase 7: beams after the player ----

void cBossObj_02::Phase7() {
    const int f = Frame();
    if (f == 6430) workAngle = 90.0;
    if (IsWithin(f, 6490, 6550)) workAngle -= ByDifficultyReal(0.1, 0.5, 2.0);
    if (IsEvery(f, 6430, 6550, 3)) {
        cBullet::GetInstance().AddFan(kAccelerate, "Bullet_L", 1, kBulletMinLife, x, y, 24,
                                      workAngle, 0.0, 20.0);
    }
    if (f == 6580) {
        workAngle = 90.0;
        // Three beams that stay where they were made and turn with the work angle.
        for (double offset : {0.0, -3.0, 3.0}) {
            FollowWorkAngle(
                cLaser::AddMother(kNoModifierList, 0, 370, 60, true, true, true, x, y, 90.0),
                offset);
        }
    }
    if (IsWithin(f, 6640, 6950)) {
        TrackPlayer();
        SprayBehindBeams();
    }
    if (f == kSpell2Start) {
        cBullet::GetInstance().StartErase();
        BeginSpell(2, 150);
        GlideBoss(*this, 30, kCentreX, 150.0);
        EndBossPhase(*this, phase);
    }
}

// Half a degree a frame towards the player, the shorter way round; a difference of exactly 0
// turns nothing.
void cBossObj_02::TrackPlayer() {
    double d = GetAngleToPlayer() - workAngle;
    if (d < -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    if (d > 0.0) workAngle += 0.5;
    if (d < 0.0) workAngle -= 0.5;
}

// Three bullets a frame, away from the beams within a spread of the level's width.
void cBossObj_02::SprayBehindBeams() {
    const double spread = ByDifficultyReal(90, 120, 150);
    for (int i = 0; i < 3; ++i) {
        const double speed = (GetRandomInt(10000) + 5000) / 1000.0;
        const double o =
            (GetRandomInt(static_cast<int>(2000.0 * spread)) - 1000.0 * spread) / 1000.0;
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_L2-1", 0, kBulletMinLife, x, y,
                                   workAngle + 180.0 + o, speed);
    }
}

// ---- phase 8: spell 2 ----

void cBossObj_02::Phase8() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(1);
    if (f == 7010) {
        cBullet::GetInstance().StopErase();
        workAngle = -90.0;
        modeFlag = 0;
        param = 0.0;
    }
    if (IsEvery(f, 7160, 9999, 75)) AddCoreRing();
    if (IsWithin(f, 7220, 9999)) SpinSpray();
    if (f == kSpell2End) {
        cBullet::GetInstance().StartErase();
        g_SpaceBackdrop = false;
        EndBossSpell(*this, 50);
        GlideBoss(*this, 30, x, y - 50.0);
        EndBossPhase(*this, phase);
    }
}

// A ring of cores that curve one way, the next ring the other; the cores read the boss's frame
// to know when the spell is over.
void cBossObj_02::AddCoreRing() {
    const double a0 = GetRandomInt(360000) / 1000.0;
    const double turn = modeFlag ? -0.2 : 0.2;
    const int step = ByDifficulty(60, 60, 45);
    // A step of 0 (no difficulty of the three) makes no ring rather than an endless one.
    for (int k = 0; step > 0 && k < 360; k += step) {
        const std::shared_ptr<cZakoObjBase> core =
            AddChild(0, kCoreType, a0 + k, 2.5, "Boss_PyrraCore", 0, 120, turn, 0);
        if (core) core->parent = GetSharedZako();
    }
    cSoundSystem::GetInstance().RequestSe(kCoreSound);
    modeFlag = modeFlag ? 0 : 1;
}

// 1, 3 or 6 bullets a frame round the work angle, which turns by the spin; the spin grows.
void cBossObj_02::SpinSpray() {
    const int step = ByDifficulty(360, 120, 60);
    for (int k = 0; step > 0 && k < 360; k += step) {
        const double o = (GetRandomInt(30000) - 15000) / 1000.0;
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M", 4, kBulletMinLife, x, y,
                                   k + workAngle + o, 3.5);
    }
    workAngle += param;
    param += 0.002;
}

// ---- phase 9: the interlude ----

void cBossObj_02::Phase9() {
    const int f = Frame();
    if (f == 9330) {
        GlideBoss(*this, 30, kCentreX, 170.0);
        cBullet::GetInstance().StopErase();
        workAngle = 90.0;
        modeFlag = 0;
        param = 0.0;
    }
    if (f == 9390) workAngle = 90.0;
    if (IsWithin(f, 9450, 9540)) workAngle -= ByDifficultyReal(0.5, 1.0, 2.0);
    if (IsEvery(f, 9390, 9540, ByDifficulty(4, 3, 2))) FireTwinFans();
    if (f == 9600) cEffect::AddCharge(60, 0, 3, true, 8, self, 150, 1.0);
    HopWithLasers(f);
    SweepBeam(f);
    WalkBlasts(f);
    if (f == 10600) {
        GlideBoss(*this, 15, kCentreX, 130.0);
        workAngle = 90.0;
    }
    if (IsWithin(f, 10720, 10810)) workAngle -= ByDifficultyReal(0.5, 1.0, 2.0);
    if (IsEvery(f, 10630, 10810, 3)) FireTwinFans();
    if (f == 10900) FireLaserCurtain();
    const int sprayEnd = g_Difficulty == 1 ? 11100 : g_Difficulty == 2 ? 11150 : -1;
    if (IsWithin(f, 11000, sprayEnd)) FireSpray(5, "Bullet_L2", 1, 8000, 7000);
    if (f == kSpell3Start) {
        BeginSpell(3, 75);
        GlideBoss(*this, 30, kCentreX, 150.0);
        EndBossPhase(*this, phase);
    }
}

// Fans of 12 at the work angle and mirrored about the horizontal.
void cBossObj_02::FireTwinFans() {
    cBullet& bullets = cBullet::GetInstance();
    for (double angle : {workAngle, -workAngle}) {
        bullets.AddFan(kAccelerate, "Bullet_L", 1, kBulletMinLife, x, y, 12, angle, 0.0, 30.0);
    }
}

// Twenty hops, each followed by an aimed laser that rides along, with a random spray throughout.
void cBossObj_02::HopWithLasers(int f) {
    if (IsEvery(f, 9660, 10230, 30)) {
        const int toY = GetRandomInt(100) + 100;
        const int toX = GetRandomInt(300) + 250;
        GlideBoss(*this, 15, toX, toY);
    }
    if (IsEvery(f, 9665, 10235, 30)) FireBoundLaser(15, 15);
    if (IsEvery(f, 9660, 10260, ByDifficulty(30, 10, 1))) FireSpray(1, "Bullet_L2", 0, 5000, 3000);
}

// One beam riding with the boss, swept from up and right clockwise through straight down to up
// and left.
void cBossObj_02::SweepBeam(int f) {
    if (f == 10300) {
        GlideBoss(*this, 15, kCentreX, 200.0);
        workAngle = -45.0;
    }
    if (f == 10320) {
        const std::shared_ptr<cLaserObj_Mother> head =
            cLaser::AddMother(kNoModifierList, 0, 150, 60, true, true, true, x, y, workAngle);
        if (head) head->SetOwner(GetShared());
        FollowWorkAngle(head, 0.0);
    }
    const int i = f - 10400;
    if (IsWithin(i, 0, 59)) workAngle = i * 270.0 / 59.0 - 45.0;
}

// Nineteen blasts two frames apart round the play area, each with a scatter, under a shake.
void cBossObj_02::WalkBlasts(int f) {
    const int j = f - kWalkStart;
    if (j >= 0 && j % kWalkStep == 0 && j / kWalkStep < static_cast<int>(std::size(kWalk))) {
        const double px = kWalk[j / kWalkStep][0];
        const double py = kWalk[j / kWalkStep][1];
        cBullet& bullets = cBullet::GetInstance();
        bullets.AddNuclear(0, 0, px, py, 0.0, 0.0, 0.5, -0.05);
        cSoundSystem::GetInstance().RequestSe(kCoreSound);
        const int times = ByDifficulty(10, 20, 40);
        for (int i = 0; i < times; ++i) {
            const double speed = (GetRandomInt(4000) + 1000) / 1000.0;
            const double angle = GetRandomInt(360000) / 1000.0;
            bullets.Add(kNoModifierList, "Bullet_M", 0, kBulletMinLife, px, py, angle, speed);
        }
    }
    if (f == kWalkStart) cScreenSystem::GetInstance().StartShake(3);
    if (f == 10510) cScreenSystem::GetInstance().StopShake();
}

// Up to (centre, 100) with a ring, and five long lasers straight down.
void cBossObj_02::FireLaserCurtain() {
    GlideBoss(*this, 15, kCentreX, 100.0);
    cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_L", 1, kBulletMinLife, x, y,
                                   ByDifficulty(9, 18, 36), 0.0, 8.0);
    static constexpr double kPoints[][2] = {
        {200, 100}, {300, 150}, {400, 200}, {500, 150}, {600, 100}};
    for (const auto& p : kPoints)
        cLaser::AddMother(kNoModifierList, 0, 250, 90, true, true, true, p[0], p[1], 90.0);
}
