#include "menus/menu_title_achieve.h"

std::unique_ptr<cMenuTask> MakeMenuTitleAchieve() {
    return std::make_unique<cMenu_TitleAchieve>();
}
