// The key assignment: which pad is used, whether its hat moves the player, and the pad button and
// keyboard key of shot, spell, fever, OK, cancel, pause and function. It edits the input
// system's key record in place; the record is written to its file when the program ends.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleKeyConf : public cMenuTask {
public:
    static constexpr int kRowPadSelect = 0;
    static constexpr int kRowUsePov = 1;
    static constexpr int kRowFirstAction = 2;  // rows 2..8 edit actions 4..10
    static constexpr int kRowLastAction = 8;
    static constexpr int kRowReturn = 9;

    // Puts stored values the screen steps or shows back in range.
    cMenu_TitleKeyConf();

    bool Update() override;
    void Draw() override;

private:
    void UpdateRow();
    void DrawAssignments() const;
};

std::unique_ptr<cMenuTask> MakeMenuTitleKeyConf();
