// The achievements. Their screen is still to come; until then it is an empty screen that the
// Chronicle can push and the stack can run and remove.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleAchieve : public cMenuTask {
public:
};

std::unique_ptr<cMenuTask> MakeMenuTitleAchieve();
