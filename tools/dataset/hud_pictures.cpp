/*
 * Paints the cells of the score display's and the bonus banner's sheets into a canvas, using a
 * built-in 5 x 7 pixel font. PaintHudCell receives one cell at a time from the sheet painter and
 * dispatches on the pattern number. Area wraps the canvas and the cell so that relative drawing is
 * clipped to the cell. Glyph sheets pick their character from the cell's index. List sheets pick
 * their text or variant from the cell's row. Some shapes (stars, medals, hearts, glows) are drawn
 * straight onto the canvas in absolute coordinates taken from Area::Cx and Area::Cy.
 */
#include "hud_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace dataset {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// The dark outline colour drawn around every font pixel, and the rim of the stage pip.
constexpr uint32_t kEdge = 0x101018;

struct FontGlyph {
    char c;
    std::array<uint8_t, kGlyphHeight> rows;  // bit 4 is the leftmost column
};

// A plain 5 x 7 pixel font: digits, capitals and the few signs the display shows.
constexpr FontGlyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
    {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
    {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
    {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
    {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Linear search over the table. nullptr means the character has no glyph, and every caller then
// leaves a blank of full glyph width.
const FontGlyph* FindGlyph(char c) {
    for (const FontGlyph& glyph : kFont)
        if (glyph.c == c) return &glyph;
    return nullptr;
}

// The alpha is clamped to 0..255 before narrowing, so 300 becomes 255 and -5 becomes 0 instead of
// wrapping.
Rgba Opaque(uint32_t rgb, int alpha = 255) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
}

// Interpolates each of the three colour channels on its own and drops any bits above them. t = 0
// gives a and t = 1 gives b. For example, Mix(0x000000, 0xFFFFFF, 0.5) gives 127.5 per channel,
// which rounds to 128, so 0x808080. Callers pass t between 0 and 1.
uint32_t Mix(uint32_t a, uint32_t b, double t) {
    auto ch = [&](int shift) {
        const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround(va + (vb - va) * t)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// The cell's own rectangle; painting never leaves it.
struct Area {
    cCanvas& canvas;
    const CellInfo& cell;

    // Coordinates are relative to the cell's top-left. Anything outside the cell is dropped
    // without a word, so the shapes below may overrun their bounds freely.
    void Put(int x, int y, Rgba colour) const {
        if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) return;
        canvas.SetPixel(cell.x + x, cell.y + y, colour);
    }
    // Goes through BlendPixel instead of SetPixel, which is what the translucent backing strips
    // use.
    void Blend(int x, int y, Rgba colour) const {
        if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) return;
        canvas.BlendPixel(cell.x + x, cell.y + y, colour, 1.0);
    }
    void Fill(int x, int y, int w, int h, Rgba colour) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Put(i, j, colour);
    }
    void BlendFill(int x, int y, int w, int h, Rgba colour) const {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Blend(i, j, colour);
    }
    // All four strips lie inside the rectangle, so a frame never grows it. The corners are painted
    // twice with the same colour.
    void Frame(int x, int y, int w, int h, int thickness, Rgba colour) const {
        Fill(x, y, w, thickness, colour);
        Fill(x, y + h - thickness, w, thickness, colour);
        Fill(x, y, thickness, h, colour);
        Fill(x + w - thickness, y, thickness, h, colour);
    }
    // The clip rectangle is the cell in canvas coordinates, so text wider than the cell is cut at
    // its edge.
    void Text(int x, int y, std::string_view text, int scale, uint32_t colour) const {
        DrawPixelText(canvas, cell.x + x, cell.y + y, text, scale, colour, cell.x, cell.y,
                      cell.x + cell.width, cell.y + cell.height);
    }
    // The text centred across the cell.
    void CentredText(int y, std::string_view text, int scale, uint32_t colour) const {
        // Integer division puts an odd leftover pixel on the right. Text wider than the cell gets
        // a negative x and is clipped on both sides.
        Text((cell.width - MeasurePixelText(text, scale)) / 2, y, text, scale, colour);
    }
    // Unlike Put, these are absolute canvas coordinates. They feed the canvas shape calls, which
    // Area does not clip.
    double Cx() const { return cell.x + cell.width / 2.0; }
    double Cy() const { return cell.y + cell.height / 2.0; }
};

// One glyph of a number sheet: the characters in glyph order, drawn at scale from (x, y).
void PaintDigit(const Area& a, std::string_view order, int scale, int x, int y, uint32_t colour,
                uint32_t topColour) {
    // Cell n of the sheet shows order[n]. An index past the end of order, or a character the font
    // lacks, leaves the cell empty.
    const int glyph = a.cell.index;
    if (glyph < 0 || static_cast<size_t>(glyph) >= order.size()) return;
    const char c = order[static_cast<size_t>(glyph)];
    const FontGlyph* g = FindGlyph(c);
    if (g == nullptr) return;
    // The outline grows with the scale: scale 2 gives 1 pixel, scale 4 gives 2. Scale 1 would give
    // 0, so the max keeps it at least 1.
    const int edge = std::max(1, scale / 2);
    // All outlines are drawn in the first pass and all fills in the second. Otherwise the outline
    // of a later font pixel would paint over the fill of its neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                if (!(g->rows[static_cast<size_t>(row)] & (0x10 >> col))) continue;
                const int px = x + col * scale, py = y + row * scale;
                if (pass == 0) {
                    a.Fill(px - edge, py - edge, scale + 2 * edge, scale + 2 * edge, Opaque(kEdge));
                } else {
                    // A lighter top half, like a lit glyph.
                    const uint32_t rgb = row < kGlyphHeight / 2 ? topColour : colour;
                    a.Fill(px, py, scale, scale, Opaque(rgb));
                }
            }
        }
    }
}

