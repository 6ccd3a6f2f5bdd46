// The sisters' opening and their three solo spells: the three together on an orbit over the top
// of the play area, then laser rings and bursts one after another while two of them leave; spell
// 0, Tamsin's rain of notes that speeds up and slows down; spell 1, Odessa's zigzag laser rings;
// spell 2, Kerris's box of walls with reflecting lasers.
#include <span>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_03.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

constexpr int kBulletMinLife = 30;
constexpr double kCentreX = 400.0;
constexpr double kOrbitY = 170.0;

// The sisters' colour rows, taken at 2712.
constexpr int kRows[cBossObj_03::kSisters] = {1, 3, 0};

// Motion-modifier lists.
constexpr int kSwingRight = 100;
constexpr int kSwingLeft = 101;
constexpr int kRainSpeed = 210;
constexpr int kCurveLeft = 200;
constexpr int kCurveRight = 201;
constexpr int kZigzag = 310;
constexpr int kWaver = 300;
constexpr int kDriftLeft = 400;
constexpr int kDriftRight = 401;

void DefineCurveLists() {
    if (BeginObjExtra(kCurveLeft)) AddObjExtraAngleAdd(0, -0.75);
    if (BeginObjExtra(kCurveRight)) AddObjExtraAngleAdd(0, 0.75);
}

// A laser burst of phase 1: 24 directions; Normal and Lunatic add heads 5 degrees on at the
// second speed, Lunatic two more at the third and fourth.
struct LaserBurst {
    int frame;
    int tailLife;
    double speeds[4];
};
constexpr LaserBurst kBursts[cBossObj_03::kSisters] = {
    {4425, 10, {5, 4, 3, 2}},
    {4510, 3, {9, 8, 6.5, 5}},
    {4595, 0, {14, 12, 10, 8}},
};

// A step of the rain's speed switch: over frames first..last the switch, the speed's step each
// frame and, where it changes, the period.
struct RainStep {
    int first;
    int last;
    int on;
    double speedStep;
    int periods[3];  // by level; 0 leaves it
};
constexpr RainStep kRainSteps[] = {
    {5365, 5414, 1, 0.5, {10, 6, 4}},
    {5415, 5439, 1, -1.0, {0, 0, 0}},
    {5440, 5440, 0, 0.0, {30, 15, 10}},
    {6050, 6149, 1, 0.25, {10, 6, 4}},
};

}  // namespace

// ---- phase 1: the orbit, the rings and the bursts ----

void cBossObj_03::Phase1() {
    const int f = Frame();
    if (sister == 0) CountTime(1);
    Orbit(f);
    if (f == 2712) {
        row = kRows[sister];
        AddPhaseRipples();
    }
    if (f == 3245 || f == 3930) AddCharge(60, 2, 200.0, 1.0);
    FireOpeningVolleys(f);
    if (f == 4040) {
        static constexpr double kTriangle[kSisters][2] = {
            {kCentreX, 250}, {kCentreX + 150, 150}, {kCentreX - 150, 150}};
        GlideBoss(*this, 30, kTriangle[sister][0], kTriangle[sister][1]);
    }
    FireLaserRings(f);
    FireLaserBursts(f);
    if ((sister == 0 && f == 4490) || (sister == 1 && f == 4575)) {
        SprayKinMomo(25, x, y);
        Leave(sister == 0 ? kCentreX : kCentreX + 150, -100);
    }
    if (sister == 2) {
        if (f == 4660) GlideBoss(*this, 30, kCentreX, 150);
        GrowCircle(f, 4660);
        if (f == 4680) BeginSpell(0, 80);
    }
    if (f == 4690) RaisePhase();
}

// Three degrees of the ellipse a frame, one way and then back; at 3400 both run, so the parameter
// ends where it was and the turn changes there.
void cBossObj_03::Orbit(int f) {
    auto place = [this] {
        const double a = (param + angle) * kDegToRad;
        x = kCentreX + 150.0 * KitCos(a);
        y = kOrbitY + 50.0 * KitSin(a);
    };
    if (IsWithin(f, 0, 3400)) {
        place();
        param += 3.0;
    }
    if (IsWithin(f, 3400, 4030)) {
        place();
        param -= 3.0;
    }
}

