#include "menus/menu_title_configration.h"

std::unique_ptr<cMenuTask> MakeMenuTitleConfigration() {
    return std::make_unique<cMenu_TitleConfigration>();
}
