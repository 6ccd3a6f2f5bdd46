#include "menus/menu_title_practice.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuTitlePractice() {
    return std::make_unique<cMenu_TitlePractice>();
}
