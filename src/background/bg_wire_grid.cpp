/*
 * Scrolls the grid up or down, wrapping within one grid height, and sets its x from the player's
 * distance to the play centre; Draw paints the cell twice, one grid height apart.
 */
#include "background/bg_wire_grid.h"

#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

constexpr int kGridHeight = 1024;

}  // namespace

void cBGObj_WireGrid::Move() {
    x += vx;
    y += vy;
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    // With speed 2 and the player 50 pixels right of centre, x is centre - 50.
    x = centreX + (centreX - *g_pPlayerX) * speed * 0.5;
    if (y > kGridHeight) y -= kGridHeight;
    if (y < -kGridHeight) y += kGridHeight;
}

void cBGObj_WireGrid::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    ImageHandle cell;
    if (!PickBackGroundCell(image, 0, cell)) return;
    const int centreY = cScreenGeometry::GetInstance().GetPlayCenterY();
    const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
    // The copy above fills the gap left as y scrolls down.
    DrawImageRotated(drawX, drawY - kGridHeight + centreY, 1.0, 0.0, cell, 1, 0);
    DrawImageRotated(drawX, drawY + centreY, 1.0, 0.0, cell, 1, 0);
}
