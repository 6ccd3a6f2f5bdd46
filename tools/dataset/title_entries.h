// The title side's pictures: the logo of the title screen, and the boot splash's pictures, which
// the splash loads by path rather than through a table. Texts are lettered in the pixel font.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// Entries whose table is this are painted but written to no table: pictures the game loads by
// their path.
inline constexpr const char* kNoTable = "";

// What a PictureStyle::Title picture shows (its pattern number).
enum TitlePicture : int {
    TitleLogo,
    TitleBoot,          // the boot splash for a level screen
    TitleBootPortrait,  // the same, turned for a screen rotated by 90 or 270 degrees
    TitleBootMarker,    // the blinking "NOW LOADING" marker
};

void AddTitleEntries(std::vector<ImageEntry>& entries);

void PaintTitleCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
