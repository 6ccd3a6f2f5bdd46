// The ranking of one level, with one place picked out. Its content comes with the menu screens;
// until then it is an empty screen that keeps what it was made with.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleRanking : public cMenuTask {
public:
    // The cursor and the shown level start at the level; the picked-out row is place - 1 for a
    // place of 1..10, else row 0.
    cMenu_TitleRanking(int level, int place);

    int shownLevel;
    int highlightRow;
};

// place 1..10, or -1 for none.
std::unique_ptr<cMenuTask> MakeMenuTitleRanking(int level, int place);
