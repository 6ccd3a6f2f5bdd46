/*
 * Ends a drifter's frame: the drop check uses the age before this frame's increment.
 */
#include "core/drifter_update.h"

#include "core/obj_base.h"

bool EndDrifterUpdate(cObjBase& obj) {
    if (obj.IsOutOfPlayArea(1) && obj.age.Get() >= obj.minLife) obj.alive = 0;
    obj.age.Set(obj.age.Get() + 1);
    return obj.alive != 0;
}
