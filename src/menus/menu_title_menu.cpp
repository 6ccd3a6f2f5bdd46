#include "menus/menu_title_menu.h"

std::unique_ptr<cMenuTask> MakeMenuTitleMenu() {
    return std::make_unique<cMenu_TitleMenu>();
}
