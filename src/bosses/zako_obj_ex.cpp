#include "bosses/zako_obj_ex.h"

#include <cstddef>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "enemies/zako.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kMinBulletLife = 30;
constexpr int kEffectLayer = 8;
// Straight down as the game turns 90 degrees into radians for the rows' down steps.
constexpr double kDownRadians = 1.57075;

// What the table of familiars gives each class.
struct FamiliarTerms {
    int layer;
    int row;
    int minLife;
    int life;
    int explosionKind;
    int killScore;
};

constexpr FamiliarTerms kSwarm = {7, 1, 60, 9999, 2, 1000};
constexpr FamiliarTerms kGunner = {7, 1, 60, 100, 4, 10000};
constexpr FamiliarTerms kDiver = {7, 1, 50, 55, 4, 50000};
constexpr FamiliarTerms kMarcher = {7, 0, 150, 100, 4, 100000};
constexpr FamiliarTerms kTurret = {7, 2, 300, 300, 4, 1000000};
constexpr FamiliarTerms kStreamer = {15, 0, 150, 10, 3, 50000};

// Which count of the section's record a familiar shot down raises, by how much, and the row of
// "Effect_Ufo" that shows it.
struct DestructionBonus {
    bool erased;  // else damage
    int amount;
    int picture;
};

constexpr DestructionBonus kGunnerBonus = {false, 50000, 3};
constexpr DestructionBonus kDiverBonus = {true, 100000, 4};
constexpr DestructionBonus kMarcherBonus = {true, 50000, 3};
constexpr DestructionBonus kTurretBonus = {true, 1000000, 6};
constexpr DestructionBonus kStreamerBonus = {true, 10000, 2};

void InitFamiliar(cZakoObjBase& familiar, const FamiliarTerms& terms, cVec2 pos, double heading,
                  double speed, int alpha) {
    familiar.Init(terms.layer, nullptr, pos.x, pos.y, heading, speed, alpha, BlendAlpha,
                  cZako::GetInstance().GetImgData("Boss_UFO"), terms.row, 1.0);
    familiar.age.Set(0);
    familiar.minLife = terms.minLife;
    familiar.life = terms.life;
    familiar.lastLife = terms.life;  // nothing counted as damage in the first frame
    familiar.explosionKind = terms.explosionKind;
    familiar.killScore = terms.killScore;
}

// In the frame after the killing hit, before the enemy base pays the kill at the raised rate.
// True when it was paid.
bool PayDestructionBonus(const cZakoObjBase& familiar, const DestructionBonus& bonus) {
    if (familiar.life > 0) return false;
    cScoreSystem& score = cScoreSystem::GetInstance();
    if (bonus.erased) {
        score.RaiseErasedCount(bonus.amount);
    } else {
        score.RaiseDamageCount(bonus.amount);
    }
    cEffect::GetInstance().AddObj(
        std::make_shared<cEffectObj_UfoScore>(bonus.picture, familiar.x, familiar.y));
    return true;
}

// 0..max / 1000 degrees or pixels, as the game draws its random reals.
double DrawThousandths(int max) {
    return GetRandomInt(max) / 1000.0;
}

double DrawAngle() {
    return DrawThousandths(360000);
}

// A step of distance along degrees.
void Step(cObjBase& obj, double distance, double degrees) {
    const double a = degrees * kDegToRad;
    obj.x += distance * KitCos(a);
    obj.y += distance * KitSin(a);
}

}  // namespace

// ---- the swarm ----

cZakoObjEx_01::cZakoObjEx_01(cVec2 pos, double heading, double turn) {
    InitFamiliar(*this, kSwarm, pos, heading, 5.0, 255);
    angularSpeed = turn;
}

void cZakoObjEx_01::Pattern() {
    speed += 0.15;
    angle += angularSpeed;
    SetVelocity(angle, speed);
}

// ---- the gunner ----

namespace {

constexpr int kGunnerRoamEnd = 4170;
constexpr int kGunnerChargeFrame = 4175;
constexpr int kGunnerLeaveFrame = 4230;

}  // namespace

