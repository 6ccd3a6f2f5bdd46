// Boss1: the forest road at night. Decoys fly while the opening music plays, the cut-in shows the
// boss, and at frame 1140 the boss comes with the road speeding up beneath; the fight is the
// boss's. After its death the script closes its last spell and asks for the stage clear.
#include "bosses/boss1_script.h"

#include <memory>

#include "background/background.h"
#include "bosses/boss_obj_01.h"
#include "bosses/boss_script_steps.h"
#include "bosses/boss_section_scripts.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/game_event.h"
#include "game/score_system.h"

uint8_t g_Boss1ClearRequested = 0;
cBGObj_ForestLoad* g_Boss1ForestLoad = nullptr;

namespace {

constexpr int kMusic = 4;
constexpr int kCutInFrame = 790;
constexpr int kBossFrame = 1140;
constexpr int kSpellCloseFrame = 11780;
constexpr int kClearFrame = 11920;
constexpr int kDecoyType = 112;

// The decoys of one frame, in placing order; the k-th of a group lives at least kDecoyLives[k].
struct DecoyGroup {
    int frame;
    int count;
    double places[5][2];
};
constexpr DecoyGroup kDecoys[] = {
    {90, 5, {{200, 100}, {600, 100}, {300, 200}, {500, 200}, {400, 150}}},
    {265, 5, {{400, 100}, {300, 200}, {500, 300}, {200, 400}, {600, 500}}},
    {440, 5, {{600, 500}, {500, 400}, {400, 300}, {300, 200}, {200, 100}}},
    {615, 4, {{200, 100}, {600, 100}, {600, 500}, {200, 500}}},
};
constexpr int kDecoyLives[5] = {90, 110, 132, 153, 175};

cVec2 PlayCentre() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    return {static_cast<double>(g.GetPlayCenterX()), static_cast<double>(g.GetPlayCenterY())};
}

void OpenScene() {
    g_Boss1ClearRequested = 0;
    cBackGround& back = cBackGround::GetInstance();
    back.SetBaseColor(0x000000);
    PlayBossMusic(kMusic);
    PlacePlayerForBoss();
    g_Boss1ForestLoad = back.AddForestLoad(0, PlayCentre(), 0.0, 5.0);
    GiveOpeningGift();
}

void PlaceDecoys(int f) {
    for (const DecoyGroup& group : kDecoys) {
        if (f != group.frame) continue;
        for (int k = 0; k < group.count; ++k) {
            const cVec2 place = {group.places[k][0], group.places[k][1]};
            cZako::AddZako(0, kDecoyType, place, 0.0, 0.0, "Zako_Dummy", GetRandomInt(6),
                           kDecoyLives[k], 0.0, 0);
        }
    }
}

// The boss at (centre, 200), handed the stage frame and the road, which speeds up beneath it.
void MakeBoss(StageWork& stage) {
    const std::shared_ptr<cBossObj_01> boss = cZako::AddBoss01({PlayCentre().x, 200.0}, 0.0, 0.0);
    boss->AttachStage(&stage.frame.count, g_Boss1ForestLoad);
    if (g_Boss1ForestLoad != nullptr) g_Boss1ForestLoad->ScrollDown(10.0);
    cScoreSystem::GetInstance().SetFieldHudVisible(true);
}

}  // namespace

void RunBoss1Script(StageWork& stage) {
    const int f = stage.frame.Get();
    if (f == 0) OpenScene();
    PlaceDecoys(f);
    if (f == kCutInFrame) {
        cGameEvent::GetInstance().AddBoss1Start(&stage.frame.count);
        cScoreSystem::GetInstance().SetFieldHudVisible(false);
    }
    if (f == kBossFrame) MakeBoss(stage);
    // After a failed gate the boss has asked for the short route's clear long before; the game
    // may still run under the result screens then, and must not be given the last spell's extend.
    if (f == kSpellCloseFrame && g_Boss1ClearRequested == 0) {
        if (g_Boss1ForestLoad != nullptr) g_Boss1ForestLoad->starOn = 0;
        CloseLastSpell();
    }
    if (f == kClearFrame) RequestStageClearOnce(g_Boss1ClearRequested, SectionBoss1, 1);
}
