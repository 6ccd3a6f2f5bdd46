// One enemy bullet: moves, turns and speeds up as its motion modifiers say, animates and spins its
// sprite, fades out while the bullet manager erases, and ends when hit or once it has left the play
// area after its minimum life.
#pragma once

#include <cstdint>

#include "core/obj_base.h"
#include "objects/obj_extra.h"

class cBulletObj : public cObjBase, public cObjExtraTask {
public:
    cBulletObj() = default;

    bool Update() override;
    void Draw() override;

    double spinAngle = 0.0;  // added to the heading when drawing, degrees
    uint8_t fading = 0;      // one-way: once begun, the fade goes on

private:
    void Animate();
};
