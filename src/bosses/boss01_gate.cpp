// The first boss's second spell and route gate: the barrage of twin fans, curving laser wheels,
// homing lasers and rings of familiars; spell 1, a rain of thin lasers and falling stars from a
// source that follows the player along the top edge; and the gate that sends the boss on to its
// last spell or away, ending the section on the short route.
#include <cmath>

#include "bosses/boss1_script.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_01.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBulletMinLife = 30;
constexpr int kSpell1Start = 6600;
constexpr int kSpell1End = 7890;
constexpr int kFamiliarType = 114;
// Motion-modifier lists: turning left and right, slowing then darting, falling.
constexpr int kTurnLeft = 105;
constexpr int kTurnRight = 106;
constexpr int kDart = 107;
constexpr int kFall = 108;

void DefineTurnLists() {
    if (BeginObjExtra(kTurnLeft)) AddObjExtraAngleAdd(0, -1.0);
    if (BeginObjExtra(kTurnRight)) AddObjExtraAngleAdd(0, 1.0);
}

void DefineDartList() {
    if (!BeginObjExtra(kDart)) return;
    AddObjExtraSpeedAdd(0, -0.15);
    AddObjExtraSpeedAdd(60, 0.5);
    AddObjExtraAngle(60, 999.0);
}

void DefineFallList() {
    if (BeginObjExtra(kFall)) AddObjExtraGrav(90.0, 0.1);
}

// One ring of type-114 familiars from the boss at the angles 0, step, ... below 360.
struct FamiliarRing {
    double speed;
    double oddSpeed;  // of the odd familiars of the ring
    int minLife;
    double param;  // negated while the alternation flag is set
    int variant;
};

void AddFamiliarRing(const cZakoObjBase& boss, int step, const FamiliarRing& ring, bool flag) {
    // A step of 0 (no difficulty of the three) makes no ring rather than an endless one.
    if (step <= 0) return;
    int k = 0;
    for (int angle = 0; angle < 360; angle += step, ++k) {
        const double speed = k % 2 == 0 ? ring.speed : ring.oddSpeed;
        boss.AddChild(0, kFamiliarType, angle, speed, "Zako_Circle", k % 6, ring.minLife,
                      flag ? -ring.param : ring.param, ring.variant);
    }
}

// Familiars along the given angles, j times over at speed j x speedStep, a row drawn for each.
template <size_t N>
void AddFamiliarStar(const cZakoObjBase& boss, const double (&angles)[N], double speedStep) {
    const int times = ByDifficulty(1, 2, 3);
    for (int j = 1; j <= times; ++j) {
        for (double angle : angles) {
            boss.AddChild(0, kFamiliarType, angle, speedStep * j, "Zako_Circle", GetRandomInt(6),
                          30, 0.0, 90);
        }
    }
}

}  // namespace

// ---- phase 5: the barrage ----

void cBossObj_01::Phase5() {
    const int f = Frame();
    if (IsEvery(f, 4690, 5800, 3)) FireTwinFans();
    FireScatter(f);
    if (f == 4785 || f == 4957) {
        WanderEased(30, 175);
        DefineTurnLists();
    }
    if (IsEvery(f, 4785, 5300, ByDifficulty(172, 172, 86))) FireLaserWheel();
    if (IsEvery(f, 5301, 5800, ByDifficulty(172, 86, 43))) {
        WanderEased(30, 175);
        FireHomingFan();
    }
    if (f == 5800) GlideBoss(*this, 30, 400, 200);
    if (f == 5825 || f == 5846 || f == 5867) {
        DefineDartList();
        const int heads = ByDifficulty(3, 6, 10);
        for (int i = 0; i < heads; ++i) {
            // Upwards, 210 to 330 degrees; the angle is drawn before the row.
            const double angle = (GetRandomInt(120000) + 210000) / 1000.0;
            const int row = GetRandomInt(6);
            cLaser::AddHomingMother(kDart, row, 5, 75, 0, 0, true, x, y, angle, 10.0);
        }
    }
    AddFamiliarRings(f);
    if (f == kSpell1Start) {
        BeginBossSpell(MakeEventBoss1Spell(stageFrame, 1), 1);
        SetStarsOn(true);
        EndBossPhase(*this, phase);
    }
}

