// The script of section 0 and of every section without one of its own: the tutorial over the
// wire grid that hands over to the player select, or the ending scene.
#include "background/background.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "enemies/section_scripts.h"
#include "game/event_factories.h"
#include "game/game_control.h"
#include "game/game_event.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "game/score_system.h"

namespace {

// The ending adds its banner event again every 500 frames, from frame 60 on.
constexpr int kEndingBannerStart = 60;
constexpr int kEndingBannerPeriod = 500;
constexpr int kPlayerSelectBgm = 1;

// Frame 0 sets the scene up once: base colour and grid, both score displays on, and the ending
// menu pushed; later frames only repeat the banner.
void RunEnding(StageWork& stage) {
    const int frame = stage.frame.Get();
    if (frame == 0) {
        cBackGround& back = cBackGround::GetInstance();
        back.SetBaseColor(0x606060);
        back.gridOn = 1;
        back.gridColor = 0x000000;
        cScoreSystem& score = cScoreSystem::GetInstance();
        score.fieldHudShown = 1;
        score.sidePanelInfoShown = 1;
        g_pMenuMgr->PushTask(MakeMenuEnding());
    }
    // With 999999 as the last frame, the banner comes at 60, 560, 1060 and so on for as long as
    // the ending runs.
    if (stage.frame.IsEvery(kEndingBannerStart, 999999, kEndingBannerPeriod)) {
        cGameEvent::GetInstance().Add(MakeEventStage1Keep(150, 0x00FFFF));
    }
}

void RunOpening(StageWork& stage) {
    if (stage.frame.Get() == 0) {
        cBackGround& back = cBackGround::GetInstance();
        back.SetBaseColor(0x000000);
        const double cx = cScreenGeometry::GetInstance().GetPlayCenterX();
        back.AddWireGrid(0, 0, 0x003264, cVec2{cx, 0.0}, 0.5);
        back.AddWireGrid(1, 0, 0x006496, cVec2{cx + 16.0, 0.0}, 1.0);
        // The tutorial gets the addresses of this stage's frame count and tutorialDone flag; that
        // flag being set is what ends the opening below.
        cGameEvent::GetInstance().AddTutorial(&stage.frame.count, &stage.tutorialDone);
    }
    // Once the flag is set: game control reset, player select pushed, the screen transition and
    // the player-select music started.
    if (stage.tutorialDone) {
        GetGameControl().Reset();
        g_pMenuMgr->PushTask(MakeMenuPlayerSelect());
        cScreenSystem::GetInstance().StartTransitionUp(true);
        cSoundSystem::GetInstance().PlayBgm(kPlayerSelectBgm, 0, true, false);
    }
}

}  // namespace

// Chosen afresh on every call, so the section follows IsEndingShown as it changes.
void RunDefaultScript(StageWork& stage) {
    if (GetGameControl().IsEndingShown()) {
        RunEnding(stage);
    } else {
        RunOpening(stage);
    }
}
