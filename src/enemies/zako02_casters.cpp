// The second stage's casters: types 2, 4, 6, 9, 15 and 17.
#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako02_types.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

// Six caster types each set kill terms and circles in Setup, then run everything from Pattern by
// testing age against fixed frames or repeating windows, mostly from minLife. Lasers leave through
// FireTrailHead and FireBeam at the enemy's position and row. Type 2 keeps its volley aim and its
// pair spread in param and variant between frames. Type 15's sweeping beams read its workAngle by
// pointer until its destructor cuts that link.
constexpr int kLastAge = 9999;
constexpr int kBulletMinLife = 30;
// Volleys 0 to 98 of the casters that fire by period from their minimum life.
constexpr int kLastVolley = 98;

// A trail laser that leaves no trail pieces behind its visible head.
void FireTrailHead(const cZakoObjBase& enemy, int listId, double angle) {
    cLaser::AddSingleMother(listId, enemy.row, 0, 0, true, true, enemy.x, enemy.y, angle, 12.0);
}

std::shared_ptr<cLaserObj_Mother> FireBeam(const cZakoObjBase& enemy, int duration, int delay,
                                           double angle) {
    return cLaser::AddMother(kNoModifierList, enemy.row, duration, delay, true, true, true, enemy.x,
                             enemy.y, angle);
}

}  // namespace

// ---- type 2 ----

void cZakoObj02::Setup() {
    SetKillTerms(300, 4, 30, 5000);
    // The circle ends where the enemy may first leave the screen.
    ShowMagicCircle(0.8);
    ShowBossCircle(0.8);
}

// Volleys fall at m + k * period for k up to 98. Each volley stores its aim in param and the
// pair's opening spread in variant for the loop below.
void cZakoObj02::Pattern() {
    const int m = minLife;
    const int period = ByDifficulty(999, 60, 30);
    const int lastVolley = m + kLastVolley * period;
    if (age.Is(m)) {
        Stop();
        HeadUp(0.5);
    }
    if (age.IsEvery(m, lastVolley, period)) {
        param = GetAngleToPlayer();
        variant = ByDifficulty(60, 45, 20);  // the pair's spread, widened frame by frame
        const int count = ByDifficulty(5, 10, 30);
        const int speedSpan = static_cast<int>((ByDifficultyReal(3.0, 5.0, 10.0) - 2.0) * 1000);
        for (int i = 0; i < count; ++i) {
            // Both offsets are drawn for every bullet whatever the difficulty. Easy uses neither,
            // normal uses the ±10 one and hard uses the ±30 one.
            const double wide = (GetRandomInt(60000) - 30000) / 1000.0;
            const double narrow = (GetRandomInt(20000) - 10000) / 1000.0;
            const double offset = ByDifficultyReal(0.0, narrow, wide);
            const double speedNow = (GetRandomInt(speedSpan) + 2000) / 1000.0;
            FireBullet("Bullet_M", param + offset, speedNow);
        }
    }
    // The first 25 frames of each period.
    for (int c = 0; c <= 24; ++c) {
        if (IsEvery(age.Get() - c, m, lastVolley, period)) {
            FireFan("Bullet_M2", 2, param, 12.0, variant);
            variant += 5;
            break;
        }
    }
}

// ---- type 4 ----

void cZakoObj04::Setup() {
    SetKillTerms(50, 4, 5, 1000);
    ShowMagicCircle(0.6);
    ShowBossCircle(0.6);
}

void cZakoObj04::Pattern() {
    if (age.Is(minLife)) {
        Stop();
        HeadDown(2.5);
    }
    // On easy and normal the period of 999 leaves a single volley for 999 frames, while hard
    // repeats every 60.
    const int firstVolley = minLife + 6;
    const int period = ByDifficulty(999, 999, 60);
    if (age.IsEvery(firstVolley, firstVolley + kLastVolley * period, period)) {
        cBullet::GetInstance().AddFanLayers(kNoModifierList, "Bullet_L2-1", row, kBulletMinLife, x,
                                            y, ByDifficulty(1, 2, 4), ByDifficulty(3, 5, 10),
                                            GetAngleToPlayer(), 5.0, 45.0, 1.0);
    }
}

// ---- type 6 ----

void cZakoObj06::Setup() {
    SetKillTerms(250, 5, 30, 10000);
    ShowBossCircle(0.7);
}

