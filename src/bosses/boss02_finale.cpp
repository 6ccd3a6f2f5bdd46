// The second boss's last spell and death. In spell 3 the boss rises out of the top of the play
// area, turns back into its core and attacks from there: rings from above, lasers falling from the
// top edge and beams straight down. Then it sinks to the centre amid explosions, swelling, and
// dies. The spell itself is closed by the section script after the boss is gone.
#include <cmath>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_02.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"

namespace {

constexpr int kCoreFrame = 11360;
constexpr int kSpell3Last = 12600;
constexpr int kDeathFrame = 13420;
constexpr int kExplosionSound = 6;
constexpr int kEffectLayer = 8;
constexpr int kBulletMinLife = 30;
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;
constexpr int kBursts[] = {12760, 12880, 13000, 13120};

// Three explosions 15 frames apart in each burst, then one every 10 frames to the end.
bool IsBurstFrame(int f) {
    for (int b : kBursts) {
        if (f == b || f == b + 15 || f == b + 30) return true;
    }
    return IsEvery(f, 13300, kDeathFrame, 10);
}

// x of a laser from the top edge: 180 to 620.
double DrawTopX() {
    return GetRandomInt(440) + 180;
}

}  // namespace

// ---- phase 10: spell 3 ----

void cBossObj_02::Phase10() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(2);
    if (f == 11270) {
        MoveTo(120, kCentreX, -50.0);
        workAngle = 90.0;
        param = 0.0;
        modeFlag = 0;
        cEffect::AddCharge(90, 0, 8, true, kEffectLayer, self, 500, 1.5);
    }
    if (f == kCoreFrame) RiseAsCore();
    RainFromAbove(f);
    if (f == kSpell3Last) {
        alpha = 200;
        MoveTo(700, kCentreX, kCentreY);
        cEffect::AddExplosion(5, true, kEffectLayer, x, y);
        EndBossPhase(*this, phase);
        // The spell stays active: the section script closes it once the boss is gone.
        cBullet::GetInstance().StartErase();
        g_SpaceBackdrop = false;
    }
}

// The core again, larger, without its circle.
void cBossObj_02::RiseAsCore() {
    scale = 1.5;
    TakeImage("Boss_PyrraCore");
    circleShown = false;
    AddDeathRing(x, y);
    cSoundSystem::GetInstance().RequestSe(kExplosionSound);
}

void cBossObj_02::RainFromAbove(int f) {
    cBullet& bullets = cBullet::GetInstance();
    const int rings = ByDifficulty(8, 12, 24);
    if (IsEvery(f, kCoreFrame, kSpell3Last, 15)) {
        const double a = GetRandomInt(360000) / 1000.0;
        bullets.AddRing(kNoModifierList, "Bullet_L", 1, kBulletMinLife, x, y, rings, a, 5.0);
    }
    const double top = cScreenGeometry::GetInstance().GetPlayTop();
    if (IsEvery(f, 11600, 12540, ByDifficulty(30, 15, 6))) {
        cLaser::AddSingleMother(kNoModifierList, 0, 5, 0, true, true, DrawTopX(), top, 90.0, 8.0);
    }
    if (IsEvery(f, 11780, 12500, ByDifficulty(90, 60, 30))) {
        cLaser::AddMother(kNoModifierList, 0, 90, 60, false, true, true, DrawTopX(), top, 90.0);
    }
    if (IsEvery(f, 11968, kSpell3Last, 15)) {
        const double a = GetRandomInt(360000) / 1000.0;
        bullets.AddRing(kNoModifierList, "Bullet_M", 1, kBulletMinLife, x, y, rings, a, 5.0);
    }
}

// ---- phase 11: the death ----

void cBossObj_02::Phase11() {
    const int f = Frame();
    if (f == 12610) cBullet::GetInstance().StopErase();
    if (f == 12610 || f == 12625 || f == 12640) ExplodeNear(5, 100.0, true);
    if (IsEvery(f, 12640, 13390, 30)) ExplodeNear(4, 150.0, false);
    if (IsWithin(f, 12640, 13300)) ScaleWithEntry(scale + 0.0005);
    if (IsBurstFrame(f)) ExplodeNear(5, 150.0, true);
    if (f == 13415) AddDeathRing(x, y);
    if (f == kDeathFrame) {
        cGameEvent::GetInstance().Add(MakeEventBossEnd(2));
        LockPlayerInput();
        cScoreSystem::GetInstance().EndFever();
        alive = 0;
        EndBossPhase(*this, phase);
    }
}

// An explosion within halfWidth either way of the boss, the offset drawn y first.
void cBossObj_02::ExplodeNear(int kind, double halfWidth, bool sound) {
    const int w = static_cast<int>(halfWidth * 1000.0);
    const double dy = (GetRandomInt(2 * w) - w) / 1000.0;
    const double dx = (GetRandomInt(2 * w) - w) / 1000.0;
    cEffect::AddExplosion(kind, false, kEffectLayer, x + dx, y + dy);
    if (sound) cSoundSystem::GetInstance().RequestSe(kExplosionSound);
}