void cBossObj_03::FireOpeningVolleys(int f) {
    cBullet& bullets = cBullet::GetInstance();
    if (IsWithin(f, 3305, 3335) || IsWithin(f, 3990, 4040)) {
        const double aim = GetAngleToPlayer();
        bullets.Add(kNoModifierList, "Bullet_OnpuS", row, kBulletMinLife, x, y,
                    aim + (GetRandomInt(10000) - 5000) / 1000.0, 10.0);
        return;
    }
    if (!IsWithin(f, 0, 4030)) return;
    switch (sister) {
        case 0:
            if (f % 60 == 0) {
                bullets.AddFanLayers(kNoModifierList, "Bullet_OnpuM", row, kBulletMinLife, x, y, 1,
                                     ByDifficulty(5, 10, 20), GetAngleToPlayer(), 2.0, 0.0, 0.5);
            }
            break;
        case 1: {
            const int period = ByDifficulty(6, 2, 1);
            if (period == 0 || f % period != 0) break;
            const int s = GetRandomInt(4000);
            const int a = GetRandomInt(360000);
            bullets.Add(kNoModifierList, "Bullet_OnpuS", row, kBulletMinLife, x, y, a / 1000.0,
                        (s + 1000) / 1000.0);
            break;
        }
        default:
            if (f % 60 == 0) {
                bullets.AddRing(kNoModifierList, "Bullet_OnpuS", row, kBulletMinLife, x, y,
                                ByDifficulty(18, 36, 60), 0.0, 5.0);
            }
            break;
    }
}

// One sister after the other comes down to the bottom of the triangle, lays a ring of long-tailed
// heads and goes back; the rings of sisters 1 and 2 swing opposite ways.
void cBossObj_03::FireLaserRings(int f) {
    const int step = ByDifficulty(60, 30, 20);
    switch (sister) {
        case 0:
            if (f == 4085) FireLaserRing(kNoModifierList, row, 265, true, 0.0, step, 6.0);
            if (f == 4150) GlideBoss(*this, 30, kCentreX, 150);
            break;
        case 1:
            if (f == 4140) GlideBoss(*this, 30, kCentreX, 250);
            if (f == 4170) {
                if (BeginObjExtra(kSwingRight)) {
                    AddObjExtraSpeed(0, 5.0);
                    AddObjExtraAngleAdd(0, 1.0);
                }
                FireLaserRing(kSwingRight, row, 175, true, 0.0, step, 6.0);
            }
            if (f == 4235) GlideBoss(*this, 30, kCentreX + 150, 150);
            break;
        default:
            if (f == 4235) GlideBoss(*this, 30, kCentreX, 250);
            if (f == 4255) {
                if (BeginObjExtra(kSwingLeft)) {
                    AddObjExtraSpeed(0, 5.0);
                    AddObjExtraAngleAdd(0, -1.0);
                }
                FireLaserRing(kSwingLeft, row, 90, true, 0.0, step, 6.0);
            }
            if (f == 4320) GlideBoss(*this, 30, kCentreX - 150, 150);
            break;
    }
}

void cBossObj_03::FireLaserBursts(int f) {
    const LaserBurst& burst = kBursts[sister];
    if (f != burst.frame) return;
    const int layers = ByDifficulty(1, 2, 4);
    for (int b = 0; b < 360; b += 15) {
        for (int k = 0; k < layers; ++k) {
            cLaser::AddSingleMother(kNoModifierList, row, burst.tailLife, 0, false, true, x, y,
                                    b + 5.0 * k, burst.speeds[k]);
        }
    }
}

// ---- phase 2: spell 0, Tamsin's rain ----

void cBossObj_03::Phase2() {
    const int f = Frame();
    if (sister == 2) {
        CountTime(3);
        if (f == 4770) {
            fireStart = 0;
            param = 8.0;
            period = ByDifficulty(20, 15, 10);
            // The notes in flight read the switch and the speed from this sister while she lives.
            if (BeginObjExtra(kRainSpeed)) AddObjExtraSpeedRef(&fireStart, &param, self);
        }
        RainNotes(f);
        if (f == 5275 || f == 5960) AddCharge(90, 3, 300.0, 1.5);
        SteerRain(f);
        if (f == 4770) DefineCurveLists();
        if (g_Difficulty == 1 || g_Difficulty == 2) {
            if (IsEvery(f, 4770, 6150, 30)) {
                const double a = GetRandomInt(360000) / 1000.0;
                const int id = RandPick(2, kCurveLeft, kCurveRight);
                cBullet::GetInstance().AddRing(id, "Bullet_OnpuS", 0, kBulletMinLife, x, y,
                                               g_Difficulty == 1 ? 9 : 18, a, 4.0);
            }
        }
        if (IsEvery(f, 4770, 6150, 90)) Wander(60, 75, 175, 260, 540);
        if (f == 6150) EndSpell(false, 25);
        if (f == 6195) Leave(kCentreX, -150);
        ShrinkCircle(f, 6195);
        if (f == 6235) {
            cBullet::GetInstance().StopErase();
            BeginSpell(1, 120);
        }
    }
    if (sister == 1) {
        if (f == 6195) Return(kCentreX, 150);
        GrowCircle(f, 6195);
    }
    if (f == 6235) RaisePhase();
}

