/*
 * Builds and runs one of the three sister bosses. A factory places each sister at her own spot and
 * heading from the sister table, and each update runs the current phase and then the shared boss
 * frame step with her hue. Frame reads the stage frame through the global g_Boss3StageFrame, so
 * Pattern and GetBossState do nothing until that global is set. The helpers below are shared by
 * the phases: they wrap the spell card, the sky's pulse, moves out of reach and back, the circle's
 * growth and laser rings.
 */
#include "bosses/boss_obj_03.h"

#include <memory>

#include "background/bg_cloud_circle.h"
#include "bosses/boss3_script.h"
#include "bosses/boss_frame.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"

namespace {

constexpr BossLook kLook = {179, BossTint::DoubleHue, false, false};
constexpr double kCircleSmall = 0.75;
constexpr double kCircleLarge = 1.5;
constexpr int kCircleFrames = 30;
constexpr int kComeAndGoFrames = 30;
constexpr int kEffectLayer = 8;

struct SisterPlace {
    const char* key;
    double dx;  // from the play centre
    double y;
    double heading;
};
// Indexed by sister. Sister 0 stands on the centre line at y 150 with heading 0. Sisters 1 and 2
// stand 150 to either side, lower down at y 220, with headings 120 and 240.
constexpr SisterPlace kPlaces[cBossObj_03::kSisters] = {
    {"Boss_Kerris", 0.0, 150.0, 0.0},
    {"Boss_Odessa", 150.0, 220.0, 120.0},
    {"Boss_Tamsin", -150.0, 220.0, 240.0},
};

// An index out of range goes to the nearest end: -2 gives 0 and 5 gives 2.
int ClampSister(int sister) {
    return sister < 0 ? 0 : (sister >= cBossObj_03::kSisters ? cBossObj_03::kSisters - 1 : sister);
}

}  // namespace

std::shared_ptr<cBossObj_03> cZako::AddBoss03(int sister) {
    cZako& zako = GetInstance();
    auto boss = std::make_shared<cBossObj_03>(sister);
    // Indexes by the clamped boss->sister, not the raw argument, so any number passed in reads a
    // row that exists.
    const SisterPlace& place = kPlaces[boss->sister];
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    boss->Init(kLayer, boss, centreX + place.dx, place.y, place.heading, 0.0, 255, BlendAlpha,
               zako.GetImgData(place.key), 0, 1.0);
    zako.pending.push_back(boss);
    return boss;
}

// sister is declared before hue, so it is clamped before hue reads it. That gives hues 0, 60 and
// 120, a third of the 180 cycle apart. Reordering those fields would make hue read an unset
// sister.
cBossObj_03::cBossObj_03(int sister) : sister(ClampSister(sister)), hue(60 * this->sister) {
    circleEntry = cZako::GetInstance().FindImgData("Boss_VellCircle");
    life = kLife;
    lastLife = kLife;
    bossCircle = 1;
    circleScale = kCircleSmall;
}

bool cBossObj_03::Update() {
    Pattern();
    return UpdateBossFrame(*this, kLook, hue);
}

void cBossObj_03::Draw() {
    BossCircle circle;
    circle.shown = bossCircle != 0;
    circle.entry = circleEntry;
    circle.scale = circleScale;
    DrawBossFrame(*this, kLook, circle, hue);
}

void cBossObj_03::Pattern() {
    using Phase = void (cBossObj_03::*)();
    static constexpr Phase kPhases[kPhaseCount] = {
        &cBossObj_03::Phase1, &cBossObj_03::Phase2, &cBossObj_03::Phase3,
        &cBossObj_03::Phase4, &cBossObj_03::Phase5, &cBossObj_03::Phase6,
        &cBossObj_03::Phase7, &cBossObj_03::Phase8, &cBossObj_03::Phase9,
    };
    // Frame dereferences the global without a check, so this early return keeps a phase run from
    // here from reading through null.
    if (g_Boss3StageFrame == nullptr) return;
    RunBossPhase(*this, kPhases, phase);
}

