#include "menus/menu_title_replay_select.h"

#include "game/menu_factories.h"

std::unique_ptr<cMenuTask> MakeMenuTitleReplaySelect(bool forPlayback) {
    return std::make_unique<cMenu_TitleReplaySelect>(forPlayback);
}
