// The first boss's opening and first spell: star streams while it circles a rocking ellipse, the
// glide up that brings out its six star emitters, the hops among star rings, and spell 0, which
// the emitters carry while the boss only hops.
#include <cmath>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_01.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "platform/kit_math.h"

namespace {

constexpr int kPhase1End = 1830;
constexpr int kPhase2End = 1999;
constexpr int kSpell0Start = 3305;
constexpr int kSpell0End = 4600;
constexpr int kPhase4End = 4660;
constexpr int kEmitterType = 113;
constexpr int kEmitters = 6;
constexpr int kBulletMinLife = 30;

// A hop of phase 3: at frame, to x and to y drawn as yBase + R(100) unless fixed.
struct HopTarget {
    int frame;
    double x;
    double y;  // < 0: yBase + R(100)
};
constexpr HopTarget kHops[] = {
    {2000, 300, -1}, {2045, 400, -1}, {2090, 500, -1},  {2135, 400, -1},
    {2175, 500, -1}, {2220, 400, -1}, {2265, 300, 250}, {2310, 400, 150},
    {2350, 300, -1}, {2395, 400, -1}, {2440, 500, -1},  {2485, 400, -1},
};
constexpr double kHopBaseY = 100.0;
constexpr int kRingBursts[] = {2705, 2790, 2875, 2960, 3050, 3135, 3220};

}  // namespace

// ---- phase 1: the ellipse ----

void cBossObj_01::Phase1() {
    const int period = ByDifficulty(60, 30, 15);
    // A period of 0 (no difficulty of the three) fires nothing.
    if (period != 0 && age.Get() % period == 0) FireStarStream();
    FollowEllipse();
    age.Set(age.Get() >= 360 ? 0 : age.Get() + 1);
    if (Frame() == kPhase1End) EndBossPhase(*this, phase);
}

void cBossObj_01::FireStarStream() {
    const double a = GetRandomInt(360000) / 1000.0;
    const double d = GetRandomInt(50000) / 1000.0;
    const double sx = x + d * KitCos(a * kDegToRad);
    const double sy = y + d * KitSin(a * kDegToRad);
    const int row = GetRandomInt(6);
    const double aim = GetAngleToPlayer();
    const int slowest = ByDifficulty(8, 7, 5);
    cBullet& bullets = cBullet::GetInstance();
    for (int i = 0; i < 20; ++i) {
        const int s = GetRandomInt(static_cast<int>((10 - slowest) * 1000.0));
        const int e = GetRandomInt(5000);
        bullets.Add(kNoModifierList, "Bullet_StarS", row, kBulletMinLife, sx, sy,
                    aim + (e - 2500) / 1000.0, (s + slowest * 1000) / 1000.0);
    }
    bullets.Add(kNoModifierList, "Bullet_StarL", row, kBulletMinLife, sx, sy, aim, 10.0);
}

// Three degrees of the ellipse a frame; the ellipse itself rocks by up to 45 degrees.
void cBossObj_01::FollowEllipse() {
    const double t = age.Get();
    const double r = 45.0 * KitSin(t * kDegToRad) * kDegToRad;
    const double h = (3.0 * t + 90.0) * kDegToRad;
    const double ex = 100.0 * KitCos(h);
    const double ey = 50.0 * KitSin(h);
    x = KitCos(r) * ex - KitSin(r) * ey + 400.0;
    y = KitCos(r) * ey + KitSin(r) * ex + 150.0;
}

// ---- phase 2: the glide and the emitters ----

void cBossObj_01::Phase2() {
    if (age.Get() == 0) {
        MoveTo(160, 400, 150);
        for (int k = 0; k < kEmitters; ++k) {
            const std::shared_ptr<cZakoObjBase> emitter =
                AddChild(0, kEmitterType, 60.0 * k, 0.0, "Zako_Circle", k, 99999, 0.0, k);
            emitter->parent = GetSharedZako();
        }
    }
    age.Set(age.Get() >= 9999 ? 0 : age.Get() + 1);
    if (Frame() == kPhase2End) EndBossPhase(*this, phase);
}

// ---- phase 3: hops and star rings ----

void cBossObj_01::Phase3() {
    const int f = Frame();
    Hop(f);
    FireStarRings(f);
    if (f == kSpell0Start) {
        BeginBossSpell(MakeEventBoss1Spell(stageFrame, 0), 0);
        SetStarsOn(true);
        EndBossPhase(*this, phase);
    }
}

void cBossObj_01::Hop(int f) {
    for (const HopTarget& hop : kHops) {
        if (f != hop.frame) continue;
        const double toY = hop.y >= 0 ? hop.y : kHopBaseY + GetRandomInt(100);
        GlideBoss(*this, 30, hop.x, toY);
    }
    // Five wider hops: y is drawn before x.
    if (IsEvery(f, 2525, 2625, 20)) {
        const int b = GetRandomInt(100);
        const int c = GetRandomInt(300);
        GlideBoss(*this, 30, c + 250, b + 100);
    }
    if (f == 2645) GlideBoss(*this, 30, 400, 200);
}

// Each burst fires its rings 15 frames apart: none on Easy, one on Normal, two on Lunatic.
void cBossObj_01::FireStarRings(int f) {
    const int rings = ByDifficulty(0, 1, 2);
    const double size = ByDifficulty(0, 18, 72);
    const double speed = ByDifficultyReal(5, 6, 8);
    for (int burst : kRingBursts) {
        for (int j = 0; j < rings; ++j) {
            if (f != burst + 15 * j) continue;
            cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_StarL", GetRandomInt(6),
                                           kBulletMinLife, x, y, size, 0.0, speed);
        }
    }
}

// ---- phase 4: spell 0 ----

void cBossObj_01::Phase4() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(1);
    if (IsEvery(f, 3550, kSpell0End, 172)) {
        const int toY = GetRandomInt(200) + 100;
        const int toX = GetRandomInt(300) + 250;
        GlideBoss(*this, 20, toX, toY);
    }
    if (f == kSpell0End) {
        SetStarsOn(false);
        EndBossSpell(*this, 25);
        GlideBoss(*this, 30, x, y + 50);
    }
    if (f == kPhase4End) {
        GlideBoss(*this, 30, 400, 150);
        EndBossPhase(*this, phase);
    }
}
