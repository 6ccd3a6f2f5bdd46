// The final boss's opening and spells 0 to 2: pillars and sprays that never fly near the player,
// rings, aimed scatters and sweeping laser fans; spell 0, beams each followed by an emitter along
// them; the hidden turrets; spell 1, rows of sinking stones; and spell 2, in which the player is
// held in place under rings, homing lasers and two turning beams.
#include <memory>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_f.h"
#include "bosses/bossf_familiars.h"
#include "bosses/bossf_shared.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "objects/bullet.h"
#include "objects/bullet_kinds.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "objects/player.h"
#include "platform/kit.h"

namespace {

constexpr int kChargeLayer = 8;
constexpr int kOpeningRings[] = {3130, 3170, 3210, 3250, 3460, 3500, 3540, 3580, 3620};
constexpr int kOpeningScatters[] = {3145, 3185, 3225, 3265, 3475, 3515, 3555, 3595, 3635};
// Spell 2: the frames of its aimed rings on Easy beyond the regular windows.
constexpr int kEasyBindRings[] = {7920, 7965, 8010, 8040, 8050, 8060};
constexpr int kTurnRight = 500;
constexpr int kTurnLeft = 501;
constexpr int kBindEnd = 9080;
constexpr double kHeldAbove = 150.0;  // the held player's distance above the play area's bottom

double CentreX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

}  // namespace

// ---- phase 1: the opening volleys ----

void cBossObj_F::Phase1() {
    const int f = Frame();
    if (IsEvery(f, 2400, 3070, ByDifficulty(3, 2, 1))) {
        const int a = GetRandomInt(90000);
        AddFinalPillar({x, y}, GetAngleToPlayer() + (a - 45000) / 1000.0);
    }
    if (IsWithin(f, 2400, 3070)) SprayAwayFromPlayer();
    if (f == 3010) cEffect::AddCharge(90, row, 10, false, kChargeLayer, GetShared(), 300, 1.5);
    if (f == 3100) AddRippleRun(-10, 0xFFFFFF, x, y, 0.1, 0.2, 1.0);
    // No rain on Easy: its period of 0 never comes round.
    if (IsEvery(f, 3100, 4420, ByDifficulty(0, 4, 1)))
        FireBullet("Bullet_M2", GetRandomInt(360000) / 1000.0, 5.0);
    if (IsOneOf(f, kOpeningRings)) {
        WanderEased(15, 150);
        FireOpeningRing();
    }
    if (IsOneOf(f, kOpeningScatters)) FireAimedScatter(false);
    if (f == 3280 || f == 3635 || f == 3990 || f == 4340) {
        cEffect::AddCharge(80, row, 2, true, kChargeLayer, GetShared(), 200, 1.0);
        param = f < 3900 ? 90.0 : -90.0;
    }
    if (IsEvery(f, 3360, 3396, 2) || IsEvery(f, 3715, 3751, 2)) FireSweepLaser(-10.0);
    if (IsEvery(f, 3810, 3970, 40) || IsEvery(f, 4160, 4320, 40)) {
        WanderEased(15, 150);
        FireAimedScatter(true);
    }
    if (IsEvery(f, 3825, 3985, 40) || IsEvery(f, 4175, 4335, 40)) FireOpeningRing();
    if (IsEvery(f, 4070, 4106, 2) || IsEvery(f, 4420, 4456, 2)) FireSweepLaser(10.0);
    if (f == 4509) {
        MoveToPoint(CentreX(), 150);
        ++phase;
    }
}

// Two bullets a frame, each at least 45 degrees off the player's direction.
void cBossObj_F::SprayAwayFromPlayer() {
    for (const char* key : {"Bullet_M4", "Bullet_M3"}) {
        const double aim = GetAngleToPlayer();
        const int r = GetRandomInt(270000);
        FireBullet(key, aim + (45000 + r) / 1000.0, 10.0);
    }
}

