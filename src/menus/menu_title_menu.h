// The main menu under the title. Its content comes with the menu screens; until then it is an
// empty screen that the stack can push, run and remove.
#pragma once

#include "game/menu_system.h"

class cMenu_TitleMenu : public cMenuTask {
public:
};
