/*
 * Builds the game-event table's entries and paints their cells: titles and captions, glowing
 * copies of them, a light burst, speed lines, the heroine's portrait, and the Session2 warning and
 * cloud-diagram pieces. AddEventEntries appends each entry with a pattern number from
 * EventPicture, adds the Session2 rows through AddStage2EventEntries, then calls
 * AddBossEventEntries. PaintEventCell later receives that pattern and a cell. Shapes are handled
 * by its switch, numbers from kFirstBossEventPicture upward go to PaintBossEventCell, and any
 * other pattern is looked up in kLetterings and drawn as plain or glowing text. The glow is built
 * from the letters' coverage in a scratch canvas, box-blurred, then written as white alpha.
 */
#include "event_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "boss_event_entries.h"
#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The clamp keeps the double inside 0..255 before it is narrowed to uint8_t: 300 becomes 255 and a
// negative value becomes 0.
Rgba WithAlpha(uint32_t rgb, double alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0.0, 255.0)));
}

// One text picture: the pattern it answers, its words, the integer scale handed to DrawCellText,
// and whether it is drawn as a white halo instead of in the entry's colour.
struct Lettering {
    EventPicture pattern;
    std::string_view text;
    int scale;
    bool glow;
};

// PaintEventCell searches this table only for patterns its switch does not handle, and the first
// match wins. Each glow row repeats its plain twin's text and scale, so the halo is laid out over
// the same letters.
constexpr Lettering kLetterings[] = {
    {EventSession1, "SESSION1", 7, false},
    {EventSession1Glow, "SESSION1", 7, true},
    {EventCaption1, "THE FIRST SESSION", 3, false},
    {EventCaption1Glow, "THE FIRST SESSION", 3, true},
    {EventCaption2, "INTO THE DEEP FOREST", 3, false},
    {EventCaption2Glow, "INTO THE DEEP FOREST", 3, true},
    {EventFeverWord, "FEVER!", 8, false},
    {EventKeepTheFever, "KEEP THE FEVER", 4, false},
    {EventKeepTheFeverGlow, "KEEP THE FEVER", 4, true},
    {EventNeverEnd, "NEVER END", 4, false},
    {EventNeverEndGlow, "NEVER END", 4, true},
    {EventStage2Caption, "SESSION2  ABOVE THE CLOUDS", 3, false},
    {EventStage3Caption, "SESSION3  THE STONE ROAD", 3, false},
    {EventWarningWord, "WARNING", 8, false},
    {EventWarningWordGlow, "WARNING", 8, true},
    {EventCloudZone, "CLOUD ZONE", 8, false},
    {EventSystemTitle, "ORA SYSTEM", 5, false},
    {EventQuestion, "ARE YOU READY?", 7, false},
};

// One word per cell of the three-cell AreYouReady grid, picked by cell.index.
constexpr std::string_view kReadyTexts[] = {"ARE", "YOU", "READY!"};

// A round light with eight soft rays; white, to be tinted when drawn.
void PaintLight(cCanvas& c, const CellInfo& cell) {
    // Centre and radius are relative to the cell. The radius follows the width alone, so the light
    // fills a square cell such as the 256 x 256 one.
    const double cx = cell.width / 2.0, cy = cell.height / 2.0, r0 = cell.width / 2.0;
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            // r is 0 at the centre and 1 at the rim. Pixels at or beyond the rim are left
            // untouched.
            const double r = std::sqrt(dx * dx + dy * dy) / r0;
            if (r >= 1.0) continue;
            const double angle = std::atan2(dy, dx);
            // |cos(4 * angle)| peaks eight times round the circle, once every 45 degrees. The
            // power of 24 narrows each peak into a thin ray that fades outward. At angle 0 the ray
            // is 1 - r; at 22.5 degrees it is 0.
            const double ray = std::pow(std::abs(std::cos(angle * 4.0)), 24.0) * (1.0 - r);
            const double core = std::pow(1.0 - r, 3.0);
            // Core and rays add and are capped at 1. On a ray at r = 0.5 this gives 0.125 + 0.5 =
            // 0.625, so alpha is about 159.
            const double a = std::min(1.0, core + ray) * 255.0;
            c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, a));
        }
    }
}

