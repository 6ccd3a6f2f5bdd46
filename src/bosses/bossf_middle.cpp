// The final boss's middle phases and spells 3 to 5: a turning spray of pillars while the sky turns
// to dusk; spell 3, rockets that spread and fly off; the bursting turrets; spell 4, which answers
// damage with fire and lets the counters fall while the boss is left alone; and spell 5, a
// narrowing corridor of laser walls behind the swaying boss.
#include <algorithm>
#include <memory>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_f.h"
#include "bosses/bossf_familiars.h"
#include "bosses/bossf_shared.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

namespace {

constexpr int kChargeLayer = 8;
constexpr int kFallList = 110;
constexpr int kLevelUpSound = 21;
constexpr int kWallSound = 15;
constexpr int kLevels = 6;  // the last stands for every level above it
// Spell 4's steps by level: the damage that releases a bullet pair, and a homing laser.
constexpr double kBulletStep[kLevels][3] = {
    {20, 10, 4}, {16, 8, 3}, {12, 6, 2}, {8, 4, 1}, {4, 2, 0.5}, {2, 1, 0.25},
};
constexpr int kLaserStep[kLevels][3] = {
    {200, 140, 100}, {180, 120, 80}, {160, 100, 60}, {140, 80, 40}, {120, 60, 20}, {0, 40, 10},
};

double CentreX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

}  // namespace

// ---- phase 7: the turning spray and the dusk ----

void cBossObj_F::Phase7() {
    const int f = Frame();
    if (f == 9160) {
        StopBossErase();
        cEffect::AddCharge(100, row, 3, true, kChargeLayer, GetShared(), 200, 1.5);
        workAngle = 90.0;
        param = 0.0;
        variant = 90;
    }
    FireDuskSpray(f);
    if (IsWithin(f, 9780, 9879)) {
        const int h = f - 9780;
        SetSkyColour(static_cast<int>(41 + 139 * h / 99.0), static_cast<int>(101 - h / 99.0),
                     static_cast<int>(173 - 173 * h / 99.0));
    }
    FireDuskBursts(f);
    if (IsEvery(f, 9870, 11260, ByDifficulty(6, 4, 1)))
        FireBullet("Bullet_M2", GetRandomInt(360000) / 1000.0, 5.0);
    if (IsEvery(f, 9870, 9990, 40) || IsEvery(f, 10220, 10380, 40)) {
        WanderEased(15, 150);
        FireDuskRings();
    }
    if (IsEvery(f, 9885, 10005, 40) || IsEvery(f, 10235, 10395, 40)) FireDuskFans();
    if (f == 10040 || f == 10400) {
        cEffect::AddCharge(80, row, 3, true, kChargeLayer, GetShared(), 200, 1.5);
        param = 90.0;
    }
    if (IsEvery(f, 10120, 10156, 2) || IsEvery(f, 10480, 10516, 2)) {
        FireDuskLasers();
        param -= 10.0;
    }
    if (IsEvery(f, 10570, 10730, 40) || IsEvery(f, 10920, 11080, 40)) {
        WanderEased(15, 150);
        FireDuskFans();
    }
    if (IsEvery(f, 10585, 10745, 40) || IsEvery(f, 10935, 11095, 40)) FireDuskRings();
    if (f == 10750 || f == 11100) {
        cEffect::AddCharge(80, row, 3, true, kChargeLayer, GetShared(), 200, 1.5);
        param = -90.0;
    }
    if (IsEvery(f, 10830, 10866, 2) || IsEvery(f, 11180, 11216, 2)) {
        FireDuskLasers();
        param += 10.0;
    }
    if (f == 11270) {
        StartBossErase();
        MoveToPoint(CentreX(), 150);
        ++phase;
    }
}

