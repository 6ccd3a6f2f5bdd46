/*
 * Makes and runs the extra boss. It is built hidden and out of reach at the play centre. Each
 * update it runs its phase table from the stage frame, then moves, animates and counts damage.
 * When damage takes life below 1 a ring breaks: the score gets an award that rises every ten
 * rings, an award picture and an explosion appear, and life is refilled by 600.
 */
#include "bosses/boss_obj_ex.h"

#include <memory>

#include "bosses/boss_frame.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/score_system.h"
#include "objects/effect.h"

namespace {

constexpr BossLook kLook = {179, BossTint::DoubleHue, false, true};
constexpr double kStartY = 150.0;
constexpr int kBreakExplosion = 4;
constexpr int kEffectLayer = 8;

}  // namespace

std::shared_ptr<cBossObj_Ex> cZako::AddBossEx(const int* stageFrame, cBGObj_CloudEscapeEx* escape) {
    auto boss = std::make_shared<cBossObj_Ex>(stageFrame, escape);
    GetInstance().AddObj(boss);
    return boss;
}

cBossObj_Ex::cBossObj_Ex(const int* stageFrame, cBGObj_CloudEscapeEx* escape) {
    cZako& zako = cZako::GetInstance();
    Init(cZako::kLayer, nullptr, cScreenGeometry::GetInstance().GetPlayCenterX(), kStartY, 0.0, 0.0,
         255, BlendAlpha, zako.GetImgData("Boss_Zol"), 0, 1.0);
    this->stageFrame = stageFrame;
    this->escape = escape;
    life = kRingLife;
    lastLife = kRingLife;
    circleEntry = zako.GetImgData("Boss_ZolCircle");
    bossCircle = 1;
    circleScale = 1.0;
    // Hidden and out of reach until its arrival makes it collidable and its first attack shows it.
    alpha = 0;
    collidable = 0;
}

bool cBossObj_Ex::Update() {
    Pattern();
    StepMove();
    AdvanceAnimation();
    CountBossDamage(*this);
    // At most one ring breaks per update. After a hit deeper than 600, for example life -700, the
    // refill leaves -100 and the next update breaks another ring.
    if (life < 1) BreakRing();
    StepBossMarks(*this, kLook, hue);
    return alive != 0;
}

void cBossObj_Ex::Draw() {
    BossCircle circle;
    circle.shown = bossCircle != 0;
    circle.entry = circleEntry;
    circle.scale = circleScale;
    // Only the low byte is drawn: 255 stays 255, but 256 would show as 0.
    circle.brightness = circleBrightness & 0xFF;
    DrawBossFrame(*this, kLook, circle, hue);
}

void cBossObj_Ex::Pattern() {
    using Phase = void (cBossObj_Ex::*)();
    static constexpr Phase kPhases[kPhaseCount] = {
        &cBossObj_Ex::Phase1, &cBossObj_Ex::Phase2,  &cBossObj_Ex::Phase3, &cBossObj_Ex::Phase4,
        &cBossObj_Ex::Phase5, &cBossObj_Ex::Phase6,  &cBossObj_Ex::Phase7, &cBossObj_Ex::Phase8,
        &cBossObj_Ex::Phase9, &cBossObj_Ex::Phase10,
    };
    if (stageFrame == nullptr) return;
    RunBossPhase(*this, kPhases, phase);
}

BossState cBossObj_Ex::GetBossState() const {
    if (stageFrame == nullptr) return {};
    return {true, phase, *stageFrame};
}

cBossObj_Ex::RingAward cBossObj_Ex::GetRingAward(int ringsBroken) {
    static constexpr RingAward kAwards[] = {
        {100000, 8},    {500000, 9},    {1000000, 10},   {5000000, 11},
        {10000000, 12}, {50000000, 13}, {100000000, 14},
    };
    constexpr int kLast = static_cast<int>(std::size(kAwards)) - 1;
    // Ten rings per tier. With 0 to 9 broken the award is 100000 with picture 8; 25 broken gives
    // tier 2, 1000000 with picture 10. From 60 on the last tier holds, and a negative count is
    // read as tier 0.
    const int tier = ringsBroken < 0 ? 0 : ringsBroken / 10;
    return kAwards[tier > kLast ? kLast : tier];
}

void cBossObj_Ex::BreakRing() {
    // Read before ringsBroken rises, so the first break pays tier 0.
    const RingAward award = GetRingAward(ringsBroken);
    StageRecord& record = *cScoreSystem::GetInstance().current;
    // The product is taken in 64 bits. The top award times a rate of 22 already passes the 32-bit
    // range.
    record.score += award.award * static_cast<int64_t>(record.rate);
    cEffect::GetInstance().AddObj(std::make_shared<cEffectObj_UfoScore>(award.picture, x, y));
    cEffect::AddExplosion(kBreakExplosion, true, kEffectLayer, x, y);
    life += kRingLife;
    ++ringsBroken;
    // Setting lastLife to the refilled life keeps the 600 added out of the next damage count.
    lastLife = life;
}