// Speed lines pointing at the middle, the middle left clear; each variant places its own.
void PaintSpeedLines(cCanvas& c, const CellInfo& cell) {
    constexpr int kLines = 96;
    const double cx = cell.width / 2.0, cy = cell.height / 2.0;
    // The seed comes from cell.index + 1, so each cell gets its own layout and rebuilding gives
    // the same picture. The + 1 keeps cell 0 from starting at a zero seed.
    uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(cell.index + 1);
    auto next = [&seed]() {
        // A linear congruential step. The top 24 bits divided by 2^24 give a value in [0, 1).
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    double inner[kLines];
    double width[kLines];
    for (int k = 0; k < kLines; ++k) {
        // About 55% of slots get a line starting 170 to 280 pixels from the centre. 1e9 marks an
        // empty slot, since no pixel lies that far out. The second draw happens only for filled
        // slots, so which numbers later slots receive depends on earlier ones.
        inner[k] =
            next() < 0.55 ? 170.0 + next() * 110.0 : 1e9;  // about half the slots hold a line
        // Line width as a fraction of the slot, where off runs from 0 at the slot's middle to 1 at
        // its edge: between 0.25 and 0.6.
        width[k] = 0.25 + next() * 0.35;
    }
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            // atan2 gives -pi..pi. It is shifted to 0..2pi and scaled to 0..96 slots, so a pixel
            // straight right of the centre falls in slot 48.
            const double slot = (std::atan2(dy, dx) + kPi) / (2.0 * kPi) * kLines;
            // Guards slot 96, which occurs when atan2 returns exactly pi.
            const int k = std::min(kLines - 1, static_cast<int>(slot));
            const double off = std::abs(slot - k - 0.5) * 2.0;  // 0 in the slot's middle
            if (r < inner[k] || off > width[k]) continue;
            // Alpha ramps up over the first 60 pixels past the line's start, so each line fades in
            // from the clear middle and reaches 160 beyond that.
            const double taper = std::min(1.0, (r - inner[k]) / 60.0);
            c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, 160.0 * taper));
        }
    }
}

// The heroine: long dark hair, a pale face with bright eyes and a red ribbon, a white dress.
void PaintHeroine(cCanvas& c, const CellInfo& cell) {
    // Fixed coordinates sized for the 500 x 500 cell. Later fills cover earlier ones, so the order
    // sets the layering.
    const double x = cell.x, y = cell.y;
    const double hair[] = {x + 120, y + 140, x + 380, y + 140, x + 420, y + 470, x + 80, y + 470};
    c.FillPolygon(hair, 4, MakeRgb(0x402060));
    const double dress[] = {x + 250, y + 250, x + 380, y + 500, x + 120, y + 500};
    c.FillPolygon(dress, 3, MakeRgb(0xF0F0FF));
    c.FillEllipse(x + 250, y + 300, 28, 40, MakeRgb(0xFFE0D0));   // neck
    // Painted before the face, so only a rim of hair shows round it.
    c.FillCircle(x + 250, y + 180, 120, MakeRgb(0x402060));       // hair round the head
    c.FillEllipse(x + 250, y + 205, 88, 100, MakeRgb(0xFFE0D0));  // face
    const double fringe[] = {x + 150, y + 110, x + 350, y + 110, x + 345, y + 170, x + 300,
                             y + 150, x + 250, y + 175, x + 200, y + 150, x + 155, y + 170};
    c.FillPolygon(fringe, 7, MakeRgb(0x402060));
    for (double ex : {215.0, 285.0}) {
        c.FillEllipse(x + ex, y + 215, 16, 22, MakeRgb(0x2050C0));
        c.FillCircle(x + ex + 4, y + 207, 5, MakeRgb(0xFFFFFF));
    }
    const double mouth[] = {x + 238, y + 262, x + 262, y + 262, x + 250, y + 272};
    c.FillPolygon(mouth, 3, MakeRgb(0xD05060));
    // The ribbon on top of the head.
    const double left[] = {x + 250, y + 80, x + 180, y + 45, x + 185, y + 110};
    const double right[] = {x + 250, y + 80, x + 320, y + 45, x + 315, y + 110};
    c.FillPolygon(left, 3, MakeRgb(0xE02040));
    c.FillPolygon(right, 3, MakeRgb(0xE02040));
    c.FillCircle(x + 250, y + 80, 14, MakeRgb(0xFF4060));
}

