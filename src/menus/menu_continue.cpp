#include "menus/menu_continue.h"

std::unique_ptr<cMenuTask> MakeMenuContinue() {
    return std::make_unique<cMenu_Continue>();
}
