#include "menus/menu_continue.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuContinue() {
    return std::make_unique<cMenu_Continue>();
}
