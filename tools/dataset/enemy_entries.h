// The enemy table's circles and bosses. Small enemies are round winged critters; the bosses are
// large figures, each of its own outline and colour, so that no boss is taken for a small enemy,
// a bullet or the background; the circles behind them are thin rings of runes.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "image_tables.h"

namespace dataset {

// What a PictureStyle::Enemy picture shows (its pattern number).
enum EnemyPicture : int {
    EnemyBossCircle,   // turning ring behind a body, row = colour
    EnemyMagicCircle,  // white double ring with a six-pointed star, tinted when drawn
    EnemyWinged,       // a body with swept wings
    EnemyCore,         // a spiked core orb
    EnemyRobed,        // a robed figure with a halo
    EnemyTrioCircle,   // the sisters' white ring: five staff lines and three note heads
    EnemyCrowned,      // a broad star with a crown
    EnemyKedama,       // a spiky fuzzball with eyes, row = colour
    EnemyPod,          // an armoured diamond pod with a slit, row = colour
    EnemyPillar,       // a carved stone lying nose right with a lit rune, row = colour
    EnemyShard,        // a slim stone spike nose right with a lit seam, row = colour
    EnemySaucer,       // a domed flying saucer with a ring of lights, row = colour
    EnemyEye,          // a ringed eye inside a hexagram of spikes
    EnemyEyeRing,      // a white ring of twelve spikes, tinted when drawn
    EnemyFlame,        // a flame of six tongues round a burning heart
    EnemyToothRing,    // a ring of outward teeth, white, tinted when drawn
};

// Appends the boss circle, the magic circle, the small enemies' bodies and the bosses' bodies.
void AddEnemyEntries(std::vector<ImageEntry>& entries);

void PaintEnemyCell(cCanvas& canvas, uint32_t colour, int pattern, const CellInfo& cell);

}  // namespace dataset
