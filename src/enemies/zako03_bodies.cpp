// The Session3 enemies that make more of themselves: the body that bursts into four parts (304),
// the chain heads with their links (305) and the ellipse body with its satellites (309). Parts
// and links go into wave 0 as ordinary enemies; only a satellite keeps its body, as owner.
#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "enemies/zako03_types.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "platform/kit_math.h"

namespace {

constexpr int kChildWave = 0;

// A random speed from low to low + spread and then a random heading, drawn in that order.
void FireRandom(const cZakoObjBase& e, const char* key, int colourRow, int minLife, int low,
                int spread) {
    const double speed = (GetRandomInt(spread) + low) / 1000.0;
    const double angle = GetRandomInt(360000) / 1000.0;
    cBullet::GetInstance().Add(kNoModifierList, key, colourRow, minLife, e.x, e.y, angle, speed);
}

}  // namespace

// ---- 304 ----

void cZakoObj03_04::Setup() {
    bossCircle = 1;
    if (variant != 0) {
        isCore = 0;
        SetKillTerms(300, 3, 5, 300);
        ShowBossCircle(0.4);
        return;
    }
    ShowMagicCircle(0.5);
    isCore = 1;
    SetKillTerms(150, 4, 50, 5000);
    ShowBossCircle(0.6);
    alpha = 0;
    moveStart = {x, y};
    collidable = 0;
    cEffect::AddRippleConverge(30, GetShared(), 3.0);
}

void cZakoObj03_04::Pattern() {
    if (isCore) {
        PatternBody();
    } else {
        PatternPart();
    }
}

void cZakoObj03_04::PatternBody() {
    const int t = age.Get();
    if (t == 30) {
        collidable = 1;
        cEffect::AddRipple(-5, -1, x, y, 0.5);
    }
    if (t >= 30 && t <= 59) alpha = (t - 30) * 255 / 29;
    if (t < minLife + 50) {
        x = moveStart.x + 25 * KitCos(angle * kDegToRad);
        y = moveStart.y + 25 * KitSin(angle * kDegToRad);
        angle += 2.5;
    }
    if (age.IsEvery(60, minLife, ByDifficulty(15, 5, 1)))
        FireRandom(*this, "Bullet_M3", row, 30, 3000, 3000);
    if (t == minLife) {
        if (magicBroken) {
            // Broken under its circle: it bursts into four parts and dies in this update.
            bossCircle = 0;
            ScaleWithEntry(scale);
            for (int i = 0; i < 4; ++i) {
                AddChild(kChildWave, 304, 45 + 90 * i, 2.5, "Zako_Dummy", row, 50 + i, 0.0, 1);
            }
        } else {
            cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_L", row, 0, x, y,
                                           ByDifficulty(8, 36, 72), 0, 3.0);
        }
    }
    if (t == minLife + 50) HeadUp(3.0);
}

void cZakoObj03_04::PatternPart() {
    if (!age.Is(minLife)) return;
    cBullet& bullets = cBullet::GetInstance();
    bullets.AddFanLayers(kNoModifierList, "Bullet_L2-1", row, 0, x, y, 1, ByDifficulty(3, 5, 15),
                         GetAngleToPlayer(), 2.0, 0.0, 1.0);
    if (g_Difficulty == 1 || g_Difficulty == 2)
        bullets.AddRing(kNoModifierList, "Bullet_L", row, 0, x, y, 9, 0, 2.0);
    alive = 0;  // gone quietly: the body already paid for it
}

// ---- 305 ----

void cZakoObj03_05::Setup() {
    if (variant == 0 || variant == 2) {
        SetKillTerms(300, 4, 10, 10000);
        chainMode = variant == 0 ? 1 : 2;
        chainEnd = minLife;
        age.Set(0);
        minLife = 60;
        ShowBossCircle(0.5);
        if (chainMode == 1) SetVelocity(GetAngleToPlayer(), speed);
        return;
    }
    const bool large = variant >= 50;
    SetKillTerms(variant, 2, large ? 15 : 3, large ? 5000 : 300);
    chainMode = 0;
    if (large) ShowBossCircle(0.5);
}