// Shared by the warning and cloud pictures: red for warnings and marks, yellow for hazard stripes,
// blue for panel lines and the cloud caption.
constexpr uint32_t kWarnRed = 0xFF2828;
constexpr uint32_t kHazardYellow = 0xF0C020;
constexpr uint32_t kPanelBlue = 0x80C8F0;

// Diagonal hazard stripes over the band from top to bottom (cell rows).
void PaintHazard(cCanvas& c, const CellInfo& cell, int top, int bottom, int alpha) {
    // Stripes run along i + j diagonals in 16-pixel bands: sums 0..15 are yellow, 16..31
    // near-black, and so on. top and bottom are rows within the cell.
    for (int j = top; j < bottom; ++j)
        for (int i = 0; i < cell.width; ++i)
            c.SetPixel(cell.x + i, cell.y + j,
                       WithAlpha(((i + j) / 16) % 2 == 0 ? kHazardYellow : 0x101010, alpha));
}

void PaintWarningGrad(cCanvas& c, const CellInfo& cell) {
    for (int j = 0; j < cell.height; ++j) {
        // Strongest at the edges, clear through the middle third.
        const double edge = std::fabs(j + 0.5 - cell.height / 2.0) / (cell.height / 2.0);
        // The squared ramp is zero until edge reaches 0.35. At edge 1 alpha is 200; at edge 0.675,
        // a = 0.5 and alpha is 200 * 0.25 = 50.
        const double a = std::max(0.0, (edge - 0.35) / 0.65);
        c.FillRect(cell.x, cell.y + j, cell.width, 1, WithAlpha(kWarnRed, 200.0 * a * a));
    }
    // The 24-row stripe bands are painted after the gradient, so they lie over it at both edges.
    PaintHazard(c, cell, 0, 24, 220);
    PaintHazard(c, cell, cell.height - 24, cell.height, 220);
}

void PaintWarningBar(cCanvas& c, const CellInfo& cell) {
    // A translucent dark body, then 12-row hazard bands at the top and bottom.
    c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(0x000000, 200));
    PaintHazard(c, cell, 0, 12, 255);
    PaintHazard(c, cell, cell.height - 12, cell.height, 255);
}

// A ring of radius 0.45 of the cell with 24 ticks inside it, every sixth one long.
void PaintTickRing(cCanvas& c, const CellInfo& cell, uint32_t colour, double alpha, double blur) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    // The radius follows the width: 189 for the 420 cell.
    const double radius = cell.width * 0.45;
    const Rgba ink = WithAlpha(colour, alpha);
    // blur widens every stroke. The glow variant passes 3 with white at alpha 110, so its copy
    // spreads past the red one.
    c.DrawRing(cx, cy, radius, 4.0 + blur, ink);
    c.DrawRing(cx, cy, radius - 14.0, 1.5 + blur, ink);
    for (int k = 0; k < 24; ++k) {
        // Ticks 0, 6, 12 and 18 (right, down, left, up) are 34 long; the others are 16.
        const double a = 2.0 * kPi * k / 24.0, len = k % 6 == 0 ? 34.0 : 16.0;
        const double w = (k % 6 == 0 ? 3.0 : 1.5) + blur;
        // u is the radial direction and v the perpendicular scaled by w, so each quad is 2w wide
        // and runs from 2 pixels inside the ring to len inside it.
        const double ux = std::cos(a), uy = std::sin(a), vx = -uy * w, vy = ux * w;
        const double r1 = radius - 2.0, r2 = radius - len;
        const double quad[] = {cx + ux * r1 + vx, cy + uy * r1 + vy, cx + ux * r1 - vx,
                               cy + uy * r1 - vy, cx + ux * r2 - vx, cy + uy * r2 - vy,
                               cx + ux * r2 + vx, cy + uy * r2 + vy};
        c.FillPolygon(quad, 4, ink);
    }
}

