// The first boss's orbiting emitter. It follows the boss's phases and stage frame, read from the
// boss over its parent link.
#include <cmath>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "enemies/zako01_types.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "platform/kit_math.h"

namespace {

// The phase-3 swing by the boss's frame: from each first frame on, the angle turns by the
// step until the next row begins.
struct Swing {
    int from;
    double easy, normal, lunatic;
};
constexpr Swing kSwings[] = {
    {2706, -0.5, -1.0, -2.0}, {2791, 0.5, 1.0, 2.0},    {2876, -1.0, -1.5, -2.5},
    {2961, 1.0, 1.5, 2.5},    {3051, -0.5, -1.0, -3.0}, {3136, 0.5, 1.0, 3.0},
    {3221, -1.0, -1.5, -4.0},
};
constexpr int kSwingEnd = 3305;

// The phase-4 volleys: 20 shots 3 frames apart, from 3470 and every 172 frames up to 5018.
bool IsVolleyFrame(int f) {
    if (f < 3470) return false;
    const int d = f - 3470;
    return d / 172 <= 9 && d % 172 % 3 == 0 && d % 172 / 3 <= 19;
}

}  // namespace

void cZakoObj01_13::Setup() {
    SetKillTerms(999999, 5, 0, 0);
    ScaleWithEntry(0.3);
    spawnNumber = variant;
    // Made as if it had swung through 30 frames of its phase-2 sway already.
    for (int i = 0; i < 30; ++i) angle += 3.0 * SinDeg(i);
    age.Set(30);
    minLife = 99999;
}

void cZakoObj01_13::Pattern() {
    // Without its boss (gone, or no boss at all) the emitter stands still.
    const BossState boss = ReadBoss(parent);
    if (!boss.present) return;
    const std::shared_ptr<cZakoObjBase> body = parent.lock();
    lastPhase = boss.phase;
    switch (boss.phase) {
        case 2:
            PatternPhase2(*body);
            break;
        case 3:
            PatternPhase3(*body, boss.stageFrame);
            break;
        case 4:
            PatternPhase4(*body, boss.stageFrame);
            break;
        default:
            break;
    }
}

void cZakoObj01_13::Orbit(const cObjBase& body) {
    const double t = angle * kDegToRad;
    x = body.x + KitCos(t) * variant;
    y = body.y + KitSin(t) * variant;
}

void cZakoObj01_13::PatternPhase2(const cObjBase& body) {
    angle += 3.0 * SinDeg(age.Get());
    if (age.IsEvery(0, 100, 1)) ++variant;  // the orbit widens
    Orbit(body);
}

void cZakoObj01_13::PatternPhase3(const cObjBase& body, int f) {
    TurnPhase3(f);
    Orbit(body);
    FirePhase3(body, f);
}

void cZakoObj01_13::TurnPhase3(int f) {
    if (f >= 0 && f <= 2705) {
        angle += 6.0 * SinDeg(age.Get());
        return;
    }
    if (f > kSwingEnd) return;
    for (int i = static_cast<int>(std::size(kSwings)) - 1; i >= 0; --i) {
        const Swing& s = kSwings[i];
        if (f >= s.from) {
            angle += ByDifficultyReal(s.easy, s.normal, s.lunatic);
            return;
        }
    }
}

void cZakoObj01_13::FirePhase3(const cObjBase& body, int f) {
    const int shots = ByDifficulty(5, 15, 30);
    const double starSpeed = ByDifficultyReal(5, 6, 8);
    if (IsBurst(f, 3, 2000, 45, shots, 1)) FireBullet("Bullet_StarS", angle, starSpeed);
    if (IsBurst(f, 3, 2175, 45, shots, 1)) FireBullet("Bullet_StarS", angle, starSpeed);
    if (f == 2135 || f == 2155 || f == 2310 || f == 2330) {
        FireRing("Bullet_StarS", ByDifficulty(8, 12, 18), angle, 5);
        if (g_Difficulty == 2) FireRing("Bullet_StarS", 18, angle + 10, 7);
    }
    if (IsBurst(f, 4, 2350, 45, ByDifficulty(5, 8, 10), ByDifficulty(4, 3, 2))) {
        cLaser::AddSingleMother(kNoModifierList, row, ByDifficulty(0, 0, 5), 0, false, true, x, y,
                                angle, ByDifficultyReal(5, 6, 10));
    }
    if (IsSeries(f, 7, 2525, 20)) {
        const double aim = body.GetAngleToPlayer();
        if (g_Difficulty == 1 || (g_Difficulty == 0 && spawnNumber % 2 != 0)) {
            cLaser::AddSingleMother(kNoModifierList, row, 0, 0, false, true, x, y, aim,
                                    ByDifficultyReal(5, 8, 0));
        } else if (g_Difficulty == 2) {
            cLaser::AddHomingMother(kNoModifierList, row, 0, 20, 0, 0, true, x, y, aim, 10);
        }
    }
    if (IsEvery(f, 2705, 3245, ByDifficulty(6, 2, 2))) FireBullet("Bullet_StarS", angle, starSpeed);
}

void cZakoObj01_13::PatternPhase4(const cObjBase& body, int f) {
    if (IsEvery(f, 3395, 4440, 172)) {
        // The beam sits on this emitter and turns with it.
        auto beam = cLaser::AddMother(kNoModifierList, row, 130, 75, true, true, true, x, y, angle);
        beam->SetOwner(GetShared());
        beam->angleRef = &angle;
    }
    if (IsVolleyFrame(f)) {
        if (g_Difficulty == 1) {
            FireBullet("Bullet_StarL", angle + GetRandomInt(60) - 30, 5.0);
        } else if (g_Difficulty == 2) {
            cLaser::AddSingleMother(kNoModifierList, row, 5, 0, false, true, x, y, angle, 15);
        }
    }
    angle += ByDifficultyReal(0.5, -1, 2.5);
    Orbit(body);
    if (f == 4599) {
        life = 0;
        lastLife = 0;
    }
}