// Two fans of five swinging to either side of the aim; the age counts the volleys.
void cBossObj_01::FireTwinFans() {
    const double swing = 80.0 + ByDifficulty(20, 40, 50) * KitCos(6.0 * age.Get() * kDegToRad);
    age.Set(age.Get() + 1);
    const double aim = GetAngleToPlayer() + (GetRandomInt(4) - 2);
    for (const double angle : {aim + swing, aim - swing}) {
        const double sx = x + 25.0 * KitCos(angle * kDegToRad);
        const double sy = y + 25.0 * KitSin(angle * kDegToRad);
        const int row = GetRandomInt(6);
        cBullet::GetInstance().AddFan(kNoModifierList, "Bullet_StarS", row, kBulletMinLife, sx, sy,
                                      5, angle, 10.0, 10.0);
    }
}

void cBossObj_01::FireScatter(int f) {
    if (!IsEvery(f, 4690, 4780, ByDifficulty(30, 10, 2))) return;
    const double speed = (GetRandomInt(3000) + 3000) / 1000.0;
    const double angle = GetRandomInt(360000) / 1000.0;
    const int row = GetRandomInt(6);
    cBullet::GetInstance().Add(kNoModifierList, "Bullet_StarL", row, kBulletMinLife, x, y, angle,
                               speed);
}

// Twenty heads round the boss that curve one way (Normal, alternating from wheel to wheel) or
// both (Lunatic); Easy fires no heads. Then a scatter of large stars.
void cBossObj_01::FireLaserWheel() {
    const int step = ByDifficulty(36, 18, 18);
    const bool normal = g_Difficulty == 1;
    const bool lunatic = g_Difficulty == 2;
    for (int theta = 0; step > 0 && theta < 360; theta += step) {
        if (normal) {
            cLaser::AddSingleMother(modeFlag ? kTurnLeft : kTurnRight, GetRandomInt(6), 5, 0, false,
                                    true, x, y, theta, 10.0);
        } else if (lunatic) {
            cLaser::AddSingleMother(kTurnLeft, GetRandomInt(6), 5, 0, false, true, x, y, theta,
                                    10.0);
            cLaser::AddSingleMother(kTurnRight, GetRandomInt(6), 5, 0, false, true, x, y, theta,
                                    10.0);
        }
    }
    const int stars = ByDifficulty(10, 30, 60);
    for (int i = 0; i < stars; ++i) {
        const double speed = (GetRandomInt(2000) + 4000) / 1000.0;
        const double angle = GetRandomInt(360000) / 1000.0;
        const int row = GetRandomInt(6);
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_StarL", row, kBulletMinLife, x, y,
                                   angle, speed);
    }
    modeFlag = modeFlag ? 0 : 1;
}

void cBossObj_01::FireHomingFan() {
    cLaser::AddHomingMother(kTurnRight, GetRandomInt(6), 10, ByDifficulty(30, 40, 60), 0, 0, true,
                            x, y, GetAngleToPlayer(), 10.0);
}

