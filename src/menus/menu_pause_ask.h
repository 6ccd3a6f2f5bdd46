// The pause menu's two questions: retry the game, or return to the title. Their content comes
// with the menu screens; until then they are empty screens that keep the pause's dim step.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_RetryAsk : public cMenuTask {
public:
    explicit cMenu_RetryAsk(int dimStep) : dimStep(dimStep) {}

    int dimStep;
};

class cMenu_ReturnAsk : public cMenuTask {
public:
    explicit cMenu_ReturnAsk(int dimStep) : dimStep(dimStep) {}

    int dimStep;
};

std::unique_ptr<cMenuTask> MakeMenuRetryAsk(int dimStep);
std::unique_ptr<cMenuTask> MakeMenuReturnAsk(int dimStep);
