// "System Setting": the way from the main menu to the game settings, the screen and sound
// settings and the key assignment.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleConfigration : public cMenuTask {
public:
    // Entries in cursor order.
    enum Entry : int { kMainSystem, kAudioVisual, kKeyConfig, kEntryCount };

    bool Update() override;
    void Draw() override;
};

std::unique_ptr<cMenuTask> MakeMenuTitleConfigration();
