// What the final boss's phase files share: the random spread of its aimed volleys and the test for
// the single frames of a phase's timetable.
#pragma once

#include <algorithm>
#include <iterator>

#include "platform/kit.h"

// A random real in [-w, w] in thousandths, as the boss draws it.
inline double FinalSpread(double w) {
    return GetRandomInt(static_cast<int>(2000.0 * w)) / 1000.0 - w;
}

template <class Frames>
bool IsOneOf(int frame, const Frames& frames) {
    return std::find(std::begin(frames), std::end(frames), frame) != std::end(frames);
}
