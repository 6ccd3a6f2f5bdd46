/*
 * Registers the effect sheets and paints their cells. AddEffectEntries gives each sheet a key, a
 * PNG path, a cell layout, optional animation, and a pattern number with a colour. PaintEffectCell
 * later switches on that pattern and calls the matching painter. The glow, puff and score pictures
 * take their colour from the cell's row, while the ring, seal and flame use the entry's colour.
 * The score text list sets the pop-up sheet's row count.
 */
#include "effect_entries.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr int kPuffRows = 7;  // explosions pick rows 0..6
constexpr int kPuffFrames = 4;
constexpr int kColourRows = 8;

// Pop-up pictures: the first eight for the familiars' awards, the rest (in gold) for the rings.
constexpr std::string_view kScoreTexts[] = {
    "1000",   "5000",   "10000",   "50000",   "100000",   "500000",   "1000000",   "5000000",
    "100000", "500000", "1000000", "5000000", "10000000", "50000000", "100000000",
};
constexpr int kScoreRows = static_cast<int>(std::size(kScoreTexts));
constexpr int kFirstGoldScore = 8;

// Moves each channel towards 255 by the fraction t: a channel of 0x50 (80) at t 0.5 becomes 80
// plus 175 times 0.5, rounded to 168.
uint32_t Lighten(uint32_t rgb, double t) {
    auto ch = [&](int shift) {
        const int v = static_cast<int>((rgb >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(v + (255 - v) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

void PaintPuff(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    // t runs from 0 on the first frame to 1 on the last, for example 2/3 on frame 2 of 4; a
    // single-frame sheet stays at 0.
    const double t = cell.frames > 1 ? static_cast<double>(cell.frame) / (cell.frames - 1) : 0.0;
    const uint32_t rgb = GetRowColour(cell.row);
    // A lumpy cloud of glows that swells while it thins out; a hot white heart at first.
    static constexpr double kLumps[][2] = {
        {0.0, 0.0}, {0.3, -0.2}, {-0.3, -0.15}, {0.2, 0.3}, {-0.25, 0.25}};
    // With half 16, spread grows from 5.6 to 12 pixels. Each lump is offset by its pair times
    // spread times 1.6, so the cloud widens as it fades.
    const double spread = half * (0.35 + 0.4 * t);
    for (const auto& lump : kLumps)
        c.FillGlow(cx + lump[0] * spread * 1.6, cy + lump[1] * spread * 1.6,
                   half * (0.45 + 0.35 * t), WithAlpha(Lighten(rgb, 0.25), 200 - 110 * t));
    // The white heart shrinks from half of half to a fifth of it, and its alpha drops from 230 to
    // 30.
    c.FillGlow(cx, cy, half * (0.5 - 0.3 * t), WithAlpha(0xFFFFFF, 230 - 200 * t));
}

void PaintSeal(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // The 3 pixels held back keep the outer ring, which reaches 1.5 past r, inside the cell: a
    // 128-pixel cell gives r 61.
    const double r = std::min(cell.width, cell.height) / 2.0 - 3.0;
    c.FillGlow(cx, cy, r, WithAlpha(colour, 90));
    c.DrawRing(cx, cy, r, 3.0, WithAlpha(colour, 255));
    c.DrawRing(cx, cy, r * 0.78, 2.0, WithAlpha(Lighten(colour, 0.5), 255));
    // The cage: a square of bars inside the rings.
    const double s = r * 0.55, bar = 1.5;
    // Each bar is a box given by two corners and is 3 pixels thick; together the bars outline a
    // square of side 2s around the centre.
    const double bars[][4] = {{cx - s, cy - s - bar, cx + s, cy - s + bar},
                              {cx - s, cy + s - bar, cx + s, cy + s + bar},
                              {cx - s - bar, cy - s, cx - s + bar, cy + s},
                              {cx + s - bar, cy - s, cx + s + bar, cy + s}};
    for (const auto& b : bars) {
        const double quad[] = {b[0], b[1], b[2], b[1], b[2], b[3], b[0], b[3]};
        c.FillPolygon(quad, 4, WithAlpha(0xFFFFFF, 230));
    }
    for (int k = 0; k < 4; ++k) {
        const double a = (45.0 + 90.0 * k) * 3.14159265358979323846 / 180.0;
        // The dots sit at 45, 135, 225 and 315 degrees on radius 0.89 r, midway between the rings
        // at r and 0.78 r.
        c.FillCircle(cx + std::cos(a) * r * 0.89, cy + std::sin(a) * r * 0.89, 3.0,
                     WithAlpha(0xFFFFFF, 255));
    }
}

void PaintFlame(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // The nozzle sits at x 52 (the pivot the flame is drawn around); the flame trails left.
    const double nozzle = cell.x + 52.0, cy = cell.y + cell.height / 2.0;
    // Frames 0 to 3 give lengths 34, 40, 37 and 43, so the flame flickers while it grows; the
    // longest ends 9 pixels from the cell's left edge.
    const double length = 34.0 + 6.0 * (cell.frame % 2) + 3.0 * (cell.frame / 2);
    // Both ellipses end at the nozzle. The outer one spans the whole length, and the inner one
    // spans the two thirds nearest the nozzle.
    c.FillEllipse(nozzle - length / 2.0, cy, length / 2.0, 9.0, WithAlpha(colour, 170));
    c.FillEllipse(nozzle - length / 3.0, cy, length / 3.0, 4.5,
                  WithAlpha(Lighten(colour, 0.6), 230));
    c.FillGlow(nozzle - 3.0, cy, 8.0, WithAlpha(0xFFFFFF, 255));
}

void PaintScore(cCanvas& c, const CellInfo& cell) {
    // Rows past the list reuse its last text, and negative rows reuse its first.
    const std::string_view text = kScoreTexts[std::clamp(cell.row, 0, kScoreRows - 1)];
    const uint32_t rgb = cell.row >= kFirstGoldScore ? 0xFFD040 : 0xFFFFFF;
    const int w = MeasurePixelText(text, 2);
    // The text is centred by its measured width at scale 2, and vertically as a 14-pixel block: a
    // 24-pixel cell puts it 5 pixels down.
    const int x = cell.x + (cell.width - w) / 2, y = cell.y + (cell.height - 14) / 2;
    c.FillGlow(cell.x + cell.width / 2.0, cell.y + cell.height / 2.0, cell.height / 2.0,
               WithAlpha(rgb, 60));
    DrawPixelText(c, x, y, text, 2, rgb, cell.x, cell.y, cell.x + cell.width, cell.y + cell.height);
}

}  // namespace

void AddEffectEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    // Flashes and charge particles: one glow per colour row.
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Color", "data/img/Effect/Effect_Color.png",
                               {kColourRows, 1, kColourRows, 64, 64})
                    .Paint(P::Effect, 0xFFFFFF, EffectSoftGlow));
    // Explosion puffs: seven colour rows of four frames, spread over each puff's life.
    const int puffCells = kPuffRows * kPuffFrames;
    // Twenty-eight cells: four frames for each of the seven colour rows.
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Plode_S", "data/img/Effect/Effect_Plode_S.png",
                               {puffCells, kPuffFrames, kPuffRows, 32, 32})
                    .Animate(1, 1, kPuffFrames, 0)
                    .Paint(P::Effect, 0xFFFFFF, EffectPuff));
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Plode_M", "data/img/Effect/Effect_Plode_M.png",
                               {puffCells, kPuffFrames, kPuffRows, 64, 64})
                    .Animate(1, 1, kPuffFrames, 0)
                    .Paint(P::Effect, 0xFFFFFF, EffectPuff));
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Ripple", "data/img/Effect/Effect_Ripple.png",
                               {0, 1, 1, 128, 128})
                    .Paint(P::Effect, 0xFFFFFF, EffectRing));
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Bind", "data/img/Effect/Effect_Bind.png",
                               {0, 1, 1, 128, 128})
                    .Paint(P::Effect, 0xFF3050, EffectSeal));
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Vernier", "data/img/Effect/Effect_Vernier.png",
                               {4, 4, 1, 64, 64})
                    .Animate(1, 1, 4, 3)
                    .Paint(P::Effect, 0x50A0FF, EffectFlame));
    e.push_back(MakeImageEntry(kEffectCsv, "Effect_Ufo", "data/img/Effect/Effect_Ufo.png",
                               {kScoreRows, 1, kScoreRows, 128, 24})
                    .Paint(P::Effect, 0xFFFFFF, EffectScore));
}

// The colour parameter is used only by the ring, seal and flame patterns; an unknown pattern
// leaves the cell blank.
void PaintEffectCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double half = std::min(cell.width, cell.height) / 2.0;
    switch (pattern) {
        case EffectSoftGlow:
            c.FillGlow(cx, cy, half - 1.0, WithAlpha(GetRowColour(cell.row), 230));
            c.FillGlow(cx, cy, half * 0.4, WithAlpha(0xFFFFFF, 240));
            break;
        case EffectPuff:
            PaintPuff(c, cell);
            break;
        case EffectRing:
            // A faint 8-pixel band lies under a solid 3-pixel line, both at half minus 6, so the
            // band's outer edge ends 2 pixels inside the cell.
            c.DrawRing(cx, cy, half - 6.0, 8.0, WithAlpha(colour, 70));
            c.DrawRing(cx, cy, half - 6.0, 3.0, WithAlpha(colour, 255));
            break;
        case EffectSeal:
            PaintSeal(c, cell, colour);
            break;
        case EffectFlame:
            PaintFlame(c, cell, colour);
            break;
        case EffectScore:
            PaintScore(c, cell);
            break;
        default:
            break;
    }
}

}  // namespace dataset
