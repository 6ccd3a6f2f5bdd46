#include "menus/menu_title_practice.h"

std::unique_ptr<cMenuTask> MakeMenuTitlePractice() {
    return std::make_unique<cMenu_TitlePractice>();
}
