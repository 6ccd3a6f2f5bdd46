// The effect table's entries and pictures: soft glows, puffs, rings, the binding seal, the
// thruster flame and the score pop-ups. They are all light on black, drawn mostly additively,
// so that an effect is never mistaken for the ship, a shot, a bullet or an item.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Effect picture shows (its pattern number).
enum EffectPicture : int {
    EffectSoftGlow,  // rows: colour rows, a glow with a white heart
    EffectPuff,      // rows: colour rows; frames: the puff swells and thins out
    EffectRing,      // a thin white ring with a soft halo
    EffectSeal,      // the binding seal: rings and a square cage
    EffectFlame,     // frames: a flickering flame trailing left of x 52
    EffectScore,     // rows: the score amounts of the pop-ups
};

// Appends every effect-table entry but "Effect_M", which stands with the first entries.
void AddEffectEntries(std::vector<ImageEntry>& entries);

void PaintEffectCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
