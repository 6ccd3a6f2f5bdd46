#include "menus/menu_pause_ask.h"

std::unique_ptr<cMenuTask> MakeMenuRetryAsk(int dimStep) {
    return std::make_unique<cMenu_RetryAsk>(dimStep);
}

std::unique_ptr<cMenuTask> MakeMenuReturnAsk(int dimStep) {
    return std::make_unique<cMenu_ReturnAsk>(dimStep);
}
