// The section result, shown over the running game. Its content comes with the menu screens; until
// then it is an empty screen that the stack can push, run and remove.
#pragma once

#include "game/menu_system.h"

class cMenu_StageClear : public cMenuTask {
public:
    cMenu_StageClear(int section, bool flag) : section(section), flag(flag) {}

    int section;
    bool flag;
};
