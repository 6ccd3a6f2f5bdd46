#include "objects/item.h"

cItem& cItem::GetInstance() {
    static cItem instance;
    return instance;
}
