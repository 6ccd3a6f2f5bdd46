// The title screen: the logo with a widening glow and a blinking "Push Button!!" until the
// player confirms, which brings up the main menu over it.
#pragma once

#include "game/menu_system.h"

class cMenu_Title : public cMenuTask {
public:
    bool Update() override;
    void Draw() override;
};
