#include "laser_entries.h"

#include <algorithm>

namespace dataset {

namespace {

// The pieces and heads are drawn about the cell's point (32, 32), so their cells are 64 x 64
// with the shape in the middle, pointing right.
constexpr CellGrid kLaserRows{8, 1, 8, 64, 64};
// The telegraph is drawn from its point (64, 64) along the heading: a line to the right that
// crosses the whole play area.
constexpr CellGrid kRayLine{0, 1, 1, 1024, 128};

Rgba Tone(uint32_t rgb, int alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

}  // namespace

void AppendLaserEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    const char* table = kLaserCsv;
    e.push_back(MakeImageEntry(table, "LaserCore", "data/img/Shot/LaserCore.png", kLaserRows)
                    .Paint(P::Laser, 0xFFFFFF, LaserCorePicture)
                    .Hit(4));
    e.push_back(MakeImageEntry(table, "LaserBase", "data/img/Shot/LaserBase.png", kLaserRows)
                    .Paint(P::Laser, 0xFFFFFF, LaserPiecePicture)
                    .Hit(5));
    // Invisible heads and wall roots: every colour row exists, and shows nothing.
    e.push_back(MakeImageEntry(table, "Dummy", "data/img/Shot/Dummy.png", kLaserRows)
                    .Paint(P::Laser, 0xFFFFFF, LaserBlankPicture));
    e.push_back(MakeImageEntry(table, "RayLine", "data/img/Shot/RayLine.png", kRayLine)
                    .Paint(P::Laser, 0xFFFFFF, LaserRayPicture));
}

void PaintLaserCell(cCanvas& c, int pattern, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const uint32_t rgb = GetRowColour(cell.row);
    switch (pattern) {
        case LaserCorePicture:
            c.FillGlow(cx, cy, 22.0, Tone(rgb, 230));
            c.DrawRing(cx, cy, 13.0, 3.0, Tone(rgb, 255));
            c.FillCircle(cx, cy, 8.0, Tone(0xFFFFFF, 255));
            break;
        case LaserPiecePicture:
            c.FillEllipse(cx, cy, 22.0, 8.0, Tone(rgb, 200));
            c.FillEllipse(cx, cy, 18.0, 3.0, Tone(0xFFFFFF, 255));
            break;
        case LaserRayPicture: {
            // From the pivot to the far edge, fading toward the end.
            const int from = cell.x + 64, to = cell.x + cell.width;
            for (int x = from; x < to; ++x) {
                const double t = static_cast<double>(x - from) / (to - from);
                const int a = static_cast<int>(220 - 140 * t);
                c.BlendPixel(x, static_cast<int>(cy) - 2, Tone(0xFFFFFF, a), 0.35);
                c.BlendPixel(x, static_cast<int>(cy) - 1, Tone(0xFFFFFF, a), 1.0);
                c.BlendPixel(x, static_cast<int>(cy), Tone(0xFFFFFF, a), 1.0);
                c.BlendPixel(x, static_cast<int>(cy) + 1, Tone(0xFFFFFF, a), 0.35);
            }
            break;
        }
        default:  // LaserBlankPicture
            break;
    }
}

}  // namespace dataset
