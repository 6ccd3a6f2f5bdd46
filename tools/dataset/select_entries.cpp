/*
 * Registers the player select screen's pictures and paints them. AddSelectEntries turns a fixed
 * row table into entries in the player-select table, adding an animation over the cells for each
 * multi-cell sheet. PaintSelectCell dispatches on the SelectPicture number. For the lists it takes
 * the choice from the cell's variant to pick text and colour, always through Pick, so a variant
 * beyond a list yields empty text.
 */
#include "select_entries.h"

#include <string_view>

#include "hud_pictures.h"

namespace dataset {

namespace {

constexpr CellGrid kScreen{0, 1, 1, 800, 600};
// The stripes repeat every 40 pixels, which divides both sides: the backdrop scrolls seamlessly.
constexpr int kStripePeriod = 40;
// The shared dark plate colour under each list entry, the speed rows and the life-cap note.
constexpr uint32_t kPanel = 0x080818;

constexpr std::string_view kRowTitles[] = {"DIFFICULTY", "LIFE CAP", "SPEED", "SHOT TYPE", "SPELL"};
constexpr std::string_view kLevels[] = {"EASY", "NORMAL", "LUNATIC"};
constexpr uint32_t kLevelColours[] = {0x60FF90, 0x60B0FF, 0xFF6070};
constexpr std::string_view kLifeCaps[] = {"MAX LIVES 1", "MAX LIVES 3", "MAX LIVES 5",
                                          "MAX LIVES 7", "MAX LIVES 9"};
constexpr std::string_view kSpeeds[] = {"SPEED 1", "SPEED 2", "SPEED 3", "SPEED 4", "SPEED 5"};
constexpr std::string_view kShots[] = {"STRAIGHT", "WIDE", "ROLLING"};
constexpr std::string_view kSpells[] = {"BOMB", "THUNDER", "KAIHOU"};

// An index outside the array gives an empty view instead of reading past its end.
template <size_t N>
std::string_view Pick(const std::string_view (&texts)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? texts[i] : std::string_view();
}

uint32_t Scale(uint32_t rgb, double f) {
    auto part = [&](int shift) {
        const double v = ((rgb >> shift) & 0xFF) * f;
        return static_cast<uint32_t>(v > 255.0 ? 255.0 : v) << shift;
    };
    return part(16) | part(8) | part(0);
}

// Dark diagonal stripes in the level's hue, soft dots on a 40-pixel lattice: busy enough to
// show the scroll, dark enough for white text over it.
void PaintBackdrop(cCanvas& c, const CellInfo& cell, uint32_t hue) {
    // The stripes follow (x + y) modulo 40: values 0 to 19 take the darker tone and 20 to 39 the
    // lighter one. This gives diagonal bands 20 pixels wide along each axis. The dots sit at the
    // lattice cell centres, starting at 20, 20.
    const Rgba dark = MakeRgb(Scale(hue, 0.10)), light = MakeRgb(Scale(hue, 0.16));
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            c.SetPixel(cell.x + x, cell.y + y,
                       (x + y) % kStripePeriod < kStripePeriod / 2 ? dark : light);
    for (int y = kStripePeriod / 2; y < cell.height; y += kStripePeriod)
        for (int x = kStripePeriod / 2; x < cell.width; x += kStripePeriod)
            c.FillGlow(cell.x + x, cell.y + y, 5.0, WithAlpha(Scale(hue, 0.45), 255));
}

// Added over the backdrop: black adds nothing, so only the lettering in the side margins shows.
void PaintLogo(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // DrawCellText is handed 200-pixel cells at x 0 and x 600 of the screen, keeping the lettering
    // out of the middle 400 columns.
    const CellInfo left{cell.x, cell.y, 200, cell.height, 0, 0, 0, 0, 1};
    const CellInfo right{cell.x + 600, cell.y, 200, cell.height, 0, 0, 0, 0, 1};
    DrawCellText(c, left, 60, "PLAYER", 4, colour);
    DrawCellText(c, left, 100, "SELECT", 4, colour);
    c.FillRect(cell.x + 30, cell.y + 140, 140, 3, WithAlpha(colour, 255));
    DrawCellText(c, right, 60, "TOVRAAAAAAAK!", 2, colour);
    c.FillRect(cell.x + 630, cell.y + 84, 140, 2, WithAlpha(colour, 255));
}

// A frame around the 400 x 300 window of the demonstration; clear inside.
void PaintOutline(cCanvas& c, const CellInfo& cell, int thickness, uint32_t colour) {
    // The thickness grows inward, so the outside matches the cell. The 416 x 316 mover frame with
    // thickness 8 leaves an open 400 x 300 inside.
    const Rgba edge = WithAlpha(colour, 255);
    c.FillRect(cell.x, cell.y, cell.width, thickness, edge);
    c.FillRect(cell.x, cell.y + cell.height - thickness, cell.width, thickness, edge);
    c.FillRect(cell.x, cell.y, thickness, cell.height, edge);
    c.FillRect(cell.x + cell.width - thickness, cell.y, thickness, cell.height, edge);
}

// A list entry: a dark see-through plate with a line of the accent colour under its text.
void PaintPlate(cCanvas& c, const CellInfo& cell, std::string_view text, uint32_t colour) {
    c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(kPanel, 170));
    c.FillRect(cell.x + 10, cell.y + cell.height - 3, cell.width - 20, 2, WithAlpha(colour, 255));
    // (height - 21) / 2 centres a 21-pixel-high line: 9 pixels down in a 40-pixel cell, 5 in a
    // 32-pixel one.
    DrawCellText(c, cell, (cell.height - 21) / 2, text, 3, colour);
}

void PaintSpeed(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(kPanel, 170));
    // The variant is the speed choice, 0 to 4. It picks the label and also sets how many blocks
    // are drawn, step + 1.
    const int step = cell.variant;
    DrawPixelText(c, cell.x + 24, cell.y + (cell.height - 21) / 2, Pick(kSpeeds, step), 3, colour,
                  cell.x, cell.y, cell.x + cell.width, cell.y + cell.height);
    // One block per step, warming towards the fastest.
    for (int i = 0; i <= step; ++i) {
        // The colour blends by t = i / 4: red rises from 0x60 to 0xFF, green falls from 0xD0 to
        // 0x70, and blue stays at 0x40, so the fifth block is 0xFF7040. Blocks start at x 170 and
        // step 22 pixels, so the fifth ends at x 274 of the 300-wide cell.
        const double t = i / 4.0;
        const uint32_t block = (static_cast<uint32_t>(0x60 + 0x9F * t) << 16) |
                               (static_cast<uint32_t>(0xD0 - 0x60 * t) << 8) | 0x40;
        c.FillRect(cell.x + 170 + 22 * i, cell.y + 9, 16, cell.height - 18, WithAlpha(block, 255));
    }
}

