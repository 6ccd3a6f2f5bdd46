// The final boss's spell 6: the boss shrinks, greys and cannot be hit while two rings of smoking
// satellites circle out of it, a few roaming stones fire at the player, and then formations of
// striking stones fly in from far away, stop on their points and fire once each.
#include "bosses/boss_obj_f.h"
#include "bosses/bossf_familiars.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "platform/kit_math.h"

namespace {

constexpr double kStrikeRing = 250.0;
constexpr int kSpiralStones = 87;

cVec2 OnEllipse(double cx, double cy, double rx, double ry, double degrees) {
    return {cx + rx * KitCos(degrees * kDegToRad), cy + ry * KitSin(degrees * kDegToRad)};
}

// A formation line's k-th frame from start: every step frames while below limit. A step of 0 (no
// difficulty of the three) places nothing rather than looping for ever.
bool IsLineFrame(int f, int start, int step, int limit) {
    if (step <= 0 || f < start) return false;
    const int l = f - start;
    return l < limit && l % step == 0;
}

}  // namespace

void cBossObj_F::Phase13() {
    const int f = Frame();
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    CountSpellFrame(3);
    if (f == 15840) StartSpell(6);
    if (f == 15930) {
        collidable = 0;
        colour = 0xA0A0A0;
        scale = 0.5;
        circleScale = 0.5;
        circleBrightness = 100;
        MoveToPoint(g.GetPlayCenterX(), g.GetPlayCenterY());
    }
    if (f == 15985 || f == 16015) {
        const double first = f == 15985 ? 0.0 : 15.0;
        for (int i = 0; i < 12; ++i) AddFinalSatellite({x, y}, first + 30.0 * i);
    }
    const bool roamer = f == 16090 || f == 16710 ||
                        (f == 16400 && (g_Difficulty == 1 || g_Difficulty == 2)) ||
                        ((f == 16275 || f == 16585) && g_Difficulty == 2);
    if (roamer) {
        const double a = GetRandomInt(360000) / 1000.0;
        AddFinalRoamer(stageFrame, OnEllipse(x, y, 500, 500, a), 0.0);
    }
    AddStrikeFormations(f);
    AddStrikeSpiral(f);
    if (f == 17860) {
        colour = 0xFFFFFF;
        scale = 1.0;
        circleScale = 1.0;
        circleBrightness = 255;
        EndSpell(0);
    }
}

void cBossObj_F::AddStrikeFormations(int f) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const double cx = g.GetPlayCenterX();
    const double cy = g.GetPlayCenterY();
    const double left = g.GetPlayLeft();
    const double right = g.GetPlayRight();
    const double top = g.GetPlayTop();
    const double bottom = g.GetPlayBottom();
    const auto row = [](bool aimed, double rowY, double angle, std::initializer_list<double> xs) {
        for (double rowX : xs) AddFinalStriker(aimed, {rowX, rowY}, angle);
    };
    if (f == 17130) {
        const int count = ByDifficulty(4, 6, 12);
        for (int i = 0; i < count; ++i) {
            const double ring = ByDifficultyReal(45.0 + 90.0 * i, 90.0 + 60.0 * i, 30.0 * i);
            AddFinalStriker(false, OnEllipse(cx, cy, kStrikeRing, kStrikeRing, ring), 180 + ring);
        }
    }
    if (f == 17190 || f == 17310) {
        const bool aimed = f == 17310;
        const double topY = top + 50;
        const double bottomY = bottom - 50;
        // The first row of each formation is full on every level; the other joins from Normal.
        const auto first = [&](double rowY, double angle) {
            if (g_Difficulty == 2) {
                row(aimed, rowY, angle, {cx - 200, cx - 100, cx, cx + 100, cx + 200});
            } else if (g_Difficulty == 0 || g_Difficulty == 1) {
                if (aimed) {
                    row(aimed, rowY, angle, {cx - 150, cx, cx + 150});
                } else {
                    row(aimed, rowY, angle, {cx - 200, cx, cx + 200});
                }
            }
        };
        const auto second = [&](double rowY, double angle) {
            if (g_Difficulty == 2) row(aimed, rowY, angle, {cx - 150, cx - 50, cx + 50, cx + 150});
            if (g_Difficulty == 1 && !aimed) row(aimed, rowY, angle, {cx - 100, cx + 100});
            if (g_Difficulty == 1 && aimed) row(aimed, rowY, angle, {cx - 75, cx + 75});
        };
        if (!aimed) {
            first(topY, 90);
            second(bottomY, -90);
        } else {
            first(bottomY, -90);
            second(topY, 90);
        }
    }
    if (f == 17250) {
        const int groups = ByDifficulty(1, 2, 3);
        for (int h = 0; h < groups; ++h) {
            const double base = 30.0 * h;
            const double points[4][2] = {
                {base + 30, -135}, {base + 120, -45}, {base - 150, 45}, {base - 60, 135}};
            for (const auto& p : points)
                AddFinalStriker(false, OnEllipse(cx, cy, kStrikeRing, kStrikeRing, p[0]), p[1]);
        }
    }
    if (f == 17370) {
        const int step = ByDifficulty(60, 45, 30);
        for (int s = 0; step > 0 && s < 360; s += step)
            AddFinalStriker(true, OnEllipse(cx, cy, 200, 270, s - 90.0), s + 90.0);
    }
    const int lineStep = ByDifficulty(4, 3, 3);
    if (IsLineFrame(f, 17430, lineStep, 30)) {
        const int l = f - 17430;
        AddFinalStriker(false, {left + 15 * l, top + 30}, 90);
        AddFinalStriker(false, {right - 15 * l, bottom - 30}, -90);
    }
    if (IsLineFrame(f, 17490, lineStep, 40)) {
        const int m = f - 17490;
        AddFinalStriker(false, {left + 30, top + 15 * m}, 0);
        AddFinalStriker(false, {right - 30, bottom - 15 * m}, 180);
    }
}

// A spiral round the ellipse whose turn per stone grows by the level's step.
void cBossObj_F::AddStrikeSpiral(int f) {
    if (f == 17565) param = 3.0;
    if (!IsSeries(f, kSpiralStones, 17565, 3)) return;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int k = (f - 17565) / 3;
    const double v = 90 + 3 * k * param;
    AddFinalStriker(false, OnEllipse(g.GetPlayCenterX(), g.GetPlayCenterY(), 200, 270, v - 180), v);
    param += ByDifficultyReal(0.01, 0.03, 0.05);
}
