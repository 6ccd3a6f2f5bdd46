#include "menus/menu_title.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuTitle() {
    return std::make_unique<cMenu_Title>();
}
