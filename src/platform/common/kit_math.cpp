#include "platform/kit_math.h"

#include <sleef.h>

// The library's plain C builds: the same code, without fused multiply-add or vector units,
// whatever the CPU offers.

double KitSin(double x) {
    return Sleef_sind1_u10purec(x);
}

double KitCos(double x) {
    return Sleef_cosd1_u10purec(x);
}

double KitAtan2(double y, double x) {
    return Sleef_atan2d1_u10purec(y, x);
}

double KitPow(double x, double y) {
    return Sleef_powd1_u10purec(x, y);
}
