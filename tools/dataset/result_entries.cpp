/*
 * Registers the section result's six pictures in the bonus table and paints them. AddResultEntries
 * walks a fixed row table, giving each entry the Result style, a colour and a ResultPicture
 * number. PaintResultCell uses that number, and for the session label and the rank marks it uses
 * the cell's row to choose the text.
 */
#include "result_entries.h"

#include <string_view>

#include "hud_pictures.h"

namespace dataset {

namespace {

// The plate spans the play area's width round the result's lines (y 130 to 470 on screen).
constexpr CellGrid kPlate{0, 1, 1, 440, 340};

constexpr std::string_view kSessionTexts[] = {"SESSION CLEAR", "SESSION FULL CLEAR"};
constexpr std::string_view kRankMarks[] = {"SS", "S", "AA", "A", "BB", "B",
                                           "CC", "C", "DD", "D", "E"};

// Returns the i-th text, or an empty view when i falls outside the array. A sheet with more rows
// than texts therefore paints blank cells instead of reading past the end.
template <size_t N>
std::string_view Pick(const std::string_view (&texts)[N], int i) {
    return i >= 0 && i < static_cast<int>(N) ? texts[i] : std::string_view();
}

// Draws a 3-pixel border inset 6 pixels. It adds L-shaped corner brackets, 28 long and 7 thick,
// flush with the cell edge. A rule 80 pixels down spans all but 60 pixels at each side; on the 440
// x 340 plate it runs from x 60 to x 380.
void PaintFrame(cCanvas& c, const CellInfo& cell, uint32_t colour) {
    const Rgba edge = WithAlpha(colour, 255);
    const int t = 3, inset = 6;
    const int x = cell.x + inset, y = cell.y + inset;
    const int w = cell.width - 2 * inset, h = cell.height - 2 * inset;
    c.FillRect(x, y, w, t, edge);
    c.FillRect(x, y + h - t, w, t, edge);
    c.FillRect(x, y, t, h, edge);
    c.FillRect(x + w - t, y, t, h, edge);
    // Heavier corners, and a thin rule under the section label.
    const int arm = 28, heavy = 7;
    const int right = cell.x + cell.width, bottom = cell.y + cell.height;
    c.FillRect(cell.x, cell.y, arm, heavy, edge);
    c.FillRect(cell.x, cell.y, heavy, arm, edge);
    c.FillRect(right - arm, cell.y, arm, heavy, edge);
    c.FillRect(right - heavy, cell.y, heavy, arm, edge);
    c.FillRect(cell.x, bottom - heavy, arm, heavy, edge);
    c.FillRect(cell.x, bottom - arm, heavy, arm, edge);
    c.FillRect(right - arm, bottom - heavy, arm, heavy, edge);
    c.FillRect(right - heavy, bottom - arm, heavy, arm, edge);
    c.FillRect(cell.x + 60, cell.y + 80, cell.width - 120, 2, WithAlpha(colour, 160));
}

// Best ranks in gold, fading through white to grey for the lowest.
uint32_t RankColour(int rank) {
    // Ranks 0 and 1 (SS, S) are gold, 2 to 5 (AA to BB) are white, and 6 onward are grey. A
    // negative rank also takes the first branch.
    if (rank <= 1) return 0xFFD040;
    if (rank <= 5) return 0xFFFFFF;
    return 0xA0A8B8;
}

}  // namespace

void AddResultEntries(std::vector<ImageEntry>& e) {
    struct Row {
        const char* key;
        const char* picture;
        CellGrid grid;
        uint32_t colour;
        int pattern;
    };
    static const Row kRows[] = {
        {"Clear_Frame_Bg", "data/img/System/Clear_Frame_Bg.png", kPlate, 0x081028, ResultPlate},
        {"Clear_Frame", "data/img/System/Clear_Frame.png", kPlate, 0x80C0FF, ResultFrame},
        {"Clear_Str_Session",
         "data/img/System/Clear_Str_Session.png",
         {2, 1, 2, 400, 40},
         0xFFE080,
         ResultSession},
        {"Clear_Str_Score",
         "data/img/System/Clear_Str_Score.png",
         {0, 1, 1, 160, 24},
         0x80C0FF,
         ResultScore},
        {"Clear_Str_Rank",
         "data/img/System/Clear_Str_Rank.png",
         {0, 1, 1, 160, 24},
         0x80C0FF,
         ResultRank},
        {"Clear_Rank",
         "data/img/System/Clear_Rank.png",
         {11, 1, 11, 160, 64},
         0xFFFFFF,
         ResultRankMarks},
    };
    for (const Row& row : kRows)
        e.push_back(MakeImageEntry(kBonusCsv, row.key, row.picture, row.grid)
                        .Paint(PictureStyle::Result, row.colour, row.pattern));
}

void PaintResultCell(cCanvas& c, uint32_t colour, int pattern, const CellInfo& cell) {
    switch (pattern) {
        case ResultPlate:
            c.FillRect(cell.x, cell.y, cell.width, cell.height, WithAlpha(colour, 190));
            break;
        case ResultFrame:
            PaintFrame(c, cell, colour);
            break;
        case ResultSession:
            // (height - 28) / 2 centres a 28-pixel-high line, 6 pixels down in the 40-pixel cell.
            // Row 1, the full route, takes the entry's colour and row 0 is white.
            DrawCellText(c, cell, (cell.height - 28) / 2, Pick(kSessionTexts, cell.row), 4,
                         cell.row == 1 ? colour : 0xFFFFFF);
            break;
        case ResultScore:
            DrawCellText(c, cell, (cell.height - 21) / 2, "SCORE", 3, colour);
            break;
        case ResultRank:
            DrawCellText(c, cell, (cell.height - 21) / 2, "RANK", 3, colour);
            break;
        case ResultRankMarks:
            // The row picks the mark and its colour together: row 3 draws A in white. (64 - 56) /
            // 2 places the text 4 pixels down.
            DrawCellText(c, cell, (cell.height - 56) / 2, Pick(kRankMarks, cell.row), 8,
                         RankColour(cell.row));
            break;
        default:
            break;
    }
}

}  // namespace dataset