// Pillars ahead within W degrees of the work angle and bullets behind, while the angle turns ever
// faster.
void cBossObj_F::FireDuskSpray(int f) {
    const int w = variant;
    if (IsEvery(f, 9260, 9780, ByDifficulty(3, 2, 1))) {
        const int g = GetRandomInt(2 * w);
        AddFinalPillar({x, y}, workAngle + (g - w));
    }
    if (IsEvery(f, 9260, 9780, ByDifficulty(2, 1, 1))) {
        const int times = ByDifficulty(1, 1, 2);
        for (int i = 0; i < times; ++i) {
            for (const char* key : {"Bullet_M4", "Bullet_M3"}) {
                const int g = GetRandomInt(2 * w);
                FireBullet(key, workAngle + 180 + (g - w), 10.0);
            }
        }
    }
    if (IsWithin(f, 9380, 9780)) {
        param += 0.02;
        workAngle += param;
    }
}

// The sky breaks: white flashes thrown out from the boss for fifty frames.
void cBossObj_F::FireDuskBursts(int f) {
    if (!IsWithin(f, 9780, 9829)) return;
    for (int i = 0; i < 10; ++i) {
        const int c = GetRandomInt(2000);
        const int v = GetRandomInt(20000);
        const int a = GetRandomInt(360000);
        cEffect::AddFlash(60, 0, 0xFFFFFF, kChargeLayer, x, y, a / 1000.0, (20000 + v) / 1000.0,
                          (3000 + c) / 1000.0);
    }
}

// The second ring fills the gaps of the first.
void cBossObj_F::FireDuskRings() {
    const int count = ByDifficulty(18, 36, 72);
    FireRing("Bullet_M3", count, 0.0, 8.0);
    FireRing("Bullet_M3", count, ByDifficultyReal(10, 5, 2.5), 9.0);
}

void cBossObj_F::FireDuskFans() {
    const int times = ByDifficulty(10, 20, 30);
    const int ways = ByDifficulty(2, 3, 5);
    const double width = ByDifficultyReal(10, 15, 25);
    for (int i = 0; i < times; ++i) {
        const int s = GetRandomInt(7000);
        const double aim = GetAngleToPlayer();
        const double spread = FinalSpread(width);
        FireFan("Bullet_M4", ways, aim + spread, (8000 + s) / 1000.0, 60.0);
    }
}

void cBossObj_F::FireDuskLasers() {
    if (g_Difficulty == 1 || g_Difficulty == 2) {
        cLaser::AddSingleMother(kNoModifierList, row, 0, 0, true, true, x, y,
                                GetAngleToPlayer() + param, 15.0);
    }
    cLaser::AddHomingMother(kNoModifierList, row, 0, 30, 0, 0, true, x, y,
                            GetAngleToPlayer() + param, 15.0);
}

// ---- phase 8: spell 3, rockets ----

void cBossObj_F::Phase8() {
    const int f = Frame();
    CountSpellFrame(2);
    if (f == 11275) StartSpell(3);
    if (f == 11370) {
        for (int n = 0; n >= -4; --n) AddFinalRocket(stageFrame, {x, y}, 45.0 * n, 90.0);
    }
    if (IsEvery(f, 11470, 11900, ByDifficulty(60, 45, 30)))
        AddFinalRocket(stageFrame, {x, y}, GetRandomInt(360000) / 1000.0, 999.0);
    if (f == 11979) EndSpell(25);
}

// ---- phase 9: the bursting turrets ----

void cBossObj_F::Phase9() {
    const int f = Frame();
    if (f == 12060) {
        StopBossErase();
        MoveToPoint(CentreX(), 200);
    }
    if (IsEvery(f, 12090, 13000, 30)) {
        const double dy = (GetRandomInt(300000) - 150000) / 1000.0;
        const double dx = (GetRandomInt(400000) - 200000) / 1000.0;
        AddFinalBurster(stageFrame, {x + dx, y + dy});
    }
    if (f == 13030) {
        StartBossErase();
        MoveToPoint(CentreX(), 150);
        ++phase;
    }
}

// ---- phase 10: spell 4, counter-fire ----

