// The Session3 small enemies that stand alone.
#include "enemies/zako03_types.h"

#include <cmath>
#include <cstddef>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// This is given to the random shots of type 302.
constexpr int kBulletMinLife = 30;

// Where a spawn point's circle of radius r puts an object heading along angle.
void PlaceOnCircle(cZakoObjBase& e, double r, double angle) {
    // Positions are relative to moveStart, which each caller sets before the first call.
    const double a = angle * kDegToRad;
    e.x = e.moveStart.x + r * KitCos(a);
    e.y = e.moveStart.y + r * KitSin(a);
}

}  // namespace

// ---- 301 ----

void cZakoObj03_01::Setup() {
    SetKillTerms(110, 2, 5, 1000);
    // The first shot comes at a random age below 300, 90 or 60.
    fireStart = GetRandomInt(ByDifficulty(300, 90, 60));
    scale = 0.75;
    cEffect::AddRipple(-15, -1, x, y, 0.1);
}

void cZakoObj03_01::Pattern() {
    // Both shot streams run only before minLife, while the enemy holds. At minLife it leaves
    // straight down at speed 3.
    if (age.Get() < minLife) {
        if (age.IsEvery(fireStart, 9999, ByDifficulty(150, 90, 60)))
            FireBullet("Bullet_M", 90, 3.0);
        if (age.IsEvery(fireStart, 9999, ByDifficulty(0, 150, 60)))
            FireBullet("Bullet_M", GetAngleToPlayer(), ByDifficultyReal(0.0, 4.0, 6.0));
    }
    if (age.Is(minLife)) SetVelocity(90, 3.0);
}

// ---- 302 ----

void cZakoObj03_02::Setup() {
    SetKillTerms(300, 4, 50, 3000);
    // Normal's rings start turned 45 degrees; easy and hard start at 0.
    workAngle = g_Difficulty == 1 ? 45 : 0;
    ShowBossCircle(0.8);
}

void cZakoObj03_02::Pattern() {
    if (age.IsEvery(0, 9999, 4)) {
        FireRing("Bullet_L2-1", ByDifficulty(2, 4, 6), workAngle, 8.0);
        // Turned rings sweep toward the centre from either side.
        if (variant != 0) {
            // Enemies left of centre turn their rings one way and those on the right the other
            // way, by 3 or 5 degrees a volley.
            const double turn = ByDifficultyReal(3.0, 3.0, 5.0);
            if (x < cScreenGeometry::GetInstance().GetPlayCenterX()) {
                workAngle -= turn;
            } else {
                workAngle += turn;
            }
        }
    }
    if (age.IsEvery(0, 9999, ByDifficulty(0, 10, 3))) {
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_L2", 0, kBulletMinLife, x, y,
                                   GetRandomInt(360000) / 1000.0, 3.0);
    }
}

// ---- 303 ----

void cZakoObj03_03::Setup() {
    SetKillTerms(10, 2, 1, 500);
    Stop();
    variant = 0;  // the spiral's radius from here on
    alpha = 0;
    moveStart = {x, y};
    collidable = 0;
    workAngle = angle;
    if (angle == 0) cEffect::AddRippleConverge(30, GetShared(), 5.0);
}

void cZakoObj03_03::Pattern() {
    if (age.Is(30)) {
        alpha = 255;
        collidable = 1;
    }
    if (age.Get() >= 30) {
        // From age 30 the radius grows 5 pixels a frame and the angle grows by param, so at age 50
        // the enemy is placed 100 pixels from its spawn point.
        PlaceOnCircle(*this, variant, workAngle);
        variant += 5;
        workAngle += param;
    }
}

// ---- 306 ----

void cZakoObj03_06::Setup() {
    SetKillTerms(1800, 5, 150, 100000);
    ShowBossCircle(1.0);
    ShowMagicCircle(1.0);
}

void cZakoObj03_06::Pattern() {
    const double turn = variant == 0 ? 1.0 : -1.0;
    if (age.Is(90)) {
        Stop();
        moveStart = {x, y};
        param = 0;
    }
    if (age.Get() > 90 && age.Get() < minLife) {
        // From age 91 it circles the point where it stopped, with the radius growing 2 a frame
        // until it reaches 50.
        PlaceOnCircle(*this, param, angle);
        angle += 2.5 * turn;
        if (param < 50) param += 2;
    }
    if (age.IsEvery(120, minLife - 60, ByDifficulty(150, 120, 60))) {
        cLaser::AddHomingMother(kNoModifierList, row, ByDifficulty(10, 30, 45), 150, 0, 0, true, x,
                                y, GetAngleToPlayer(), 8.0);
    }
    if (age.IsEvery(90, 9999, ByDifficulty(0, 90, 30))) FireRing("Bullet_L", 12, 0, 3.0);
    if (age.Get() >= minLife) vy -= 0.2;
    // This drives only the drawn satellites in Draw, and turns with the circle's direction.
    satelliteAngle += 3.0 * turn;
}

