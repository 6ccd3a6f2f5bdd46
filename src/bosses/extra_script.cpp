// Extra: the player is held through the extra boss's opening (a scene that the function key
// hurries); at 620 the boss comes. The boss ends the section itself: the script asks for no stage
// clear.
#include "bosses/extra_script.h"

#include "background/background.h"
#include "bosses/boss_script_steps.h"
#include "bosses/boss_section_scripts.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/event_factories.h"
#include "game/game_event.h"

cBGObj_CloudEscapeEx* g_ExtraCloudEscapeEx = nullptr;

namespace {

constexpr int kMusic = 18;
constexpr int kHurriedUntil = 600;
constexpr int kBossFrame = 620;

void OpenScene() {
    PlayBossMusic(kMusic);
    PlacePlayerForBoss();
    SetPlayerInputLocked(true);
    cBackGround& back = cBackGround::GetInstance();
    back.SetBaseColor(0x000020);
    g_ExtraCloudEscapeEx = back.AddCloudEscapeEx();
    cGameEvent::GetInstance().Add(MakeEventBossExStart());
}

}  // namespace

void RunExtraScript(StageWork& stage) {
    const int f = stage.frame.Get();
    if (f == 0) OpenScene();
    if (f <= kHurriedUntil) HurryWhileFunctionHeld(6);
    if (f == kBossFrame) {
        SetPlayerInputLocked(false);
        cZako::AddBossEx(&stage.frame.count, g_ExtraCloudEscapeEx);
    }
}
