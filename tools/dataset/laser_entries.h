// The laser table of the data set: the beam head's core, the beam and trail piece, the invisible
// head and the telegraph line, each piece row in its own colour.
#pragma once

#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Laser picture shows (its pattern number). Rows are colour rows.
enum LaserPicture : int {
    LaserCorePicture,   // the beam head: a ring of light round a white heart
    LaserPiecePicture,  // a beam or trail piece, pointing right
    LaserRayPicture,    // the telegraph: a line from the point (64, 64) to the right
    LaserBlankPicture,  // nothing: invisible heads and wall roots
};

void AppendLaserEntries(std::vector<ImageEntry>& entries);

void PaintLaserCell(cCanvas& canvas, int pattern, const CellInfo& cell);

}  // namespace dataset
