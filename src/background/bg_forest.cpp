/*
 * Draws the first stage's two landscapes. Tile columns are painted into each object's own picture,
 * and LayPicture then lays that picture on the game screen using the draw point, scale and draw
 * rotation. The plain forest scrolls one column by x and y. The forest road keeps five layer
 * offsets that Move advances at different speeds and Draw reads for the ground, two depths of
 * trees and the optional stars. Each Draw begins with BeginOwnPicture, and LayPicture switches
 * back to the game target.
 */
#include "background/bg_forest.h"

#include "background/background.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"

namespace {

constexpr int kTileHeight = 512;
constexpr double kTurnedOver = 3.1415;  // radians: a tree row facing the other way

// Five tiles of the entry's first cell, 512 apart down the picture around y.
void DrawTileColumn(const cImgData* entry, double x, double y, double angle) {
    ImageHandle cell;
    if (!PickBackGroundCell(entry, 0, cell)) return;
    // The five tiles span y - 1024 to y + 1024, so the picture stays covered wherever y sits
    // within its scroll range.
    for (int k = -2; k <= 2; ++k)
        DrawImageRotated(static_cast<int>(x), static_cast<int>(y + kTileHeight * k), 1.0, angle,
                         cell, 1, 0);
}

// The composed picture onto the game screen at the object's draw point.
void LayPicture(const cBackGroundObj& obj, ImageHandle picture) {
    cScreenSystem::GetInstance().SetGameTarget();
    // drawPos, not x and y, places the picture, so the scroll inside the picture and the
    // landscape's placement stay apart.
    DrawImageRotated(static_cast<int>(obj.drawPos.x), static_cast<int>(obj.drawPos.y), obj.scale,
                     obj.drawRotation * kDegToRad, picture, 0, 0);
}

}  // namespace

// ---- forest ----

cBGObj_Forest::cBGObj_Forest() : picture(CreateRenderTargetImage(kPictureSide, kPictureSide, 0)) {}

cBGObj_Forest::~cBGObj_Forest() {
    if (picture != -1) DeleteHandle(picture);
}

void cBGObj_Forest::Move() {
    x += vx;
    y += vy;
    // Example: y stepping to 1030 becomes 518, and y falling to 500 becomes 1012.
    if (y > kTileHeight) y -= kTileHeight;
    if (y < kTileHeight) y += kTileHeight;
}

void cBGObj_Forest::Draw() {
    if (!BeginOwnPicture(picture)) return;
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    DrawTileColumn(image, static_cast<int>(x) + geo.GetPlayCenterX(),
                   static_cast<int>(y) + geo.GetPlayCenterY(), 0.0);
    LayPicture(*this, picture);
}

// ---- forest road ----

cBGObj_ForestLoad::cBGObj_ForestLoad()
    : picture(CreateRenderTargetImage(kPictureSide, kPictureSide, 0)),
      groundImage(cBackGround::GetInstance().FindImgData("Tuti")),
      treeImage(cBackGround::GetInstance().FindImgData("ForestLoad")),
      starImage(cBackGround::GetInstance().FindImgData("StarBack")) {}

cBGObj_ForestLoad::~cBGObj_ForestLoad() {
    if (picture != -1) DeleteHandle(picture);
}

void cBGObj_ForestLoad::Move() {
    for (int k = 0; k < kLayers; ++k) {
        cVec2& offset = layerOffsets[k];
        offset.x += vx;
        // Layer k gains 2k extra each frame. With vy 3, the layers move 3, 5, 7, 9 and 11, each
        // wrapped into 0 to 512.
        offset.y += vy + 2 * k;
        if (offset.y > kTileHeight) offset.y -= kTileHeight;
        if (offset.y < 0) offset.y += kTileHeight;
    }
    // This alpha sets the blend of every layer below, and of the laid picture too, since
    // LayPicture keeps the last blend.
    alpha = starOn ? 220 : 255;
}

void cBGObj_ForestLoad::Draw() {
    if (!BeginOwnPicture(picture)) return;
    constexpr double kCentre = kPictureSide / 2;
    const cVec2& ground = layerOffsets[0];
    const cVec2& outer = layerOffsets[1];
    const cVec2& inner = layerOffsets[2];
    const cVec2& stars = layerOffsets[3];

    ApplyDrawColor(&colour);
    // The ground is 100 more transparent than the trees: 155 normally, 120 under the stars.
    SetBlendMode(blendMode, alpha - 100);
    DrawTileColumn(groundImage, ground.x + kCentre, ground.y + kCentre, 0.0);

    // The far trees in shadow.
    SetDrawColorScale(150, 150, 150);
    SetBlendMode(blendMode, alpha);
    // The outer trees stand 100 either side of the centre, with the left column turned over to
    // face the other way.
    DrawTileColumn(treeImage, outer.x + kCentre + 100, outer.y + kCentre, 0.0);
    DrawTileColumn(treeImage, outer.x + kCentre - 100, outer.y + kCentre, kTurnedOver);

    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    // The inner trees come in five mirrored pairs at 200, 300, 400, 500 and 600 from the centre.
    for (int d = 0; d <= 400; d += 100) {
        DrawTileColumn(treeImage, inner.x + kCentre + 200 + d, inner.y + kCentre, 0.0);
        DrawTileColumn(treeImage, inner.x + kCentre - 200 - d, inner.y + kCentre, kTurnedOver);
    }

    if (starOn) {
        ApplyDrawColor(&colour);
        SetBlendMode(BlendAdd, alpha);
        // Three star columns a tile height apart, centred on the middle, added as light.
        for (int dx = -kTileHeight; dx <= kTileHeight; dx += kTileHeight)
            DrawTileColumn(starImage, stars.x + kCentre + dx, stars.y + kCentre, 0.0);
    }
    // The fifth layer scrolls but shows nothing.

    // The last tint and blend stay in force for laying the picture.
    LayPicture(*this, picture);
}
