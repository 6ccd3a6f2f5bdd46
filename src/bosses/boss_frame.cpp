/*
 * Holds the shared boss steps declared in boss_frame.h. Each boss's Update runs its phase and then
 * UpdateBossFrame, and its Draw hands a BossCircle to DrawBossFrame. The route-gate helpers read
 * the kRouteGates table against the score system's spell outcomes and credit counts, and they
 * share each section's clear flag with its script through RequestStageClearOnce.
 */
#include "bosses/boss_frame.h"

#include <cmath>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "enemies/section_steps.h"
#include "game/game_event.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "platform/kit_math.h"

namespace {

constexpr int kHitSound = 3;
constexpr double kCircleTurn = 3.0;
constexpr double kLeaveSpeed = 2.0;

// Each row gives section, gate frame, first and last spell tested, whether credits span all
// records, fail music and leave frame. For example, the Boss1 gate at 7950 needs spells 0 and 1
// captured with no credit in the section, and on failure it plays music 5 and leaves at 8100.
constexpr RouteGate kRouteGates[] = {
    {SectionBoss1, 7950, 0, 1, false, 5, 8100},   {SectionBoss2, 6360, 0, 1, false, 9, 6480},
    {SectionBoss3, 8971, 0, 2, false, 13, 9150},  {SectionFinal, 9080, 0, 2, true, 15, 9380},
    {SectionFinal, 15760, 3, 5, true, 16, 16100},
};

void TintCircle(const BossLook& look, const BossCircle& circle, int hue) {
    // Hue and DoubleHue set a colour override from an HSV value whose first argument is the
    // circle's brightness. RedToYellow scales the colour instead, and its green swings with the
    // counter: at 0 degrees it is 125 + 125 = 250, and at 180 degrees 125 - 125 = 0.
    switch (look.tint) {
        case BossTint::Hue: {
            const int colour = static_cast<int>(HsvToRgb(circle.brightness, hue, 1.0));
            ApplyDrawColor(&colour);
            break;
        }
        case BossTint::DoubleHue: {
            const int colour = static_cast<int>(HsvToRgb(circle.brightness, 2.0 * hue, 1.0));
            ApplyDrawColor(&colour);
            break;
        }
        case BossTint::RedToYellow:
            SetDrawColorScale(255, 125 + static_cast<int>(125.0 * KitCos(hue * kDegToRad)), 0);
            break;
    }
}

}  // namespace

// ---- update and draw ----

bool UpdateBossFrame(cZakoObjBase& boss, const BossLook& look, int& hue) {
    boss.StepMove();
    boss.AdvanceAnimation();
    CountBossDamage(boss);
    StepBossMarks(boss, look, hue);
    return boss.alive != 0;
}

void CountBossDamage(cZakoObjBase& boss) {
    // Equal lives mean no hit this frame, so there is no score and no sound. For example, lastLife
    // 999999 and life 999990 pay damage 9 once, and then lastLife becomes 999990.
    if (boss.life == boss.lastLife) return;
    // Wrapping arithmetic, as the enemy base's damage step: no life is undefined to subtract.
    const int damage =
        static_cast<int>(static_cast<unsigned>(boss.lastLife) - static_cast<unsigned>(boss.life));
    cScoreSystem::GetInstance().ScoreDamage(damage);
    cSoundSystem::GetInstance().RequestSe(kHitSound);
    boss.lastLife = boss.life;
}

void StepBossMarks(cZakoObjBase& boss, const BossLook& look, int& hue) {
    boss.StepHitFlash();
    boss.circleAngle += kCircleTurn;
    // With hueLast 360 the counter takes 361 values, 0 through 360, and a counter above hueLast
    // drops straight to 0.
    hue = hue >= look.hueLast ? 0 : hue + 1;
    if (boss.invulnerableFrames != 0) --boss.invulnerableFrames;
}

void DrawBossFrame(cZakoObjBase& boss, const BossLook& look, const BossCircle& circle, int hue) {
    if (circle.shown && circle.entry != nullptr) {
        TintCircle(look, circle, hue);
        SetBlendMode(boss.blendMode, boss.alpha / 2);
        DrawEnemyCell(circle.entry->handles, circle.cell, boss.x, boss.y, circle.scale,
                      boss.circleAngle);
    }
    const cImgData* image = boss.image;
    if (image != nullptr && !(look.noBodyWhileClear && boss.alpha == 0)) {
        ApplyDrawColor(&boss.colour);
        int variant = 0;
        // Only directional images choose a variant: vx above 0.5 takes 1, below -0.5 takes 2, and
        // anything between stays 0.
        if (image->directional) {
            if (boss.vx > 0.5) variant = 1;
            if (boss.vx < -0.5) variant = 2;
        }
        // The damage picture stands in for the body rather than over it.
        if (boss.flash) {
            // For example, with 4 frames per variant, variant 2 and frame 1 give damage cell 9,
            // while damageFrameOnly classes take cell 1.
            const int cell =
                look.damageFrameOnly ? boss.frame : variant * image->frames + boss.frame;
            SetBlendMode(BlendAdd, boss.alpha);
            DrawEnemyCell(image->damageHandles, cell, boss.x, boss.y, boss.scale, boss.drawAngle);
        } else {
            SetBlendMode(boss.blendMode, boss.alpha);
            DrawEnemyCell(image->handles, image->CellIndex(boss.row, variant, boss.frame), boss.x,
                          boss.y, boss.scale, boss.drawAngle);
        }
    }
    boss.DrawHitArea(0xFF0000);
}

