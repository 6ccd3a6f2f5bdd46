#include "menus/menu_pause.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuPause() {
    return std::make_unique<cMenu_Pause>();
}
