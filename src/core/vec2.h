// A point or displacement in screen pixels.
#pragma once

class cVec2 {
public:
    cVec2() = default;
    cVec2(double x, double y) : x(x), y(y) {}

    // The point distance away from this one, in the direction angle (degrees).
    cVec2 Polar(double distance, double angle) const;

    double x = 0.0;
    double y = 0.0;
};