std::string_view RowText(int pattern, int row) {
    static constexpr const char* kSpeeds[] = {"LV1", "LV2", "LV3", "LV4", "LV5"};
    static constexpr const char* kShots[] = {"STRAIGHT", "WIDE", "ROLLING"};
    static constexpr const char* kSpells[] = {"BOMB", "THUNDER", "KAIHOU"};
    static constexpr const char* kBonuses[] = {"RATE", "FEVER", "KILL", "ERASE", "STAGE"};
    static constexpr const char* kBanners[] = {
        "RATE LEVEL UP!",  "FEVER LEVEL UP!", "KILL LEVEL UP!", "ERASE LEVEL UP!",
        "SPELL CAPTURED!", "STAGE BONUS!",    "SPELL FAILED"};
    // A row outside the list gives an empty text, so extra cells in a sheet stay blank instead of
    // reading past the array.
    auto pick = [row](const auto& list) -> std::string_view {
        const int n = static_cast<int>(std::size(list));
        return row >= 0 && row < n ? list[row] : "";
    };
    switch (pattern) {
        case HudSpeedList:
            return pick(kSpeeds);
        case HudShotList:
            return pick(kShots);
        case HudSpellList:
            return pick(kSpells);
        case HudBonusNames:
            return pick(kBonuses);
        case HudBannerNames:
            return pick(kBanners);
        default:
            return "";
    }
}

std::string_view LabelText(int pattern) {
    switch (pattern) {
        case HudLabelSpeed:
            return "SPEED";
        case HudLabelShot:
            return "SHOT";
        case HudLabelSpell:
            return "SPELL";
        case HudLabelAchieve:
            return "ACHIEVEMENTS";
        case HudLabelHistory:
            return "SPELL HISTORY";
        case HudLabelRevolution:
            return "REVOLUTION";
        case HudLabelRate:
            return "RATE";
        case HudLabelPercent:
            return "%";
        default:
            return "";
    }
}

void PaintStar(const Area& a, uint32_t fill, int alpha, uint32_t rim) {
    // With a 20 x 20 cell the outer radius is 9 and the inner radius is 4.05. The 1-pixel inset
    // keeps the tips off the cell's border.
    const double r = std::min(a.cell.width, a.cell.height) / 2.0 - 1.0;
    double points[20];
    for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart. They start at -90 degrees, which is straight up because y
        // grows downward, and alternate between outer and inner radius.
        const double angle = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        const double radius = i % 2 == 0 ? r : r * 0.45;
        points[2 * i] = a.Cx() + radius * std::cos(angle);
        points[2 * i + 1] = a.Cy() + radius * std::sin(angle);
    }
    // The full star is filled with the rim colour first. The copy shrunk to 0.7 about the centre
    // is then filled on top, leaving a band of rim around it.
    a.canvas.FillPolygon(points, 10, Opaque(rim));
    for (int i = 0; i < 10; ++i) {
        points[2 * i] = a.Cx() + (points[2 * i] - a.Cx()) * 0.7;
        points[2 * i + 1] = a.Cy() + (points[2 * i + 1] - a.Cy()) * 0.7;
    }
    a.canvas.FillPolygon(points, 10, Opaque(fill, alpha));
}

