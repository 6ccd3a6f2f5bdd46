// The section result's pictures in the bonus system's table: the plate and its frame, the
// section label of each route, the score and rank labels and the eleven rank marks. Texts are
// lettered in the pixel font.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Result picture shows (its pattern number). Rows pick the route or the rank
// from the cell's row.
enum ResultPicture : int {
    ResultPlate,
    ResultFrame,
    ResultSession,  // rows: short route, full route
    ResultScore,
    ResultRank,
    ResultRankMarks,  // rows: rank 0 (best) to 10
};

void AddResultEntries(std::vector<ImageEntry>& entries);

void PaintResultCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
