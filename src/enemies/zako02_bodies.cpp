// The second stage's enemies that come with parts or children, or belong to a boss: types 8, 11,
// 13, 14, 16 and 18.
#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "enemies/zako02_types.h"
#include "game/spawn_wave.h"
#include "platform/kit_math.h"

namespace {

constexpr int kLastAge = 9999;
// The stage frame after which the second boss's cores fade away.
constexpr int kCoreFadeFrame = 9320;

}  // namespace

// ---- type 8 ----

void cZakoObj08::Setup() {
    if (variant != 0) {
        SetKillTerms(99999, 2, 1, 100);
        ShowBossCircle(0.3);
        passDamageToParent = 1;
        return;
    }
    SetKillTerms(220, 5, 5, 2500);
    ShowBossCircle(0.5);
    swayOffset = x - param;
    modeFlag = 1;
    keepOffscreen = 1;
    const std::shared_ptr<cZakoObjBase> body = GetSharedZako();
    for (int reach : {45, 90}) {
        for (double heading : {20.0, 160.0}) {
            std::shared_ptr<cZakoObjBase> part =
                AddChild(-1, 8, heading, 0.0, "Zako_Dummy", row, minLife, reach, 1);
            part->parent = body;
            // Counted with the body; the wave it joined when made keeps counting it too.
            if (wave != nullptr) {
                part->wave = wave;
                wave->Join();
            }
        }
    }
}

void cZakoObj08::Pattern() {
    if (variant == 0)
        PatternBody();
    else
        PatternPart();
}

void cZakoObj08::PatternBody() {
    const int a = age.Get();
    if (a < minLife) {
        x = param + swayOffset * (1.0 - GlideCurve(a, minLife));
    } else {
        vy += 0.02;
        if (a == minLife) vy += 1.0;
    }
    // Held on screen only while a script still holds the body.
    if (IsHeldOnlyByManager()) keepOffscreen = 0;
}

void cZakoObj08::PatternPart() {
    const std::shared_ptr<cZakoObjBase> body = parent.lock();
    if (!body) {
        alive = 0;  // gone with the body: no explosion, score or items
        return;
    }
    x = body->x + param * KitCos(angle * kDegToRad);
    y = body->y + param * KitSin(angle * kDegToRad);
    const int period = ByDifficulty(9999, 60, 30);
    const int since = age.Get() - minLife;
    if (period <= 0 || since < 0 || since / period > 998) return;
    const int inVolley = since % period;
    if (inVolley == 0) workAngle = GetAngleToPlayer();
    if (inVolley == 0 || inVolley == 5 || inVolley == 10) FireBullet("Bullet_M3", workAngle, 10.0);
}

// ---- type 11 ----

void cZakoObj11::Setup() {
    if (variant != 0) {
        SetKillTerms(1, 2, 3, 100);
        ShowBossCircle(0.5);
        invulnerableFrames = 99999;
        passDamageToParent = 1;
        targetable = 0;
    } else {
        SetKillTerms(150, 4, 5, 3000);
        ShowBossCircle(0.5);
        modeFlag = 1;
        keepOffscreen = 1;
        const std::shared_ptr<cZakoObjBase> head = GetSharedZako();
        const double back = (angle + 180.0) * kDegToRad;
        for (int n = 1; n <= 5; ++n) {
            const cVec2 at = {x + 50.0 * n * KitCos(back), y + 50.0 * n * KitSin(back)};
            std::shared_ptr<cZakoObjBase> segment = cZako::AddZako(
                32, 11, at, angle, speed, "Zako_Dummy", row + 1, minLife + 10 * n, param, 1);
            segment->SetOwner(head, nullptr);
            segment->parent = head;
        }
    }
    // Head and segment alike; from here on modeFlag tells them apart. A turning speed of 0 makes
    // no turn at all: the snake flies straight.
    angularSpeed = param;
    variant = TurnFrames(90.0, param);
}

void cZakoObj11::Pattern() {
    const int since = age.Get() - minLife;
    if (since >= 0 && since <= variant) {
        SetVelocity(angle, speed);
        angle += angularSpeed;
    }
    if (age.IsEvery(60, kLastAge, ByDifficulty(9999, 60, 15)))
        FireBullet("Bullet_L2", GetRandomInt(360000) / 1000.0, 2.0);
    if (modeFlag) {
        // Each living segment holds the head.
        if (IsHeldOnlyByManager()) keepOffscreen = 0;
        return;
    }
    const std::shared_ptr<cZakoObjBase> head = parent.lock();
    if (head && head->life <= 0) {
        life = 0;
        invulnerableFrames = 0;  // dies in this update's damage step, with its own explosion
    }
}

