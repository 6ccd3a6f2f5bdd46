/*
 * Registers the player-shot table's entries other than PShot1 and paints the five PlayerShot
 * patterns. AddPShotEntries ties each entry to a PShotPicture number, a colour, a hit size and,
 * for two shots, a hit-flash sheet. PaintPShotCell dispatches that number to one painter. Each
 * painter places its shape from the cell's x, y, width and height, so the same code serves any
 * sheet position.
 */
#include "pshot_entries.h"

#include <algorithm>
#include <cmath>

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A line of the given width as a quad.
void FillSegment(cCanvas& c, double x1, double y1, double x2, double y2, double width,
                 Rgba colour) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double n = std::max(std::sqrt(dx * dx + dy * dy), 1e-9);
    const double ox = -dy / n * width / 2.0, oy = dx / n * width / 2.0;
    const double quad[] = {x1 + ox, y1 + oy, x2 + ox, y2 + oy, x2 - ox, y2 - oy, x1 - ox, y1 - oy};
    c.FillPolygon(quad, 4, colour);
}

// The arrow is a four-point polygon: the tip at the right middle, back corners at the top left and
// bottom left, and a notch point 40% of the way in along the middle line. On a 32 x 16 cell, l is
// 1 and r is 31, so the notch sits at x 13 and the white highlight is centred at x 22.
void PaintChevron(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double l = cell.x + 1.0, r = cell.x + cell.width - 1.0;
    const double t = cell.y + 1.0, b = cell.y + cell.height - 1.0, cy = cell.y + cell.height / 2.0;
    const double notch = (r - l) * 0.4;
    const double shape[] = {r, cy, l, t, l + notch, cy, l, b};
    c.FillPolygon(shape, 4, WithAlpha(colour, 200));
    c.FillEllipse(r - (r - l) * 0.3, cy, (r - l) * 0.22, cell.height / 6.0,
                  WithAlpha(0xFFFFFF, 255));
}

void PaintStar(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double outer = std::min(cell.width, cell.height) / 2.0 - 1.0, inner = outer * 0.35;
    double star[16];
    // Eight vertices at 45-degree steps alternate between the outer and inner radius, giving four
    // points. In a 24 x 24 cell, outer is 11 and inner is 3.85.
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4.0;
        const double radius = k % 2 == 0 ? outer : inner;
        star[2 * k] = cx + std::cos(a) * radius;
        star[2 * k + 1] = cy + std::sin(a) * radius;
    }
    c.FillPolygon(star, 8, WithAlpha(colour, 210));
    c.FillCircle(cx, cy, inner * 0.8, WithAlpha(0xFFFFFF, 255));
}

void PaintSparkBall(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    c.FillGlow(cx, cy, half - 1.0, WithAlpha(colour, 200));
    // Six zigzag arcs from the heart to the rim.
    for (int k = 0; k < 6; ++k) {
        // The arcs are spaced 60 degrees apart, offset by 0.3 rad. Each one kinks at a point half
        // the radius out, turned a further 0.5 rad, so every arc bends the same way.
        const double a = k * kPi / 3.0 + 0.3;
        const double bend = a + 0.5;
        const double mx = cx + std::cos(bend) * half * 0.5, my = cy + std::sin(bend) * half * 0.5;
        const double ex = cx + std::cos(a) * (half - 2.0), ey = cy + std::sin(a) * (half - 2.0);
        FillSegment(c, cx, cy, mx, my, 1.6, WithAlpha(0xFFFFFF, 240));
        FillSegment(c, mx, my, ex, ey, 1.2, WithAlpha(0xFFFFFF, 220));
    }
    c.FillGlow(cx, cy, half * 0.4, WithAlpha(0xFFFFFF, 255));
}

