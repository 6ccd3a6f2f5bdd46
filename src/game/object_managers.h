// The object managers, in the order a game update runs them: the ships, their shots, the bullets,
// the lasers, the enemies, the effects, the background and the items. The game's update, the state
// hash and the tests all take them from here.
#pragma once

#include <string_view>

#include "background/background.h"
#include "enemies/zako.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"

// Calls visit(name, manager) for each, in update order; name is the manager's class.
template <class F>
void ForEachManager(F&& visit) {
    visit(std::string_view("cPlayer"), cPlayer::GetInstance());
    visit(std::string_view("cPShot"), cPShot::GetInstance());
    visit(std::string_view("cBullet"), cBullet::GetInstance());
    visit(std::string_view("cLaser"), cLaser::GetInstance());
    visit(std::string_view("cZako"), cZako::GetInstance());
    visit(std::string_view("cEffect"), cEffect::GetInstance());
    visit(std::string_view("cBackGround"), cBackGround::GetInstance());
    visit(std::string_view("cItem"), cItem::GetInstance());
}
