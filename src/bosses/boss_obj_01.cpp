/*
 * Connects the first boss to the shared boss frame. Update runs the current phase and then
 * UpdateBossFrame, and Draw builds a circle from the small enemies' ring image. The Boss1 script's
 * AttachStage supplies the stage frame the phases read and the forest road they steer.
 */
#include "bosses/boss_obj_01.h"

#include <memory>

#include "background/bg_forest.h"
#include "bosses/boss_frame.h"
#include "core/img_library.h"
#include "enemies/zako.h"
#include "objects/effect.h"
#include "platform/kit.h"

namespace {

constexpr BossLook kLook = {360, BossTint::Hue, false, false};
// The circle behind the body: the small enemies' ring in its seventh colour.
constexpr int kCircleRow = 6;

}  // namespace

std::shared_ptr<cBossObj_01> cZako::AddBoss01(cVec2 pos, double angle, double speed) {
    auto boss = std::make_shared<cBossObj_01>();
    GetInstance().AdmitBoss(boss, pos, angle, speed, "Boss_Belika", true);
    return boss;
}

bool cBossObj_01::Update() {
    Pattern();
    return UpdateBossFrame(*this, kLook, hue);
}

void cBossObj_01::Draw() {
    BossCircle circle;
    circle.shown = true;
    circle.entry = cZako::GetInstance().GetCircleEntry();
    // Without a ring entry the cell stays 0, and DrawBossFrame then skips the circle.
    if (circle.entry != nullptr) circle.cell = circle.entry->CellIndex(kCircleRow, 0, 0);
    circle.scale = circleScale;
    DrawBossFrame(*this, kLook, circle, hue);
}

void cBossObj_01::Setup() {
    life = kLife;
    fireStart = GetRandomInt(30);
    circleScale = 3.0;
    // Nine rings: the running sum reaches 0.49999999999999994 and still counts.
    for (double s = 0.1; s <= 0.5; s += 0.05) {
        const int red = GetRandomInt(105) + 150;
        const int green = GetRandomInt(105) + 150;
        const int blue = GetRandomInt(105) + 150;
        cEffect::AddRipple(-5, red | green << 8 | blue << 16, x, y, s);
    }
}

void cBossObj_01::Pattern() {
    using Phase = void (cBossObj_01::*)();
    static constexpr Phase kPhases[kPhaseCount] = {
        &cBossObj_01::Phase1, &cBossObj_01::Phase2, &cBossObj_01::Phase3, &cBossObj_01::Phase4,
        &cBossObj_01::Phase5, &cBossObj_01::Phase6, &cBossObj_01::Phase7, &cBossObj_01::Phase8,
    };
    // Until AttachStage gives a frame, no phase runs, since each phase reads the frame through
    // Frame().
    if (stageFrame == nullptr) return;
    RunBossPhase(*this, kPhases, phase);
}

BossState cBossObj_01::GetBossState() const {
    // An unattached boss reports the default BossState rather than reading a null frame.
    if (stageFrame == nullptr) return {};
    return {true, phase, *stageFrame};
}

void cBossObj_01::AttachStage(const int* frame, cBGObj_ForestLoad* road) {
    stageFrame = frame;
    background = road;
}

void cBossObj_01::SetStarsOn(bool on) {
    // A road that was never attached is ignored.
    if (background != nullptr) background->starOn = on ? 1 : 0;
}