void PaintMedal(const Area& a, int medal) {
    // Entry 0 is never read: medal 0 returns before the lookup.
    static constexpr uint32_t kMedals[] = {0, 0xC07838, 0xC8D0D8, 0xFFD040};
    if (medal < 0 || medal > 3) return;
    // The disc sits 3 pixels below the centre to leave room for the ribbon at the top. In a
    // 36-pixel cell the 11-pixel rim then spans 10 to 32 pixels from the top.
    const double cx = a.Cx(), cy = a.Cy() + 3.0;
    if (medal == 0) {
        // Not earned: an empty socket where the medal would hang, dark and without a ribbon, so
        // the achievements screen shows the place yet no one takes it for silver.
        a.canvas.FillCircle(cx, cy, 10.0, Opaque(0x18181C, 170));
        a.canvas.DrawRing(cx, cy, 10.0, 2.0, Opaque(0x707078));
        return;
    }
    const uint32_t colour = kMedals[medal];
    const double ribbon[] = {cx - 8, a.cell.y + 2.0, cx - 2, a.cell.y + 2.0, cx, cy,
                             cx + 2, a.cell.y + 2.0, cx + 8, a.cell.y + 2.0, cx, cy + 4};
    // The ribbon runs from the cell's top edge down past the disc's centre and is drawn first, so
    // the disc covers its lower end.
    a.canvas.FillPolygon(ribbon, 6, Opaque(0xC03040));
    // A rim darkened 35% toward black, then the medal colour 2 pixels inside it, then a small
    // translucent highlight up and to the left.
    a.canvas.FillCircle(cx, cy, 11.0, Opaque(Mix(colour, 0x000000, 0.35)));
    a.canvas.FillCircle(cx, cy, 9.0, Opaque(colour));
    a.canvas.FillCircle(cx - 3, cy - 3, 3.0, Opaque(Mix(colour, 0xFFFFFF, 0.6), 200));
}

void PaintLifeCap(const Area& a, int code, uint32_t colour) {
    if (code < 0 || code > 4) return;  // Extra: no slots, Revolution always holds
    // The slots sit where the score display puts the life icons (cell centred on the field),
    // on a dark strip just wide enough for them.
    const int slots = 2 * code + 1;
    // The slots are 24 pixels apart, and slot number code lands at width/2 - 10, so the middle
    // slot's 20-pixel box is centred. For a 240-wide cell and code 2 that is left = 63, boxes from
    // x = 62, and a strip from 59 that is 122 wide.
    const int left = a.cell.width / 2 - 9 - 24 * code;
    a.BlendFill(left - 4, 0, 24 * slots + 2, 24, Opaque(0x000000, 110));
    for (int i = 0; i < slots; ++i)
        a.Frame(left + 24 * i - 1, 2, 20, 20, 1, Opaque(Mix(colour, 0x000000, 0.3), 220));
}

void PaintHeart(const Area& a, uint32_t colour) {
    // Two overlapping circles make the lobes and a triangle whose top corners reach just past them
    // makes the point. The white dot is a highlight on the left lobe.
    const double cx = a.Cx(), top = a.cell.y + 5.0;
    a.canvas.FillCircle(cx - 4, top + 1, 4.5, Opaque(colour));
    a.canvas.FillCircle(cx + 4, top + 1, 4.5, Opaque(colour));
    const double tip[] = {cx - 8.4, top + 2.5, cx + 8.4, top + 2.5, cx, top + 12};
    a.canvas.FillPolygon(tip, 3, Opaque(colour));
    a.canvas.FillCircle(cx - 4.5, top, 1.6, Opaque(0xFFFFFF, 220));
}

}  // namespace

int MeasurePixelText(std::string_view text, int scale) {
    // Without this check an empty text would measure -scale.
    if (text.empty()) return 0;
    // Each character advances 6 * scale pixels and the last gap is not counted. For example,
    // "RATE" at scale 1 is 4 * 6 - 1 = 23. Characters without a glyph count too, matching the pen
    // advance in DrawPixelText.
    return static_cast<int>(text.size()) * (kGlyphWidth + 1) * scale - scale;
}

void DrawCellText(cCanvas& canvas, const CellInfo& cell, int y, std::string_view text, int scale,
                  uint32_t colour) {
    // The same centring as Area::CentredText, for callers outside this file.
    const int x = cell.x + (cell.width - MeasurePixelText(text, scale)) / 2;
    DrawPixelText(canvas, x, cell.y + y, text, scale, colour, cell.x, cell.y, cell.x + cell.width,
                  cell.y + cell.height);
}