// ---- phases ----

void EndBossPhase(cZakoObjBase& boss, int& phase) {
    ++phase;
    // Resetting age lets the next phase time itself from 0, and clearing minLife keeps the
    // previous phase's floor from carrying over.
    boss.age.Set(0);
    boss.minLife = 0;
}

void GlideBoss(cZakoObjBase& boss, int frames, double x, double y) {
    boss.MoveToPointEased(frames, 8, {x, y});
}

// ---- spells ----

void BeginBossSpell(std::unique_ptr<cEventBase> banner, int spellIndex) {
    cGameEvent::GetInstance().Add(std::move(banner));
    cScoreSystem::GetInstance().OpenSpellCard(spellIndex);
}

void EndBossSpell(const cZakoObjBase& boss, int sprayCount, bool extend) {
    cScoreSystem::GetInstance().CloseSpellCard(extend);
    SprayKinMomo(sprayCount, boss.x, boss.y);
}

void SprayKinMomo(int count, double x, double y) {
    for (int i = 0; i < count; ++i) {
        // Speed and angle are drawn in separate statements, so the two random draws always happen
        // in the same order and the random sequence stays the same.
        const double speed = (GetRandomInt(3000) + 1000) / 1000.0;
        // A negative bound draws -59999..0: above -120 and up to -60 degrees, upwards.
        const double angle = (GetRandomInt(-60000) - 60000) / 1000.0;
        cItem::AddKinMomo(x, y, angle, speed);
    }
}

// ---- the erase ----

void StartBossErase() {
    cBullet::GetInstance().StartErase();
    cLaser::GetInstance().StartErase();
}

void StopBossErase() {
    cBullet::GetInstance().StopErase();
    cLaser::GetInstance().StopErase();
}

// ---- route gates ----

std::span<const RouteGate> GetRouteGates() {
    return kRouteGates;
}

const RouteGate* FindRouteGate(int section, int index) {
    // The index counts only this section's rows. FindRouteGate(SectionFinal, 1) counts down to 0
    // on the 9080 row and returns the 15760 row, and an index past the section's rows, or a
    // section with no rows, gives null.
    for (const RouteGate& gate : kRouteGates) {
        if (gate.section != section) continue;
        if (index == 0) return &gate;
        --index;
    }
    return nullptr;
}

bool IsRouteGatePassed(const RouteGate& gate) {
    const cScoreSystem& score = cScoreSystem::GetInstance();
    // Each spell in firstSpell..lastSpell must have an outcome of exactly 1; any other value fails
    // the gate before credits are looked at.
    for (int spell = gate.firstSpell; spell <= gate.lastSpell; ++spell) {
        if (score.spellOutcome.at(static_cast<size_t>(spell)) != 1) return false;
    }
    const int credits = gate.allRecords ? score.GetTotalCreditsUsed() : score.GetCreditsUsed();
    return credits == 0;
}

bool CrossRouteGate(cZakoObjBase& boss, const RouteGate& gate) {
    if (IsRouteGatePassed(gate)) return true;
    boss.collidable = 0;
    cSoundSystem::GetInstance().PlayBgm(gate.failMusic, gate.gateFrame, false, true);
    LockPlayerInput();
    cScoreSystem::GetInstance().EndFever();
    return false;
}

void LeaveAfterFailedGate(cZakoObjBase* leaver, const RouteGate& gate, int frame,
                          uint8_t& clearRequested) {
    if (frame != gate.leaveFrame) return;
    if (leaver != nullptr) leaver->HeadUp(kLeaveSpeed);
    RequestStageClearOnce(clearRequested, gate.section, 0);
}

// ---- death ----

void AddRippleRun(int alphaStep, int colour, double x, double y, double first, double step,
                  double last) {
    // A step that adds nothing would never end the run.
    if (!(step > 0.0)) return;
    for (double s = first; s <= last; s += step) cEffect::AddRipple(alphaStep, colour, x, y, s);
}

void AddDeathRing(double x, double y) {
    AddRippleRun(-3, 0xFFFFFF, x, y, 0.1, 0.05, 1.0);
}
