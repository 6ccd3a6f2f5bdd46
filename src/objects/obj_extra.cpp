#include "objects/obj_extra.h"

ObjExtraRegistry g_ObjExtraRegistry;

void ClearObjExtra() {
    g_ObjExtraRegistry.lists.clear();
}
