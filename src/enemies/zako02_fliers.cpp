// The second stage's plain fliers: types 1, 3, 5, 7, 10 and 12.
#include <cmath>

#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "enemies/zako02_types.h"

namespace {

// Six plain flier types are each set up once in Setup and then stepped in Pattern by age. Four of
// them stay silent on easy, because IsEasy gates their shots. Repeating shots start at fireStart,
// often a random age drawn in Setup, and run until kLastAge.
constexpr int kLastAge = 9999;

bool IsEasy() {
    return g_Difficulty == 0;
}

}  // namespace

// ---- type 1 ----

void cZakoObj01::Setup() {
    if (variant == 0) {
        SetKillTerms(10, 1, 1, 100);
        return;
    }
    SetKillTerms(100, 4, 5, 1000);
    scale = 0.75;
    ShowBossCircle(0.5);
}

void cZakoObj01::Pattern() {
    if (variant == 0) {
        // Variant 0 is a ring child: it turns param degrees each frame, +1 or -1 depending on
        // which side of the centre the parent was on.
        angle += param;
        SetVelocity(angle, speed);
        return;
    }
    if (!IsEasy() && age.IsEvery(fireStart, kLastAge, ByDifficulty(0, 30, 10))) {
        FireBullet("Bullet_M2", GetAngleToPlayer(), ByDifficultyReal(0.0, 4.0, 6.0));
    }
    if (life <= 0) {
        // A step of 0 (a difficulty without a ring) makes no ring rather than no end.
        const int step = ByDifficulty(30, 20, 10);
        const double cx = cScreenGeometry::GetInstance().GetPlayCenterX();
        const double turn = x < cx ? -1.0 : 1.0;
        // Steps of 30, 20 and 10 give rings of 12, 18 and 36 fliers of type 1 variant 0 at speed
        // 6.
        for (int i = 0; step > 0 && i < 360; i += step)
            AddChild(1, 1, i, 6.0, "Zako_Kedama", row, 60, turn, 0);
    }
}

// ---- type 3 ----

void cZakoObj03::Setup() {
    SetKillTerms(10, 2, 1, 100);
    fireStart = GetRandomInt(90);
}

void cZakoObj03::Pattern() {
    if (!IsEasy() && age.IsEvery(fireStart, kLastAge, ByDifficulty(0, 60, 20)))
        FireBullet("Bullet_S", GetAngleToPlayer(), ByDifficultyReal(0.0, 2.0, 5.0));
}

// ---- type 5 ----

void cZakoObj05::Setup() {
    SetKillTerms(1, 1, 1, 100);
    fireStart = GetRandomInt(120);
    // The dash toward the player is set once here, and Pattern never steers it.
    SetVelocity(GetAngleToPlayer(), 10.0);
}

void cZakoObj05::Pattern() {
    if (!IsEasy() && age.Is(fireStart)) FireBullet("Bullet_M", GetAngleToPlayer(), 2.0);
}

// ---- type 7 ----

void cZakoObj07::Setup() {
    SetKillTerms(3, 1, 1, 500);
    fireStart = GetRandomInt(100);
    // Turning away from the nearer side: y is held against the centre's x, as the game always did.
    const double cx = cScreenGeometry::GetInstance().GetPlayCenterX();
    const bool turnLeft = (x < cx && y < cx) || (x >= cx && y >= cx);
    angularSpeed = turnLeft ? -param : param;
    param = std::fabs(param);
    // variant now holds the turn's length in frames. At param 3 it is 60, and Pattern's last
    // velocity, set after 60 turns, points 180 degrees from the start.
    variant = TurnFrames(180.0, param);
}

void cZakoObj07::Pattern() {
    const int since = age.Get() - minLife;
    if (since >= 0 && since <= variant) {
        SetVelocity(angle, speed);
        angle += angularSpeed;
    }
    if (!IsEasy() && age.IsEvery(fireStart, kLastAge, ByDifficulty(0, 200, 30)))
        FireBullet("Bullet_S", GetAngleToPlayer(), 2.0);
}

// ---- type 10 ----

void cZakoObj10::Setup() {
    SetKillTerms(75, 3, 5, 1000);
    ShowBossCircle(0.5);
}

void cZakoObj10::Pattern() {
    if (age.Is(minLife)) {
        // It aims once at minLife and then fires along that fixed line.
        angle = GetAngleToPlayer();
        SetVelocity(angle, speed);
    }
    if (age.IsEvery(minLife, kLastAge, ByDifficulty(30, 10, 3)))
        FireBullet("Bullet_M2", angle, 2.0);
}

// ---- type 12 ----

void cZakoObj12::Setup() {
    SetKillTerms(30, 3, 2, 500);
    fireStart = GetRandomInt(90);
    ShowBossCircle(0.5);
}

void cZakoObj12::Pattern() {
    // The swerve changes the flight only; the angle field stays.
    if (age.Is(30)) SetVelocity(angle < 90.0 ? 0.0 : 180.0, speed);
    if (age.IsEvery(fireStart, kLastAge, ByDifficulty(60, 30, 10))) {
        const double base = variant == 0 ? 90.0 : GetAngleToPlayer();
        FireFan("Bullet_L2", 1, base + (GetRandomInt(20000) - 10000) / 1000.0, 4.0, 0.0);
    }
}