// A ring of dashes, 36 of them, radius 0.44 of the cell.
void PaintDashRing(cCanvas& c, const CellInfo& cell, uint32_t colour, double alpha, double blur) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const double radius = cell.width * 0.44;
    for (int k = 0; k < 36; ++k) {
        // Each dash covers 5 degrees of its 10-degree slot, leaving gaps of equal size.
        const double a0 = 2.0 * kPi * k / 36.0, a1 = a0 + 2.0 * kPi / 72.0;
        // Dashes are 10 pixels thick radially, plus 2 * blur for the glow copy.
        const double r1 = radius + 5.0 + blur, r2 = radius - 5.0 - blur;
        const double quad[] = {cx + std::cos(a0) * r1, cy + std::sin(a0) * r1,
                               cx + std::cos(a1) * r1, cy + std::sin(a1) * r1,
                               cx + std::cos(a1) * r2, cy + std::sin(a1) * r2,
                               cx + std::cos(a0) * r2, cy + std::sin(a0) * r2};
        c.FillPolygon(quad, 4, WithAlpha(colour, alpha));
    }
}

// A frame line of the panels, thickness 2.
void PaintFrame(cCanvas& c, int x, int y, int w, int h, Rgba ink) {
    // Four 2-pixel strips along the edges of the rectangle; the corners overlap.
    c.FillRect(x, y, w, 2, ink);
    c.FillRect(x, y + h - 2, w, 2, ink);
    c.FillRect(x, y, 2, h, ink);
    c.FillRect(x + w - 2, y, 2, h, ink);
}

void PaintCloudPanel(cCanvas& c, const CellInfo& cell) {
    // A dark translucent panel with its frame inset 6 pixels from the cell's edge.
    c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(0x081428, 230));
    PaintFrame(c, cell.x + 6, cell.y + 6, cell.width - 12, cell.height - 12,
               WithAlpha(kPanelBlue, 255));
    // A faint scale down the sides, as on a display.
    for (int j = 20; j < cell.height - 20; j += 20) {
        c.FillRect(cell.x + 10, cell.y + j, 8, 1, WithAlpha(kPanelBlue, 120));
        c.FillRect(cell.x + cell.width - 18, cell.y + j, 8, 1, WithAlpha(kPanelBlue, 120));
    }
}

// The cloud of the diagram: overlapping puffs on a flat base.
void PaintCloudIcon(cCanvas& c, const CellInfo& cell, bool enemies) {
    const double x = cell.x, y = cell.y, w = cell.width, h = cell.height;
    // Each puff is a centre (x, y) and a radius, as fractions of the cell. The radius is scaled by
    // the width only.
    const double puffs[][3] = {{0.30, 0.58, 0.20},
                               {0.50, 0.45, 0.27},
                               {0.70, 0.58, 0.20},
                               {0.40, 0.66, 0.18},
                               {0.60, 0.66, 0.18}};
    // The plain icon paints the cloud. The enemies variant paints only the red marks and no cloud.
    if (!enemies) {
        for (const auto& p : puffs)
            c.FillCircle(x + p[0] * w, y + p[1] * h, p[2] * w, MakeRgb(0xB8D4F0));
        // A flat block under the lower puffs gives the cloud a level base.
        c.FillRect(static_cast<int>(x + 0.2 * w), static_cast<int>(y + 0.66 * h),
                   static_cast<int>(0.6 * w), static_cast<int>(0.12 * h), MakeRgb(0xB8D4F0));
        return;
    }
    // Red marks hidden in the cloud.
    const double marks[][2] = {{0.36, 0.55}, {0.52, 0.42}, {0.64, 0.62}, {0.46, 0.70}};
    for (const auto& m : marks) {
        c.FillGlow(x + m[0] * w, y + m[1] * h, 0.08 * w, MakeRgb(kWarnRed, 200));
        c.FillCircle(x + m[0] * w, y + m[1] * h, 0.03 * w, MakeRgb(kWarnRed, 255));
    }
}

