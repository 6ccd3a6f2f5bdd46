#include "menus/menu_stage_clear.h"

std::unique_ptr<cMenuTask> MakeMenuStageClear(int section, bool flag) {
    return std::make_unique<cMenu_StageClear>(section, flag);
}
