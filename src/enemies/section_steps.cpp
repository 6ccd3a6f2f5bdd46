#include "enemies/section_steps.h"

#include "game/bonus_award.h"
#include "game/menu_system.h"

void RequestStageClearOnce(uint8_t& requested, int section, int routeFlag) {
    if (requested != 0 || cGameBonus::GetInstance().HasPendingAwards()) return;
    requested = 1;
    cMenuSystem::GetInstance().RequestStageClear(section, routeFlag);
}