void DrawPixelText(cCanvas& canvas, int x, int y, std::string_view text, int scale, uint32_t colour,
                   int clipX0, int clipY0, int clipX1, int clipY1) {
    // Each block is cut to the clip rectangle before the loops, so nothing outside it is touched
    // and an empty intersection draws nothing.
    auto fill = [&](int px, int py, int w, int h, Rgba c) {
        for (int j = std::max(py, clipY0); j < std::min(py + h, clipY1); ++j)
            for (int i = std::max(px, clipX0); i < std::min(px + w, clipX1); ++i)
                canvas.SetPixel(i, j, c);
    };
    // Two passes, as in PaintDigit, so outlines never cover glyph pixels. Here the outline is
    // always 1 pixel, whatever the scale.
    for (int pass = 0; pass < 2; ++pass) {
        int pen = x;
        for (char c : text) {
            if (const FontGlyph* g = FindGlyph(c)) {
                for (int row = 0; row < kGlyphHeight; ++row) {
                    for (int col = 0; col < kGlyphWidth; ++col) {
                        if (!(g->rows[static_cast<size_t>(row)] & (0x10 >> col))) continue;
                        const int px = pen + col * scale, py = y + row * scale;
                        if (pass == 0) {
                            fill(px - 1, py - 1, scale + 2, scale + 2, Opaque(kEdge));
                        } else {
                            fill(px, py, scale, scale, Opaque(colour));
                        }
                    }
                }
            }
            // The pen moves on even for characters without a glyph, so spaces and unknown signs
            // leave a gap of full width.
            pen += (kGlyphWidth + 1) * scale;
        }
    }
}

void PaintHudCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell) {
    // w and h are the cell size. Every Area call takes coordinates relative to the cell.
    const Area a{canvas, cell};
    const int w = cell.width, h = cell.height;
    switch (pattern) {
        // Cell sizes come from the digit rows in image_tables.cpp. A 10 x 14 glyph at (1, 1) with
        // a 1-pixel outline just fills the 12 x 16 white cell.
        case HudDigitsWhite:
            PaintDigit(a, "0123456789,:%", 2, 1, 1, colour, colour);
            break;
        case HudDigitsBlue:
            // Scale 4 gives a 20 x 28 glyph with a 2-pixel outline, inside the 30 x 36 blue cell.
            PaintDigit(a, "0123456789,.%", 4, 5, 4, colour, Mix(colour, 0xFFFFFF, 0.55));
            break;
        case HudDigitsRed:
            PaintDigit(a, "0123456789,:%", 2, 3, 3, colour, Mix(colour, 0xFFFFFF, 0.45));
            break;
        case HudLabelRate: {
            const std::string_view text = LabelText(pattern);
            // Right-aligned with a 4-pixel margin and centred vertically. In the 40 x 14 cell,
            // "RATE" (23 wide) starts at x = 13, y = 3.
            a.Text(w - MeasurePixelText(text, 1) - 4, (h - kGlyphHeight) / 2, text, 1, colour);
            break;
        }
        case HudLabelSpeed:
        case HudLabelShot:
        case HudLabelSpell:
        case HudLabelAchieve:
        case HudLabelHistory:
        case HudLabelPercent:
            a.Text(2, 2, LabelText(pattern), 2, colour);
            break;
        case HudLabelRevolution:
            a.CentredText(2, LabelText(pattern), 2, colour);
            break;
        case HudSpeedList: {
            a.Text(2, 3, RowText(pattern, cell.row), 2, colour);
            // One block per speed step.
            for (int i = 0; i <= cell.row; ++i)
                a.Fill(48 + 12 * i, 5, 9, 10, Opaque(Mix(colour, 0xFF9020, i / 4.0)));
            break;
        }
        case HudShotList:
        case HudSpellList:
        case HudBonusNames:
            a.Text(2, 3, RowText(pattern, cell.row), 2, colour);
            break;
        case HudBannerNames: {
            // The band colour comes from GetRowColour for the row, and the band runs from 6 pixels
            // below the top to 6 pixels above the bottom. In a 48-high cell that is y 6 to 42,
            // with the text at y 9.
            const uint32_t band = GetRowColour(cell.row);
            a.BlendFill(0, 6, w, h - 12, Opaque(band, 150));
            a.Fill(0, 6, w, 2, Opaque(Mix(band, 0xFFFFFF, 0.5)));
            a.Fill(0, h - 8, w, 2, Opaque(Mix(band, 0xFFFFFF, 0.5)));
            a.CentredText(9, RowText(pattern, cell.row), 1, 0xFFFFFF);
            break;
        }
        case HudLabelFrame:
            a.BlendFill(0, 0, w, h, Opaque(0x000000, 110));
            a.Frame(0, 0, w, h, 2, Opaque(colour));
            break;
        case HudMedal:
            PaintMedal(a, cell.row);
            break;
        case HudCellOutline:
            a.Frame(0, 0, w, h, 2, Opaque(colour));
            break;
        case HudBar:
            a.BlendFill(0, 0, w, h, Opaque(0x000000, 150));
            a.Frame(0, 0, w, h, 1, Opaque(colour));
            // Dividers at each quarter of the inner width. For w = 104 they fall at x = 26, 52 and
            // 77.
            for (int i = 1; i < 4; ++i)
                a.Fill(1 + (w - 2) * i / 4, 1, 1, h - 2, Opaque(colour, 120));
            break;
        case HudBarMarker:
            // Row 4 is a round pip: the dark disc first, then a white disc 1 pixel smaller. The
            // other rows are diamonds spanning the whole cell.
            if (cell.row == 4) {
                a.canvas.FillCircle(a.Cx(), a.Cy(), std::min(w, h) / 2.0 - 0.5, Opaque(kEdge));
                a.canvas.FillCircle(a.Cx(), a.Cy(), std::min(w, h) / 2.0 - 1.5, Opaque(0xFFFFFF));
            } else {
                const double cx = a.Cx(), top = cell.y + 0.0, bottom = cell.y + h + 0.0;
                const double marker[] = {cx, top,    cx + w / 2.0, (top + bottom) / 2,
                                         cx, bottom, cx - w / 2.0, (top + bottom) / 2};
                a.canvas.FillPolygon(marker, 4,
                                     Opaque(Mix(GetRowColour(2 + cell.row), 0xFFFFFF, 0.2)));
            }
            break;
        case HudLine:
            for (int x = 0; x < w; ++x)
                a.Fill(x, 0, 1, h, Opaque(colour, 255 - 190 * x / std::max(w - 1, 1)));
            break;
        case HudStar:
            // Row 0 is a dim translucent star and row 5 a bright one. Rows in between take the
            // row's colour from GetRowColour.
            if (cell.row == 0) {
                PaintStar(a, 0x404048, 200, 0xA0A0A8);
            } else if (cell.row == 5) {
                PaintStar(a, 0xFFE060, 255, 0xFFFFFF);
            } else {
                PaintStar(a, GetRowColour(cell.row), 255, 0xFFFFFF);
            }
            break;
        case HudScoreLine:
            a.BlendFill(0, 0, w, h, Opaque(0x000000, 120));
            a.Fill(0, h - 2, w, 2, Opaque(colour, 220));
            break;
        case HudGlowBand:
            // Six ellipses, from full size down to half size, with alpha rising from 40 to 140.
            // Each later, smaller one is drawn over the earlier ones toward the centre.
            for (int i = 0; i < 6; ++i) {
                const double t = i / 5.0;
                a.canvas.FillEllipse(a.Cx(), a.Cy(), (w / 2.0 - 1) * (1.0 - 0.5 * t),
                                     (h / 2.0 - 1) * (1.0 - 0.5 * t), Opaque(colour, 40 + 20 * i));
            }
            break;
        case HudLifeCap:
            PaintLifeCap(a, cell.row, colour);
            break;
        case HudLifeIcon:
            PaintHeart(a, colour);
            break;
        case HudSpellFrame:
            // The same band layout as the banner rows, in the entry's colour.
            a.BlendFill(0, 6, w, h - 12, Opaque(0x000000, 140));
            a.Fill(0, 6, w, 2, Opaque(colour));
            a.Fill(0, h - 8, w, 2, Opaque(colour));
            a.Text(8, 10, "SPELL CARD", 1, colour);
            break;
        case HudFeverLine:
            a.Text(6, 10, "FEVER", 1, colour);
            a.Fill(4, h - 4, w - 8, 2, Opaque(colour));
            break;
        // Unknown patterns leave the cell as the canvas already holds it.
        default:
            break;
    }
}

}  // namespace dataset
