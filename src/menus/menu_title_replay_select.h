// The replay slots: for playback, or to pick the slot a replay is saved in. Its content comes with
// the menu screens; until then it is an empty screen that the stack can push, run and remove.
#pragma once

#include "game/menu_system.h"

class cMenu_TitleReplaySelect : public cMenuTask {
public:
    explicit cMenu_TitleReplaySelect(bool forPlayback) : forPlayback(forPlayback) {}

    bool forPlayback;
};
