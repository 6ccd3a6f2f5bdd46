// Every image table the game loads, in the order it loads them.
#pragma once

namespace testsupport {

inline constexpr const char* kGameImageTables[] = {
    "data/img/Player/Obj_Player.csv",
    "data/img/Player/Obj_PShot.csv",
    "data/img/Enemy/Obj_Zako.csv",
    "data/img/Shot/Obj_Bullet.csv",
    "data/img/Shot/Obj_Laser.csv",
    "data/img/Effect/Obj_Effect.csv",
    "data/img/Item/Obj_Item.csv",
    "data/img/Back/Obj_BackGround.csv",
    "data/img/System/System_GameEvent.csv",
    "data/img/System/System_ScoreSystemImg.csv",
    "data/img/System/System_Title.csv",
    "data/img/System/System_Bonus.csv",
    "data/img/System/System_ScreenSystem.csv",
    "data/img/System/System_PlayerSelect.csv",
};

}  // namespace testsupport