void cZakoObj06::Pattern() {
    if (age.Is(30)) {
        Stop();
        FireBeam(*this, minLife, ByDifficulty(150, 90, 90), param)->SetOwner(GetShared());
        // Brakes, holds, then speeds up: the homing lasers' list, the first definition of the
        // section being the one that counts.
        if (BeginObjExtra(6)) {
            AddObjExtraSpeedAdd(0, -0.6);
            AddObjExtraSpeedAdd(10, 0.0);
            AddObjExtraSpeedAdd(30, 0.2);
        }
    }
    // On hard only, every 60 frames from age 120, the laser is turned off param by (r - 210000) /
    // 1000 degrees for a draw r, so r = 30000 gives -180.
    if (g_Difficulty == 2 && age.IsEvery(120, 6000, 60)) {
        const double spread = (GetRandomInt(60000) - 210000) / 1000.0;
        cLaser::AddHomingMother(6, row, 0, 90, 0, 0, true, x, y, param + spread, 8.0);
    }
    // Ten frames past minLife, vy is 2.0 lower, and the enemy keeps speeding toward smaller y.
    if (age.Get() >= minLife) vy -= 0.2;
}

// ---- type 9 ----

void cZakoObj09::Setup() {
    SetKillTerms(ByDifficulty(450, 550, 600), 5, 50, 30000);
    ShowBossCircle(1.0);
}

void cZakoObj09::Pattern() {
    if (age.IsEvery(0, kLastAge, ByDifficulty(15, 6, 2)))
        FireBullet("Bullet_M", GetRandomInt(360000) / 1000.0, 1.0);
}

// ---- type 15 ----

cZakoObj15::~cZakoObj15() {
    // A sweeping beam that outlives its caster keeps the heading it had last.
    for (const std::weak_ptr<cLaserObj_Mother>& sweeper : m_Sweepers) {
        // Only a live beam still bound to this object's workAngle is frozen; beams bound
        // elsewhere, or already gone, are skipped.
        if (std::shared_ptr<cLaserObj_Mother> beam = sweeper.lock()) {
            if (beam->angleRef == &workAngle) {
                beam->angle = workAngle + beam->angleOffset;
                beam->angleRef = nullptr;
            }
        }
    }
}

void cZakoObj15::Setup() {
    SetKillTerms(110, 5, 50, 10000);
    layer = 15;  // behind the clouds until it has come in
    Stop();
    scale = 3.0;
    ShowBossCircle(3.0);
    colour = 0x646464;
    collidable = 0;
    orbitRadius = 300.0;
}

// It spirals in over ages 0 to 40, shrinks over ages 40 to 49 and opens fire at 50. At minLife +
// 60 it leaves: up when its y is at most the centre's, otherwise down.
void cZakoObj15::Pattern() {
    SpiralIn();
    ShrinkIntoPlace();
    if (age.Is(50)) OpenFire();
    FireBeams();
    if (age.Is(minLife + 60)) {
        if (cScreenGeometry::GetInstance().GetPlayCenterY() >= y)
            HeadUp(5.0);
        else
            HeadDown(5.0);
    }
}

// The position uses last frame's radius and angle before both step. So at age 40 it sits 100
// pixels out (300 - 5 * 40), and the radius ends at 95.
void cZakoObj15::SpiralIn() {
    const int a = age.Get();
    if (a < 0 || a > 40) return;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    x = g.GetPlayCenterX() + orbitRadius * KitCos(orbitAngle * kDegToRad);
    y = g.GetPlayCenterY() + orbitRadius * KitSin(orbitAngle * kDegToRad);
    orbitRadius -= 5.0;
    orbitAngle = angle + param * GlideCurve(a, 40);
}

void cZakoObj15::ShrinkIntoPlace() {
    const int a = age.Get();
    if (a == 40) {
        const cScreenGeometry& g = cScreenGeometry::GetInstance();
        const double cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
        struct Spot {
            double x, y;
        };
        static constexpr int kSpots = 13;
        const Spot spots[kSpots] = {
            {cx + 150, 200}, {cx - 150, 200}, {cx, 100},       {cx + 200, cy},  {cx - 200, cy},
            {cx, 100},       {cx, 500},       {cx + 170, 180}, {cx - 170, 420}, {cx + 170, 420},
            {cx - 170, 180}, {cx, 80},        {cx, 520},
        };
        if (variant >= 0 && variant < kSpots)
            MoveToPointEased(10, 8, {spots[variant].x, spots[variant].y});
    }
    // Ten steps of 0.2 take scale from 3.0 to 1.0, with the boss circle ending at 0.8.
    if (a >= 40 && a <= 49) {
        scale -= 0.2;
        ShowBossCircle(scale - 0.2);
    }
}