void PaintBolt(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cy = cell.y + cell.height / 2.0;
    const double amplitude = cell.height * 0.3;
    // A fixed zigzag: the same bolt in every build.
    constexpr int kKinks = 16;
    double px = cell.x, py = cy;
    for (int k = 1; k <= kKinks; ++k) {
        const double x = cell.x + cell.width * static_cast<double>(k) / kKinks;
        // Odd kinks swing by the full sine and even ones by 0.6 of it on the opposite side. The
        // last kink returns to the middle line, so the beam ends at the height where it began.
        const double y = k == kKinks ? cy : cy + amplitude * std::sin(k * 2.3) * (k % 2 ? 1 : -0.6);
        // Three passes over each segment, widest and faintest first, build up a halo, a core and a
        // white centre.
        FillSegment(c, px, py, x, y, 14.0, WithAlpha(colour, 90));
        FillSegment(c, px, py, x, y, 5.0, WithAlpha(colour, 230));
        FillSegment(c, px, py, x, y, 2.0, WithAlpha(0xFFFFFF, 255));
        px = x;
        py = y;
    }
    c.FillGlow(cell.x + 8.0, cy, cell.height * 0.25, WithAlpha(0xFFFFFF, 200));
}

void PaintFish(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // The body's half height leaves 3 pixels to the cell's top and bottom. On the 128 x 32 sheet
    // body is 13, the ellipse reaches 23.4 pixels each way, and the tail's tip lies at x 26.3.
    const double body = cell.height / 2.0 - 3.0;
    // Body centred on the cell (the pivot), the tail trailing left.
    c.FillEllipse(cx, cy, body * 1.8, body, WithAlpha(colour, 230));
    const double tailRoot = cx - body * 1.5;
    const double tail[] = {tailRoot,        cy, tailRoot - body * 1.4, cy - body,
                           tailRoot - body, cy, tailRoot - body * 1.4, cy + body};
    c.FillPolygon(tail, 4, WithAlpha(colour, 200));
    c.FillCircle(cx + body * 1.1, cy - body * 0.3, body * 0.25, WithAlpha(0xFFFFFF, 255));
}

}  // namespace

void AddPShotEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    // WIDE and ROLLING shots: the same flight as PShot1, four flash cells each.
    e.push_back(MakeImageEntry(kPShotCsv, "PShot2", "data/img/Player/PShot2.png", {1, 1, 1, 32, 16})
                    .Paint(P::PlayerShot, 0xFFE070, PShotChevron)
                    .Hit(6, 14)
                    .Damage("data/img/Player/PShot2_Hit.png", {4, 4, 1, 32, 32}));
    e.push_back(MakeImageEntry(kPShotCsv, "PShot3", "data/img/Player/PShot3.png", {1, 1, 1, 24, 24})
                    .Paint(P::PlayerShot, 0xE090FF, PShotStar)
                    .Hit(8)
                    .Damage("data/img/Player/PShot3_Hit.png", {4, 4, 1, 32, 32}));
    // BOMB: the ball, and the spark that grows from it to five times its size.
    e.push_back(MakeImageEntry(kPShotCsv, "PShot_SparkBall", "data/img/Player/PShot_SparkBall.png",
                               {0, 1, 1, 32, 32})
                    .Paint(P::PlayerShot, 0xFF4040, PShotSparkBall)
                    .Hit(12));
    // THUNDER: drawn from its left end at the middle line (pivot 0, 64); the hit size is the
    // beam's length and half width.
    e.push_back(MakeImageEntry(kPShotCsv, "PShot_Thunder", "data/img/Player/PShot_Thunder.png",
                               {0, 1, 1, 640, 128})
                    .Paint(P::PlayerShot, 0xB0C8FF, PShotBolt)
                    .Hit(640, 24));
    // KAIHOU: a fish drawn around its middle (pivot 64, 16); its trails use the same picture.
    e.push_back(MakeImageEntry(kPShotCsv, "PShot_Kaihou", "data/img/Player/PShot_Kaihou.png",
                               {0, 1, 1, 128, 32})
                    .Paint(P::PlayerShot, 0xFFA040, PShotFish)
                    .Hit(14));
}

// Patterns outside PShotPicture leave the cell untouched.
void PaintPShotCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case PShotChevron:
            PaintChevron(c, cell, colour);
            break;
        case PShotStar:
            PaintStar(c, cell, colour);
            break;
        case PShotSparkBall:
            PaintSparkBall(c, cell, colour);
            break;
        case PShotBolt:
            PaintBolt(c, cell, colour);
            break;
        case PShotFish:
            PaintFish(c, cell, colour);
            break;
        default:
            break;
    }
}

}  // namespace dataset
