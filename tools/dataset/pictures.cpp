/*
 * Paints the cells of every generated picture: PaintCell takes a cell's picture style, colour,
 * pattern number and its place and animation state on the canvas, then either draws simple shapes
 * itself or hands the cell to the painter of one table. WithAlpha and GetRowColour are shared with
 * those painters, giving an alpha-clamped colour and one of eight colours picked by row.
 * Everything that looks random comes from the Scatter integer hash rather than a random generator,
 * so the same cell always yields the same pixels.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "advice_entries.h"
#include "background_entries.h"
#include "bullet_pictures.h"
#include "effect_entries.h"
#include "enemy_entries.h"
#include "event_entries.h"
#include "hud_pictures.h"
#include "laser_entries.h"
#include "player_entries.h"
#include "pshot_entries.h"
#include "result_entries.h"
#include "select_entries.h"
#include "title_entries.h"

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Moves each channel toward 255 by the fraction t, so 0 keeps the colour and 1 gives white; a
// channel of 0x80 with t 0.5 becomes 128 + 127 * 0.5 = 191.5, rounded to 192.
uint32_t Lighten(uint32_t rgb, double t) {
    auto ch = [&](int shift) {
        const int v = static_cast<int>((rgb >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(v + (255 - v) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// Scales each channel by 1 - t, so 0 keeps the colour and 1 gives black; 0xFF with t 0.35 becomes
// 165.75, rounded to 166.
uint32_t Darken(uint32_t rgb, double t) {
    auto ch = [&](int shift) {
        const int v = static_cast<int>((rgb >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(v * (1.0 - t))) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// Integer hash: the same scatter on every machine.
uint32_t Scatter(uint32_t a, uint32_t b) {
    // Unsigned multiplication wraps modulo 2^32 by the language rules, so the result does not
    // depend on the platform.
    uint32_t h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Variant 1 leans the ship one way and variant 2 the other; any other variant draws it level.
void PaintShip(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, top = cell.y + 3.0;
    const double bottom = cell.y + cell.height - 12.0;
    const double lean = cell.variant == 1 ? 1.0 : cell.variant == 2 ? -1.0 : 0.0;
    // Leaning narrows the wing on the side it turns to.
    const double left = cell.x + 3.0 + (lean > 0 ? 4.0 : 0.0);
    const double right = cell.x + cell.width - 3.0 - (lean < 0 ? 4.0 : 0.0);
    // The exhaust glow below the tail grows with the frame: radius 4 at frame 0, 7 at frame 2.
    c.FillGlow(cx, bottom + 2.0, 4.0 + 1.5 * cell.frame, WithAlpha(0xFF9020, 230));
    // Four corners: the nose, the right wing tip, a notch 6 pixels above the tail line, and the
    // left wing tip.
    const double body[] = {cx + 2.0 * lean, top, right, bottom, cx, bottom - 6.0, left, bottom};
    c.FillPolygon(body, 4, WithAlpha(colour, 255));
    const double stripe[] = {cx + 2.0 * lean, top + 6.0, cx + 3.0,
                             bottom - 8.0,    cx - 3.0,  bottom - 8.0};
    c.FillPolygon(stripe, 3, WithAlpha(Darken(colour, 0.35), 255));
    c.FillCircle(cx + lean, cell.y + cell.height * 0.45, 3.0, WithAlpha(0xFFFFFF, 255));
}

// Builds a grey transition mask in two passes: first a scalar value for each pixel from the
// pattern, then the values stretched over 0..255. Coordinates in the first pass are local to the
// cell.
void PaintMask(cCanvas& c, const CellInfo& cell, int pattern) {
    const int w = cell.width, h = cell.height;
    const double cx = w / 2.0, cy = h / 2.0;
    std::vector<double> field(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<double> blockRank;
    // Only the dissolve pattern needs block ranks; they are computed once here, before the pixel
    // loop.
    if (pattern == 10) {
        // Dissolve: 20 x 20 blocks in a scattered order, every block its own step.
        const int bw = (w + 19) / 20, bh = (h + 19) / 20;
        // Each block is paired with its hash and its index, so sorting gives every block a
        // distinct rank even when two hashes are equal; an 800 x 600 cell has 40 x 30 = 1200
        // blocks, ranked 0 to 1199.
        std::vector<std::pair<uint32_t, int>> order;
        for (int i = 0; i < bw * bh; ++i)
            order.emplace_back(
                Scatter(static_cast<uint32_t>(i % bw), static_cast<uint32_t>(i / bw)), i);
        std::sort(order.begin(), order.end());
        blockRank.resize(order.size());
        for (size_t r = 0; r < order.size(); ++r)
            blockRank[static_cast<size_t>(order[r].second)] = r;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps the field symmetric about the cell's centre.
            const double px = x + 0.5, py = y + 0.5;
            double v = 0.0;
            switch (pattern) {
                case 0:
                    v = px;
                    break;  // left to right
                case 1:
                    v = py;
                    break;  // top to bottom
                case 2:
                    v = std::hypot(px - cx, py - cy);
                    break;  // circle opening
                case 3:
                    // Negated, so the ordering is the reverse of pattern 2: the centre gets the
                    // highest value.
                    v = -std::hypot(px - cx, py - cy);
                    break;  // circle closing
                case 4:
                    v = px + py;
                    break;  // diagonal
                case 5:
                    v = std::fmod(px, 50.0);
                    break;  // vertical blinds
                case 6:
                    v = std::fmod(py, 40.0);
                    break;  // horizontal blinds
                case 7:     // diamonds
                    // Distance to the centre of each 50-pixel tile: 0 at the middle, up to 50 at
                    // the tile corners.
                    v = std::fabs(std::fmod(px, 50.0) - 25.0) +
                        std::fabs(std::fmod(py, 50.0) - 25.0);
                    break;
                case 8: {  // clock sweep
                    // Arguments chosen so the angle is 0 straight up and grows clockwise on a
                    // y-down canvas: a pixel right of the centre gives pi/2.
                    double a = std::atan2(px - cx, cy - py);
                    if (a < 0) a += 2 * kPi;
                    v = a;
                    break;
                }
                case 9:  // circles in a grid
                    v = std::hypot(std::fmod(px, 100.0) - 50.0, std::fmod(py, 100.0) - 50.0);
                    break;
                // Each pixel takes the rank of the 20 x 20 block it lies in, so a whole block
                // switches at once.
                default: {  // dissolve
                    const int bw = (w + 19) / 20;
                    v = blockRank[static_cast<size_t>((y / 20) * bw + x / 20)];
                    break;
                }
            }
            field[static_cast<size_t>(y) * w + x] = v;
        }
    }
    // Every mask spans the whole 0..255, so a transition always runs from nothing to all.
    const auto [lo, hi] = std::minmax_element(field.begin(), field.end());
    // The floor on the span avoids dividing by zero when every value is equal, as in a one-pixel
    // cell; such a mask comes out all black.
    const double low = *lo, span = std::max(*hi - *lo, 1e-9);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double t = (field[static_cast<size_t>(y) * w + x] - low) / span;
            const auto g = static_cast<uint8_t>(std::clamp(std::lround(t * 255.0), 0L, 255L));
            c.SetPixel(cell.x + x, cell.y + y, Rgba{g, g, g, 255});
        }
    }
}

// A sky gradient, scattered stars, a moon with a halo, and dark hills along the bottom, all placed
// in fractions of the cell size.
void PaintTitleBack(cCanvas& c, const CellInfo& cell) {
    const int w = cell.width, h = cell.height;
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / (h - 1);
        // The sky runs from (40, 16, 90) on the top row to (100, 46, 60) on the bottom row.
        const Rgba sky{static_cast<uint8_t>(40 + 60 * t), static_cast<uint8_t>(16 + 30 * t),
                       static_cast<uint8_t>(90 - 30 * t), 255};
        for (int x = 0; x < w; ++x) c.SetPixel(cell.x + x, cell.y + y, sky);
    }
    for (uint32_t i = 0; i < 160; ++i) {
        // Different bits of one hash give each star its x, its y within the upper two-thirds, its
        // radius (0.8, 1.3 or 1.8) and its alpha (160 to 255).
        const uint32_t s = Scatter(i, 7);
        const double sx = cell.x + s % static_cast<uint32_t>(w);
        const double sy = cell.y + (s >> 12) % static_cast<uint32_t>(h * 2 / 3);
        c.FillCircle(sx, sy, 0.8 + (s >> 24) % 3 * 0.5, WithAlpha(0xFFFFFF, 160 + (s >> 20) % 96));
    }
    // The halo is drawn first so the solid disc covers its middle.
    c.FillGlow(cell.x + w * 0.72, cell.y + h * 0.28, 140, WithAlpha(0xFFE0F0, 120));
    c.FillCircle(cell.x + w * 0.72, cell.y + h * 0.28, 70, WithAlpha(0xFFF4E8, 255));
    const double hills[] = {cell.x + 0.0,      cell.y + h * 0.78, cell.x + w * 0.2,
                            cell.y + h * 0.66, cell.x + w * 0.45, cell.y + h * 0.75,
                            cell.x + w * 0.7,  cell.y + h * 0.62, cell.x + w * 1.0,
                            cell.y + h * 0.72, cell.x + w * 1.0,  cell.y + h * 1.0,
                            cell.x + 0.0,      cell.y + h * 1.0};
    c.FillPolygon(hills, 7, WithAlpha(0x1A1030, 255));
}

// Fills the side panels with the colour, darker toward the bottom, and draws light edge lines and
// rules.
void PaintPanelFrame(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // The play area (x 175 to 625) stays clear; the side panels carry the level's colour.
    constexpr int kLeft = 175, kRight = 625;
    for (int y = 0; y < cell.height; ++y) {
        const double t = static_cast<double>(y) / (cell.height - 1);
        // The darkening runs from 0.25 on the top row to 0.70 on the bottom row.
        const Rgba panel = WithAlpha(Darken(colour, 0.25 + 0.45 * t), 255);
        c.FillRect(cell.x, cell.y + y, kLeft, 1, panel);
        c.FillRect(cell.x + kRight, cell.y + y, cell.width - kRight, 1, panel);
    }
    const Rgba edge = WithAlpha(Lighten(colour, 0.6), 255);
    // The edge lines sit just outside the clear area: x 172 to 174 on the left, 625 to 627 on the
    // right.
    c.FillRect(cell.x + kLeft - 3, cell.y, 3, cell.height, edge);
    c.FillRect(cell.x + kRight, cell.y, 3, cell.height, edge);
    // Rules only in the gaps the score display leaves: above everything on both panels; on the
    // left also between the choices and the achievements, and below the achievements' grid. The
    // right panel's bonus gauges and spell history fill it to the bottom.
    c.FillRect(cell.x + kRight + 10, cell.y + 10, cell.width - kRight - 20, 2, edge);
    for (const int y : {10, 255, 588}) c.FillRect(cell.x + 10, cell.y + y, kLeft - 20, 2, edge);
}

// A rounded bar in the row's colour, made from two end circles and a rectangle between their
// centres, with a white line through its middle.
void PaintBanner(cCanvas& c, const CellInfo& cell) {
    const uint32_t colour = GetRowColour(cell.row);
    const double r = cell.height / 2.0 - 2.0, cy = cell.y + cell.height / 2.0;
    const double x0 = cell.x + r + 2.0, x1 = cell.x + cell.width - r - 2.0;
    c.FillCircle(x0, cy, r, WithAlpha(colour, 220));
    c.FillCircle(x1, cy, r, WithAlpha(colour, 220));
    c.FillRect(static_cast<int>(x0), static_cast<int>(cy - r), static_cast<int>(x1 - x0),
               static_cast<int>(2 * r), WithAlpha(colour, 220));
    c.FillRect(static_cast<int>(x0), static_cast<int>(cy - 1), static_cast<int>(x1 - x0), 2,
               WithAlpha(0xFFFFFF, 255));
    // One dot per kind number, so the rows can be told apart without text.
    for (int k = 0; k <= cell.row; ++k)
        c.FillCircle(x0 + 4 + 10.0 * k, cy - r / 2, 3.0, WithAlpha(0xFFFFFF, 255));
}

// Six puffs placed in fractions of the cell; their radii scale with the width only.
void PaintCloud(cCanvas& c, const CellInfo& cell) {
    const double w = cell.width, h = cell.height;
    const double puffs[][3] = {{0.25, 0.62, 0.20}, {0.45, 0.45, 0.28}, {0.68, 0.55, 0.22},
                               {0.82, 0.66, 0.14}, {0.38, 0.70, 0.18}, {0.58, 0.72, 0.18}};
    // All halos go down before any core, so no halo is drawn over a neighbouring puff's core.
    for (const auto& p : puffs)
        c.FillGlow(cell.x + p[0] * w, cell.y + p[1] * h, p[2] * w * 1.35, WithAlpha(0xFFFFFF, 110));
    for (const auto& p : puffs)
        c.FillCircle(cell.x + p[0] * w, cell.y + p[1] * h, p[2] * w * 0.8,
                     WithAlpha(0xFFFFFF, 200));
}

}  // namespace

// Alpha outside 0..255 is clamped: 300 gives 255 and -5 gives 0.
Rgba WithAlpha(uint32_t rgb, int alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

// Eight colours repeat by row, so row 9 gets the same colour as row 1.
uint32_t GetRowColour(int row) {
    static constexpr uint32_t kRows[] = {0xFF3030, 0xFF9020, 0xFFE030, 0x40E040,
                                         0x30E0E0, 0x4060FF, 0xC040FF, 0xF0F0F0};
    // The cast to unsigned keeps negative rows in range: -1 becomes 2^32 - 1, and its remainder 7
    // picks the last colour.
    return kRows[static_cast<unsigned>(row) % 8u];
}

// The colour argument is ignored by the styles that take their colour from the cell's row, and the
// pattern is read only by Mask and by the styles handed to a table's own painter.
void PaintCell(cCanvas& c, PictureStyle style, uint32_t colour, int pattern, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // Half the shorter side, so round shapes fit non-square cells.
    const double half = std::min(cell.width, cell.height) / 2.0;
    switch (style) {
        case PictureStyle::Ship:
            PaintShip(c, cell, colour);
            break;
        case PictureStyle::HitMark:
            c.DrawRing(cx, cy, half - 2.0, 2.0, WithAlpha(0xFFFFFF, 255));
            c.FillCircle(cx, cy, half / 2.5, WithAlpha(0xFF2020, 255));
            break;
        case PictureStyle::Dart:
            c.FillEllipse(cx, cy, cell.width / 2.0 - 1.0, cell.height / 2.0 - 1.0,
                          WithAlpha(colour, 190));
            c.FillEllipse(cx + cell.width / 8.0, cy, cell.width / 4.0, cell.height / 5.0,
                          WithAlpha(0xFFFFFF, 255));
            break;
        case PictureStyle::Spark: {
            // Step runs from 0 on the first frame to 1 on the last, and stays 0 for a single
            // frame; with 5 frames, frame 2 gives 0.5, a glow of 0.75 * half at alpha 170 and a
            // ring at alpha 180.
            const double step =
                cell.frames > 1 ? static_cast<double>(cell.frame) / (cell.frames - 1) : 0.0;
            c.FillGlow(cx, cy, half * (0.5 + 0.5 * step),
                       WithAlpha(colour, static_cast<int>(230 - 120 * step)));
            c.DrawRing(cx, cy, (half - 2.0) * (0.35 + 0.65 * step), 2.0,
                       WithAlpha(0xFFFFFF, static_cast<int>(255 - 150 * step)));
            break;
        }
        case PictureStyle::Critter: {
            const uint32_t body = GetRowColour(cell.row);
            // Wings alternate between 0.35 and 0.6 of half in height on even and odd frames.
            const double flap = half * (0.35 + 0.25 * (cell.frame % 2));
            c.FillEllipse(cx - half * 0.55, cy - 2.0, half * 0.4, flap,
                          WithAlpha(Lighten(body, 0.5), 200));
            c.FillEllipse(cx + half * 0.55, cy - 2.0, half * 0.4, flap,
                          WithAlpha(Lighten(body, 0.5), 200));
            c.FillCircle(cx, cy, half * 0.55, WithAlpha(body, 255));
            const double look = cell.variant == 1 ? 2.0 : cell.variant == 2 ? -2.0 : 0.0;
            c.FillCircle(cx - 3.0 + look, cy - 1.0, 2.0, WithAlpha(0xFFFFFF, 255));
            c.FillCircle(cx + 3.0 + look, cy - 1.0, 2.0, WithAlpha(0xFFFFFF, 255));
            break;
        }
        case PictureStyle::Orb: {
            const uint32_t rgb = GetRowColour(cell.row);
            c.FillGlow(cx, cy, half, WithAlpha(rgb, 200));
            c.FillCircle(cx, cy, half - 3.0, WithAlpha(rgb, 255));
            c.FillCircle(cx, cy, half / 2.2, WithAlpha(0xFFFFFF, 255));
            break;
        }
        case PictureStyle::Glow:
            c.FillGlow(cx, cy, half, WithAlpha(colour, 255));
            break;
        case PictureStyle::Peach:
            c.FillCircle(cx, cy + 1.5, half - 2.0, WithAlpha(colour, 255));
            c.FillCircle(cx - half * 0.3, cy - half * 0.1, half * 0.3,
                         WithAlpha(Lighten(colour, 0.6), 200));
            c.FillEllipse(cx + half * 0.3, cell.y + half * 0.35, half * 0.38, half * 0.2,
                          WithAlpha(0x40B040, 255));
            break;
        case PictureStyle::Cloud:
            PaintCloud(c, cell);
            break;
        case PictureStyle::PanelFrame:
            PaintPanelFrame(c, cell, colour);
            break;
        case PictureStyle::Banner:
            PaintBanner(c, cell);
            break;
        case PictureStyle::TitleBack:
            PaintTitleBack(c, cell);
            break;
        case PictureStyle::Fill:
            c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(colour, 255));
            break;
        case PictureStyle::Mask:
            PaintMask(c, cell, pattern);
            break;
        case PictureStyle::Hud:
            PaintHudCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Bullet:
            PaintBulletCell(c, pattern, cell);
            break;
        case PictureStyle::Effect:
            PaintEffectCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Laser:
            PaintLaserCell(c, pattern, cell);
            break;
        case PictureStyle::PlayerShot:
            PaintPShotCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Player:
            PaintPlayerCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Back:
            PaintBackCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Enemy:
            PaintEnemyCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Event:
            PaintEventCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Title:
            PaintTitleCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Select:
            PaintSelectCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Advice:
            PaintAdviceCell(c, colour, pattern, cell);
            break;
        case PictureStyle::Result:
            PaintResultCell(c, colour, pattern, cell);
            break;
    }
}

}  // namespace dataset
