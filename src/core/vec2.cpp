/*
 * Offsets a point by a distance along a heading given in degrees.
 */
#include "core/vec2.h"

#include <cmath>

#include "core/game_math.h"
#include "platform/kit_math.h"

cVec2 cVec2::Polar(double distance, double angle) const {
    const double a = angle * kDegToRad;
    return cVec2(x + KitCos(a) * distance, y + KitSin(a) * distance);
}
