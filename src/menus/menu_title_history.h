// Chronicle: rankings, play data and achievements. Its content comes with the menu screens; until
// then it is an empty screen that the main menu can push and the stack can run and remove.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleHistory : public cMenuTask {
public:
};

std::unique_ptr<cMenuTask> MakeMenuTitleHistory();
