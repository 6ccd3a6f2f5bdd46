#include "background/bg_stone_road.h"

#include "background/background.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"

namespace {

constexpr int kTile = 512;
constexpr double kTreeSpeedFactor = 1.5;
constexpr double kTurnedOver = 3.1415;  // radians: the right row faces the road

// Keeps a scroll offset within a tile either way of 0.
double WrapTile(double offset) {
    if (offset > kTile) offset -= kTile;
    if (offset < -kTile) offset += kTile;
    return offset;
}

// Four tiles of the entry's first cell down the picture from y - 1024 to y + 512.
void DrawTileColumn(const cImgData* entry, int x, int y, double angle) {
    ImageHandle cell;
    if (!PickBackGroundCell(entry, 0, cell)) return;
    for (int k = -2; k <= 1; ++k) DrawImageRotated(x, y + kTile * k, 1.0, angle, cell, 1, 0);
}

}  // namespace

cBGObj_StoneTailLoad::cBGObj_StoneTailLoad()
    : picture(CreateRenderTargetImage(kPictureSide, kPictureSide, 0)),
      roadImage(cBackGround::GetInstance().FindImgData("StoneTail")),
      treeImage(cBackGround::GetInstance().FindImgData("ForestTree")) {}

// The picture is freed with the road, so that a retried stage does not leave one behind.
cBGObj_StoneTailLoad::~cBGObj_StoneTailLoad() {
    if (picture != -1) DeleteHandle(picture);
}

void cBGObj_StoneTailLoad::Move() {
    y = WrapTile(y + vy);
    treePhase = WrapTile(treePhase + vy * kTreeSpeedFactor);
}

void cBGObj_StoneTailLoad::Draw() {
    if (!BeginOwnPicture(picture)) return;
    const int cx = pictureCentreX, cy = pictureCentreY;
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    const int roadY = cy + static_cast<int>(y);
    for (int column = -1; column <= 1; ++column)
        DrawTileColumn(roadImage, cx + kTile * column, roadY, 0.0);
    const int treeY = cy + static_cast<int>(treePhase);
    DrawTileColumn(treeImage, cx - leftTreeOffset, treeY, 0.0);
    DrawTileColumn(treeImage, cx + rightTreeOffset, treeY, kTurnedOver);

    cScreenSystem::GetInstance().SetGameTarget();
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    DrawImageRotated(geo.GetPlayCenterX(), geo.GetPlayCenterY(), 1.0, drawRotation * kDegToRad,
                     picture, 0, 0);
}