// About one column in three gets a falling note.
void cBossObj_03::RainNotes(int f) {
    if (!IsEvery(f, 4770, 6150, period)) return;
    for (int column = 205; column <= 595; column += 30) {
        if (GetRandomInt(2) != 0) continue;
        cBullet::GetInstance().Add(kRainSpeed, "Bullet_OnpuM", 6, kBulletMinLife, column, -50.0,
                                   90.0, 8.0);
    }
}

// After the frame's rain: the switch, the speed and the period.
void cBossObj_03::SteerRain(int f) {
    for (const RainStep& step : kRainSteps) {
        if (!IsWithin(f, step.first, step.last)) continue;
        fireStart = step.on;
        param += step.speedStep;
        const int p = ByDifficulty(step.periods[0], step.periods[1], step.periods[2]);
        if (p != 0) period = p;
    }
}

// ---- phase 3: spell 1, Odessa's zigzag rings ----

void cBossObj_03::Phase3() {
    const int f = Frame();
    if (sister == 1) {
        CountTime(3);
        if (f == 6350) {
            period = ByDifficulty(30, 20, 10);
            if (BeginObjExtra(kZigzag)) {
                AddObjExtraAngleAdd(0, -10.0);
                AddObjExtraAngleAdd(30, -5.0);
                for (int t = 40; t <= 620; t += 20)
                    AddObjExtraAngleAdd(t, (t - 40) / 20 % 2 == 0 ? 5.0 : -5.0);
            }
        }
        if (IsEvery(f, 6350, 7520, period)) {
            const double base = GetRandomInt(360000) / 1000.0;
            FireLaserRing(kZigzag, 4, 6, false, base, ByDifficulty(60, 30, 20), 6.0);
        }
        if (f == 6810) AddCharge(90, 3, 300.0, 1.5);
        if (f == 6900 && BeginObjExtra(kWaver)) {
            for (int t = 0; t <= 870; t += 30) AddObjExtraAngleAdd(t, t / 30 % 2 == 0 ? 5.0 : -5.0);
        }
        if (IsEvery(f, 6900, 7520, 30)) {
            cBullet::GetInstance().AddRing(kWaver, "Bullet_OnpuS", 3, kBulletMinLife, x, y,
                                           ByDifficulty(6, 18, 36), GetAngleToPlayer(), 4.0);
        }
        if (IsEvery(f, 6500, 7520, 90)) Wander(60, 75, 175, 260, 540);
        if (f == 7520) EndSpell(true, 25);
        if (f == 7565) Leave(kCentreX, -150);
        ShrinkCircle(f, 7565);
        if (f == 7605) {
            StopBossErase();
            BeginSpell(2, 120);
        }
    }
    if (sister == 0) {
        if (f == 7565) Return(kCentreX, 150);
        GrowCircle(f, 7565);
    }
    if (f == 7605) RaisePhase();
}

// ---- phase 4: spell 2, Kerris's box ----

void cBossObj_03::Phase4() {
    const int f = Frame();
    if (sister == 0) {
        CountTime(3);
        if (f == 7720) {
            // The box the reflecting lasers bounce in: x 190 to 610, y from 15.
            cLaser::AddSingleMother(kNoModifierList, 1, 9999, 0, false, true, 190, -5, 90, 15);
            cLaser::AddSingleMother(kNoModifierList, 1, 9999, 0, false, true, 610, -5, 90, 15);
            cLaser::AddSingleMother(kNoModifierList, 1, 9999, 0, false, true, 170, 15, 0, 15);
            if (BeginObjExtra(kDriftLeft)) AddObjExtraAngleAdd(0, -0.3);
            if (BeginObjExtra(kDriftRight)) AddObjExtraAngleAdd(0, 0.3);
        }
        const bool early = IsEvery(f, 7780, 8170, 120);
        const bool late = IsEvery(f, 8260, 8960, 120);
        if (early || late) {
            const int tail = ByDifficulty(10, 20, 40);
            static constexpr double kEarly[] = {15, 165};
            static constexpr double kLate[] = {-15, -165, 15, 165};
            for (const double a : early ? std::span<const double>(kEarly) : std::span(kLate))
                cLaser::AddReflect(0, 0, tail, 0, 0, 0, 0, 0, 0, x, y, a, 20.0);
            if (g_Difficulty == 1 || g_Difficulty == 2) {
                for (const double s : {2.0, 3.0, 4.0}) {
                    cBullet::GetInstance().AddRing(RandPick(2, kDriftLeft, kDriftRight),
                                                   "Bullet_OnpuS", 6, kBulletMinLife, x, y,
                                                   g_Difficulty == 1 ? 18 : 36, 0.0, s);
                }
            }
        }
        if (IsEvery(f, 7840, 8970, 120)) Wander(45, 75, 175, 260, 540);
        if (f == 8170) AddCharge(90, 3, 300.0, 1.5);
        if (f == 8968) EndSpell(true, 0);
        if (f == 8970) StopBossErase();
    }
    if (f == 8970) RaisePhase();
}
