// Beam lasers: the head that telegraphs, fires and shrinks, and the pieces it fires.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/laser_obj.h"

class cLaserObj_Mother : public cLaserObj {
public:
    bool Update() override;
    void Draw() override;

    // The head sits on owner every frame and ends when owner dies within the duration.
    void SetOwner(const std::shared_ptr<cObjBase>& newOwner);

    std::shared_ptr<cObjBase> owner;
    // When set, the heading is *angleRef + angleOffset every frame, in place of the modifier
    // list and the angular speed. The caller keeps the variable alive as long as the head.
    const double* angleRef = nullptr;
    double angleOffset = 0.0;
    int delay = 0;  // telegraph frames before the beam
    uint8_t chargeEffect = 0;
    uint8_t playSound = 0;
    uint8_t fireFlash = 0;
    double shrinkStep = 0.0;  // scale lost per frame after the duration
};

class cLaserObj_A : public cLaserObj {
public:
    cLaserObj_A() = default;
    // A piece made directly (7.5 pixels ahead of (x, y), alpha 150), without a self reference;
    // hand it to the laser manager with AddObj.
    cLaserObj_A(int colourRow, double x, double y, double scale, double angle);

    bool Update() override;
    void Draw() override;
};
