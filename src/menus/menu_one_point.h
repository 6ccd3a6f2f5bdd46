// The one-point advice after a game ends or a continue is declined. Its content comes with the
// menu screens; until then it is an empty screen that keeps what it was made with.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_OnePoint : public cMenuTask {
public:
    cMenu_OnePoint(int kind, bool leave, bool afterContinue)
        : kind(kind), leave(leave), afterContinue(afterContinue) {}

    int kind;
    bool leave;
    bool afterContinue;
};

std::unique_ptr<cMenuTask> MakeMenuOnePoint(int kind, bool leave, bool afterContinue = false);
