#include "core/game_math.h"

#include <climits>
#include <cmath>

#include "platform/kit_math.h"

int g_Difficulty = 1;

double SinDeg(double angle) {
    return KitSin(angle * kDegToRad);
}

double CosDeg(double angle) {
    return KitCos(angle * kDegToRad);
}

int RandRange(int a, int b) {
    return a + GetRandomInt(b - a);
}

double RandRangeReal(double a, double b) {
    double span = (b - a) * 1000.0;
    // Keep the truncation defined for absurd ranges; every real range is far inside.
    if (std::isnan(span)) span = 0.0;
    if (span < INT_MIN) span = INT_MIN;
    if (span > INT_MAX) span = INT_MAX;
    const int r = GetRandomInt(static_cast<int>(span));
    return (r + a * 1000.0) / 1000.0;
}

double RandAngle() {
    return GetRandomInt(360000) / 1000.0;
}

namespace {
// The value for Easy, Normal or Lunatic; any other difficulty (Extra included) gets 0.
template <typename T>
T PickByDifficulty(T easy, T normal, T lunatic) {
    switch (g_Difficulty) {
        case 0:
            return easy;
        case 1:
            return normal;
        case 2:
            return lunatic;
        default:
            return T{};
    }
}
}  // namespace

int ByDifficulty(int easy, int normal, int lunatic) {
    return PickByDifficulty(easy, normal, lunatic);
}

double ByDifficultyReal(double easy, double normal, double lunatic) {
    return PickByDifficulty(easy, normal, lunatic);
}

uint8_t ByDifficultyByte(uint8_t easy, uint8_t normal, uint8_t lunatic) {
    return PickByDifficulty(easy, normal, lunatic);
}

double Lerp(double elapsed, double duration, double from, double to) {
    return elapsed * (to - from) / duration + from;
}

namespace {

// Binomial coefficients, except that the last row carries 464 where 462 belongs. Every eased move
// of degree 11 was tuned with this table, so it stays as it is.
constexpr int kEaseCoefficients[12][12] = {
    {1},
    {1, 1},
    {1, 2, 1},
    {1, 3, 3, 1},
    {1, 4, 6, 4, 1},
    {1, 5, 10, 10, 5, 1},
    {1, 6, 15, 20, 15, 6, 1},
    {1, 7, 21, 35, 35, 21, 7, 1},
    {1, 8, 28, 56, 70, 56, 28, 8, 1},
    {1, 9, 36, 84, 126, 126, 84, 36, 9, 1},
    {1, 10, 45, 120, 210, 252, 210, 120, 45, 10, 1},
    {1, 11, 55, 165, 330, 464, 464, 330, 165, 55, 11, 1},
};

int ClampPreset(int preset) {
    return preset < 0 ? 0 : (preset > 10 ? 10 : preset);
}

}  // namespace

double Ease(int startPreset, int endPreset, int elapsed, int duration) {
    double t = static_cast<double>(elapsed) / static_cast<double>(duration);
    // 0 / 0: a move of no length is already over.
    if (std::isnan(t)) t = 1.0;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;

    const int start = ClampPreset(startPreset);
    const int end = ClampPreset(endPreset);

    // 0.333333 and 0.6666667 are floats in the curve's tuning; their double values are kept.
    const double c = start <= 4 ? 0.0 : (start == 5 ? 0.33333298563957214 : 1.0);
    static constexpr int kDegreeByEnd[11] = {11, 9, 7, 5, 3, 3, 3, 5, 7, 9, 11};
    const int n = kDegreeByEnd[end];
    const double d = end <= 4 ? 1.0 : (end == 5 ? 0.6666666865348816 : 0.0);

    double sum = 0.0;
    for (int i = 0; i <= n; ++i) {
        double p;
        if (i == 0)
            p = 0.0;
        else if (i == n)
            p = 1.0;
        else if (i <= n / 2)
            p = c;
        else
            p = d;
        sum += kEaseCoefficients[n][i] * KitPow(1.0 - t, n - i) * KitPow(t, i) * p;
    }
    return sum;
}