cZakoObjEx_02::cZakoObjEx_02(const int* stageFrame, cVec2 pos) : stageFrame(stageFrame) {
    InitFamiliar(*this, kGunner, pos, 0.0, 0.0, 255);
}

void cZakoObjEx_02::Pattern() {
    if (stageFrame != nullptr) {
        const int f = *stageFrame;
        if (f < kGunnerRoamEnd) Roam();
        Finale(f);
    }
    PayDestructionBonus(*this, kGunnerBonus);
}

void cZakoObjEx_02::Roam() {
    if (age.Is(0)) {
        const double toY = GetRandomInt(100) + 100;
        const double toX = GetRandomInt(400) + 200;
        MoveToEased(30, toX, toY, 8, 2);
    }
    if (age.IsEvery(60, 9999, 60)) {
        const double toY = GetRandomInt(250) + 100;
        const double toX = GetRandomInt(440) + 180;
        MoveToEased(30, toX, toY, 8, 2);
        // From where it was: the move shows from this frame's step on.
        cLaser::AddSingleMother(kNoModifierList, 0, 0, 0, true, true, x, y, 90.0, 10.0);
    }
    if (age.IsEvery(30, 9999, 60)) {
        cLaser::AddSingleMother(kNoModifierList, 0, 0, 0, true, true, x, y, GetAngleToPlayer(),
                                12.0);
    }
}

void cZakoObjEx_02::Finale(int f) {
    if (f == kGunnerChargeFrame) {
        cEffect::AddCharge(60, 0, 1, true, kEffectLayer, GetShared(), 50.0, 1.5);
    }
    if (IsEvery(f, kGunnerRoamEnd, 9999, 3)) {
        cBullet::GetInstance().Add(kNoModifierList, "Bullet_M2", 0, kMinBulletLife, x, y,
                                   DrawAngle(), 10.0);
    }
    if (f == kGunnerLeaveFrame) alive = 0;  // all of them together, without an explosion
}

// ---- the diver ----

cZakoObjEx_03::cZakoObjEx_03(cVec2 pos, double heading, double speed) {
    InitFamiliar(*this, kDiver, pos, heading, speed, 255);
}

void cZakoObjEx_03::Pattern() {
    if (age.Is(0)) {
        auto laser =
            cLaser::AddMother(kNoModifierList, 0, 60, 0, false, false, false, x, y, angle + 180.0);
        laser->SetOwner(GetShared());  // points back and travels with the diver
    }
    PayDestructionBonus(*this, kDiverBonus);
}

// ---- the marcher ----

namespace {

// The rows' jumps follow the boss's waves, one frame after each (the last two runs go on after
// the last wave for the members still alive). Each run: every period frames from first to last.
struct JumpRun {
    int first;
    int last;
    int period;
};

constexpr JumpRun kAcrossWide[] = {{5680, 5949, 45}};
constexpr JumpRun kDown[] = {
    {5925, 6004, 20}, {6270, 6349, 20}, {6620, 6699, 20}, {6770, 9206, 84}, {6791, 9227, 84},
};
constexpr JumpRun kAcross[] = {
    {6030, 6299, 45},
    {6380, 6649, 45},
    {6730, 9166, 84},
    {6751, 9187, 84},
};

template <size_t N>
bool IsJumpFrame(int f, const JumpRun (&runs)[N]) {
    for (const JumpRun& run : runs)
        if (IsEvery(f, run.first, run.last, run.period)) return true;
    return false;
}

}  // namespace

cZakoObjEx_04::cZakoObjEx_04(const int* stageFrame, cVec2 pos, double heading)
    : stageFrame(stageFrame) {
    InitFamiliar(*this, kMarcher, pos, heading, 0.0, 255);
    hitSizeX = 32.0;
    Stop();
}

void cZakoObjEx_04::Pattern() {
    if (stageFrame != nullptr) {
        const int f = *stageFrame;
        if (IsJumpFrame(f, kAcrossWide)) Step(*this, 120.0, angle);
        if (IsJumpFrame(f, kDown)) {
            x += 50.0 * KitCos(kDownRadians);
            y += 50.0 * KitSin(kDownRadians);
        }
        if (IsJumpFrame(f, kAcross)) Step(*this, 60.0, angle);
    }
    PayDestructionBonus(*this, kMarcherBonus);
}

