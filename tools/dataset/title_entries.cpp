#include "title_entries.h"

#include <algorithm>
#include <string_view>

#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr CellGrid kScreen{0, 1, 1, 800, 600};
constexpr std::string_view kGameName = "TOVRAAAAAAAK!";

// The text centred across the cell with its top at y.
void CentredText(cCanvas& c, const CellInfo& cell, int y, std::string_view text, int scale,
                 uint32_t colour) {
    const int x = cell.x + (cell.width - MeasurePixelText(text, scale)) / 2;
    DrawPixelText(c, x, cell.y + y, text, scale, colour, cell.x, cell.y, cell.x + cell.width,
                  cell.y + cell.height);
}

// A logo: the name over a soft light, underlined, so that the title's added glow copies widen
// into a visible halo.
void PaintLogo(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const double cx = cell.x + cell.width / 2.0, cy = cell.y + cell.height / 2.0;
    for (int i = 0; i < 5; ++i)
        c.FillGlow(cx - cell.width * 0.3 + i * cell.width * 0.15, cy, cell.height * 0.5,
                   WithAlpha(colour, 70));
    const int scale = 6;
    CentredText(c, cell, (cell.height - 7 * scale) / 2 - 8, kGameName, scale, 0xFFFFFF);
    const int lineWidth = MeasurePixelText(kGameName, scale);
    c.FillRect(static_cast<int>(cx) - lineWidth / 2, cell.y + cell.height - 22, lineWidth, 4,
               WithAlpha(colour, 255));
}

// The boot splash as the player sees it: dark, the maker and the game, a line of notice.
void PaintBootUpright(cCanvas& c, int width, int height) {
    const CellInfo cell{0, 0, width, height, 0, 0, 0, 0, 1};
    for (int y = 0; y < height; ++y) {
        const double t = static_cast<double>(y) / (height - 1);
        c.FillRect(0, y, width, 1,
                   Rgba{static_cast<uint8_t>(10 + 14 * t), static_cast<uint8_t>(12 + 10 * t),
                        static_cast<uint8_t>(30 + 30 * t), 255});
    }
    c.FillGlow(width / 2.0, height * 0.42, height * 0.35, WithAlpha(0x4060C0, 90));
    CentredText(c, cell, height * 42 / 100 - 40, "ORA SYSTEM", 8, 0xE8F0FF);
    CentredText(c, cell, height * 42 / 100 + 30, "PRESENTS", 3, 0xA0B0D0);
    CentredText(c, cell, height * 70 / 100, kGameName, 4, 0xFFD0E0);
    CentredText(c, cell, height * 82 / 100, "THIS GAME IS A WORK OF FICTION.", 2, 0x8090B0);
}

void PaintBoot(cCanvas& c, const CellInfo& cell, bool portrait) {
    if (!portrait) {
        cCanvas upright(cell.width, cell.height);
        PaintBootUpright(upright, cell.width, cell.height);
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                c.SetPixel(cell.x + x, cell.y + y, upright.GetPixel(x, y));
        return;
    }
    // The screen is turned a quarter for a vertical monitor: paint it upright on the tall
    // canvas the player sees, and lay it into the picture turned back.
    cCanvas upright(cell.height, cell.width);
    PaintBootUpright(upright, cell.height, cell.width);
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            c.SetPixel(cell.x + x, cell.y + y, upright.GetPixel(cell.height - 1 - y, x));
}

void PaintMarker(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    CentredText(c, cell, (cell.height - 14) / 2, "NOW LOADING", 2, colour);
}

}  // namespace

void AddTitleEntries(std::vector<ImageEntry>& e) {
    using P = PictureStyle;
    e.push_back(MakeImageEntry(kTitleCsv, "System_TitleLogo",
                               "data/img/System/System_TitleLogo.png", {0, 1, 1, 560, 120})
                    .Paint(P::Title, 0xFF70A0, TitleLogo));
    e.push_back(MakeImageEntry(kNoTable, "kidou", "data/img/System/boot/kidou.png", kScreen)
                    .Paint(P::Title, 0xFFFFFF, TitleBoot));
    e.push_back(MakeImageEntry(kNoTable, "kidou2", "data/img/System/boot/kidou2.png", kScreen)
                    .Paint(P::Title, 0xFFFFFF, TitleBootPortrait));
    e.push_back(MakeImageEntry(kNoTable, "Now", "data/img/System/boot/Now.png", {0, 1, 1, 200, 24})
                    .Paint(P::Title, 0xFFFFFF, TitleBootMarker));
}

void PaintTitleCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case TitleLogo:
            PaintLogo(c, cell, colour);
            break;
        case TitleBoot:
        case TitleBootPortrait:
            PaintBoot(c, cell, pattern == TitleBootPortrait);
            break;
        case TitleBootMarker:
            PaintMarker(c, cell, colour);
            break;
        default:
            break;
    }
}

}  // namespace dataset
