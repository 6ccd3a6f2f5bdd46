// The player select's own table: the scrolling backdrops of the four levels, the logo added over
// them, the frame of the demonstration window, the row titles, the choice lists and the frame
// that marks the choice. Texts are lettered in the pixel font.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Select picture shows (its pattern number). Lists paint their choice from
// the cell's variant.
enum SelectPicture : int {
    SelectBackdrop,  // colour: the level's hue
    SelectLogo,
    SelectMoverFrame,
    SelectRowTitles,
    SelectLevels,
    SelectLifeCapNote,
    SelectLifeCaps,
    SelectSpeeds,
    SelectShots,
    SelectSpells,
    SelectChoiceFrame,
};

void AddSelectEntries(std::vector<ImageEntry>& entries);

void PaintSelectCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