// ---- the streamer ----

cZakoObjEx_06::cZakoObjEx_06(const int* stageFrame, int unused, cVec2 pos, double heading)
    : stageFrame(stageFrame), unused(unused) {
    InitFamiliar(*this, kStreamer, pos, heading, 5.0, 255);
}

void cZakoObjEx_06::Pattern() {
    row = GetRandomInt(2);
    if (age.IsEvery(0, 9999, 6)) {
        cBullet& bullets = cBullet::GetInstance();
        bullets.Add(kNoModifierList, "Bullet_M3", 1, kMinBulletLife, x, y, angle + 90.0, 10.0);
        bullets.Add(kNoModifierList, "Bullet_M3", 1, kMinBulletLife, x, y, angle - 90.0, 10.0);
    }
    PayDestructionBonus(*this, kStreamerBonus);
}

// ---- the turret ----

namespace {

constexpr int kTurretFlashFrom = 7100;
constexpr int kTurretChargeFrame = 7250;
constexpr int kTurretEndFrame = 9500;
constexpr int kSecondRingFrom = 8080;
constexpr int kTurretRow = 2;

// Along the top, 150 apart.
constexpr double kTurretSlotX[6] = {25, 175, 325, 475, 625, 775};
constexpr double kTurretSlotY = 150.0;

struct LaserEntry {
    int frame;
    int duration;
    int delay;
    bool aimed;
    int index1;
    int index2;
};

// The schedule up to the first spray; then up to the last spray. Table order is firing order.
constexpr LaserEntry kOpeningLasers[] = {
    {7470, 90, 40, true, 0, 5},    {7550, 90, 40, true, 1, 4},    {7635, 65, 40, true, 2, 3},
    {7685, 40, 25, false, 0, -1},  {7687, 40, 25, false, 1, -1},  {7689, 40, 25, false, 2, -1},
    {7691, 40, 25, false, 3, -1},  {7693, 40, 25, false, 4, -1},  {7695, 40, 25, false, 5, -1},
    {7730, 90, 40, true, 0, 1},    {7812, 90, 40, true, 4, 5},    {7899, 90, 40, true, 2, 3},
    {7955, 110, 75, false, 0, -1}, {7955, 110, 75, false, 1, -1}, {7955, 110, 75, false, 2, -1},
    {7955, 110, 75, false, 3, -1}, {7955, 110, 75, false, 4, -1}, {7955, 110, 75, false, 5, -1},
};
constexpr LaserEntry kMiddleLasers[] = {
    {8080, 90, 40, true, 0, -1},  {8100, 90, 40, true, 3, -1}, {8165, 90, 40, true, 1, -1},
    {8185, 90, 40, true, 4, -1},  {8250, 90, 40, true, 2, -1}, {8270, 90, 40, true, 5, -1},
    {8335, 100, 40, true, 1, -1}, {8336, 99, 40, true, 3, -1}, {8337, 98, 40, true, 5, -1},
    {8355, 80, 40, true, 0, -1},  {8356, 79, 40, true, 2, -1}, {8357, 78, 40, true, 4, -1},
};
// Then twelve aimed lasers 22 frames apart, round the row twice.
constexpr int kRoundFrom = 8425;
constexpr int kRoundCount = 12;

}  // namespace

cZakoObjEx_05::cZakoObjEx_05(const int* stageFrame, int index, bool reborn, cVec2 pos)
    : stageFrame(stageFrame), index(index) {
    InitFamiliar(*this, kTurret, pos, 0.0, 0.0, reborn ? 0 : 255);
    if (!reborn && index >= 0 && index < 6)
        MoveToPointEased(90, 8, {kTurretSlotX[index], kTurretSlotY});
}

void cZakoObjEx_05::Pattern() {
    FadeIn();
    if (stageFrame != nullptr) RunSchedule(*stageFrame);
    if (PayDestructionBonus(*this, kTurretBonus)) ComeBack();
}

