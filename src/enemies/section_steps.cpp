/*
 * Steps shared by section scripts: a stage-clear request kept to one, a variant that first waits
 * for bonus awards, and commands to the current ship. Each ship command does nothing when no ship
 * exists.
 */
#include "enemies/section_steps.h"

#include <memory>

#include "core/input_system.h"
#include "game/bonus_award.h"
#include "game/game_control.h"
#include "game/menu_system.h"
#include "objects/player.h"

void RequestStageClearOnce(uint8_t& requested, int section, int routeFlag) {
    // The flag lets a script call this on every frame past its route's end while the screen is
    // asked for only once.
    if (requested != 0) return;
    requested = 1;
    cMenuSystem::GetInstance().RequestStageClear(section, routeFlag);
}

void RequestStageClearAfterAwards(uint8_t& requested, int section, int routeFlag) {
    // Returning leaves requested at 0, so the next frame's call tries again.
    if (cGameBonus::GetInstance().HasPendingAwards()) return;
    RequestStageClearOnce(requested, section, routeFlag);
}

void PlacePlayer(double x, double y) {
    // Each ship step fetches the ship anew, so a call made while none exists is dropped.
    if (const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj()) {
        player->x = x;
        player->y = y;
    }
}

void GlidePlayer(double x, double y, int frames) {
    if (const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj())
        player->GlideTo(x, y, frames);
}

void SetPlayerInputLocked(bool locked) {
    if (const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj())
        player->inputLocked = locked ? 1 : 0;
}

void SetPlayerDisabled(bool disabled) {
    if (const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj())
        player->disabled = disabled ? 1 : 0;
}

void HurryWhileFunctionHeld(int updates) {
    if (cInputSystem::GetInstance().deviceHold[kActionFunction] != 0)
        GetGameControl().SetUpdatesPerFrame(updates);
}
