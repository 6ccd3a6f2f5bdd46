#include "menus/menu_replay_save_ask.h"

std::unique_ptr<cMenuTask> MakeMenuReplaySaveAsk() {
    return std::make_unique<cMenu_ReplaySaveAsk>();
}
