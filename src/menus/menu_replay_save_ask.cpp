#include "menus/menu_replay_save_ask.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuReplaySaveAsk() {
    return std::make_unique<cMenu_ReplaySaveAsk>();
}