void PaintCursor(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    const Rgba ink = MakeRgb(kWarnRed, 255);
    c.DrawRing(cx, cy, cell.width * 0.38, 3.0, ink);
    c.DrawRing(cx, cy, cell.width * 0.12, 2.0, ink);
    // Four 3-pixel arms, each a fifth of the width and starting at an edge: 19 pixels long in the
    // 96 cell.
    const int len = cell.width / 5;
    c.FillRect(cell.x, static_cast<int>(cy) - 1, len, 3, ink);
    c.FillRect(cell.x + cell.width - len, static_cast<int>(cy) - 1, len, 3, ink);
    c.FillRect(static_cast<int>(cx) - 1, cell.y, 3, len, ink);
    c.FillRect(static_cast<int>(cx) - 1, cell.y + cell.height - len, 3, len, ink);
}

// A label frame with a leader line to the corner the diagram's cloud lies at.
void PaintCallout(cCanvas& c, const CellInfo& cell, bool leaderDownRight) {
    const Rgba ink = WithAlpha(kPanelBlue, 255);
    // The frame is 24 narrower and 16 shorter than the cell. It sits top-left when the leader runs
    // down-right and bottom-right otherwise, leaving the margin on the leader's side.
    const int w = cell.width - 24, h = cell.height - 16;
    const int fx = cell.x + (leaderDownRight ? 0 : 24), fy = cell.y + (leaderDownRight ? 0 : 16);
    c.FillRect(fx, fy, w, h, WithAlpha(0x081428, 160));
    PaintFrame(c, fx, fy, w, h, ink);
    // The leader runs from the frame's inner corner to the cell's far corner. For a 200 x 64 cell
    // running down-right, it goes from (174, 46) to (199, 63).
    const double x0 = leaderDownRight ? fx + w - 2 : fx + 2,
                 y0 = leaderDownRight ? fy + h - 2 : fy + 2;
    const double x1 = leaderDownRight ? cell.x + cell.width - 1 : cell.x + 1;
    const double y1 = leaderDownRight ? cell.y + cell.height - 1 : cell.y + 1;
    const double dx = x1 - x0, dy = y1 - y0, n = std::sqrt(dx * dx + dy * dy);
    const double px = -dy / n * 1.2, py = dx / n * 1.2;
    const double line[] = {x0 + px, y0 + py, x1 + px, y1 + py, x1 - px, y1 - py, x0 - px, y0 - py};
    c.FillPolygon(line, 4, ink);
}

