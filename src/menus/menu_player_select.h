// The choice of difficulty, ship and spell before a full game or the Extra section. Its content
// comes with the menu screens; until then it is an empty screen that the stack can push, run and
// remove.
#pragma once

#include "game/menu_system.h"

class cMenu_PlayerSelect : public cMenuTask {
public:
    explicit cMenu_PlayerSelect(bool extra) : extra(extra) {}

    bool extra;
};
