/*
 * Paints one bullet sprite cell. PaintBulletCell centres the shape in the cell and sizes it from
 * the cell's shorter side. It colours the body from the cell's row and lays a white highlight over
 * it, except for the nuclear shape, which uses fixed colours. PaintStar builds a star outline for
 * the polygon filler.
 */
#include "bullet_pictures.h"

#include <algorithm>
#include <cmath>

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFF;

// Ten vertices alternate between the outer and inner radius, 36 degrees apart, starting at minus
// 90 degrees, which puts the first point straight up.
void PaintStar(cCanvas& c, double cx, double cy, double outer, double inner, Rgba colour) {
    double xy[20];
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -kPi / 2 + i * kPi / 5;
        xy[2 * i] = cx + r * std::cos(a);
        xy[2 * i + 1] = cy + r * std::sin(a);
    }
    c.FillPolygon(xy, 10, colour);
}

}  // namespace

void PaintBulletCell(cCanvas& c, int shape, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    const uint32_t rgb = GetRowColour(cell.row);
    // A shape number outside the enum falls to default and leaves the cell untouched.
    switch (shape) {
        case BulletRice:
            // The long radius is half minus half a pixel, so the soft rim stays inside the cell.
            c.FillEllipse(cx, cy, half - 0.5, half * 0.5, MakeRgb(rgb, 230));
            c.FillEllipse(cx, cy, half * 0.6, half * 0.22, MakeRgb(kWhite));
            break;
        case BulletKunai: {
            // The tip is on the right edge, and a notch 0.2 of half left of centre makes the back
            // concave.
            const double xy[] = {cx + half - 0.5, cy, cx - half * 0.6, cy - half * 0.6,
                                 cx - half * 0.2, cy, cx - half * 0.6, cy + half * 0.6};
            c.FillPolygon(xy, 4, MakeRgb(rgb));
            c.FillCircle(cx + half * 0.1, cy, half * 0.22, MakeRgb(kWhite));
            break;
        }
        case BulletRing:
            c.FillGlow(cx, cy, half, MakeRgb(rgb, 140));
            // The minimum widths keep small rings visible: a 16-pixel cell has half 8, giving
            // widths 2.4 and 1.
            c.DrawRing(cx, cy, half * 0.7, std::max(2.0, half * 0.3), MakeRgb(rgb));
            c.DrawRing(cx, cy, half * 0.7, std::max(1.0, half * 0.1), MakeRgb(kWhite));
            break;
        case BulletNote:
            // Head low left, stem up its right side, flag to the right.
            c.FillEllipse(cx - half * 0.25, cy + half * 0.45, half * 0.42, half * 0.3,
                          MakeRgb(rgb));
            c.FillRect(static_cast<int>(cx + half * 0.08), static_cast<int>(cy - half * 0.85),
                       std::max(2, static_cast<int>(half * 0.18)), static_cast<int>(half * 1.3),
                       MakeRgb(rgb));
            c.FillEllipse(cx + half * 0.4, cy - half * 0.55, half * 0.35, half * 0.2, MakeRgb(rgb));
            c.FillCircle(cx - half * 0.32, cy + half * 0.4, half * 0.14, MakeRgb(kWhite));
            break;
        case BulletStar:
            PaintStar(c, cx, cy, half - 0.5, half * 0.45, MakeRgb(rgb));
            PaintStar(c, cx, cy, half * 0.45, half * 0.2, MakeRgb(kWhite));
            break;
        case BulletNuclear:
            c.FillGlow(cx, cy, half, MakeRgb(0xFF8020, 220));
            c.FillCircle(cx, cy, half * 0.7, MakeRgb(0xFFC040, 230));
            c.FillGlow(cx, cy, half * 0.5, MakeRgb(kWhite));
            break;
        default:
            break;
    }
}

}  // namespace dataset
