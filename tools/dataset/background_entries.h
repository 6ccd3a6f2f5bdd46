// The background table of the data set: the base and grid of the play area, the tutorial's wire
// floors, the first stage's forest, road and star layer, the clouds, the second boss's sky with
// its space and sun lights, the third stage's stone road with its trees, and the circles the
// last bosses' spells raise over their skies. Backgrounds are dark,
// soft and made of large shapes, so that nothing behind the play is taken for an enemy, a bullet
// or an item.
#pragma once

#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Back picture shows (its pattern number).
enum BackPicture : int {
    BackBase,         // light grey, shaded: the script's base colour tints it
    BackGrid,         // thin lines on nothing, tinted by the grid colour
    BackWireFine,     // a wire floor with a 32-pixel mesh, repeating every 1024 rows
    BackWireCoarse,   // the same with a 64-pixel mesh
    BackForest,       // dark canopy, repeating every 512 rows
    BackEarth,        // dark earth with a worn track down the middle, repeating every 512 rows
    BackTreeRow,      // a column of crowns on the right, open ground on the left
    BackStars,        // dim stars on black, drawn additively
    BackCloudRing,    // a soft ring of cloud round the centre
    BackSkyCloud,     // a dusky sky with banks of cloud, repeating every width sideways
    BackSpace,        // deep space: stars and a faint nebula, laid thin over the sky
    BackSunLight,     // a warm soft light with gentle rays, drawn additively
    BackStoneRoad,    // dark flagstones, repeating every 512 both ways
    BackTreeColumn,   // a column of crowns on the left, open on the right, repeating every 512
    BackPulseCircle,  // the sisters' spell circle: rings with marks round them, bright teal
    BackGlowCircle,   // the final boss's circle: rings, ticks and a star, pale, drawn additively
};

// Appends every background-table entry but "Cloud1", which stands with the first entries.
void AppendBackGroundEntries(std::vector<ImageEntry>& entries);

void PaintBackCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
