// The player-shot table's entries and pictures: the three volley shots, the BOMB spark ball, the
// THUNDER beam and the KAIHOU fish. Shots are pale, elongated or crackling shapes in colours of
// their own, so that they are never mistaken for the ship, a round bullet, an item or an effect.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::PlayerShot picture shows (its pattern number).
enum PShotPicture : int {
    PShotChevron,    // a chevron pointing right
    PShotStar,       // a four-pointed star
    PShotSparkBall,  // a ball of crackling arcs
    PShotBolt,       // a lightning bolt from x 0 along the middle line
    PShotFish,       // a fish swimming right, centred
};

// Appends every player-shot entry but "PShot1", which stands with the first entries.
void AddPShotEntries(std::vector<ImageEntry>& entries);

void PaintPShotCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