// The Session2 opening and the cloud warning. The warning's panel is a screen-sized picture
// with the diagram's panel at its middle: the callouts and texts sit round it at fixed points.
void AddStage2EventEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    const char* const csv = kGameEventCsv;
    struct Row {
        const char* key;
        const char* picture;
        int width, height;
        EventPicture pattern;
        uint32_t colour;
    };
    // Each row becomes a one-cell picture of its own size. PaintEventCell uses the colour only for
    // plain text; the shapes and glows here use fixed colours.
    static const Row kRows[] = {
        {"St2_StartStr", "data/img/Event/St2_StartStr.png", 480, 40, EventStage2Caption, 0xD0E8FF},
        // The Session3 opening shows its caption the same way.
        {"St3_StartStr", "data/img/Event/St3_StartStr.png", 480, 40, EventStage3Caption, 0xE0D8C8},
        // The play area's size, over the play at the centre.
        {"St2_WarningGrad", "data/img/Event/St2_WarningGrad.png", 450, 600, EventWarningGrad,
         0xFFFFFF},
        {"St2_WarningBar", "data/img/Event/St2_WarningBar.png", 450, 96, EventWarningBar, 0xFFFFFF},
        {"St2_WarningStr", "data/img/Event/St2_WarningStr.png", 400, 72, EventWarningWord,
         kWarnRed},
        {"St2_WarningStrB", "data/img/Event/St2_WarningStrB.png", 400, 72, EventWarningWordGlow,
         0xFFFFFF},
        {"St2_Ring", "data/img/Event/St2_Ring.png", 420, 420, EventWarningRing, 0xFFFFFF},
        {"St2_RingB", "data/img/Event/St2_RingB.png", 420, 420, EventWarningRingGlow, 0xFFFFFF},
        {"St2_OraRing", "data/img/Event/St2_OraRing.png", 320, 320, EventHeroineRing, 0xFFFFFF},
        {"St2_OraRingB", "data/img/Event/St2_OraRingB.png", 320, 320, EventHeroineRingGlow,
         0xFFFFFF},
        // Drawn about (192, 320) and (256, 64): their middles.
        {"St2_CloudBar", "data/img/Event/St2_CloudBar.png", 384, 640, EventCloudPanel, 0xFFFFFF},
        {"St2_CloudStr", "data/img/Event/St2_CloudStr.png", 512, 128, EventCloudZone, kPanelBlue},
        {"St2_CloudIcon", "data/img/Event/St2_CloudIcon.png", 256, 160, EventCloudIcon, 0xFFFFFF},
        {"St2_CloudIcon2", "data/img/Event/St2_CloudIcon2.png", 256, 160, EventCloudEnemies,
         0xFFFFFF},
        {"St2_CloudCursor", "data/img/Event/St2_CloudCursor.png", 96, 96, EventCloudCursor,
         0xFFFFFF},
        // Round the texts typed at (218, 177) and (425, 412).
        {"St2_CloudLine2", "data/img/Event/St2_CloudLine2.png", 200, 64, EventCalloutUp, 0xFFFFFF},
        {"St2_CloudLine1", "data/img/Event/St2_CloudLine1.png", 180, 48, EventCalloutDown,
         0xFFFFFF},
        {"St2_StrOraSys", "data/img/Event/St2_StrOraSys.png", 400, 48, EventSystemTitle, 0xFFC0E0},
        {"St2_AreYou", "data/img/Event/St2_AreYou.png", 600, 80, EventQuestion, 0xFFFFFF},
    };
    for (const Row& row : kRows)
        e.push_back(MakeImageEntry(csv, row.key, row.picture, {0, 1, 1, row.width, row.height})
                        .Paint(P::Event, row.colour, row.pattern));
}

}  // namespace

namespace {

// Box blur of a coverage map along one axis, radius r.
std::vector<double> BlurLine(const std::vector<double>& in, int w, int h, int r, bool across) {
    // Each output is the mean of 2r + 1 samples along one axis. Samples off the map count as zero,
    // so coverage fades at the borders instead of being clamped.
    std::vector<double> out(in.size(), 0.0);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            double sum = 0.0;
            for (int k = -r; k <= r; ++k) {
                const int x = across ? i + k : i, y = across ? j : j + k;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                sum += in[static_cast<size_t>(y * w + x)];
            }
            // With r = 2, a lone lit pixel gives 0.2 to itself and to each of its four neighbours
            // on the axis.
            out[static_cast<size_t>(j * w + i)] = sum / (2 * r + 1);
        }
    }
    return out;
}

}  // namespace

void PaintText(cCanvas& c, const CellInfo& cell, std::string_view text, int scale,
               uint32_t colour) {
    // The offset treats the letters as 7 * scale rows tall and centres them vertically, rounding
    // down: a 64-row cell at scale 7 gives row 7.
    DrawCellText(c, cell, (cell.height - 7 * scale) / 2, text, scale, colour);
}

