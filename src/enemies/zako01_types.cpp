// The Session1 small enemies that stand alone: shooters, divers, the orbiting ring shooter, the
// star trail and the first boss's bullet-seeds.
#include "enemies/zako01_types.h"

#include <cmath>

#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"

// ---- 101 ----

void cZakoObj01_01::Setup() {
    SetKillTerms(30, 3, 5, 500);
    // Staggers each shooter's first shot by a random delay, used as the start of its firing window
    // in Pattern.
    fireStart = GetRandomInt(30);
    ShowBossCircle(0.5);
}

void cZakoObj01_01::Pattern() {
    // Swerves toward the centre, ever faster.
    if (age.Is(30)) param = cScreenGeometry::GetInstance().GetPlayCenterX() > x ? 0.1 : -0.1;
    // From age 30 on, param is added to vx every frame, so with the centre to the right (param
    // 0.1) vx has grown by 3.0 thirty frames later.
    if (age.IsEvery(30, 9999, 1)) vx += param;
    // The firing interval comes from the difficulty, e.g. an aimed shot every 10 frames from
    // fireStart on the hardest setting.
    if (age.IsEvery(fireStart, 9999, ByDifficulty(0, 60, 10)))
        FireBullet("Bullet_L2", GetAngleToPlayer(), 8.0);
}

// ---- 102 ----

void cZakoObj01_02::Setup() {
    SetKillTerms(30, 3, 5, 1000);
    ShowBossCircle(0.5);
}

void cZakoObj01_02::Pattern() {
    // Brakes and turns upward ever faster once it dives no more or its time is up.
    if (age.Get() >= minLife || vy > 0) {
        // The upward push grows each frame: with param starting at 0, vy drops by 0.01, 0.02, 0.03
        // and so on, 0.55 in all after ten frames.
        param -= 0.01;
        vy += param;
    }
    // On the easiest setting firing starts only at minLife; the period is 60, 30 or 6 frames by
    // difficulty.
    if (age.IsEvery(ByDifficulty(minLife, 10, 3), 99999, ByDifficulty(60, 30, 6)))
        FireBullet("Bullet_M", GetAngleToPlayer(), 6.0);
    // Only on the hardest setting, two extra 18-bullet rings at ages 20 and 40.
    if (g_Difficulty == 2 && (age.Is(20) || age.Is(40)))
        FireRing("Bullet_M2", 18, GetAngleToPlayer(), 8);
}

// ---- 104 ----

void cZakoObj01_04::Setup() {
    SetKillTerms(30, 3, 5, 1000);
    ShowBossCircle(0.5);
    ShowMagicCircle(0.3);
}

void cZakoObj01_04::Pattern() {
    if (age.Is(30)) Stop();
    if (age.Is(minLife)) {
        // At minLife it leaves along the heading kept in param, at speed 5.
        SetVelocity(param, 5.0);
        const int layers = ByDifficulty(0, 1, 5);
        // Zero layers on the easiest setting means no volley at all.
        if (layers > 0) {
            cBullet::GetInstance().AddFanLayers(kNoModifierList, "Bullet_L2-1", row, 30, x, y, 1,
                                                layers, GetAngleToPlayer(), 9, 0, 1);
        }
    }
}

// ---- 105 ----

void cZakoObj01_05::Setup() {
    SetKillTerms(350, 5, 30, 5000);
    ShowBossCircle(1.0);
    ShowMagicCircle(0.7);
}

void cZakoObj01_05::Pattern() {
    // Lunges for 30 frames, stands for 50.
    if (age.IsEvery(0, minLife, 80)) SetVelocity(GetAngleToPlayer(), speed);
    // The window ends at minLife - 31, so no stop comes within the last 31 frames before minLife.
    if (age.IsEvery(30, minLife - 31, 80)) Stop();
    if (age.IsEvery(30, minLife, ByDifficulty(80, 80, 40)))
        FireRing("Bullet_M", ByDifficulty(6, 18, 36), GetAngleToPlayer(), 3.0);
}

// ---- 107 ----

void cZakoObj01_07::Setup() {
    SetKillTerms(200, 5, 20, 3000);
    ShowBossCircle(0.75);
    // The target lies 400 pixels away on the side of the play area's centre.
    const cVec2 target = {x < cScreenGeometry::GetInstance().GetPlayCenterX() ? x + 400 : x - 400,
                          y};
    Stop();
    MoveToPointEased(59, 6, target);
}

void cZakoObj01_07::Pattern() {
    // Eight rings in the first 16 frames, with a gap at frame 8.
    static constexpr int kBurstAges[] = {0, 2, 4, 6, 10, 12, 14, 16};
    for (int burstAge : kBurstAges) {
        if (age.Is(burstAge))
            FireRing("Bullet_M2", ByDifficulty(6, 10, 18), GetAngleToPlayer(), 5.0);
    }
    if (age.Is(60)) {
        speed = 0.0;
        // 90 degrees points straight down; the speed starts from 0.
        angle = 90.0;
    }
    if (age.IsEvery(60, 9999, 1)) {
        SetVelocity(angle, speed);
        // The velocity is set before the speed grows, so at age 70 it falls at 1.0 after ten steps
        // of 0.1.
        speed += 0.1;  // it falls ever faster
    }
    const int fanCount = ByDifficulty(0, 3, 5);
    if (fanCount > 0 && age.IsEvery(60, 90, 6))
        FireFan("Bullet_M3", fanCount, GetAngleToPlayer(), 8.0, 10.0);
}

