#include "menus/menu_title.h"

std::unique_ptr<cMenuTask> MakeMenuTitle() {
    return std::make_unique<cMenu_Title>();
}
