#include "core/screen_geometry.h"

cScreenGeometry& cScreenGeometry::GetInstance() {
    static cScreenGeometry geometry;
    return geometry;
}