// ---- 109 ----

void cZakoObj01_09::Setup() {
    SetKillTerms(180, 5, 10, 500);
    ShowBossCircle(0.7);
    // Each variant step shortens the period by 5, e.g. normal with variant 4 gives 90 - 20 = 70
    // frames.
    int period = ByDifficulty(180, 90, 45) - 5 * variant;
    if (period < 1) period = 3;
    // From here on param and variant hold the orbit, not their spawn meaning.
    param = 180.0;  // orbit angle
    variant = 300;  // orbit radius
    fireInterval = period;
    fireStart = GetRandomInt(period);
}

void cZakoObj01_09::Pattern() {
    // An ellipse round (400, 150), half as tall as wide.
    const double t = param * kDegToRad;
    x = 400.0 + KitCos(t) * variant;
    y = 150.0 + KitSin(t) * (variant / 2);
    param += 3.0;
    if (age.Get() >= minLife) {
        variant += 2;  // it spirals away
    } else if (variant > 199) {
        variant -= 1;
    }
    if (age.IsEvery(fireStart, 9999, fireInterval)) {
        if (!modeFlag) {
            FireRing("Bullet_M", 8, GetAngleToPlayer(), 4.0);
        } else {
            FireRing("Bullet_L", 8, GetAngleToPlayer(), 5.0);
        }
        // Toggling modeFlag makes the rings alternate between small and large bullets.
        modeFlag = !modeFlag;
    }
}

// ---- 111 ----

void cZakoObj01_11::Setup() {
    SetKillTerms(5, 1, 1, 100);
}

// ---- 112 ----

void cZakoObj01_12::Setup() {
    SetKillTerms(5, 1, 1, 100);
    collidable = 0;
}

void cZakoObj01_12::Pattern() {
    if (age.IsEvery(0, minLife, 3)) {
        const int low = GetRandomInt(105) + 150;
        const int middle = GetRandomInt(105) + 150;
        const int high = GetRandomInt(105) + 150;
        // Every 3 frames a ripple with a random colour, each of its three bytes a random draw plus
        // 150.
        cEffect::AddRipple(-10, low | (middle << 8) | (high << 16), x, y, 0.1);
    }
    if (age.Is(minLife)) Burst();
}

void cZakoObj01_12::Burst() {
    const double aim = GetAngleToPlayer();
    switch (g_Difficulty) {
        case 0:
            for (int i = 0; i < 10; ++i) {
                const double s = (GetRandomInt(2000) + 3000) / 1000.0;
                // Ten stars scattered around the aim, with random speeds from 3.0 up.
                const double a = aim + (GetRandomInt(10000) - 5000) / 1000.0;
                FireBullet("Bullet_StarS", a, s);
            }
            break;
        case 1:
            FireFan("Bullet_StarS", 30, aim + 180, 10, 10);
            FireFan("Bullet_StarS", 29, aim + 180, 8, 10);
            cLaser::AddSingleMother(kNoModifierList, GetRandomInt(6), 10, 0, true, false, x, y, aim,
                                    10);
            break;
        case 2:
            // Heads that pause, then speed up: the list is defined once per section.
            if (BeginObjExtra(1)) {
                AddObjExtraSpeed(15, 1.0);
                AddObjExtraSpeedAdd(30, 0.1);
            }
            // Three homing lasers 120 degrees apart, using modifier list 1 set up just above.
            for (int k = 0; k < 3; ++k)
                cLaser::AddHomingMother(1, GetRandomInt(6), 10, 60, 0, 0, false, x, y,
                                        aim + 120 * k, 10);
            break;
        default:
            break;
    }
    alive = 0;  // gone without an explosion
}

// ---- 114 ----

void cZakoObj01_14::Setup() {
    SetKillTerms(100, 4, 0, 10000);
    ScaleWithEntry(0.5);
}

void cZakoObj01_14::Pattern() {
    if (age.IsEvery(0, 9999, 1)) {
        const int b = GetRandomInt(2500);
        // A flash at a random angle and a random scale of at least 0.5 each frame.
        const int c = GetRandomInt(360000);
        cEffect::AddFlash(20, row, 0xFFFFFF, 8, x, y, c / 1000.0, (b + 500) / 1000.0, 1.0);
    }
    if (age.Get() < minLife) {
        // Before minLife it curls: the heading turns by param every frame.
        angle += param;
        SetVelocity(angle, speed);
    }
    if (age.Is(minLife)) {
        const int s = ByDifficulty(0, 5, 15);
        // The spread is in degrees within plus or minus s, e.g. up to 5 degrees either way on
        // normal.
        const double spread = (GetRandomInt(2000 * s) - 1000 * s) / 1000.0;
        SetVelocity(GetAngleToPlayer() + spread, ByDifficulty(7, 10, 15));
    }
}
