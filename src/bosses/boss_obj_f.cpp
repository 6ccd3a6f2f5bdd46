/*
 * Makes and runs the final boss. A factory admits it at (play centre, 150) with the section's
 * escape sky. Each update runs the current phase from the stage frame and then the shared boss
 * frame. The shared steps below open and close spells, steer the sky's glow and colour, glide the
 * boss home and judge the two route gates. A gate can be crossed only on its exact frame.
 */
#include "bosses/boss_obj_f.h"

#include <memory>

#include "background/bg_cloud_escape.h"
#include "bosses/boss_frame.h"
#include "bosses/final_script.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "objects/bullet.h"
#include "objects/laser.h"

namespace {

constexpr BossLook kLook = {179, BossTint::DoubleHue, true, false};
constexpr int kSpellCount = 8;
// The glow layout of each spell's sky.
constexpr int kGlowModes[kSpellCount] = {0, 1, 2, 0, 1, 2, 3, 4};
constexpr int kHomeY = 150;

}  // namespace

std::shared_ptr<cBossObj_F> cZako::AddBossFinal(const int* stageFrame) {
    auto boss = std::make_shared<cBossObj_F>(stageFrame, g_FinalCloudEscape);
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    GetInstance().AdmitBoss(boss, {centreX, 150.0}, 0.0, 0.0, "Boss_Sarai", false);
    return boss;
}

cBossObj_F::cBossObj_F(const int* frame, cBGObj_CloudEscape* sky)
    : circleEntry(cZako::GetInstance().FindImgData("Boss_SaraiCircle")),
      stageFrame(frame),
      escape(sky) {
    life = kLife;
    lastLife = kLife;
    bossCircle = 1;
    circleScale = 1.0;
}

bool cBossObj_F::Update() {
    Pattern();
    return UpdateBossFrame(*this, kLook, hue);
}

void cBossObj_F::Draw() {
    BossCircle circle;
    circle.shown = bossCircle != 0;
    circle.entry = circleEntry;
    circle.scale = circleScale;
    circle.brightness = circleBrightness;
    DrawBossFrame(*this, kLook, circle, hue);
}

void cBossObj_F::Pattern() {
    using Phase = void (cBossObj_F::*)();
    static constexpr Phase kPhases[kPhaseCount] = {
        &cBossObj_F::Phase1,  &cBossObj_F::Phase2,  &cBossObj_F::Phase3,  &cBossObj_F::Phase4,
        &cBossObj_F::Phase5,  &cBossObj_F::Phase6,  &cBossObj_F::Phase7,  &cBossObj_F::Phase8,
        &cBossObj_F::Phase9,  &cBossObj_F::Phase10, &cBossObj_F::Phase11, &cBossObj_F::Phase12,
        &cBossObj_F::Phase13, &cBossObj_F::Phase14, &cBossObj_F::Phase15, &cBossObj_F::Phase16,
    };
    if (stageFrame == nullptr) return;
    RunBossPhase(*this, kPhases, phase);
}

BossState cBossObj_F::GetBossState() const {
    if (stageFrame == nullptr) return {};
    return {true, phase, *stageFrame};
}

// ---- the shared steps ----

void cBossObj_F::MoveToPoint(double toX, double toY) {
    GlideBoss(*this, 30, toX, toY);
}

void cBossObj_F::StartSpell(int spell) {
    // Spell 0 follows a phase that leaves the erase off.
    if (spell != 0) StopBossErase();
    // Spell 7, the last, keeps its banner up for 120 frames; every other spell for 90.
    const int showFrames = spell == kSpellCount - 1 ? 120 : 90;
    cGameEvent::GetInstance().Add(MakeEventBossFinalSpell(spell, showFrames));
    // An out-of-range spell or a missing sky skips only the glow; the banner and the card still
    // start.
    if (escape != nullptr && spell >= 0 && spell < kSpellCount)
        escape->StartGlow(kGlowModes[spell]);
    cScoreSystem::GetInstance().OpenSpellCard(spell);
}

void cBossObj_F::EndSpell(int showerCount) {
    // The phase rises at the end of EndSpell, after the move home has begun. A phase that calls
    // EndSpell and then raises the phase itself would skip the next one.
    StartBossErase();
    StopGlow();
    EndBossSpell(*this, showerCount);
    MoveToPoint(cScreenGeometry::GetInstance().GetPlayCenterX(), kHomeY);
    ++phase;
}

void cBossObj_F::CountSpellFrame(int k) {
    cScoreSystem::GetInstance().CountBossTime(k);
}

void cBossObj_F::StopGlow() {
    if (escape != nullptr) escape->StopGlow();
}

void cBossObj_F::SetSkyColour(int red, int green, int blue) {
    // Packs the colour as 0xRRGGBB: (255, 128, 0) gives 0xFF8000. The parts are not masked, so
    // each must stay in 0..255 or it spills into its neighbour.
    if (escape != nullptr) escape->colour = red << 16 | green << 8 | blue;
}

// Both gates test every section's credits: one continue anywhere closes the full route.
void cBossObj_F::JudgeGate(int index, int showerCount) {
    // The result is dereferenced without a check, so the gate table must hold gates 0 and 1 for
    // SectionFinal.
    const RouteGate& gate = *FindRouteGate(SectionFinal, index);
    const int f = Frame();
    // The crossing is tried only on the gate frame itself. If that try fails nothing happens on
    // that frame. From the next frame on, the leaving steps run every update while the phase stays
    // where it is.
    if (f == gate.gateFrame && CrossRouteGate(*this, gate)) {
        // The boss stays where the last spell's move put it.
        SprayKinMomo(showerCount, x, y);
        EndBossPhase(*this, phase);
        return;
    }
    if (f > gate.gateFrame) LeaveAfterFailedGate(this, gate, f, g_FinalClearRequested);
}

void cBossObj_F::Phase6() {
    // A crossed gate 0 sprays a shower of 25; gate 1 sprays 24.
    JudgeGate(0, 25);
}

void cBossObj_F::Phase12() {
    JudgeGate(1, 24);
}