// Fast bullets about the player's direction: taken once for the volley, or afresh for each.
void cBossObj_F::FireAimedScatter(bool aimAfresh) {
    if (!aimAfresh) workAngle = GetAngleToPlayer();
    const int count = ByDifficulty(6, 10, 20);
    const double width = ByDifficultyReal(10, 15, 30);
    for (int i = 0; i < count; ++i) {
        const int s = GetRandomInt(7000);
        const double aim = aimAfresh ? GetAngleToPlayer() : workAngle;
        const double spread = FinalSpread(width);
        FireBullet("Bullet_M4", aim + spread, (8000 + s) / 1000.0);
    }
}

void cBossObj_F::FireOpeningRing() {
    FireRing("Bullet_M3", ByDifficulty(18, 36, 72), 0.0, 8.0);
}

// One laser of a fan that sweeps 180 degrees about the player: the offset moves by step after it.
void cBossObj_F::FireSweepLaser(double step) {
    cLaser::AddSingleMother(kNoModifierList, row, ByDifficulty(0, 3, 15), 0, true, true, x, y,
                            GetAngleToPlayer() + param, 15.0);
    param += step;
}

// ---- phase 2: spell 0 ----

void cBossObj_F::Phase2() {
    const int f = Frame();
    CountSpellFrame(2);
    if (f == 4510) StartSpell(0);
    if (f == 4600) {
        workAngle = GetAngleToPlayer();
        cEffect::AddCharge(60, row, 3, true, kChargeLayer, GetShared(), 300, 1.5);
        cLaser::AddMother(kNoModifierList, row, 61, 60, false, true, true, x, y, workAngle);
    }
    // The windows run on past the spell's end, which cuts them.
    if (IsEvery(f, 4660, 99999, 90)) {
        cBullet::GetInstance().AddObj(std::make_shared<cBulletArdor>(x, y, workAngle));
    }
    if (IsEvery(f, 4690, 99999, 90)) WanderEased(15, 150);
    if (IsEvery(f, 4720, 99999, 90)) {
        workAngle = GetAngleToPlayer();
        cEffect::AddCharge(30, row, 3, true, kChargeLayer, GetShared(), 250, 1.0);
        cLaser::AddMother(kNoModifierList, row, 31, 30, false, true, true, x, y, workAngle);
    }
    if (f == 5210) EndSpell(25);
}

// ---- phase 3: the hidden turrets ----

void cBossObj_F::Phase3() {
    const int f = Frame();
    if (f == 5240) {
        StopBossErase();
        MoveToPoint(CentreX(), 250);
    }
    if (IsEvery(f, 5270, 6200, 60)) {
        const double dy = (GetRandomInt(400000) - 200000) / 1000.0;
        const double dx = (GetRandomInt(400000) - 200000) / 1000.0;
        AddFinalTurret(stageFrame, {x + dx, y + dy});
    }
    if (f == 6269) {
        StartBossErase();
        MoveToPoint(CentreX(), 150);
        ++phase;
    }
}

// ---- phase 4: spell 1 ----

void cBossObj_F::Phase4() {
    const int f = Frame();
    CountSpellFrame(2);
    if (f == 6270) StartSpell(1);
    // Rows of ten and of nine between them, p frames apart; a period of 0 lays none.
    const int p = ByDifficulty(90, 70, 50);
    const double left = cScreenGeometry::GetInstance().GetPlayLeft();
    if (IsEvery(f, 6360, 7590, 2 * p)) {
        for (int i = 0; i < 10; ++i) AddFinalSinker(stageFrame, {left + 50 * i, -50.0});
    }
    if (IsEvery(f, 6360 + p, 7590, 2 * p)) {
        for (int i = 0; i < 9; ++i) AddFinalSinker(stageFrame, {left + 25 + 50 * i, -50.0});
    }
    if (f == 7590) EndSpell(25);
}

// ---- phase 5: spell 2, the player held ----

