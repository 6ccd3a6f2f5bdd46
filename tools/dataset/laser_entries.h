// The laser table of the data set: the beam head's core, the beam and trail piece, the invisible
// head and the telegraph line, each piece row in its own colour.
#pragma once

#include <vector>

#include "image_tables.h"

namespace dataset {

void AppendLaserEntries(std::vector<ImageEntry>& entries);

// The laser styles of PaintCell.
void PaintLaserCell(cCanvas& canvas, PictureStyle style, const CellInfo& cell);

}  // namespace dataset
