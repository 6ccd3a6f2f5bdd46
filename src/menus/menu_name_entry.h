// The ranking name entry after a finished run. Its content comes with the menu screens; until
// then it is an empty screen that the stack can push, run and remove.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_NameEntry : public cMenuTask {
public:
};

std::unique_ptr<cMenuTask> MakeMenuNameEntry();