void PaintLifeCapNote(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // Unlike the list plates, this note's plate is fully opaque.
    c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(kPanel, 255));
    PaintOutline(c, cell, 4, colour);
    DrawCellText(c, cell, 50, "LIFE CAP", 5, colour);
    DrawCellText(c, cell, 130, "THE MOST LIVES", 2, 0xFFFFFF);
    DrawCellText(c, cell, 152, "YOU MAY HOLD", 2, 0xFFFFFF);
    DrawCellText(c, cell, 210, "1  3  5  7  9", 3, colour);
}

// Brackets at the corners over a thin line: marks the choice without hiding it.
void PaintChoiceFrame(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    // On the 320-wide frame, the 18-pixel corner arms leave 284 pixels of each long edge as plain
    // 2-pixel outline.
    PaintOutline(c, cell, 2, colour);
    const Rgba edge = WithAlpha(colour, 255);
    const int arm = 18, t = 5;
    const int right = cell.x + cell.width, bottom = cell.y + cell.height;
    c.FillRect(cell.x, cell.y, arm, t, edge);
    c.FillRect(cell.x, cell.y, t, arm, edge);
    c.FillRect(right - arm, cell.y, arm, t, edge);
    c.FillRect(right - t, cell.y, t, arm, edge);
    c.FillRect(cell.x, bottom - t, arm, t, edge);
    c.FillRect(cell.x, bottom - arm, t, arm, edge);
    c.FillRect(right - arm, bottom - t, arm, t, edge);
    c.FillRect(right - t, bottom - arm, t, arm, edge);
}

}  // namespace

