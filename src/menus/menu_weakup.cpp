#include "menus/menu_weakup.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuWeakup() {
    return std::make_unique<cMenu_Weakup>();
}
