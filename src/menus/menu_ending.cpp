#include "menus/menu_ending.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuEnding() {
    return std::make_unique<cMenu_Ending>();
}
