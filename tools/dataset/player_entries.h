// The player table's fever and gauge pictures and the item table's gold peach. The ship is a
// blue arrow, its gauges thin white rings tinted when drawn, the fever wind a pale green whirl,
// and the peaches round pink or gold fruit, so that ship and items are told apart at a glance.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Player picture shows (its pattern number).
enum PlayerPicture : int {
    PlayerFeverPie,   // a faint disc with a bright rim, drawn as a pie over the play area
    PlayerGaugeRing,  // a thin white ring round the ship
    PlayerWind,       // a whirl of three curved blades
};

// Appends the player's fever gauge, spell-gauge ring and wind, and the "KinMomo" item.
void AddPlayerEntries(std::vector<ImageEntry>& entries);

void PaintPlayerCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