void cZakoObj15::OpenFire() {
    colour = 0xFFFFFF;
    collidable = 1;
    ShowMagicCircle(0.8, minLife + 60);
    layer = 7;
    // Easy fires three aimed heads, each jittered up to 15 degrees either way. Normal fires twelve
    // heads 30 degrees apart under one random turn. Hard fires eighteen headings 20 degrees apart,
    // once on each of lists 15 and 16.
    switch (g_Difficulty) {
        case 0:
            for (int i = 0; i < 3; ++i) {
                const double aim = GetAngleToPlayer();
                FireTrailHead(*this, kNoModifierList, aim + GetRandomInt(30) - 15);
            }
            break;
        case 1: {
            const double turn = GetRandomInt(360000) / 1000.0;
            for (int a = 0; a <= 330; a += 30) FireTrailHead(*this, kNoModifierList, a + turn);
            break;
        }
        case 2:
            // Curving left and right: the first definition of the section counts.
            if (BeginObjExtra(15)) AddObjExtraAngleAdd(0, -2.0);
            if (BeginObjExtra(16)) AddObjExtraAngleAdd(0, 2.0);
            for (int a = 0; a <= 340; a += 20) {
                FireTrailHead(*this, 15, a);
                FireTrailHead(*this, 16, a);
            }
            break;
        default:
            break;
    }
}

void cZakoObj15::FireBeams() {
    const int m = minLife;
    const bool sweeps = variant > 6 && (g_Difficulty == 1 || g_Difficulty == 2);
    if (!sweeps) {
        if (age.Is(m)) FireBeam(*this, 60, 30, GetAngleToPlayer());
        return;
    }
    // Both beams read workAngle through angleRef, the second 2.5 degrees further on, and
    // m_Sweepers holds them weakly for the destructor. The sweep below leaves them 55 degrees past
    // the centre's direction (-145 + 200).
    if (age.Is(m - 15)) {
        workAngle = GetAngleToCentre() - 145.0;
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<cLaserObj_Mother> beam = FireBeam(*this, 85, 30, workAngle);
            beam->angleRef = &workAngle;
            beam->angleOffset = i == 0 ? 0.0 : 2.5;
            m_Sweepers[i] = beam;
        }
    }
    const int since = age.Get() - m;
    if (since >= 30 && since <= 69) workAngle += 5.0;  // the pair sweeps 200 degrees
}

// ---- type 17 ----

void cZakoObj17::Setup() {
    // modeFlag latches the single beam in Pattern. Variants other than 0 to 2 stay where they
    // stopped.
    SetKillTerms(150, 4, 50, 10000);
    invulnerableFrames = 60;
    modeFlag = 1;
    ShowBossCircle(0.75);
    Stop();
    const double cx = cScreenGeometry::GetInstance().GetPlayCenterX();
    switch (variant) {
        case 0:
            MoveToEased(30, cx + 150, 100, 8, 2);
            break;
        case 1:
            MoveToEased(30, cx - 150, 100, 8, 2);
            break;
        case 2:
            MoveToEased(30, cx, 50, 8, 2);
            break;
        default:
            break;
    }
}

void cZakoObj17::Pattern() {
    if (variant == 2) {
        if (age.Is(40) || age.Is(60))
            for (int a = 0; a <= 330; a += 30) FireTrailHead(*this, kNoModifierList, a);
    } else if (variant == 0 || variant == 1) {
        if (age.IsEvery(0, 60, 10)) FireTrailHead(*this, kNoModifierList, GetAngleToPlayer());
    }
    // The latch fires the beam on the first update at or past minLife, so the beam still fires if
    // that exact age is skipped.
    if (modeFlag && age.Get() >= minLife) {
        FireBeam(*this, 60, 30, GetAngleToPlayer());
        modeFlag = 0;
    }
    if (age.Is(minLife + 60)) HeadUp(5.0);
}
