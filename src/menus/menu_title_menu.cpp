#include "menus/menu_title_menu.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuTitleMenu() {
    return std::make_unique<cMenu_TitleMenu>();
}
