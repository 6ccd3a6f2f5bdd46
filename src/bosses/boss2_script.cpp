// Boss2: above the clouds. The player is held while the clouds stop and the opening plays; at 450
// the sky turns red and the clouds race by, and at 480 the boss comes. After its death the
// player is held again, the script closes the boss's last spell and asks for the stage clear.
#include "bosses/boss2_script.h"

#include <cmath>

#include "background/background.h"
#include "bosses/boss_obj_02.h"
#include "bosses/boss_script_steps.h"
#include "bosses/boss_section_scripts.h"
#include "core/screen_geometry.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "platform/kit_math.h"

uint8_t g_Boss2ClearRequested = 0;
cBGObj_CloudHeaven* g_Boss2Clouds[kBoss2CloudCount] = {};

namespace {

constexpr int kMusic = 8;
// Leftwards, as the game writes a half turn.
constexpr double kLeftRadians = 3.1415;

double CentreX() {
    return cScreenGeometry::GetInstance().GetPlayCenterX();
}

void Drift(cBGObj_CloudHeaven* cloud, double speed, double radians) {
    if (cloud == nullptr) return;
    cloud->vx = speed * KitCos(radians);
    cloud->vy = speed * KitSin(radians);
}

void OpenScene() {
    g_Boss2ClearRequested = 0;
    cBackGround& back = cBackGround::GetInstance();
    back.SetBaseColor(0x000000);
    PlayBossMusic(kMusic);
    PlacePlayerForBoss();
    SetPlayerInputLocked(true);
    const double centreY = cScreenGeometry::GetInstance().GetPlayCenterY();
    g_Boss2Clouds[0] = back.AddCloudHeaven(0, 0, 150, {CentreX(), centreY}, 1.0);
    g_Boss2Clouds[1] = back.AddCloudHeaven(1, 17, 150, {CentreX(), 590}, 2.0);
    g_Boss2Clouds[2] = back.AddCloudHeaven(2, 1, 250, {610, 250}, 1.0);
    g_Boss2Clouds[3] = back.AddCloudHeaven(2, 1, 250, {910, 250}, 1.0);
    GiveOpeningGift();
}

// The sky turns red and the two near layers race left; the far ones go.
void RedSky() {
    for (int i = 0; i < 2; ++i) {
        if (g_Boss2Clouds[i] != nullptr) g_Boss2Clouds[i]->colour = 0xE63232;
    }
    Drift(g_Boss2Clouds[0], 5.0, kLeftRadians);
    Drift(g_Boss2Clouds[1], 10.0, kLeftRadians);
    for (int i = 2; i < kBoss2CloudCount; ++i) {
        if (g_Boss2Clouds[i] != nullptr) g_Boss2Clouds[i]->alive = 0;
    }
    SetPlayerInputLocked(false);
}

// The boss, handed the stage frame and the first cloud layer.
void MakeBoss(StageWork& stage) {
    cZako::AddBoss02()->AttachStage(&stage.frame.count, g_Boss2Clouds[0]);
    cScoreSystem::GetInstance().SetFieldHudVisible(true);
}

// The fight is over: white clouds drifting slowly, the player held.
void CalmSky() {
    for (int i = 0; i < 2; ++i) {
        if (g_Boss2Clouds[i] != nullptr) g_Boss2Clouds[i]->colour = 0xFFFFFF;
    }
    Drift(g_Boss2Clouds[0], 1.0, kLeftRadians);
    Drift(g_Boss2Clouds[1], 2.0, kLeftRadians);
    SetPlayerInputLocked(true);
}

}  // namespace

void RunBoss2Script(StageWork& stage) {
    const int f = stage.frame.Get();
    if (f == 0) OpenScene();
    if (f == 360) {
        for (cBGObj_CloudHeaven* cloud : g_Boss2Clouds) Drift(cloud, 0.0, 0.0);  // at rest
    }
    if (f == 420) {
        cGameEvent::GetInstance().AddBoss2Start(&stage.frame.count);
        cScoreSystem::GetInstance().SetFieldHudVisible(false);
    }
    if (f == 450) RedSky();
    if (f == 480) MakeBoss(stage);
    if (f == 13480) CalmSky();
    if (f == 13600) {
        // No last spell's extend for a game that left by the failed gate's short route.
        if (g_Boss2ClearRequested == 0) CloseLastSpell();
        cBackGround::GetInstance().AddCloudHeaven(2, 1, 250, {900, 250}, 1.0);
    }
    if (f == 13800) RequestStageClearOnce(g_Boss2ClearRequested, SectionBoss2, 1);
}
