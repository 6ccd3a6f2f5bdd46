#include "menus/menu_stage_clear.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuStageClear(int section, bool flag) {
    return std::make_unique<cMenu_StageClear>(section, flag);
}