void cBossObj_F::Phase5() {
    const int f = Frame();
    CountSpellFrame(2);
    if (f == 7680) StartSpell(2);
    HoldPlayer(f);
    FireBindRings(f);
    FireBindHomingLasers(f);
    FireBindTurningLasers(f);
    if (f == 9079) EndSpell(0);
}

void cBossObj_F::HoldPlayer(int f) {
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    if (player == nullptr) return;
    const double heldX = CentreX();
    const double heldY = cScreenGeometry::GetInstance().GetPlayBottom() - kHeldAbove;
    if (f == 7770) {
        player->GlideTo(heldX, heldY, 60);
        cEffect::GetInstance().AddObj(
            std::make_shared<cEffectObj_Bind1>(stageFrame, kBindEnd, "Effect_Bind", player));
    }
    if (f >= 7830) {
        player->x = heldX;
        player->y = heldY;
    }
}

void cBossObj_F::FireBindRings(int f) {
    bool fire = false;
    switch (g_Difficulty) {
        case 0:
            fire = IsOneOf(f, kEasyBindRings) || IsEvery(f, 8110, 8310, 40) ||
                   IsEvery(f, 8340, 8380, 10) || IsEvery(f, 8420, 9060, 40);
            break;
        case 1:
            fire = IsEvery(f, 7920, 8040, 30);
            break;
        case 2:
            fire = IsEvery(f, 7920, 8100, 20) || IsEvery(f, 8310, 9030, 30);
            break;
        default:
            break;
    }
    if (fire) FireRing("Bullet_M3", 72, GetAngleToPlayer(), 5.0);
}

void cBossObj_F::FireBindHomingLasers(int f) {
    if (g_Difficulty == 1) {
        const bool pairFrame = IsEvery(f, 8550, 9030, 60) || IsEvery(f, 8560, 9040, 60);
        if (IsEvery(f, 8080, 8280, 40) || pairFrame) FireHomingToggled();
        if (IsEvery(f, 8320, 8520, 40)) FireHomingPair();
    }
    if (g_Difficulty == 2 && IsEvery(f, 8130, 8250, 40)) FireHomingPair();
}

void cBossObj_F::FireHomingToggled() {
    const double angle = modeFlag != 0 ? -45.0 : -135.0;
    cLaser::AddHomingMother(kNoModifierList, 0, 0, 60, 0, 0, true, x, y, angle, 10.0);
    modeFlag = modeFlag != 0 ? 0 : 1;
}

void cBossObj_F::FireHomingPair() {
    for (double angle : {-45.0, -135.0})
        cLaser::AddHomingMother(kNoModifierList, 0, 0, 60, 0, 0, true, x, y, angle, 10.0);
}

// Big beams that turn at a steady rate once fired: list 500 clockwise from the right, 501 the
// other way from the left.
void cBossObj_F::FireBindTurningLasers(int f) {
    struct TurningBeam {
        int list;
        double angle;
    };
    const auto fire = [&](const TurningBeam& beam, int from, double turn, int duration) {
        if (BeginObjExtra(beam.list)) AddObjExtraAngleAdd(from, turn);
        cLaser::AddMother(beam.list, 0, duration, from, true, true, true, x, y, beam.angle);
    };
    const TurningBeam right = {kTurnRight, 0.0};
    const TurningBeam left = {kTurnLeft, 180.0};
    if (g_Difficulty == 0 || g_Difficulty == 1) {
        const double turn = ByDifficultyReal(0.75, 1.0, 0.0);
        if (f == 8520) fire(right, 60, turn, 240);
        if (f == 8760) fire(left, 60, -turn, 240);
    }
    if (g_Difficulty == 2) {
        if (f == 8400 || f == 8700 || f == 9000) fire(right, 30, 1.5, 150);
        if (f == 8550 || f == 8850) fire(left, 30, -1.5, 150);
    }
}