void cBossObj_F::Phase10() {
    const int f = Frame();
    if (f == 13035) {
        StartSpell(4);
        variant = 0;
    }
    if (f == 13125) {
        cEffect::GetInstance().AddObj(
            std::make_shared<cEffectObj_Bind1>(stageFrame, 14350, "Effect_M", GetShared()));
    }
    if (IsWithin(f, 13300, 14350)) CounterFire();
    if (f == 14350) EndSpell(25);
}

// The damage of this frame, before the boss's Update scores it, feeds three stores: bullets,
// lasers and the level. A frame without damage takes from the counters instead.
void cBossObj_F::CounterFire() {
    cScoreSystem& score = cScoreSystem::GetInstance();
    const int d = lastLife - life;
    if (d == 0) {
        score.CountBossTime(-3);
        return;
    }
    score.CountBossTime(counterLevel + 3);
    variant += d;
    counterDamage += d;
    param += d;

    const int level = std::min(counterLevel, kLevels - 1);
    const double bulletStep =
        ByDifficultyReal(kBulletStep[level][0], kBulletStep[level][1], kBulletStep[level][2]);
    // A step of 0 (no difficulty of the three) would never empty the store.
    while (bulletStep > 0.0 && param >= bulletStep) {
        for (const char* key : {"Bullet_M4", "Bullet_M"}) {
            const int s = GetRandomInt(9000);
            const int a = GetRandomInt(360000);
            FireBullet(key, a / 1000.0, (s + 1000) / 1000.0);
        }
        param -= bulletStep;
    }
    if (g_Difficulty == 1 || g_Difficulty == 2) {
        const int laserStep =
            ByDifficulty(kLaserStep[level][0], kLaserStep[level][1], kLaserStep[level][2]);
        while (laserStep > 0 && variant >= laserStep) {
            cLaser::AddHomingMother(kNoModifierList, row, 0, 60, 0, 0, true, x, y,
                                    GetRandomInt(360000) / 1000.0, 10.0);
            variant -= laserStep;
        }
    }
    while (counterDamage > 499) {
        cEffect::GetInstance().AddObj(std::make_shared<cEffectObj_Bind2>("Effect_M", x, y));
        cSoundSystem::GetInstance().RequestSe(kLevelUpSound);
        ++counterLevel;
        counterDamage -= 1000;
    }
}

// ---- phase 11: spell 5, the corridor ----

void cBossObj_F::Phase11() {
    const int f = Frame();
    CountSpellFrame(3);
    if (f == 14435) {
        StartSpell(5);
        // Asked for, though nothing of this spell carries it.
        if (BeginObjExtra(kFallList)) {
            AddObjExtraSpeed(0, 3.0);
            AddObjExtraAngle(0, 90.0);
        }
        corridorGap = 150.0;
        param = 0.0;
        speed = 1.0;
    }
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    if (IsEvery(f, 14530, 15830, 4)) {
        AddFinalWallCarrier(stageFrame, {x - corridorGap, -50.0}, 180.0);
        AddFinalWallCarrier(stageFrame, {x + corridorGap, -50.0}, 0.0);
    }
    if (IsEvery(f, 14530, 15830, 10)) cSoundSystem::GetInstance().RequestSe(kWallSound);
    if (IsEvery(f, 14530, 15830, ByDifficulty(15, 3, 1))) {
        const int s = GetRandomInt(9000);
        const int u = GetRandomInt(g.GetPlayRight() - g.GetPlayLeft());
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M4", row, 30, g.GetPlayLeft() + u,
                                   -50.0, 90.0, (s + 1000) / 1000.0);
    }
    if (IsWithin(f, 14530, 15830)) {
        x = CentreX() + 150.0 * KitSin(param * kDegToRad);
        param += speed;
    }
    if (IsEvery(f, 14530, 15830, 60)) {
        corridorGap -= ByDifficultyReal(2.5, 3.0, 3.5);
        speed += 0.1;
    }
    if (f == 15755) EndSpell(0);
}