void PaintTextGlow(cCanvas& c, const CellInfo& cell, std::string_view text, int scale) {
    // The letters are painted white into a scratch canvas of the cell's size, so their coverage
    // can be read without touching c.
    cCanvas letters(cell.width, cell.height);
    const CellInfo own{0, 0, cell.width, cell.height, 0, 0, 0, 0, 1};
    PaintText(letters, own, text, scale, 0xFFFFFF);
    std::vector<double> lit(static_cast<size_t>(cell.width * cell.height), 0.0);
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            if (letters.GetPixel(i, j).r == 255) lit[static_cast<size_t>(j * cell.width + i)] = 1.0;
    // The blur radius follows the scale but is at least 2: 7 for scale 7, 3 for scale 3.
    const int radius = std::max(2, scale);
    std::vector<double> halo = lit;
    // Two rounds of horizontal then vertical box blur give a smoother falloff than one.
    for (int pass = 0; pass < 2; ++pass) {
        halo = BlurLine(halo, cell.width, cell.height, radius, true);
        halo = BlurLine(halo, cell.width, cell.height, radius, false);
    }
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const size_t at = static_cast<size_t>(j * cell.width + i);
            // Letter pixels get full alpha. The halo is scaled by 2.5, capped at 1, then by 230,
            // so coverage 0.4 or more reaches 230 and 0.1 gives 57.5. Pixels with no coverage are
            // skipped.
            const double a = lit[at] > 0.0 ? 255.0 : std::min(1.0, halo[at] * 2.5) * 230.0;
            if (a > 0.0) c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, a));
        }
    }
}

void AddEventEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    const char* const csv = kGameEventCsv;
    // Pushes a one-picture event entry; it captures e and csv by reference.
    auto text = [&](const char* key, const char* picture, CellGrid grid, EventPicture pattern,
                    uint32_t colour) {
        e.push_back(MakeImageEntry(csv, key, picture, grid).Paint(P::Event, colour, pattern));
    };
    // The opening's title: drawn about the point (256, 32).
    text("Stage1_Session1", "data/img/Event/Stage1_Session1.png", {0, 1, 1, 512, 64}, EventSession1,
         0xFFFFFF);
    text("Stage1_Session1-1", "data/img/Event/Stage1_Session1-1.png", {0, 1, 1, 512, 64},
         EventSession1Glow, 0xFFFFFF);
    text("Stage1_Str1", "data/img/Event/Stage1_Str1.png", {0, 1, 1, 420, 36}, EventCaption1,
         0xFFFFFF);
    text("Stage1_Str1-1", "data/img/Event/Stage1_Str1-1.png", {0, 1, 1, 420, 36}, EventCaption1Glow,
         0xFFFFFF);
    text("Stage1_Str2", "data/img/Event/Stage1_Str2.png", {0, 1, 1, 420, 36}, EventCaption2,
         0xFFFFFF);
    text("Stage1_Str2-1", "data/img/Event/Stage1_Str2-1.png", {0, 1, 1, 420, 36}, EventCaption2Glow,
         0xFFFFFF);
    text("Stage1_Fever", "data/img/Event/Stage1_Fever.png", {0, 1, 1, 320, 72}, EventFeverWord,
         0xFF5070);
    // The three cells each show one word of kReadyTexts, chosen by cell.index in PaintEventCell.
    e.push_back(MakeImageEntry(csv, "Stage1_AreYouReady", "data/img/Event/Stage1_AreYouReady.png",
                               {3, 1, 3, 320, 56})
                    .Animate(3, 1, 1, 0)
                    .Paint(P::Event, 0xFFFFFF, EventReadyLines));
    e.push_back(
        MakeImageEntry(csv, "Stage1_Light", "data/img/Event/Stage1_Light.png", {0, 1, 1, 256, 256})
            .Paint(P::Event, 0xFFFFFF, EventLight));
    // The heroine: 500 x 500, as the wipe copies it.
    e.push_back(
        MakeImageEntry(csv, "Stage1_Ora", "data/img/Event/Stage1_Ora.png", {0, 1, 1, 500, 500})
            .Paint(P::Event, 0xFFFFFF, EventHeroine));
    // The fever banner's lines; the glows take the banner's colour when drawn.
    text("KeepTheFever", "data/img/Event/KeepTheFever.png", {0, 1, 1, 400, 48}, EventKeepTheFever,
         0xFFFFFF);
    text("KeepTheFever-1", "data/img/Event/KeepTheFever-1.png", {0, 1, 1, 400, 48},
         EventKeepTheFeverGlow, 0xFFFFFF);
    text("NeverEnd", "data/img/Event/NeverEnd.png", {0, 1, 1, 400, 48}, EventNeverEnd, 0xFFFFFF);
    text("NeverEnd-1", "data/img/Event/NeverEnd-1.png", {0, 1, 1, 400, 48}, EventNeverEndGlow,
         0xFFFFFF);
    // The boss events' overlay: four variants, one per frame in turn, a play area each.
    e.push_back(MakeImageEntry(csv, "IntLine", "data/img/Event/IntLine.png", {4, 2, 2, 450, 600})
                    .Animate(4, 1, 1, 0)
                    .Paint(P::Event, 0xFFFFFF, EventSpeedLines));
    // The Session2 and boss rows are appended after this function's own entries, so they follow
    // them in the table.
    AddStage2EventEntries(e);
    AddBossEventEntries(e);
}