BossState cBossObj_03::GetBossState() const {
    if (g_Boss3StageFrame == nullptr) return {};
    return {true, phase, *g_Boss3StageFrame};
}

// ---- shared steps of the phases ----

int cBossObj_03::Frame() {
    return *g_Boss3StageFrame;
}

void cBossObj_03::CountTime(int amount) {
    cScoreSystem::GetInstance().CountBossTime(amount);
}

void cBossObj_03::BeginSpell(int spell, int showFrames) {
    BeginBossSpell(MakeEventBoss3Spell(spell, showFrames), spell);
    // The pulse goes on after the banner and card have started. With no cloud circle, SetPulse
    // changes nothing.
    SetPulse(true);
}

void cBossObj_03::EndSpell(bool eraseLasers, int spray) {
    // Bullets start erasing before EndBossSpell judges the card. Lasers erase only when the caller
    // asks.
    cBullet::GetInstance().StartErase();
    if (eraseLasers) cLaser::GetInstance().StartErase();
    SetPulse(false);
    EndBossSpell(*this, spray);
}

void cBossObj_03::SetPulse(bool on) {
    if (g_pCloudCircle != nullptr) g_pCloudCircle->pulseOn = on;
}

void cBossObj_03::Leave(double toX, double toY) {
    MoveTo(kComeAndGoFrames, toX, toY);
    // The sister is out of reach as soon as the move starts, not when it ends. Return likewise
    // makes her hittable at once.
    collidable = 0;
}

void cBossObj_03::Return(double toX, double toY) {
    GlideBoss(*this, kComeAndGoFrames, toX, toY);
    collidable = 1;
}

void cBossObj_03::GrowCircle(int f, int start) {
    if (!IsWithinFrames(f, start)) return;
    // Over the 30 frames from start, f = start gives 0.75, start + 15 gives about 1.14 and start +
    // 29 gives 1.5. Outside that window the scale keeps its last value.
    circleScale = kCircleSmall + (kCircleLarge - kCircleSmall) * (f - start) / (kCircleFrames - 1);
}

void cBossObj_03::ShrinkCircle(int f, int start) {
    if (!IsWithinFrames(f, start)) return;
    // The mirror of GrowCircle: f = start gives 1.5 and start + 29 gives 0.75.
    circleScale = kCircleLarge - (kCircleLarge - kCircleSmall) * (f - start) / (kCircleFrames - 1);
}

bool cBossObj_03::IsWithinFrames(int f, int start) {
    // A half-open window, start to start + 29 inclusive. The divisor kCircleFrames - 1 in the
    // scale steps makes the last frame land exactly on the end scale.
    return f >= start && f < start + kCircleFrames;
}

void cBossObj_03::AddPhaseRipples() const {
    for (const double s : {0.1, 0.3, 0.5, 0.7, 0.9}) cEffect::AddRipple(-10, 0xFFFFFF, x, y, s);
}

void cBossObj_03::AddCharge(int life, int particles, double distance, double scale) {
    cEffect::AddCharge(life, row, particles, true, kEffectLayer, Self(), distance, scale);
}

std::weak_ptr<cObjBase> cBossObj_03::Self() const {
    return self;
}

void cBossObj_03::FireLaserRing(int listId, int colourRow, int tailLife, bool visibleHead,
                                double base, int step, double speed) const {
    // A step of 0 (no difficulty of the three) lays no ring rather than an endless one.
    if (step <= 0) return;
    // Gives 360/step heads when step divides 360: step 45 lays 8 heads at base, base + 45, and so
    // on. Step 50 also lays 8 heads, leaving a 10-degree gap between the last head and the first.
    for (int b = 0; b < 360; b += step) {
        cLaser::AddSingleMother(listId, colourRow, tailLife, 0, visibleHead, true, x, y, b + base,
                                speed);
    }
}
