/*
 * Free helpers for the stage's enemies. Some change only the named fields of the enemy they are
 * given: its magic circle or its downward velocity. Another spawns a child at the enemy's
 * position. The rest are guarded sums: turn lengths, an eased curve, a repeat test and an angle to
 * the centre.
 */
#include "enemies/zako02_support.h"

#include <cmath>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "objects/bullet.h"

namespace zako02 {

namespace {

constexpr double kDownRadians = 1.57075;
// Longer than any section runs.
constexpr int kLongestTurn = 1 << 24;

}  // namespace

void SetMagicCircle(cZakoObjBase& enemy, double k, int endAge) {
    enemy.magicCircle = 1;
    enemy.magicScale = k;
    enemy.magicEndAge = endAge;
}

void HeadDown(cZakoObjBase& enemy, double speed) {
    enemy.vx = speed * std::cos(kDownRadians);
    enemy.vy = speed * std::sin(kDownRadians);
}

std::shared_ptr<cZakoObjBase> AddChild(const cZakoObjBase& enemy, int waveIndex, int typeId,
                                       double angle, double speed, const char* imageKey, int row,
                                       int minLife, double param, int variant) {
    return cZako::AddZako(waveIndex, typeId, {enemy.x, enemy.y}, angle, speed, imageKey, row,
                          minLife, param, variant);
}

int TurnFrames(double degrees, double rate) {
    if (rate == 0.0) return 0;
    const double frames = degrees / std::fabs(rate);
    if (!(frames >= 0.0)) return 0;  // not a number
    // A rate such as 1e-9 would need more frames than an int holds, so the result is capped at
    // 2^24.
    if (frames >= kLongestTurn) return kLongestTurn;
    return static_cast<int>(frames);
}

double GlideCurve(int elapsed, int duration) {
    // Start preset 6 and above puts the inner points at 1, end preset 4 and below makes the curve
    // cubic with its last inner point at 1.
    return Ease(8, 4, elapsed, duration);
}

bool IsRepeat(int age, int start, int period, int last) {
    if (period <= 0 || age < start) return false;
    const int since = age - start;
    // With start 10, period 5 and last 2, this is true at ages 10, 15 and 20 and false at 25.
    return since % period == 0 && since / period <= last;
}

double AngleToCentre(const cZakoObjBase& enemy) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    return std::atan2(g.GetPlayCenterY() - enemy.y, g.GetPlayCenterX() - enemy.x) * kRadToDeg;
}

}  // namespace zako02
