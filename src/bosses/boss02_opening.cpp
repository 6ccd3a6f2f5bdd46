// The second boss's entrance and first attacks: the core slides in shrinking, flies out swelling
// and fading, then dashes through the play area twelve times along white warning rays (the
// vertical ones down the column where the player stood); it drops in from the top, takes its true
// shape and shows its name. Then turning fans, hops with rings and aimed lasers, a gate of four
// lasers, a spray, and spell 0.
#include <cmath>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_02.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/sound_system.h"
#include "enemies/section_steps.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

constexpr int kDropInFrame = 1625;
constexpr int kPhase1End = 1745;
constexpr int kPhase2End = 1999;
constexpr int kSpell0Start = 3060;
constexpr int kBulletMinLife = 30;
constexpr int kAccelerate = 100;  // motion-modifier list: from rest, 0.3 faster a frame
constexpr int kEffectLayer = 8;
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;

// A dash of phase 1: from its start age the core waits 750 pixels out along the angle while the
// warning ray shows, then crosses. Rows that follow the player run down the column the player
// stood in at the start age.
struct DashRow {
    int startAge;
    int delay;
    bool atPlayer;
    double angle;
};
constexpr DashRow kDashes[] = {
    {210, 60, false, 180}, {300, 60, false, 45}, {390, 60, false, -45}, {480, 60, false, 90},
    {570, 45, true, -90},  {645, 45, true, 90},  {720, 40, true, -90},  {790, 40, true, 90},
    {860, 35, true, -90},  {925, 35, true, 90},  {990, 30, true, -90},  {1050, 30, false, 90},
};
constexpr int kDashFrames = 20;

}  // namespace

// ---- phase 1: the core's entrance and the dashes ----

void cBossObj_02::Phase1() {
    cScoreSystem::GetInstance().CountBossTime(2);
    const int a = age.Get();
    EnterAsCore(a);
    RunDashes();
    age.Set(a >= 9999 ? 0 : a + 1);
    const int f = Frame();
    if (f == kDropInFrame) DropIn();
    if (f == kPhase1End) ShowTrueShape();
}

// In from the left edge shrinking from 5.0 to 0.1, on to x 500, out to x 800 swelling to 10.0
// and fading; at age 210 back, hittable, at the size of the level.
void cBossObj_02::EnterAsCore(int a) {
    if (a == 0) cSoundSystem::GetInstance().RequestSe(10);
    if (IsWithin(a, 0, 59)) {
        x = 300.0 * a / 59.0;
        const double h = a / 59.0 - 1.0;
        scale = 5.0 - 4.9 * (1.0 - h * h * h * h);
    }
    if (IsWithin(a, 60, 119)) x = 300.0 + (a - 60) * 200.0 / 59.0;
    if (a == 120) cSoundSystem::GetInstance().RequestSe(11);
    if (IsWithin(a, 120, 179)) {
        const double m = (a - 120) / 59.0;
        x = 500.0 + 300.0 * m;
        scale = 9.9 * (m * m * m * m) + 0.1;
        alpha = a == 120 ? 255 : static_cast<int>(255.0 - 255.0 * KitPow(2.0, 10.0 * (m - 1.0)));
    }
    if (a == 210) {
        collidable = 1;
        alpha = 255;
        ScaleWithEntry(ByDifficultyReal(0.5, 1.0, 2.0));
    }
}

void cBossObj_02::RunDashes() {
    const int a = age.Get();
    // The player's column is taken at each following dash's start, before any dash runs.
    for (const DashRow& d : kDashes) {
        if (d.atPlayer && a == d.startAge) param = *g_pPlayerX;
    }
    for (const DashRow& d : kDashes) {
        Dash(d.startAge, d.delay, d.atPlayer ? param : kCentreX, kCentreY, d.angle);
    }
}

void cBossObj_02::Dash(int startAge, int delay, double cx, double cy, double angle) {
    const int a = age.Get();
    if (a == startAge) {
        x = cx + 750.0 * CosDeg(angle);
        y = cy + 750.0 * SinDeg(angle);
        cEffect::AddRayLine(30, 0xFFFFFF, cx + 600.0 * CosDeg(angle), cy + 600.0 * SinDeg(angle),
                            angle + 180.0);
    }
    if (a == startAge + delay) cSoundSystem::GetInstance().RequestSe(4);
    const int i = a - (startAge + delay);
    if (IsWithin(i, 0, kDashFrames - 1)) {
        const double d = 750.0 - i * 1500.0 / (kDashFrames - 1);
        x = cx + d * CosDeg(angle);
        y = cy + d * SinDeg(angle);
    }
}

