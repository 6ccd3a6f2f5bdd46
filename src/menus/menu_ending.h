// The ending after the final section of the full route. Its content comes with the menu screens;
// until then it is an empty screen that the stack can push, run and remove.
#pragma once

#include "game/menu_system.h"

class cMenu_Ending : public cMenuTask {
public:
};
