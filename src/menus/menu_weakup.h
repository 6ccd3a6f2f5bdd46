// The boot splash, the first screen of the program. Its content comes with the menu screens; until
// then it is an empty screen that the stack can push, run and remove.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_Weakup : public cMenuTask {
public:
};

std::unique_ptr<cMenuTask> MakeMenuWeakup();
