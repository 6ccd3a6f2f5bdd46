// Every family's image table from the generated data set, for tests that play a real section on
// either backend: its enemies, bullets, backgrounds and events look their pictures up by key, and
// the result at its end covers the screen with a transition.
#pragma once

#include "background/background.h"
#include "core/screen_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "support/test_support.h"

namespace testsupport {

inline void LoadSectionTables() {
    const cScopedCurrentFolder data(TOVRA_DATA_DIR);
    cPlayer::GetInstance().LoadCsv("data/img/Player/Obj_Player.csv");
    cPShot::GetInstance().LoadCsv("data/img/Player/Obj_PShot.csv");
    cZako::GetInstance().LoadCsv("data/img/Enemy/Obj_Zako.csv");
    cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
    cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
    cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
    cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
    cBackGround::GetInstance().LoadCsv("data/img/Back/Obj_BackGround.csv");
    cGameEvent::GetInstance().LoadCsv("data/img/System/System_GameEvent.csv");
    cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
    cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
    cScreenSystem::GetInstance().LoadCsv(cScreenSystem::kTablePath);
}

}  // namespace testsupport
