// Trail lasers: the moving heads (straight, homing, bouncing) and the standing pieces they
// leave, plus the standing pieces callers place themselves.
#pragma once

#include <cstdint>

#include "objects/laser_obj.h"

class cLaserObj_SingleMother : public cLaserObj {
public:
    bool Update() override;
    void Draw() override;

    uint8_t homing = 0;
    int delay = 0;
    int tailLife = 0;      // life of the pieces it leaves
    int emitInterval = 1;  // frames between pieces
    uint8_t playSound = 0;
};

class cLaserObj_Tail : public cLaserObj {
public:
    bool Update() override;
    void Draw() override;

    int lifeFrames = 0;  // frames before it starts to fade
};

// Its life is minLife; drawn as a trail piece.
class cLaserObj_PosTail : public cLaserObj {
public:
    bool Update() override;
    void Draw() override;
};

class cLaserObj_Reflect : public cLaserObj {
public:
    static constexpr int kNoBound = -1;

    // Requests the bouncing head's sound.
    cLaserObj_Reflect();

    bool Update() override;

    int tailLife = 0;
    int emitInterval = 1;
    int boundLeft = kNoBound;
    int boundRight = kNoBound;
    int boundTop = kNoBound;
    int boundBottom = kNoBound;
};
