// The Session1 bodies that bring their parts along (103, 106, 108). Parts are untouchable
// escorts made in the body's Setup; they vanish without a trace once their body is gone.
#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "enemies/zako.h"
#include "enemies/zako01_types.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "platform/kit_math.h"

namespace {

constexpr int kNoWave = -1;

// What every part of these bodies shares: it cannot be hurt or homed on.
void SetUpPart(cZakoObjBase& part, int score) {
    part.SetKillTerms(9999, 2, 1, score);
    part.ShowBossCircle(0.5);
    part.invulnerableFrames = 99999;
    part.targetable = 0;
}

// A part of typeId on the "Zako_Dummy" sprite in the body's row, linked to the body.
std::shared_ptr<cZakoObjBase> AddPart(cZakoObjBase& body, int typeId, cVec2 pos, double angle,
                                      double speed, int minLife, double param) {
    auto part = cZako::AddZako(kNoWave, typeId, pos, angle, speed, "Zako_Dummy", body.row, minLife,
                               param, 1);
    part->parent = body.GetSharedZako();
    return part;
}

// A part that also counts in its body's wave, so the wave is not over while the part flies.
void AddPartInBodyWave(cZakoObjBase& body, cVec2 pos, int minLife) {
    auto part = AddPart(body, 103, pos, body.angle, body.speed, minLife, body.param);
    part->SetOwner(nullptr, body.wave);
}

// A part ends with its body, without explosion, score or drops.
void EndWithParent(cZakoObjBase& part) {
    if (part.parent.expired()) part.alive = 0;
}

}  // namespace

// ---- 103 ----

void cZakoObj01_03::Setup() {
    if (variant != 0) {
        SetUpPart(*this, 300);
        return;
    }
    SetKillTerms(ByDifficulty(20, 35, 50), 4, 10, 1000);
    ShowBossCircle(0.5);
    modeFlag = 1;
    keepOffscreen = 1;
    AddPartInBodyWave(*this, {x + 55, y - 10}, minLife + 10);
    AddPartInBodyWave(*this, {x - 55, y - 10}, minLife + 10);
}

void cZakoObj01_03::Pattern() {
    if (variant != 0) {
        EndWithParent(*this);
        return;
    }
    if (IsHeldOnlyByManager()) keepOffscreen = 0;
}

// ---- 106 ----

void cZakoObj01_06::Setup() {
    if (variant != 0) {
        SetUpPart(*this, 100);
        collidable = 0;
        return;
    }
    SetKillTerms(1800, 5, 100, 100000);
    collidable = 0;
    scale = 0.0;  // it grows in
    modeFlag = 1;
    keepOffscreen = 1;
    // Three pairs, each further out, slower to leave and wider in its orbit.
    for (int k = 1; k <= 3; ++k) {
        AddPart(*this, 106, {x + 55 * k, y - 10 * k}, 30, 0, minLife + 10 * k, 30 + 60 * k);
        AddPart(*this, 106, {x - 55 * k, y - 10 * k}, -210, 0, minLife + 10 * k, 30 + 60 * k);
    }
}

void cZakoObj01_06::Pattern() {
    if (variant != 0) {
        PatternPart();
    } else {
        PatternBody();
    }
}

void cZakoObj01_06::PatternBody() {
    if (age.IsEvery(0, 50, 1)) {
        scale += 0.02;
        ShowBossCircle(scale);
    }
    if (age.Is(50)) collidable = 1;
    if (age.IsEvery(90, minLife, 30)) Wander(20, 75, 175, 260, 540);
    if (age.IsEvery(110, minLife, 30)) Stop();
    if (age.Get() >= minLife) HeadUp(4.0);
    if (age.IsEvery(90, minLife, 60)) {
        if (g_Difficulty == 2)
            cLaser::AddHomingMother(kNoModifierList, 0, 10, 30, 0, 0, true, x, y, 90, 8);
        FireRing("Bullet_L2", ByDifficulty(12, 24, 60), GetAngleToPlayer(), 3.0);
    }
    if (IsHeldOnlyByManager()) keepOffscreen = 0;
}

void cZakoObj01_06::PatternPart() {
    // Right parts swing one way, left parts the other, then hold their angle.
    if (age.IsEvery(0, 54, 1)) angle += angle >= 0 ? 9.0 : -9.0;
    if (std::shared_ptr<cZakoObjBase> body = parent.lock()) {
        const double t = angle * kDegToRad;
        x = body->x + KitCos(t) * param;
        y = body->y + KitSin(t) * param;
    }
    if (age.Is(50)) collidable = 1;
    if (age.IsEvery(90, minLife, ByDifficulty(90, 45, 15)))
        cLaser::AddSingleMother(kNoModifierList, row, 0, 0, true, true, x, y, 90, 8);
    EndWithParent(*this);
}

// ---- 108 ----

void cZakoObj01_08::Setup() {
    if (variant != 0) {
        SetUpPart(*this, 100);
        return;
    }
    SetKillTerms(50, 4, 15, 1000);
    ShowBossCircle(0.5);
    modeFlag = 1;
    keepOffscreen = 1;
    // Two type-103 parts trailing behind, 55 and 110 pixels back.
    const double back = (angle + 180) * kDegToRad;
    for (int k = 1; k <= 2; ++k) {
        AddPartInBodyWave(*this, {x + KitCos(back) * (55.0 * k), y + KitSin(back) * (55.0 * k)},
                          minLife + 10 * k);
    }
}

void cZakoObj01_08::Pattern() {
    if (variant != 0) {
        EndWithParent(*this);
        return;
    }
    if (age.IsEvery(0, 9999, 3)) FireFan("Bullet_L2-1", 2, angle, 5.0, 180.0);
    if (IsHeldOnlyByManager()) keepOffscreen = 0;
}