// Each handled shape returns at once. A pattern that neither the switch, the boss range nor
// kLetterings covers leaves the cell blank.
void PaintEventCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case EventReadyLines:
            // Cells outside 0..2 have no word and stay blank.
            if (cell.index >= 0 && cell.index < 3)
                PaintText(c, cell, kReadyTexts[cell.index], 6, colour);
            return;
        case EventLight:
            PaintLight(c, cell);
            return;
        case EventHeroine:
            PaintHeroine(c, cell);
            return;
        case EventSpeedLines:
            PaintSpeedLines(c, cell);
            return;
        case EventWarningGrad:
            PaintWarningGrad(c, cell);
            return;
        case EventWarningBar:
            PaintWarningBar(c, cell);
            return;
        case EventWarningRing:
            PaintTickRing(c, cell, kWarnRed, 255.0, 0.0);
            return;
        case EventWarningRingGlow:
            // The glow copy: white, alpha 110, strokes 3 pixels wider.
            PaintTickRing(c, cell, 0xFFFFFF, 110.0, 3.0);
            return;
        case EventHeroineRing:
            PaintDashRing(c, cell, 0xFF60B0, 255.0, 0.0);
            return;
        case EventHeroineRingGlow:
            PaintDashRing(c, cell, 0xFFFFFF, 110.0, 3.0);
            return;
        case EventCloudPanel:
            PaintCloudPanel(c, cell);
            return;
        case EventCloudIcon:
            PaintCloudIcon(c, cell, false);
            return;
        case EventCloudEnemies:
            PaintCloudIcon(c, cell, true);
            return;
        case EventCloudCursor:
            PaintCursor(c, cell);
            return;
        case EventCalloutUp:
            PaintCallout(c, cell, true);
            return;
        case EventCalloutDown:
            PaintCallout(c, cell, false);
            return;
        default:
            // Only patterns the switch does not name reach this range check.
            if (pattern >= kFirstBossEventPicture) {
                PaintBossEventCell(c, colour, pattern, cell);
                return;
            }
            break;
    }
    for (const Lettering& l : kLetterings) {
        if (l.pattern != pattern) continue;
        // Glow text ignores colour and is drawn white.
        if (l.glow) {
            PaintTextGlow(c, cell, l.text, l.scale);
        } else {
            PaintText(c, cell, l.text, l.scale, colour);
        }
        return;
    }
}

}  // namespace dataset
