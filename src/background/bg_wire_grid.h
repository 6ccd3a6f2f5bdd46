// The scrolling wire-frame floor of the tutorial: two of them at different speeds give depth, and
// each slides against the player's sideways moves, the faster one further.
#pragma once

#include "background/background_obj.h"

class cBGObj_WireGrid : public cBackGroundObj {
public:
    // Two copies of the 1024-pixel-tall picture, one above the other.
    void Draw() override;
    void Move() override;
};