// Down from above the play area to (centre, 150), with four charges closing in on it.
void cBossObj_02::DropIn() {
    ScaleWithEntry(1.0);
    x = kCentreX;
    y = -200.0;
    MoveTo(60, kCentreX, 150.0);
    for (double d : {100.0, 200.0, 300.0, 400.0})
        cEffect::AddCharge(120, 0, 10, true, kEffectLayer, self, d, 1.5);
}

// The true shape, its name and nine ripples of random pale colours; the player is held while the
// name shows.
void cBossObj_02::ShowTrueShape() {
    cGameEvent::GetInstance().Add(MakeEventBoss2Name(stageFrame));
    cScoreSystem::GetInstance().SetFieldHudVisible(false);
    SetPlayerInputLocked(true);
    TakeImage("Boss_Pyrra");
    // Nine rings: the running sum reaches 0.49999999999999994 and still counts.
    for (double s = 0.1; s <= 0.5; s += 0.05) {
        const int red = GetRandomInt(105) + 150;
        const int green = GetRandomInt(105) + 150;
        const int blue = GetRandomInt(105) + 150;
        cEffect::AddRipple(-5, red | green << 8 | blue << 16, x, y, s);
    }
    circleShown = true;
    EndBossPhase(*this, phase);
}

// ---- phase 2: the name ----

void cBossObj_02::Phase2() {
    if (Frame() != kPhase2End) return;
    cScoreSystem::GetInstance().SetFieldHudVisible(true);
    SetPlayerInputLocked(false);
    EndBossPhase(*this, phase);
}

// ---- phase 3: first attacks ----

void cBossObj_02::Phase3() {
    const int f = Frame();
    FireOpeningFans(f);
    if (f == 2150) cEffect::AddCharge(60, 0, 3, true, kEffectLayer, self, 150, 1.0);
    HopWithRings(f);
    if (f == 2850) FireLaserGate();
    const bool spraying = g_Difficulty == 1 || g_Difficulty == 2;  // not on Easy
    if (spraying && IsWithin(f, 2950, 3010)) FireSpray(5, "Bullet_L2", 1, 8000, 7000);
    if (f == kSpell0Start) {
        BeginSpell(0, 150);
        GlideBoss(*this, 15, kCentreX, kCentreY);
        EndBossPhase(*this, phase);
    }
}

// Fans of 18 that start at rest and speed up, turning from 2060 on (not on Easy).
void cBossObj_02::FireOpeningFans(int f) {
    if (f == 2000) {
        if (BeginObjExtra(kAccelerate)) AddObjExtraSpeedAdd(0, 0.3);
        workAngle = 90.0;
    }
    if (IsWithin(f, 2060, 2120)) workAngle += ByDifficultyReal(0.0, 0.5, 2.0);
    if (IsEvery(f, 2000, 2120, 3)) {
        cBullet::GetInstance().AddFan(kAccelerate, "Bullet_L", 1, kBulletMinLife, x, y, 18,
                                      workAngle, 0.0, 20.0);
    }
}

// Ten hops, each with a ring as it sets off and, 15 frames later, an aimed laser that rides along.
void cBossObj_02::HopWithRings(int f) {
    if (IsEvery(f, 2210, 2750, 60)) {
        const int toY = GetRandomInt(100) + 100;
        const int toX = GetRandomInt(300) + 250;
        GlideBoss(*this, 15, toX, toY);
        const double a = GetRandomInt(360000) / 1000.0;
        cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_L", 1, kBulletMinLife, x, y,
                                       ByDifficulty(6, 18, 36), a, 8.0);
    }
    if (IsEvery(f, 2225, 2765, 60)) {
        const int d = ByDifficulty(30, 20, 10);
        FireBoundLaser(d, d);
    }
}

// Up to (centre, 100) with a ring, and four long lasers straight down.
void cBossObj_02::FireLaserGate() {
    GlideBoss(*this, 15, kCentreX, 100.0);
    cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_L", 1, kBulletMinLife, x, y,
                                   ByDifficulty(9, 12, 36), 0.0, 8.0);
    static constexpr double kPoints[][2] = {{200, 100}, {330, 150}, {470, 150}, {600, 100}};
    for (const auto& p : kPoints)
        cLaser::AddMother(kNoModifierList, 0, 150, 90, true, true, true, p[0], p[1], 90.0);
}

// times bullets in all directions, each drawing its speed before its angle.
void cBossObj_02::FireSpray(int times, const char* key, int row, int speedBase, int speedRange) {
    for (int i = 0; i < times; ++i) {
        const double speed = (GetRandomInt(speedRange) + speedBase) / 1000.0;
        const double angle = GetRandomInt(360000) / 1000.0;
        cBullet::GetInstance().Add(kNoModifierList, key, row, kBulletMinLife, x, y, angle, speed);
    }
}
