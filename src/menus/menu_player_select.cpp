#include "menus/menu_player_select.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuPlayerSelect(bool extra) {
    return std::make_unique<cMenu_PlayerSelect>(extra);
}