void cZakoObj03_06::Draw() {
    cZakoObjBase::Draw();
    if (image == nullptr) return;
    // Six satellites in the next row of the sheet, drawn only: they take no hits.
    const int cell = flash ? frame : ((row + 1) * image->variants) * image->frames + frame;
    const auto& cells = flash ? image->damageHandles : image->handles;
    // A cell outside the chosen handle list draws no satellites.
    if (cell < 0 || static_cast<size_t>(cell) >= cells.size()) return;
    SetBlendMode(flash ? BlendAdd : blendMode, alpha);
    for (int a = 0; a < 360; a += 60) {
        const double t = (a + satelliteAngle) * kDegToRad;
        DrawImageRotated(static_cast<int>(x + 60 * KitCos(t)), static_cast<int>(y + 60 * KitSin(t)),
                         0.75, 0.0, cells[static_cast<size_t>(cell)], 1, 0);
    }
}

// ---- 307 ----

void cZakoObj03_07::Setup() {
    SetKillTerms(5, 2, 1, 100);
    SetVelocity(GetAngleToPlayer(), speed);
}

// ---- 308 ----

void cZakoObj03_08::Setup() {
    SetKillTerms(10, 3, 5, 1000);
    ShowMagicCircle(0.3);
    Stop();
    moveStart = {x, y};
    param = 800;
    PlaceOnCircle(*this, param, angle);
}

void cZakoObj03_08::Pattern() {
    // An age below the minimum life also keeps the division off a minimum life of 0.
    if (age.Get() < minLife) {
        angle += 3;
        // The radius falls linearly from 800 to 0 over minLife frames, so at half of minLife it is
        // 400.
        param = 800 - 800.0 * age.Get() / minLife;
        PlaceOnCircle(*this, param, angle);
    }
    if (age.IsEvery(0, 9999, 2)) {
        cBullet::GetInstance().AddFan(kNoModifierList, "Bullet_StarS", row, 0, x, y,
                                      ByDifficulty(1, 2, 3), angle, 15.0, 15.0);
    }
    // The enemy is removed on the frame after it reaches the spawn point.
    if (age.Is(minLife + 1)) alive = 0;
}

// ---- 310 ----

void cZakoObj03_10::Setup() {
    SetKillTerms(1, 2, 1, 100);
    fireStart = ByDifficulty(0, 15, 30);  // half the spread of its one shot
    ShowMagicCircle(0.3, 30);
}

void cZakoObj03_10::Pattern() {
    if (age.Is(30)) {
        // Speeds under 10 use the medium bullet; speeds of 10 and up use the large one.
        const char* key = param < 10 ? "Bullet_M" : "Bullet_L";
        const double aim = GetAngleToPlayer();
        // Hard's half-spread of 30 gives a draw below 60, so the shot lands up to 30 degrees
        // either side of the aim.
        const int r = GetRandomInt(2 * fireStart);
        FireBullet(key, aim + r - fireStart, param);
    }
    vy += 0.2;
}

// ---- 311 ----

void cZakoObj03_11::Setup() {
    SetKillTerms(1, 0, 0, 0);
    collidable = 0;
    alpha = 0;
    // The converging ripple lasts minLife frames and is scaled by it, so minLife 50 gives 2.0.
    cEffect::AddRippleConverge(minLife, GetShared(), minLife / 25.0);
}

void cZakoObj03_11::Pattern() {
    if (!age.Is(minLife)) return;
    const double b = GetRandomInt(360000) / 1000.0;
    // Spokes in pairs, the second a half step on and a little slower. A level without a step
    // (none of the three) fires none rather than spinning here for ever.
    const int step = ByDifficulty(60, 30, 20);
    const double halfStep = ByDifficultyReal(30, 15, 10);
    // Steps of 60, 30 and 20 make 6, 12 and 18 pairs, and the whole star is turned by one random
    // angle b.
    for (int a = 0; step > 0 && a < 360; a += step) {
        cLaser::AddSingleMother(kNoModifierList, row, 0, 0, false, true, x, y, a + b, param);
        cLaser::AddSingleMother(kNoModifierList, row, 0, 0, false, true, x, y, a + b + halfStep,
                                param - 0.5);
    }
    alive = 0;
}
