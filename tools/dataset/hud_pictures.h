// The score display's and the bonus banner's pictures: number glyph sheets, labels and frames,
// lettered with a tiny built-in pixel font.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas.h"
#include "pictures.h"

namespace dataset {

// What a PictureStyle::Hud picture shows (its pattern number). Sheets with rows paint one row
// per cell, in the row order the game addresses them.
enum HudPicture : int {
    HudDigitsWhite,  // 13 glyphs: 0-9 , : %
    HudDigitsBlue,   // 13 glyphs: 0-9 , . %  (large)
    HudDigitsRed,    // 13 glyphs: 0-9 , : %
    HudLabelSpeed,   // single labels, in the entry's colour
    HudLabelShot,
    HudLabelSpell,
    HudLabelAchieve,
    HudLabelHistory,
    HudLabelRevolution,
    HudLabelRate,  // small, right-aligned: it stands left of the rate
    HudLabelPercent,
    HudSpeedList,    // rows: speed codes 0..4
    HudShotList,     // rows: STRAIGHT, WIDE, ROLLING
    HudSpellList,    // rows: BOMB, THUNDER, KAIHOU
    HudBonusNames,   // rows: the four bonus kinds, then the stage bonus
    HudBannerNames,  // rows: the seven award kinds of the bonus banner
    HudLabelFrame,   // outlined box behind a label
    HudMedal,        // rows: none, bronze, silver, gold
    HudCellOutline,
    HudBar,
    HudBarMarker,  // rows: 0 progress marker, 1-3 unused markers, 4 stage pip
    HudLine,
    HudStar,  // rows: 0 not played .. 5 captured
    HudScoreLine,
    HudGlowBand,
    HudLifeCap,  // rows: life-cap codes 0..4 (1 to 9 slots), 5 Extra
    HudLifeIcon,
    HudSpellFrame,
    HudFeverLine,
};

void PaintHudCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

// Width in pixels of a text in the pixel font (5 x 7 glyphs, 1 pixel apart) at a scale.
int MeasurePixelText(std::string_view text, int scale);

// Draws the text with its top-left at (x, y), each font pixel a scale x scale block, with a
// dark edge of one pixel; nothing outside the clip rectangle (x0, y0, x1, y1, exclusive) is
// touched. Characters the font lacks show as blanks.
void DrawPixelText(cCanvas& canvas, int x, int y, std::string_view text, int scale, uint32_t colour,
                   int clipX0, int clipY0, int clipX1, int clipY1);

// The text centred across the cell with its top y pixels below the cell's, kept inside the cell.
void DrawCellText(cCanvas& canvas, const CellInfo& cell, int y, std::string_view text, int scale,
                  uint32_t colour);

}  // namespace dataset
