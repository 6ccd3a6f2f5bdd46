// The extra boss's arrival and first attack: ripples and a growing shake while it gathers, unseen;
// then flashes, aimed bursts, sprays and fans while still hidden, and once shown, bursts of twin
// fans on a stored aim and pairs of lasers that turn down or at the player.
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_ex.h"
#include "core/frame_counter.h"
#include "core/screen_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit.h"

namespace {

constexpr int kWhite = -1;
constexpr int kFlashWhite = 0xFFFFFF;
constexpr int kEffectLayer = 8;
constexpr int kMinLife = 30;
constexpr int kTurnDownList = 100;
constexpr int kTurnToPlayerList = 101;
// The modifier angle that means "at the player".
constexpr double kAimAtPlayer = 536870912.0;

// 19 ripples, the scale step from 0.1 while the running sum stays at most 2.0.
void AddRippleBurst(double x, double y) {
    AddRippleRun(-10, kFlashWhite, x, y, 0.1, 0.1, 2.0);
}

}  // namespace

// ---- phase 1: arrival ----

void cBossObj_Ex::Phase1() {
    const int f = Frame();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (IsEvery(f, 610, 785, 3)) cEffect::AddRipple(-20, kWhite, x, y, 0.5);
    if (f == 700) screen.StartShake(2);
    if (IsEvery(f, 700, 785, 3)) cEffect::AddRipple(-10, kWhite, x, y, 0.75);
    if (f == 750) screen.StartShake(5);
    if (IsEvery(f, 750, 785, 3)) cEffect::AddRipple(-5, kWhite, x, y, 1.0);
    if (f == 785) {
        AddRippleBurst(x, y);
        collidable = 1;
        screen.StopShake();
        ++phase;
    }
}

// ---- phase 2: the first attack ----

void cBossObj_Ex::Phase2() {
    const int f = Frame();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (IsWithin(f, 785, 2190)) {
        const double angle = GetRandomInt(360000) / 1000.0;
        cEffect::AddFlash(30, 4, kFlashWhite, kEffectLayer, x, y, angle, 2.5, 2.0);
    }
    if (IsEvery(f, 815, 2100, 43)) FireAimedBurst(10.0);
    if (IsEvery(f, 1140, 2100, 2)) FireRandomSpray(5);
    if (IsEvery(f, 1481, 2100, 22))
        cBullet::GetInstance().AddFan(kNoModifierList, "Bullet_M", 5, kMinLife, x, y, 68, -90.0,
                                      8.0, 5.0);
    if (IsWithin(f, 1840, 2100))
        for (int i = 0; i < 3; ++i) FireRandomSpray(5);
    AddRipplePair(f);
    if (f == 2100) screen.StartShake(5);
    if (f == 2190) {
        AddRippleBurst(x, y);
        screen.StopShake();
        alpha = 255;
    }
    if (IsEvery(f, 2180, 2449, 45)) workAngle = GetAngleToPlayer();
    static constexpr int kFirstSeries[3] = {2230, 2320, 2410};
    FireTwinFanSeries(kFirstSeries, 3.0);
    if (f == 2430) FireLaserPairs(4900);
    if (IsEvery(f, 2530, 2799, 45)) workAngle = GetAngleToPlayer();
    static constexpr int kSecondSeries[3] = {2575, 2665, 2755};
    FireTwinFanSeries(kSecondSeries, 6.0);
    if (f == 2775) {
        FireLaserPairs(4400);
        ++phase;
    }
}

// 50 bullets at the player: each draws its speed (8 to 20), then takes the aim, then draws its
// offset within spread degrees.
void cBossObj_Ex::FireAimedBurst(double spread) {
    const int range = static_cast<int>(spread * 2000.0);
    for (int i = 0; i < 50; ++i) {
        const double speed = (GetRandomInt(12000) + 8000) / 1000.0;
        const double aim = GetAngleToPlayer();
        const double offset = (GetRandomInt(range) - spread * 1000.0) / 1000.0;
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M4", 5, kMinLife, x, y, aim + offset,
                                   speed);
    }
}

// One bullet: speed 5 to 10 drawn before the angle.
void cBossObj_Ex::FireRandomSpray(int colourRow) {
    const double speed = (GetRandomInt(5000) + 5000) / 1000.0;
    const double angle = GetRandomInt(360000) / 1000.0;
    cBullet::GetInstance().Add(kNoModifierList, "Bullet_M2", colourRow, kMinLife, x, y, angle,
                               speed);
}

void cBossObj_Ex::AddRipplePair(int f) {
    if (!IsEvery(f, 2130, 2190, 3)) return;
    cEffect::AddRipple(-20, kWhite, x, y, 0.5);
    cEffect::AddRipple(-10, kWhite, x, y, 0.75);
    cEffect::AddRipple(-5, kWhite, x, y, 1.0);
}

// For each start S: five bursts turned clockwise of the stored aim from S - 45, then five turned
// the other way from S, each j turns further and starts 2j faster.
void cBossObj_Ex::FireTwinFanSeries(const int (&starts)[3], double turn) {
    for (int s : starts) {
        for (int j = 1; j <= 5; ++j) FireTwinFans(workAngle + turn * j, s - 45, 2 * j);
        for (int j = 1; j <= 5; ++j) FireTwinFans(workAngle - turn * j, s, 2 * j);
    }
}

void cBossObj_Ex::FireTwinFans(double angle, int startFrame, int baseSpeed) {
    const int f = Frame();
    if (f < startFrame || f > startFrame + 17) return;
    const int k = f - startFrame;
    cBullet& bullets = cBullet::GetInstance();
    const double speed = k + baseSpeed;
    const double spread = 10.0 * k + 5.0;
    bullets.AddFan(kNoModifierList, "Bullet_M2", 0, kMinLife, x, y, 2, angle, speed, spread);
    bullets.AddFan(kNoModifierList, "Bullet_M2", 0, kMinLife, x, y, 2, angle + 180.0, speed,
                   spread);
}

// Five pairs that turn down at age 60, then five that turn to the player; each laser draws its
// speed (0.1 up to maxSpeed / 1000 + 0.1) before its angle (-10 to 10). The lists are defined once
// in the section: the first definition stands.
void cBossObj_Ex::FireLaserPairs(int maxSpeed) {
    if (BeginObjExtra(kTurnDownList)) {
        AddObjExtraAngle(60, 90.0);
        AddObjExtraSpeedAdd(60, 0.5);
    }
    if (BeginObjExtra(kTurnToPlayerList)) {
        AddObjExtraAngle(60, kAimAtPlayer);
        AddObjExtraSpeedAdd(60, 0.5);
    }
    for (int list : {kTurnDownList, kTurnToPlayerList}) {
        const int colourRow = list == kTurnDownList ? 0 : 5;
        for (int i = 0; i < 5; ++i) {
            for (double half : {0.0, 180.0}) {
                const double speed = (GetRandomInt(maxSpeed) + 100) / 1000.0;
                const double angle = (GetRandomInt(20000) - 10000) / 1000.0;
                cLaser::AddSingleMother(list, colourRow, 10, 60, true, true, x, y, angle + half,
                                        speed);
            }
        }
    }
}
