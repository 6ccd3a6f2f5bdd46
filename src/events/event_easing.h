// The curves the event timelines ease along, on t from 0 to 1. Powers are multiplied out, so
// that every build gives the same steps.
#pragma once

#include <cmath>

#include "platform/kit_math.h"

inline double Pow3(double q) {
    return q * q * q;
}

inline double Pow4(double q) {
    return q * q * q * q;
}

inline double Pow5(double q) {
    return q * q * q * q * q;
}

// 1 - (t - 1)^4: from 0 to 1, fast at first.
inline double EaseOutQuart(double t) {
    return 1.0 - Pow4(t - 1.0);
}

// (t - 1)^4: from 1 down to 0, fast at first.
inline double FadeOutQuart(double t) {
    return Pow4(t - 1.0);
}

// 1 - 2^(-10 t), exactly 1 at t = 1.
inline double EaseOutExpo(double t) {
    return t == 1.0 ? 1.0 : 1.0 - KitPow(2.0, -10.0 * t);
}
