// The enemy bullets' pictures: one clear shape per kind, one colour row per cell, so that a
// dense pattern still reads.
#pragma once

#include "canvas.h"
#include "pictures.h"

namespace dataset {

// What a PictureStyle::Bullet picture shows (its pattern number). Shapes that have a front
// point right, as the game turns them to their heading.
enum BulletShape : int {
    BulletRice,     // an oval along the heading
    BulletKunai,    // an arrow head
    BulletRing,     // a hollow ring
    BulletNote,     // a musical note, drawn upright
    BulletStar,     // a five-pointed star
    BulletNuclear,  // a large hot glow
};

void PaintBulletCell(cCanvas& canvas, int shape, const CellInfo& cell);

}  // namespace dataset