void cZakoObj03_05::Pattern() {
    if (chainMode != 0) {
        PatternHead();
    } else {
        PatternLink();
    }
}

void cZakoObj03_05::PatternHead() {
    if (age.IsEvery(0, 9999, 6)) {
        // Second-mode links all leave on the stage frame the script gave the head.
        const bool first = chainMode == 1;
        AddChild(kChildWave, 305, 0, 0, "Zako_Kedama", row, first ? 30 : chainEnd - age.Get(),
                 param, first ? 20 : 80);
    }
    if (age.IsEvery(0, 9999, ByDifficulty(15, 6, 3))) FireScatter();
}

void cZakoObj03_05::PatternLink() {
    const bool scattered = param >= 999;
    if (age.Is(minLife)) {
        if (scattered) {
            SetVelocity(GetRandomInt(360000) / 1000.0, 2.5);
        } else {
            SetVelocity(param, 4.0);
        }
    }
    if (age.IsEvery(0, 9999, ByDifficulty(0, 60, 10)) && (scattered || age.Get() < minLife))
        FireScatter();
}

void cZakoObj03_05::FireScatter() {
    FireRandom(*this, "Bullet_L2", row, 0, 2000, 2000);
}

// ---- 309 ----

void cZakoObj03_09::Setup() {
    turnRate = param;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    moveStart = {static_cast<double>(g.GetPlayCenterX()), static_cast<double>(g.GetPlayCenterY())};
    param = 450;
    x = moveStart.x + 450 * KitCos(angle * kDegToRad);
    y = moveStart.y + 450 * KitSin(angle * kDegToRad);
    Stop();
    bossCircle = 1;
    if (variant != 0) {
        SetKillTerms(1, 4, 10, 100);
        ShowBossCircle(0.5);
        invulnerableFrames = 99999;
        targetable = 0;
        return;
    }
    SetKillTerms(900, 5, 100, 100000);
    ShowBossCircle(0.75);
    ShowMagicCircle(0.8);
    // One satellite for each whole step the speed stands above 1; the speed moves nothing.
    const std::shared_ptr<cZakoObjBase> body = GetSharedZako();
    for (int j = 1; speed > j; ++j) {
        auto satellite =
            AddChild(kChildWave, 309, angle + 20 * j, 0.0, "Zako_Dummy", 6, minLife, turnRate, 1);
        satellite->SetOwner(body, nullptr);
    }
}

void cZakoObj03_09::Pattern() {
    const int t = age.Get();
    if (t >= 0 && t <= 59) param = 450 - t * 170 / 59.0;
    if (t >= minLife) param += 3;
    angle += turnRate;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    x = g.GetPlayCenterX() + 0.75 * param * KitCos(angle * kDegToRad);
    y = g.GetPlayCenterY() + param * KitSin(angle * kDegToRad);
    if (variant != 0) {
        PatternSatellite();
    } else {
        PatternBody();
    }
}

void cZakoObj03_09::PatternBody() {
    if (!age.IsEvery(90, minLife, 6)) return;
    if (g_Difficulty == 1 || g_Difficulty == 2) {
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M3", 0, 30, x, y, GetAngleToPlayer(),
                                   5.0);
    }
    if (g_Difficulty == 0 || g_Difficulty == 2) FireRandom(*this, "Bullet_L2", 0, 30, 1000, 3000);
}

void cZakoObj03_09::PatternSatellite() {
    if (age.IsEvery(0, 9999, 2))
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M", row, 1, x, y, angle, 5.0);
    // The owner is held, never dangling; a satellite made without one counts it as gone.
    if (age.Get() >= minLife && (owner == nullptr || owner->life <= 0)) {
        life = 0;
        invulnerableFrames = 0;
    }
}
