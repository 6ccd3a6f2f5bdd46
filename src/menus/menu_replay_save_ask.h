// The question after a game: retry, save the replay or end. Its content comes with the menu
// screens; until then it is an empty screen that the stack can push, run and remove.
#pragma once

#include "game/menu_system.h"

class cMenu_ReplaySaveAsk : public cMenuTask {
public:
};
