// Final: the escape through the clouds. The player waits out of play through the final boss's
// opening (a scene that the function key hurries); the boss comes at 2390 and closes its own
// spells; the script only asks for the stage clear at the end of the fight.
#include "bosses/final_script.h"

#include "background/background.h"
#include "bosses/boss_script_steps.h"
#include "bosses/boss_section_scripts.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/game_event.h"
#include "game/score_system.h"

uint8_t g_FinalClearRequested = 0;
cBGObj_CloudEscape* g_FinalCloudEscape = nullptr;

namespace {

constexpr int kMusic = 14;
constexpr int kLevelColouredPanels = 1;
constexpr int kHurriedUntil = 2340;
constexpr int kBossFrame = 2390;
constexpr int kReleaseFrame = 2400;
constexpr int kClearFrame = 23600;

void OpenScene() {
    g_FinalClearRequested = 0;
    PlayBossMusic(kMusic);
    PlacePlayerForBoss();
    SetPlayerDisabled(true);
    cScoreSystem::GetInstance().ShowSidePanels(kLevelColouredPanels);
    cBackGround& back = cBackGround::GetInstance();
    back.SetBaseColor(0x2965AD);
    g_FinalCloudEscape = back.AddCloudEscape();
    GiveOpeningGift();
    cGameEvent::GetInstance().AddBossFStart();
}

}  // namespace

void RunFinalBossScript(StageWork& stage) {
    const int f = stage.frame.Get();
    if (f == 0) OpenScene();
    if (f <= kHurriedUntil) HurryWhileFunctionHeld(12);
    if (f == kBossFrame) cZako::AddBossFinal(&stage.frame.count);
    if (f == kReleaseFrame) SetPlayerDisabled(false);
    if (f == kClearFrame) RequestStageClearOnce(g_FinalClearRequested, SectionFinal, 1);
}
