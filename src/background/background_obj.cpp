/*
 * Moves the background object along its velocity and draws one image cell at its position, turned
 * by its draw rotation. It also holds the two guards the composed backgrounds share. Update moves
 * before calling EndDrifterUpdate, so the removal check sees the new position.
 */
#include "background/background_obj.h"

#include <cmath>

#include "core/drifter_update.h"
#include "core/game_math.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

bool PickBackGroundCell(const cImgData* entry, int index, ImageHandle& cell) {
    // The index is cast to size_t only after the negative check, so a negative index cannot wrap
    // round to a huge one.
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->handles.size()) return false;
    cell = entry->handles[static_cast<size_t>(index)];
    return true;
}

bool BeginOwnPicture(ImageHandle picture) {
    if (SetDrawTarget(picture) != 0) return false;
    ClearDrawTarget();
    return true;
}

bool cBackGroundObj::Update() {
    Move();
    return EndDrifterUpdate(*this);
}

void cBackGroundObj::Move() {
    x += vx;
    y += vy;
}

void cBackGroundObj::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    ImageHandle cell;
    // With no image the index is 0, but PickBackGroundCell still rejects the null entry, so
    // nothing is drawn.
    if (!PickBackGroundCell(image, image ? image->CellIndex(row, 0, frame) : 0, cell)) return;
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, drawRotation * kDegToRad,
                     cell, 1, 0);
}

void cBackGroundObj::SetDrawPos(cVec2 point) {
    drawPos = point;
}

void cBackGroundObj::AddRotation(double degrees) {
    drawRotation += degrees;
}

void cBackGroundObj::ScrollDown(double speed) {
    constexpr double kDownRadians = 1.57075;
    vx = speed * KitCos(kDownRadians);
    vy = speed * KitSin(kDownRadians);
}
