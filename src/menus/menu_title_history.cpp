#include "menus/menu_title_history.h"

std::unique_ptr<cMenuTask> MakeMenuTitleHistory() {
    return std::make_unique<cMenu_TitleHistory>();
}
