// The stone road of the third stage: road tiles and two rows of trees painted into a picture of
// its own, laid on the play-area centre turned by the draw rotation. The script turns it and
// moves its tree rows; the road's own position only scrolls the tiles.
#pragma once

#include "background/background_obj.h"
#include "core/img_library.h"
#include "platform/kit.h"

class cBGObj_StoneTailLoad : public cBackGroundObj {
public:
    static constexpr int kPictureSide = 1500;

    cBGObj_StoneTailLoad();
    ~cBGObj_StoneTailLoad() override;

    // Twelve road tiles, then four trees a row, into the picture; the picture onto the game
    // screen at the play centre (its scale and draw point are not used).
    void Draw() override;
    // The road and the trees scroll, each kept within a tile of 0; the trees half as fast again.
    void Move() override;

    ImageHandle picture;  // -1 when the target could not be made: nothing is drawn
    int pictureCentreX = kPictureSide / 2;
    int pictureCentreY = kPictureSide / 2;
    // Distances of the left and right tree rows from the road's centre line.
    int leftTreeOffset = 50;
    int rightTreeOffset = 200;
    double treePhase = 0.0;
    cImgData* roadImage;
    cImgData* treeImage;
};
