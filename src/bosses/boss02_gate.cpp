// The second boss's nuclear spells and route gate. Spell 0: charging lasers mark where nuclear
// blasts will land on an ellipse round the boss, aimed at the player, then a clockwise sweep, aimed
// again, and the sweep mirrored. Spell 1: nuclear bullets with rings fly in across the play area
// from a point that circles the centre once. Then the gate that sends the boss on or away, ending
// the section on the short route.
#include <cmath>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss2_script.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_02.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/section_steps.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "objects/bullet.h"
#include "objects/laser.h"

namespace {

constexpr int kSpell0End = 4950;
constexpr int kSpell1Start = 5040;
constexpr int kSpell1End = 6350;
constexpr int kRainStart = 5200;
constexpr int kBlastSound = 6;
constexpr int kBulletMinLife = 30;
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;

// Spell 0 and spell 1 close alike: bullets erased, the sky back.
void CloseSky() {
    cBullet::GetInstance().StartErase();
    g_SpaceBackdrop = false;
}

}  // namespace

// ---- phase 4: spell 0 ----

void cBossObj_02::Phase4() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(1);
    FireAimedBlasts(3240, 540, false);
    FireSweepBlasts(3860, 20.0);
    FireAimedBlasts(4120, 450, true);
    FireSweepBlasts(4670, -20.0);
    if (f == kSpell0End) {
        CloseSky();
        EndBossSpell(*this, 25);
        GlideBoss(*this, 30, x, y - 50.0);
    }
    if (f == kSpell1Start) {
        cBullet::GetInstance().StopErase();
        BeginSpell(1, 150);
        GlideBoss(*this, 30, kCentreX, 150.0);
        EndBossPhase(*this, phase);
    }
}

// The laser at frame, then the blast where it pointed (or, following, where the stored work
// angle points) delay + 15 frames later.
void cBossObj_02::NuclearBlast(int frame, bool follow, int delay, double angle, double scale,
                               double count) {
    const int f = Frame();
    if (f == frame) {
        workAngle = angle;
        cLaser::AddMother(kNoModifierList, 0, delay + 5, delay, true, true, true, x, y, angle);
    }
    if (f != frame + delay + 15) return;
    const double a = follow ? workAngle : angle;
    const double px = x + 240.0 * CosDeg(a);
    const double py = y + 320.0 * SinDeg(a);
    cBullet& bullets = cBullet::GetInstance();
    bullets.AddNuclear(0, 0, px, py, 0.0, 0.0, scale, -0.01);
    cSoundSystem::GetInstance().RequestSe(kBlastSound);
    for (int i = 0; i < count; ++i) {
        const double speed = (GetRandomInt(4000) + 1000) / 1000.0;
        const double direction = GetRandomInt(360000) / 1000.0;
        bullets.Add(kNoModifierList, "Bullet_M", 0, kBulletMinLife, px, py, direction, speed);
    }
}

// Blasts aimed at the player from first on, one a step apart while the offset stays below (or,
// inclusive, at most) span.
void cBossObj_02::FireAimedBlasts(int first, int span, bool inclusive) {
    const int step = ByDifficulty(120, 90, 90);
    // A step of 0 (no difficulty of the three) fires no set rather than one for ever.
    for (int t = 0; step > 0 && (inclusive ? t <= span : t < span); t += step) {
        NuclearBlast(first + t, true, ByDifficulty(60, 30, 30), GetAngleToPlayer(),
                     ByDifficultyReal(0.5, 1.0, 1.5), ByDifficulty(30, 50, 150));
    }
}

// Nineteen blasts ten frames apart, the lasers turning by turn degrees from straight up.
void cBossObj_02::FireSweepBlasts(int first, double turn) {
    for (int k = 0; k <= 18; ++k)
        NuclearBlast(first + 10 * k, false, 30, -90.0 + turn * k, 0.5, ByDifficulty(6, 15, 50));
}

// ---- phase 5: spell 1 ----

void cBossObj_02::Phase5() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(1);
    if (f == kRainStart) workAngle = -90.0;
    if (IsEvery(f, kRainStart, 6340, ByDifficulty(25, 20, 10))) RainNuclear(f);
    if (f == kSpell1End) {
        CloseSky();
        EndBossSpell(*this, 0);
        EndBossPhase(*this, phase);
    }
}

// A nuclear bullet with a ring from within 45 degrees of the work angle, 350 pixels out from the
// centre, flying in across it; the work angle then takes the next step of its one turn.
void cBossObj_02::RainNuclear(int f) {
    const double a = (GetRandomInt(90000) - 45000) / 1000.0;
    const double px = kCentreX + 350.0 * CosDeg(workAngle + a);
    const double py = kCentreY + 350.0 * SinDeg(workAngle + a);
    const double speed = (GetRandomInt(5000) + 2000) / 1000.0;
    cBullet& bullets = cBullet::GetInstance();
    bullets.AddNuclear(0, 0, px, py, workAngle + 180.0, speed, 0.6, -0.004);
    bullets.AddRing(kNoModifierList, "Bullet_L", 1, 60, px, py, ByDifficulty(6, 12, 15), 0.0, 5.0);
    cSoundSystem::GetInstance().RequestSe(kBlastSound);
    workAngle = (f - kRainStart) * 360.0 / 1140.0 - 90.0;
}

// ---- phase 6: the route gate ----

void cBossObj_02::Phase6() {
    JudgeGate(Frame());
}

// The phase goes on only after a failed gate: a passed one ends it.
void cBossObj_02::JudgeGate(int f) {
    const RouteGate& gate = *FindRouteGate(SectionBoss2);
    if (f == gate.gateFrame) {
        cBullet::GetInstance().StopErase();
        if (CrossRouteGate(*this, gate)) {
            SprayKinMomo(25, x, y);
            GlideBoss(*this, 30, kCentreX, 150.0);
            EndBossPhase(*this, phase);
            return;
        }
    }
    if (f > gate.gateFrame) LeaveAfterFailedGate(this, gate, f, g_Boss2ClearRequested);
}