// ---- type 13 ----

void cZakoObj13::Setup() {
    SetKillTerms(1500, 5, 150, 100000);
    ShowBossCircle(1.0);
    ShowMagicCircle(1.0);
}

void cZakoObj13::Pattern() {
    if (age.Is(30)) Stop();
    if (age.IsEvery(50, kLastAge, ByDifficulty(50, 50, 25))) {
        const std::shared_ptr<cZakoObjBase> self13 = GetSharedZako();
        struct Arm {
            double start, turn;
            int radii[5];
        };
        static constexpr Arm kArms[2] = {
            {-30.0, 1.0, {90, 210, 330, 450, 570}},
            {-150.0, -1.0, {150, 270, 390, 510, 630}},
        };
        for (const Arm& arm : kArms) {
            for (int radius : arm.radii) {
                AddChild(0, 14, arm.start, radius, "Zako_Kedama", row, 300, arm.turn, 0)->parent =
                    self13;
            }
        }
    }
    if (g_Difficulty != 0 && age.IsEvery(100, minLife, 100))
        FireRing("Bullet_L", ByDifficulty(0, 25, 72), GetAngleToPlayer(), 3.0);
    if (age.Get() >= minLife) HeadUp(3.0);
}

// ---- type 14 ----

void cZakoObj14::Setup() {
    SetKillTerms(30, 2, 1, 100);
    fireStart = GetRandomInt(90);  // drawn, never used
    vx = 0.0;
    vy = 0.0;
    ShowBossCircle(0.5);
}

void cZakoObj14::Pattern() {
    if (const std::shared_ptr<cZakoObjBase> centre = parent.lock()) {
        // The speed field is the orbit's radius.
        x = centre->x + speed * KitCos(angle * kDegToRad);
        y = centre->y + speed * KitSin(angle * kDegToRad);
        angle += param;
        return;
    }
    // Its caster is gone: it bursts, counted as a kill, worth nothing.
    SetKillTerms(0, explosionKind, 0, 0);
    lastLife = 0;
}

// ---- type 16 ----

void cZakoObj16::Setup() {
    if (variant != 0) {
        SetKillTerms(10, 2, 3, 1000);
        modeFlag = 1;
        return;
    }
    SetKillTerms(100, 4, 10, 100);
    invulnerableFrames = 99999;
    targetable = 0;
    ShowBossCircle(0.5);
}

void cZakoObj16::Pattern() {
    if (variant == 0) {
        // Every child dashes at the spawner's minimum life, however late it was made.
        if (age.IsEvery(0, minLife, 3))
            AddChild(0, 16, 0.0, 0.0, "Zako_Kedama", row, 50 - age.Get(), 0.0, 1);
        return;
    }
    if (modeFlag && age.Get() >= minLife) {
        SetVelocity(GetAngleToPlayer(), 5.0);
        modeFlag = 0;
    }
}

// ---- type 18 ----

void cZakoObj18::Setup() {
    SetKillTerms(99999, 0, 0, 0);
    colour = 0xC8C8C8;
    lastLifeSeen = 99999;
    scale = 0.1;
    if (image != nullptr) {
        hitSizeX = image->hitSizeX * scale;
        hitSizeY = image->hitSizeY * scale;
    }
}

void cZakoObj18::Pattern() {
    scale += 0.005;
    if (life < lastLifeSeen) {
        scale -= (static_cast<double>(lastLifeSeen) - life) / 500.0;
        if (scale < 0.0) scale = 0.0;
        lastLifeSeen = life;
    }
    if (image != nullptr) {
        hitSizeX = image->hitSizeX * scale;
        hitSizeY = image->hitSizeY * scale;
    }
    if (param != 0.0) {
        angle += param;
        SetVelocity(angle, speed);
    }
    // The boss's stage frame says when its cores are done; a core whose boss is gone, or tells
    // nothing, is done too.
    const BossState boss = ReadBoss(parent);
    const bool fading = !boss.present || boss.stageFrame > kCoreFadeFrame;
    if (fading) {
        alpha -= 15;
        collidable = 0;
        if (alpha <= 0) alive = 0;
    }
}
