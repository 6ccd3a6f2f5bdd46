// The Session1 mid-boss: a body that sends out rings of orbiting children once the last ring is
// gone, each ring's colour with a weapon of its own, and pays a stage bonus at the 13th ring.
#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/zako01_types.h"
#include "game/bonus_award.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "platform/kit_math.h"

namespace {

constexpr int kNoWave = -1;
constexpr int kRingSound = 12;
constexpr int kBonusRings = 13;
constexpr int kChildRows = 6;

}  // namespace

void cZakoObj01_10::Setup() {
    if (variant == 0) {
        SetKillTerms(3000, 5, 100, 100000);
        ShowBossCircle(1.0);
        ShowMagicCircle(0.8);
        modeFlag = 1;
    } else {
        SetKillTerms(100, 3, 5, 1000);
        ShowBossCircle(0.5);
    }
}

void cZakoObj01_10::Pattern() {
    if (modeFlag) {
        PatternBody();
    } else {
        PatternChild();
    }
}

void cZakoObj01_10::PatternBody() {
    const int m = minLife;
    // The children hold the body as their owner, so the next ring waits for the last child.
    if (IsHeldOnlyByManager() && age.Get() >= 15 && age.Get() <= m) SendRing();
    if (age.Is(45)) Stop();
    if (age.Is(m)) HeadUp(6.0);
}

void cZakoObj01_10::SendRing() {
    const std::shared_ptr<cZakoObjBase> body = GetSharedZako();
    const int rest = minLife - age.Get();
    const int childRow = variant % kChildRows;
    auto addChild = [&](double childAngle, double radius) {
        auto child = AddChild(kNoWave, 110, childAngle, 0, "Zako_Kedama", childRow, rest, radius,
                              variant + 1);
        child->SetOwner(body, wave);
    };
    for (int t = 0; t < 10; ++t) addChild(t * 36, 130);
    // Late rings come doubled, the outer ten turning the other way.
    if (age.Get() > 1199) {
        for (int d = 0; d < 10; ++d) addChild(-18 - d * 36, 195);
    }
    ++variant;
    cSoundSystem::GetInstance().RequestSe(kRingSound);
    if (variant >= kBonusRings && !bonusGiven) {
        cGameBonus::GetInstance().AddStageBonus();
        bonusGiven = 1;
    }
}

void cZakoObj01_10::PatternChild() {
    // A child made without a body has nothing to circle or aim from; it just flies on.
    const std::shared_ptr<cZakoObjBase> body = owner;
    if (!body) return;
    FireChildWeapon(*body);
    // The orbit: the speed field is the radius, growing until it passes param.
    if (speed <= param) speed += 3.0;
    angle += angle >= 0 ? 3.0 : -3.0;
    const double t = angle * kDegToRad;
    x = body->x + KitCos(t) * speed;
    y = body->y + KitSin(t) * speed;
    if (body->life < 1) life = 0;  // dies with the body, explosion and all
}

void cZakoObj01_10::FireChildWeapon(const cZakoObjBase& body) {
    switch (row) {
        case 0:
            if (age.IsEvery(30, 9999, ByDifficulty(90, 45, 15)))
                FireBullet("Bullet_L2-1", body.GetAngleToPlayer(), 4.0);
            break;
        case 1:
            if (age.IsEvery(30, 9999, ByDifficulty(90, 40, 10)))
                FireBullet("Bullet_M2", GetAngleToPlayer(), 7.0);
            break;
        case 2:
            if (age.IsEvery(30, 9999, ByDifficulty(6, 4, 2))) FireBullet("Bullet_M3", angle, 5.0);
            break;
        case 3:
            if (age.IsEvery(30, 9999, ByDifficulty(90, 60, 30)))
                cLaser::AddSingleMother(kNoModifierList, row, 1, 0, true, true, x, y,
                                        body.GetAngleToPlayer(), 5.0);
            break;
        case 4:
            if (age.IsEvery(30, 9999, ByDifficulty(30, 10, 5))) {
                const double s = (GetRandomInt(3000) + 2000) / 1000.0;
                const double a = RandAngle();
                FireBullet("Bullet_L2", a, s);
            }
            break;
        case 5:
            if (age.IsEvery(30, 9999, 90)) {
                cLaser::AddHomingMother(kNoModifierList, row, 5, ByDifficulty(45, 60, 90), 0, 0,
                                        true, x, y, body.GetAngleToPlayer(), 5.0);
            }
            break;
        default:
            break;
    }
}
