/*
 * Registers the player table's fever gauge, gauge ring and wind pictures, plus the KinMomo item,
 * and paints the three Player patterns. AddPlayerEntries records each entry with a PictureStyle
 * and a pattern number. PaintPlayerCell later receives that pattern with a cell and draws the
 * shape centred in the cell, sized from the cell's shorter side.
 */
#include "player_entries.h"

#include <algorithm>
#include <cmath>

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Lays a glow, then three blades of 14 dots each. Across a blade, t runs from 0 to 1. The dot's
// angle sweeps 150 degrees from the blade's base (0, 120 or 240) and its radius grows from 0.2 to
// 0.92 of half. Each dot shrinks from radius 3.5 to 1 while its second MakeRgb value falls from
// 230 to 110. In a 64 x 64 cell half is 32, so the last dot sits about 29.4 pixels from the
// centre.
void PaintWind(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    c.FillGlow(cx, cy, half - 1.0, MakeRgb(colour, 70));
    // Three blades, each a row of dots thinning out along a spiral.
    for (int blade = 0; blade < 3; ++blade) {
        for (int step = 0; step < 14; ++step) {
            const double t = step / 13.0;
            const double a = (blade * 120.0 + t * 150.0) * kPi / 180.0;
            const double r = half * (0.2 + 0.72 * t);
            c.FillCircle(cx + std::cos(a) * r, cy + std::sin(a) * r, 1.0 + 2.5 * (1.0 - t),
                         MakeRgb(colour, static_cast<uint8_t>(230 - 120 * t)));
        }
    }
    c.DrawRing(cx, cy, half - 2.0, 1.5, MakeRgb(0xFFFFFF, 150));
}

}  // namespace

// KinMomo goes into kItemCsv rather than kPlayerCsv, although it is appended here. It uses the
// Peach style, so PaintPlayerCell never paints it.
void AddPlayerEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    e.push_back(MakeImageEntry(kPlayerCsv, "PlayerFeverGauge",
                               "data/img/Player/PlayerFeverGauge.png", {0, 1, 1, 640, 640})
                    .Paint(P::Player, 0xFFFFFF, PlayerFeverPie));
    e.push_back(MakeImageEntry(kPlayerCsv, "PlayerFeverBar", "data/img/Player/PlayerFeverBar.png",
                               {0, 1, 1, 64, 64})
                    .Paint(P::Player, 0xFFFFFF, PlayerGaugeRing));
    // Drawn at twice its size: the hit radius covers the drawn whirl.
    e.push_back(MakeImageEntry(kPlayerCsv, "PlayerWind", "data/img/Player/PlayerWind.png",
                               {0, 1, 1, 64, 64})
                    .Paint(P::Player, 0xA0FFC0, PlayerWind)
                    .Hit(60));
    e.push_back(MakeImageEntry(kItemCsv, "KinMomo", "data/img/Item/KinMomo.png", {0, 1, 1, 32, 32})
                    .Paint(P::Peach, 0xFFC830)
                    .Hit(16));
}

// Using the shorter side keeps the shapes round in non-square cells. Patterns outside the three
// known ones leave the cell untouched.
void PaintPlayerCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    switch (pattern) {
        case PlayerFeverPie:
            c.FillCircle(cx, cy, half - 2.0, MakeRgb(colour, 40));
            c.DrawRing(cx, cy, half - 4.0, 4.0, MakeRgb(colour, 160));
            break;
        case PlayerGaugeRing:
            c.DrawRing(cx, cy, half - 6.0, 4.0, MakeRgb(colour, 255));
            break;
        case PlayerWind:
            PaintWind(c, cell, colour);
            break;
        default:
            break;
    }
}

}  // namespace dataset
