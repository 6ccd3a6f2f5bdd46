#include "menus/menu_one_point.h"

std::unique_ptr<cMenuTask> MakeMenuOnePoint(int kind, bool leave, bool afterContinue) {
    return std::make_unique<cMenu_OnePoint>(kind, leave, afterContinue);
}
