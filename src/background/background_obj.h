// The background object: a game object with a draw rotation and a draw point of its own, so that
// a section or a boss can turn and move a whole landscape without touching how it scrolls. The
// plain object is a drifting picture (clouds); the composed backgrounds extend it.
#pragma once

#include "core/img_library.h"
#include "core/obj_base.h"
#include "core/vec2.h"

class cBackGroundObj : public cObjBase {
public:
    // Move, then the drifters' removal and ageing (the same rule the effects follow).
    bool Update() override;
    // The image's cell (row, frame) at the position, turned by the draw rotation.
    void Draw() override;
    // The plain object drifts along its velocity.
    virtual void Move();

    void SetDrawPos(cVec2 point);
    void AddRotation(double degrees);
    // Velocity straight down at speed, along the game's own quarter turn of 1.57075 radians: how a
    // landscape's layers are made to scroll.
    void ScrollDown(double speed);

    double drawRotation = 0.0;  // degrees
    cVec2 drawPos;
};

// The cell at index of an entry; false when the entry is missing or has no such cell (damaged
// image data), and the caller then draws nothing for it.
bool PickBackGroundCell(const cImgData* entry, int index, ImageHandle& cell);
// Starts painting into a composed background's own picture and clears it; false when there is
// no picture (it could not be made), and the background then draws nothing.
bool BeginOwnPicture(ImageHandle picture);
