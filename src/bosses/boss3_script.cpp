// Boss3: the turning cloud circle. A long silent opening with decoys, while time spent already
// raises the rate; the player is taken out of play for the sisters' name cut-ins (a scene that the
// function key hurries), and at 2710 the three sisters come. After their deaths the script
// closes their last spell and asks for the stage clear.
#include "bosses/boss3_script.h"

#include <memory>

#include "background/background.h"
#include "bosses/boss_obj_03.h"
#include "bosses/boss_script_steps.h"
#include "bosses/boss_section_scripts.h"
#include "core/frame_counter.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/game_event.h"
#include "game/score_system.h"

uint8_t g_Boss3ClearRequested = 0;
const int* g_Boss3StageFrame = nullptr;

namespace {

constexpr int kMusic = 12;
constexpr int kMutedUntil = 2000;
constexpr int kCountedUntil = 1860;
constexpr int kNameFrame = 1860;
constexpr int kSistersFrame = 2710;
constexpr int kReleaseFrame = 2715;
constexpr int kSpellCloseFrame = 14810;
constexpr int kClearFrame = 14960;
constexpr int kDecoyType = 311;
constexpr int kSisters = 3;

// The decoys in placing order.
struct Decoy {
    int frame;
    double x, y;
    int row;
    int minLife;
};
constexpr Decoy kDecoys[] = {
    {65, 250, 200, 1, 60},   {90, 400, 150, 1, 60},   {110, 550, 100, 1, 60},
    {175, 400, 300, 0, 60},  {230, 400, 300, 0, 60},  {285, 400, 300, 0, 60},
    {360, 250, 300, 0, 60},  {360, 400, 150, 1, 60},  {360, 550, 300, 3, 60},
    {415, 300, 150, 3, 60},  {470, 400, 250, 3, 60},  {525, 500, 350, 3, 60},
    {600, 250, 300, 0, 60},  {600, 400, 150, 3, 60},  {600, 550, 300, 1, 60},
    {655, 500, 150, 1, 60},  {710, 400, 250, 1, 60},  {765, 300, 350, 1, 60},
    {830, 400, 100, 3, 60},  {890, 550, 100, 3, 45},  {915, 550, 300, 3, 45},
    {945, 550, 500, 3, 45},  {975, 250, 500, 3, 45},  {1000, 250, 300, 3, 45},
    {1025, 250, 100, 3, 45}, {1070, 250, 300, 1, 60}, {1070, 400, 150, 0, 60},
    {1070, 550, 300, 3, 60}, {1140, 400, 300, 0, 60}, {1200, 400, 300, 0, 60},
    {1260, 400, 300, 0, 60}, {1320, 250, 300, 3, 60}, {1320, 400, 150, 0, 60},
    {1320, 550, 300, 1, 60}, {1385, 250, 150, 1, 60}, {1385, 550, 150, 1, 60},
    {1440, 250, 300, 1, 60}, {1440, 550, 300, 1, 60}, {1495, 250, 450, 1, 60},
    {1495, 550, 450, 1, 60}, {1555, 250, 300, 3, 60}, {1555, 400, 150, 1, 60},
    {1555, 550, 300, 0, 60}, {1635, 200, 450, 0, 45}, {1635, 400, 100, 1, 45},
    {1635, 600, 450, 3, 45}, {1690, 350, 350, 0, 60}, {1690, 400, 250, 1, 60},
    {1690, 450, 350, 3, 60},
};

double CentreX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

void OpenScene() {
    g_Boss3ClearRequested = 0;
    // Sisters of an earlier game never read this game's frame.
    g_Boss3StageFrame = nullptr;
    cBackGround& back = cBackGround::GetInstance();
    back.SetBaseColor(0x000535);
    PlayBossMusic(kMusic);
    PlacePlayerForBoss();
    g_pCloudCircle = back.AddCloudCircle(-0.1, 1.0);
    GiveOpeningGift();
}

void PlaceDecoys(int f) {
    for (const Decoy& d : kDecoys) {
        if (d.frame != f) continue;
        cZako::AddZako(0, kDecoyType, {d.x, d.y}, 0.0, 0.0, "Zako_Dummy", d.row, d.minLife, 5.0, 0);
    }
}

// The player is taken out of play for the name cut-ins.
void ShowNames(StageWork& stage) {
    cGameEvent::GetInstance().AddBoss3Name(&stage.frame.count);
    SetPlayerInputLocked(true);
    SetPlayerDisabled(true);
    GlidePlayer(CentreX(), 500, 90);
    cScoreSystem::GetInstance().EndFever();
}

// Made in the order 0, 1, 2, so that they update in it; each links to the next, 2 back to 0.
void MakeSisters(StageWork& stage) {
    std::shared_ptr<cBossObj_03> sisters[kSisters];
    for (int sister = 0; sister < kSisters; ++sister) sisters[sister] = cZako::AddBoss03(sister);
    for (int sister = 0; sister < kSisters; ++sister)
        sisters[sister]->next = sisters[(sister + 1) % kSisters];
    g_Boss3StageFrame = &stage.frame.count;
}

void ReleasePlayer() {
    SetPlayerInputLocked(false);
    SetPlayerDisabled(false);
    if (g_pCloudCircle != nullptr) {
        g_pCloudCircle->scrollSpeed = 20.0;
        g_pCloudCircle->turnSpeed = -0.5;
    }
}

}  // namespace

void RunBoss3Script(StageWork& stage) {
    const int f = stage.frame.Get();
    if (f == 0) OpenScene();
    if (IsWithin(f, 0, kMutedUntil)) cSoundSystem::GetInstance().MuteEffects();
    if (IsWithin(f, 0, kCountedUntil)) cScoreSystem::GetInstance().CountBossTime(1);
    PlaceDecoys(f);
    if (f == kNameFrame) ShowNames(stage);
    if (IsWithin(f, 1890, 2680)) HurryWhileFunctionHeld(12);
    if (f == kSistersFrame) MakeSisters(stage);
    if (f == kReleaseFrame) ReleasePlayer();
    // No last spell's extend for a game that left by the failed gate's short route.
    if (f == kSpellCloseFrame && g_Boss3ClearRequested == 0) CloseLastSpell();
    if (f == kClearFrame) RequestStageClearOnce(g_Boss3ClearRequested, SectionBoss3, 1);
}