void cZakoObjEx_05::FadeIn() {
    // Ends at 256, which draws as full alpha.
    if (alpha < 255) alpha += 2;
}

void cZakoObjEx_05::RunSchedule(int f) {
    cBullet& bullets = cBullet::GetInstance();
    // Only a turret seen in full sparkles; a reborn one fires at once all the same.
    if (alpha >= 255 && IsEvery(f, kTurretFlashFrom, 99999, 3)) {
        cEffect::AddFlash(30, kTurretRow, 0x00FF00, 6, x, y, DrawAngle(), 1.5, 1.5);
    }
    if (f == kTurretChargeFrame) {
        cEffect::AddCharge(90, kTurretRow, 1, false, kEffectLayer, GetShared(), 200.0, 1.5);
        cLaser::AddMother(kNoModifierList, kTurretRow, 180, 85, true, false, true, x, y, 90.0);
    }
    if (IsWithin(f, 7335, 7420)) {
        for (int i = 0; i < 2; ++i) {
            bullets.Add(kNoModifierList, "Bullet_L2", kTurretRow, kMinBulletLife, x, y, DrawAngle(),
                        20.0);
            bullets.Add(kNoModifierList, "Bullet_L2-1", kTurretRow, kMinBulletLife, x, y,
                        DrawAngle(), 20.0);
        }
    }
    for (const LaserEntry& e : kOpeningLasers)
        LaserStep(e.frame, e.duration, e.delay, e.aimed, e.index1, e.index2);
    if (IsWithin(f, 8025, 8060)) Spray("Bullet_L2-1");
    for (const LaserEntry& e : kMiddleLasers)
        LaserStep(e.frame, e.duration, e.delay, e.aimed, e.index1, e.index2);
    // The odd slots spray first, the even ones join 20 frames later.
    if (IsWithin(f, index % 2 != 0 ? 8375 : 8395, 8430)) Spray("Bullet_L2-1");
    for (int i = 0; i < kRoundCount; ++i) LaserStep(kRoundFrom + 22 * i, 75, 40, true, i % 6, -1);
    if (f == 8760) {
        // The long beam down.
        cLaser::AddMother(kNoModifierList, kTurretRow, 740, 60, true, true, true, x, y, 90.0);
    }
    if (IsWithin(f, 8820, kTurretEndFrame)) {
        Spray("Bullet_L2");
        Spray("Bullet_L2-1");
    }
    if (f == kTurretEndFrame) alive = 0;
}

void cZakoObjEx_05::Spray(const char* key) {
    const double speed = (GetRandomInt(5000) + 15000) / 1000.0;
    const double heading = DrawAngle();
    cBullet::GetInstance().Add(kNoModifierList, key, kTurretRow, kMinBulletLife, x, y, heading,
                               speed);
}

void cZakoObjEx_05::LaserStep(int frame, int duration, int delay, bool aimed, int index1,
                              int index2) {
    if (stageFrame == nullptr) return;
    if (index != index1 && (index2 < 0 || index != index2)) return;
    const int f = *stageFrame;
    if (f == frame) {
        const double heading = aimed ? GetAngleToPlayer() : 90.0;
        cLaser::AddMother(kNoModifierList, kTurretRow, duration, delay, true, true, true, x, y,
                          heading);
    }
    cBullet& bullets = cBullet::GetInstance();
    if (f == frame + delay) {
        // As the beam starts.
        bullets.AddRing(kNoModifierList, "Bullet_L2-1", kTurretRow, kMinBulletLife, x, y, 36.0, 0.0,
                        10.0);
    }
    if (f >= kSecondRingFrom && f == frame + delay + 1) {
        bullets.AddRing(kNoModifierList, "Bullet_L2-1", kTurretRow, kMinBulletLife, x, y, 36.0, 0.0,
                        15.0);
    }
}

void cZakoObjEx_05::ComeBack() {
    cZako::GetInstance().AddObj(
        std::make_shared<cZakoObjEx_05>(stageFrame, index, true, cVec2{x, y}));
}