void AddSelectEntries(std::vector<ImageEntry>& e) {
    struct Row {
        const char* key;
        const char* picture;
        CellGrid grid;  // lists: one cell per choice, addressed as variants
        uint32_t colour;
        int pattern;
    };
    static const Row kRows[] = {
        {"SelectScreen1", "data/img/System/Select/SelectScreen1.png", kScreen, 0x40FF80,
         SelectBackdrop},  // Easy
        {"SelectScreen2", "data/img/System/Select/SelectScreen2.png", kScreen, 0x4090FF,
         SelectBackdrop},  // Normal
        {"SelectScreen3", "data/img/System/Select/SelectScreen3.png", kScreen, 0xFF4050,
         SelectBackdrop},  // Lunatic
        {"SelectScreen4", "data/img/System/Select/SelectScreen4.png", kScreen, 0xC050FF,
         SelectBackdrop},  // Extra
        {"SelectScreenLogo", "data/img/System/Select/SelectScreenLogo.png", kScreen, 0x70B0FF,
         SelectLogo},
        {"SelectMoverFrame",
         "data/img/System/Select/SelectMoverFrame.png",
         {0, 1, 1, 416, 316},
         0xC0D8FF,
         SelectMoverFrame},
        {"SelectMenuTitle",
         "data/img/System/Select/SelectMenuTitle.png",
         {5, 1, 5, 400, 40},
         0xFFE070,
         SelectRowTitles},
        {"SelectGameLevel",
         "data/img/System/Select/SelectGameLevel.png",
         {3, 1, 3, 300, 40},
         0xFFFFFF,
         SelectLevels},
        {"SelectLifeCapManual",
         "data/img/System/Select/SelectLifeCapManual.png",
         {0, 1, 1, 400, 300},
         0xFF8098,
         SelectLifeCapNote},
        {"SelectLifeCap",
         "data/img/System/Select/SelectLifeCap.png",
         {5, 1, 5, 300, 32},
         0xFF8098,
         SelectLifeCaps},
        {"Str_SpeedList",
         "data/img/System/Select/Str_SpeedList.png",
         {5, 1, 5, 300, 32},
         0xFFFFFF,
         SelectSpeeds},
        {"Str_ShotList",
         "data/img/System/Select/Str_ShotList.png",
         {3, 1, 3, 300, 40},
         0x80FFC0,
         SelectShots},
        {"Str_SpellList",
         "data/img/System/Select/Str_SpellList.png",
         {3, 1, 3, 300, 40},
         0xFFC060,
         SelectSpells},
        // Wide and tall enough to hold the largest entry of every list.
        {"SelectFrame",
         "data/img/System/Select/SelectFrame.png",
         {0, 1, 1, 320, 44},
         0xFFF060,
         SelectChoiceFrame},
    };
    for (const Row& row : kRows) {
        ImageEntry entry = MakeImageEntry(kPlayerSelectCsv, row.key, row.picture, row.grid)
                               .Paint(PictureStyle::Select, row.colour, row.pattern);
        // Only sheets whose grid total exceeds 1 get Animate with that total; these are the six
        // list sheets. The screens, frames and note stay single pictures.
        if (row.grid.total > 1) entry.Animate(row.grid.total, 1, 1, 0);
        e.push_back(entry);
    }
}

void PaintSelectCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    // Every list reads its choice from the variant, matching how the row table lays its list grids
    // out as variants.
    const int v = cell.variant;
    switch (pattern) {
        case SelectBackdrop:
            PaintBackdrop(c, cell, colour);
            break;
        case SelectLogo:
            PaintLogo(c, cell, colour);
            break;
        case SelectMoverFrame:
            PaintOutline(c, cell, 8, colour);
            break;
        case SelectRowTitles:
            DrawPixelText(c, cell.x + 2, cell.y + 6, Pick(kRowTitles, v), 4, colour, cell.x, cell.y,
                          cell.x + cell.width, cell.y + cell.height);
            // The underline is a fixed 240 pixels, shorter than the 400-pixel cell.
            c.FillRect(cell.x, cell.y + cell.height - 4, 240, 3, WithAlpha(colour, 255));
            break;
        case SelectLevels:
            // For variants 0 to 2, the level colours replace the entry's colour. Any other variant
            // gets empty text on a plate in the entry's colour.
            PaintPlate(c, cell, Pick(kLevels, v), v >= 0 && v < 3 ? kLevelColours[v] : colour);
            break;
        case SelectLifeCapNote:
            PaintLifeCapNote(c, cell, colour);
            break;
        case SelectLifeCaps:
            PaintPlate(c, cell, Pick(kLifeCaps, v), colour);
            break;
        case SelectSpeeds:
            PaintSpeed(c, cell, colour);
            break;
        case SelectShots:
            PaintPlate(c, cell, Pick(kShots, v), colour);
            break;
        case SelectSpells:
            PaintPlate(c, cell, Pick(kSpells, v), colour);
            break;
        case SelectChoiceFrame:
            PaintChoiceFrame(c, cell, colour);
            break;
        default:
            break;
    }
}

}  // namespace dataset
