#include "menus/menu_name_entry.h"

std::unique_ptr<cMenuTask> MakeMenuNameEntry() {
    return std::make_unique<cMenu_NameEntry>();
}