void cBossObj_01::AddFamiliarRings(int f) {
    static constexpr FamiliarRing kCurling = {6.0, 6.0, 30, 5.0, 999};
    static constexpr FamiliarRing kWide = {7.0, 7.0, 120, 1.5, 0};
    static constexpr FamiliarRing kLast = {3.8, 3.8, 60, 0.0, 999};
    if (f == 5970 || f == 6055 || f == 6140) {
        FamiliarRing ring = kCurling;
        ring.speed = ByDifficultyReal(6, 9, 5);
        ring.oddSpeed = ByDifficultyReal(6, 9, 8);
        AddFamiliarRing(*this, ByDifficulty(60, 60, 30), ring, modeFlag != 0);
        modeFlag = modeFlag ? 0 : 1;
    }
    if (f == 6210 || f == 6230 || f == 6250) {
        AddFamiliarRing(*this, ByDifficulty(90, 45, 20), kWide, modeFlag != 0);
        modeFlag = modeFlag ? 0 : 1;
    }
    if (f == 6320) {
        static constexpr double kDiagonals[] = {45, 135, -45, -135};
        AddFamiliarStar(*this, kDiagonals, 3.0);
    }
    if (f == 6405) {
        static constexpr double kSixWays[] = {0, 60, 120, 180, -60, -120};
        AddFamiliarStar(*this, kSixWays, 2.5);
    }
    if (f == 6490) AddFamiliarRing(*this, ByDifficulty(60, 30, 15), kLast, false);
}

// ---- phase 6: spell 1 and the route gate ----

void cBossObj_01::Phase6() {
    const int f = Frame();
    if (f < kSpell1End) cScoreSystem::GetInstance().CountBossTime(1);
    if (f == 6780) {
        GlideBoss(*this, 30, 400, 80);
        laserSourceX = x;
        laserSourceY = 0.0;
        scatterWidth = ByDifficultyReal(10, 30, 50);
        // A long laser straight down from the top edge.
        cLaser::AddMother(kNoModifierList, GetRandomInt(6), 60, 60, true, true, true, laserSourceX,
                          laserSourceY, 90.0);
    }
    if (IsWithin(f, 6840, 7880)) RainLasers();
    if (IsEvery(f, 6870, 7880, ByDifficulty(9999, 6, 10))) RainStars();
    if (f == kSpell1End) {
        SetStarsOn(false);
        EndBossSpell(*this, 25);
        GlideBoss(*this, 30, x, y + 50);
    }
    JudgeGate(f);
}

// A one-frame laser within the scatter width; then the source steps towards the player, and
// away from it by the full step when the player is level with it.
void cBossObj_01::RainLasers() {
    const double width = scatterWidth * 1000.0;
    const double rainX =
        laserSourceX + (GetRandomInt(static_cast<int>(2.0 * width)) - width) / 1000.0;
    cLaser::AddMother(kNoModifierList, GetRandomInt(6), 1, 0, false, false, false, rainX,
                      laserSourceY, 90.0);
    const double step = ByDifficultyReal(1, 1.5, 2.5);
    if (*g_pPlayerX > laserSourceX) {
        laserSourceX += step;
    } else {
        laserSourceX -= step;
    }
}

// Normal: a small and a large star; Lunatic: a large star and a row of small ones falling from
// the top edge. Each star's angle is drawn before its row.
void cBossObj_01::RainStars() {
    DefineFallList();
    cBullet& bullets = cBullet::GetInstance();
    auto fireStar = [&](const char* key) {
        const double angle = GetRandomInt(180000) / 1000.0;
        const int row = GetRandomInt(6);
        bullets.Add(kFall, key, row, kBulletMinLife, laserSourceX, laserSourceY, angle, 3.0);
    };
    if (g_Difficulty == 1) {
        fireStar("Bullet_StarS");
        fireStar("Bullet_StarL");
    } else if (g_Difficulty == 2) {
        fireStar("Bullet_StarL");
        for (int k = GetRandomInt(100) + 100; k < 700; k += 100)
            bullets.Add(kFall, "Bullet_StarS", GetRandomInt(6), kBulletMinLife, k, 0.0, 0.0, 0.0);
    }
}

// The phase goes on only after a failed gate: a passed one ends it.
void cBossObj_01::JudgeGate(int f) {
    const RouteGate& gate = *FindRouteGate(SectionBoss1);
    if (f == gate.gateFrame && CrossRouteGate(*this, gate)) {
        GlideBoss(*this, 30, 400, 150);
        EndBossPhase(*this, phase);
        return;
    }
    if (f > gate.gateFrame) LeaveAfterFailedGate(this, gate, f, g_Boss1ClearRequested);
}
