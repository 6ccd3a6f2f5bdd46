// The two landscapes of the first stage. Each paints its tiles into a picture of its own every
// frame and then lays that picture on the game screen at its draw point, turned by its draw
// rotation and grown by its scale, so that the script and the first boss can move, turn and zoom
// the whole landscape at once.
#pragma once

#include <cstdint>

#include "background/background_obj.h"
#include "core/vec2.h"
#include "platform/kit.h"

// The scrolling forest of the first stage.
class cBGObj_Forest : public cBackGroundObj {
public:
    static constexpr int kPictureSide = 1024;

    cBGObj_Forest();
    ~cBGObj_Forest() override;

    void Draw() override;
    // Scrolls the tile phase, kept within (512, 1024].
    void Move() override;

    ImageHandle picture;  // -1 when the target could not be made: nothing is drawn
};

// The forest road of the first boss: ground, two depths of trees and, during the boss's spells,
// a star layer; the object itself stays put and only its layers scroll.
class cBGObj_ForestLoad : public cBackGroundObj {
public:
    static constexpr int kPictureSide = 1500;
    static constexpr int kLayers = 5;

    cBGObj_ForestLoad();
    ~cBGObj_ForestLoad() override;

    void Draw() override;
    // Layer k scrolls 2k pixels a frame faster than the object; the road dims under the stars.
    void Move() override;

    ImageHandle picture;  // -1 when the target could not be made: nothing is drawn
    cImgData* groundImage;
    cImgData* treeImage;
    cImgData* starImage;
    uint8_t starOn = 0;
    cVec2 layerOffsets[kLayers];
};
