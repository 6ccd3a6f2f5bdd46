#include "event_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr double kPi = 3.14159265358979323846;

Rgba WithAlpha(uint32_t rgb, double alpha) {
    return MakeRgb(rgb, static_cast<uint8_t>(std::clamp(alpha, 0.0, 255.0)));
}

struct Lettering {
    EventPicture pattern;
    std::string_view text;
    int scale;
    bool glow;
};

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
};

constexpr std::string_view kReadyTexts[] = {"ARE", "YOU", "READY!"};

// The text centred in the cell, with the pixel font's dark edge.
void PaintText(cCanvas& c, const CellInfo& cell, std::string_view text, int scale,
               uint32_t colour) {
    const int x = cell.x + (cell.width - MeasurePixelText(text, scale)) / 2;
    const int y = cell.y + (cell.height - 7 * scale) / 2;
    DrawPixelText(c, x, y, text, scale, colour, cell.x, cell.y, cell.x + cell.width,
                  cell.y + cell.height);
}

// Box blur of a coverage map along one axis, radius r.
std::vector<double> BlurLine(const std::vector<double>& in, int w, int h, int r, bool across) {
    std::vector<double> out(in.size(), 0.0);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            double sum = 0.0;
            for (int k = -r; k <= r; ++k) {
                const int x = across ? i + k : i, y = across ? j : j + k;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                sum += in[static_cast<size_t>(y * w + x)];
            }
            out[static_cast<size_t>(j * w + i)] = sum / (2 * r + 1);
        }
    }
    return out;
}

// The text as white light: a soft halo round white letters, without the dark edge, so that an
// additive copy brightens the letters and their surroundings only.
void PaintTextGlow(cCanvas& c, const CellInfo& cell, std::string_view text, int scale) {
    cCanvas letters(cell.width, cell.height);
    const CellInfo own{0, 0, cell.width, cell.height, 0, 0, 0, 0, 1};
    PaintText(letters, own, text, scale, 0xFFFFFF);
    std::vector<double> lit(static_cast<size_t>(cell.width * cell.height), 0.0);
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            if (letters.GetPixel(i, j).r == 255) lit[static_cast<size_t>(j * cell.width + i)] = 1.0;
    const int radius = std::max(2, scale);
    std::vector<double> halo = lit;
    for (int pass = 0; pass < 2; ++pass) {
        halo = BlurLine(halo, cell.width, cell.height, radius, true);
        halo = BlurLine(halo, cell.width, cell.height, radius, false);
    }
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const size_t at = static_cast<size_t>(j * cell.width + i);
            const double a = lit[at] > 0.0 ? 255.0 : std::min(1.0, halo[at] * 2.5) * 230.0;
            if (a > 0.0) c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, a));
        }
    }
}

// A round light with eight soft rays; white, to be tinted when drawn.
void PaintLight(cCanvas& c, const CellInfo& cell) {
    const double cx = cell.width / 2.0, cy = cell.height / 2.0, r0 = cell.width / 2.0;
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy) / r0;
            if (r >= 1.0) continue;
            const double angle = std::atan2(dy, dx);
            const double ray = std::pow(std::abs(std::cos(angle * 4.0)), 24.0) * (1.0 - r);
            const double core = std::pow(1.0 - r, 3.0);
            const double a = std::min(1.0, core + ray) * 255.0;
            c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, a));
        }
    }
}

// Speed lines pointing at the middle, the middle left clear; each variant places its own.
void PaintSpeedLines(cCanvas& c, const CellInfo& cell) {
    constexpr int kLines = 96;
    const double cx = cell.width / 2.0, cy = cell.height / 2.0;
    uint32_t seed = 0x9E3779B9u * static_cast<uint32_t>(cell.index + 1);
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    double inner[kLines];
    double width[kLines];
    for (int k = 0; k < kLines; ++k) {
        inner[k] =
            next() < 0.55 ? 170.0 + next() * 110.0 : 1e9;  // about half the slots hold a line
        width[k] = 0.25 + next() * 0.35;
    }
    for (int j = 0; j < cell.height; ++j) {
        for (int i = 0; i < cell.width; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double slot = (std::atan2(dy, dx) + kPi) / (2.0 * kPi) * kLines;
            const int k = std::min(kLines - 1, static_cast<int>(slot));
            const double off = std::abs(slot - k - 0.5) * 2.0;  // 0 in the slot's middle
            if (r < inner[k] || off > width[k]) continue;
            const double taper = std::min(1.0, (r - inner[k]) / 60.0);
            c.SetPixel(cell.x + i, cell.y + j, WithAlpha(0xFFFFFF, 160.0 * taper));
        }
    }
}

// The heroine: long dark hair, a pale face with bright eyes and a red ribbon, a white dress.
void PaintHeroine(cCanvas& c, const CellInfo& cell) {
    const double x = cell.x, y = cell.y;
    const double hair[] = {x + 120, y + 140, x + 380, y + 140, x + 420, y + 470, x + 80, y + 470};
    c.FillPolygon(hair, 4, MakeRgb(0x402060));
    const double dress[] = {x + 250, y + 250, x + 380, y + 500, x + 120, y + 500};
    c.FillPolygon(dress, 3, MakeRgb(0xF0F0FF));
    c.FillEllipse(x + 250, y + 300, 28, 40, MakeRgb(0xFFE0D0));   // neck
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

}  // namespace

void AddEventEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    const char* const csv = kGameEventCsv;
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
}

void PaintEventCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case EventReadyLines:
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
        default:
            break;
    }
    for (const Lettering& l : kLetterings) {
        if (l.pattern != pattern) continue;
        if (l.glow) {
            PaintTextGlow(c, cell, l.text, l.scale);
        } else {
            PaintText(c, cell, l.text, l.scale, colour);
        }
        return;
    }
}

}  // namespace dataset
