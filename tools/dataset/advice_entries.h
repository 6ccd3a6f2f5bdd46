// The one-point advice's two full-screen pictures in the menu table: the teacher for the general,
// section and ending advice, the Extra boss for her taunts and laments. The screen writes its
// text at (240, 335) in white, so both keep a dark panel there. Texts are lettered in the pixel
// font.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Advice picture shows (its pattern number).
enum AdvicePicture : int {
    AdviceTeacher,
    AdviceExtraBoss,
};

void AddAdviceEntries(std::vector<ImageEntry>& entries);

void PaintAdviceCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
