// The key assignment. Its content comes with its own screen; until then it is an empty screen
// that the settings menu can push and the stack can run and remove.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleKeyConf : public cMenuTask {
public:
};

std::unique_ptr<cMenuTask> MakeMenuTitleKeyConf();
