// The kit's sin, cos, atan2 and pow: within one unit in the last place of a long double reference
// over arguments of the kinds the game passes, exact where the game relies on it, and the only
// transcendental functions the game's own code calls.
#include "platform/kit_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kDegToRad = 0.01745277777777778;

// The error of a double result in units in the last place of the reference rounded to double.
double UlpsOff(double result, long double reference) {
    const double rounded = static_cast<double>(reference);
    if (rounded == 0.0) return result == 0.0 ? 0.0 : INFINITY;
    const long double ulp = std::ldexp(1.0L, std::ilogb(rounded) - 52);
    return static_cast<double>(std::fabs(static_cast<long double>(result) - reference) / ulp);
}

// A small generator of its own: the arguments are the same on every machine and every run.
class cArguments {
public:
    // Uniform in [low, high).
    double Uniform(double low, double high) {
        m_State = m_State * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + (high - low) * static_cast<double>(m_State >> 11) * 0x1p-53;
    }

private:
    uint64_t m_State = 0x2545F4914F6CDD1DULL;
};

constexpr int kArgumentsPerKind = 100000;

struct Worst {
    double ulps = 0.0;
    std::string at;
    void Take(double ulps_, const std::string& where) {
        if (ulps_ > ulps) {
            ulps = ulps_;
            at = where;
        }
    }
};

std::string Describe(const char* what, double a, double b = NAN) {
    std::ostringstream text;
    text.precision(17);
    text << what << "(" << a;
    if (!std::isnan(b)) text << ", " << b;
    text << ")";
    return text.str();
}

// Angles in degrees as the game turns them into radians with 3.1415/180: thousandths of a degree
// drawn in 0..360, whole degrees, spinning objects far past a turn, and the few degrees a homing
// shot turns in a frame.
std::vector<double> AnglesInRadians() {
    cArguments draw;
    std::vector<double> radians;
    for (int i = 0; i < kArgumentsPerKind; ++i) {
        radians.push_back(std::round(draw.Uniform(0.0, 360.0) * 1000.0) / 1000.0 * kDegToRad);
        radians.push_back(std::round(draw.Uniform(-720.0, 720.0)) * kDegToRad);
        radians.push_back(draw.Uniform(-100000.0, 100000.0) * kDegToRad);
        radians.push_back(draw.Uniform(0.0, 15.0) * kDegToRad);
    }
    return radians;
}

TEST(KitMathTest, SinAndCosAreWithinOneUlp) {
    Worst sinWorst, cosWorst;
    for (double x : AnglesInRadians()) {
        sinWorst.Take(UlpsOff(KitSin(x), sinl(x)), Describe("sin", x));
        cosWorst.Take(UlpsOff(KitCos(x), cosl(x)), Describe("cos", x));
    }
    EXPECT_LE(sinWorst.ulps, 1.0) << sinWorst.at;
    EXPECT_LE(cosWorst.ulps, 1.0) << cosWorst.at;
}

// Differences of positions (whole and fractional pixels, across and beyond the screen) and of
// velocities (a few pixels a frame).
TEST(KitMathTest, Atan2IsWithinOneUlp) {
    cArguments draw;
    Worst worst;
    for (int i = 0; i < kArgumentsPerKind; ++i) {
        const double y = draw.Uniform(-1000.0, 1000.0);
        const double x = draw.Uniform(-1000.0, 1000.0);
        const double pairs[][2] = {{y, x},
                                   {std::round(y), std::round(x)},
                                   {y / 100.0, x / 100.0},
                                   {std::round(y), 0.0},
                                   {0.0, std::round(x)}};
        for (const auto& p : pairs)
            worst.Take(UlpsOff(KitAtan2(p[0], p[1]), atan2l(p[0], p[1])),
                       Describe("atan2", p[0], p[1]));
    }
    EXPECT_LE(worst.ulps, 1.0) << worst.at;
}

// The easing curves: a share of 0..1 (or -1..0) to a whole power up to 11, and 2 to a power in
// -10..0.
TEST(KitMathTest, PowIsWithinOneUlp) {
    cArguments draw;
    Worst worst;
    for (int i = 0; i < kArgumentsPerKind; ++i) {
        const double t = draw.Uniform(0.0, 1.0);
        const double n = static_cast<double>(i % 12);
        const double e = draw.Uniform(-10.0, 0.0);
        const double pairs[][2] = {{t, n}, {t - 1.0, n}, {2.0, e}};
        for (const auto& p : pairs)
            worst.Take(UlpsOff(KitPow(p[0], p[1]), powl(p[0], p[1])), Describe("pow", p[0], p[1]));
    }
    EXPECT_LE(worst.ulps, 1.0) << worst.at;
}

// Results the game counts on being exact: a heading of 0, the ends of an eased move, a square.
TEST(KitMathTest, ExactCasesAreExact) {
    EXPECT_EQ(KitSin(0.0), 0.0);
    EXPECT_EQ(KitCos(0.0), 1.0);
    EXPECT_EQ(KitAtan2(0.0, 0.0), 0.0);
    EXPECT_EQ(KitAtan2(0.0, 5.0), 0.0);
    EXPECT_EQ(KitAtan2(-0.0, -1.0), -static_cast<double>(atan2l(0.0, -1.0)));
    EXPECT_EQ(KitPow(0.0, 0.0), 1.0);
    EXPECT_EQ(KitPow(0.0, 7.0), 0.0);
    EXPECT_EQ(KitPow(1.0, 11.0), 1.0);
    EXPECT_EQ(KitPow(2.0, -10.0), 0x1p-10);
    for (double x : {0.3, 0.7, -0.25, 0.123456789}) {
        EXPECT_EQ(KitPow(x, 1.0), x) << x;
        EXPECT_EQ(KitPow(x, 2.0), x * x) << x;
    }
}

// The game's own code (everything but the kit and the archive reader) names no transcendental
// function of the C library: those differ between machines. scripts/use-kit-math.sh moves sin,
// cos, atan2 and pow calls over to the kit's.
TEST(KitMathTest, GameCodeCallsNoTranscendentalOfTheCLibrary) {
    const std::regex call(
        R"((^|[^A-Za-z0-9_.>])(std::)?(sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|)"
        R"(acosh|atanh|sincos|exp|exp2|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|)"
        R"(tgamma|lgamma)[fl]?\s*\()");
    const fs::path src = fs::path(TOVRA_SOURCE_DIR) / "src";
    int scanned = 0;
    for (const char* folder :
         {"core", "game", "objects", "enemies", "bosses", "events", "background", "menus", "app"}) {
        if (!fs::is_directory(src / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++scanned;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string code = line.substr(0, line.find("//"));
                EXPECT_FALSE(std::regex_search(code, call))
                    << entry.path().string() << ":" << number << ": " << line;
            }
        }
    }
    EXPECT_GT(scanned, 100);
}

}  // namespace
