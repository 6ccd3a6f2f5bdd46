// The main menu over the title: the seven entries from which every title-side screen, a game
// and the way out are reached.
#pragma once

#include <cstdint>

#include "game/menu_system.h"

class cMenu_TitleMenu : public cMenuTask {
public:
    // Entries in cursor order.
    enum Entry : int {
        kGameStart,
        kExtraSession,
        kPractice,
        kConfigration,
        kReplay,
        kChronicle,
        kEnd,
        kEntryCount,
    };

    bool Update() override;
    void Draw() override;

    // Set once a game start or the way out has begun; never cleared, since the menu leaves the
    // stack with everything under it.
    uint8_t leaving = 0;

private:
    void UpdateChoosing();
    void Confirm();
    void Leave();
};
