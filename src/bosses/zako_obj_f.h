// The final boss's familiars. The boss makes each one with make_shared and hands it to the enemy
// manager's AddObj; nothing else is called on it. They join no wave and have no owner or parent:
// what they know of the fight is the stage frame, read through the pointer they are given (the
// stage runner's, which outlives every enemy), never the boss itself.
#pragma once

#include <cstdint>

#include "core/vec2.h"
#include "enemies/zako_obj_base.h"

class cImgData;

// The flame drawn behind a satellite or a stone: an entry of the effect table with its own
// animation, stepped like an object's.
struct FinalVernier {
    // Looked up in the effect manager's table; null when the table lacks it (nothing is drawn).
    FinalVernier();
    // One step of the animation: the wait counts up to the entry's frame wait, then the frame
    // advances (back to 0 after the last one).
    void Step();

    cImgData* entry = nullptr;
    int frame = 0;
    int wait = 0;
};

// A stone shot out at speed 8 along its heading; it only flies.
class cZakoObjFinal_01 : public cZakoObjBase {
public:
    cZakoObjFinal_01(cVec2 pos, double heading);
};

// A hidden turret that rings into view at age 30 and sprays at random until stage frame 6250.
class cZakoObjFinal_02 : public cZakoObjBase {
public:
    cZakoObjFinal_02(const int* stageFrame, cVec2 pos);
    void Pattern() override;

    const int* stageFrame = nullptr;
};

// A stone that sinks at speed 3 and lays mines that wait, then home on the player.
class cZakoObjFinal_03 : public cZakoObjBase {
public:
    cZakoObjFinal_03(const int* stageFrame, cVec2 pos);
    void Pattern() override;

    const int* stageFrame = nullptr;
};

// A rocket that spreads out along its heading, fires its beam and bullets backwards and flies
// off along its work angle; a work angle of 999 or more tracks the player while it spreads.
class cZakoObjFinal_04 : public cZakoObjBase {
public:
    cZakoObjFinal_04(const int* stageFrame, cVec2 pos, double heading, double workAngle);
    void Pattern() override;

    const int* stageFrame = nullptr;
    double spreadRadius = 0.0;
    uint8_t aim = 0;
};

// A hidden turret that rings into view at age 30 and bursts two rings at once.
class cZakoObjFinal_05 : public cZakoObjBase {
public:
    cZakoObjFinal_05(const int* stageFrame, cVec2 pos);
    void Pattern() override;

    const int* stageFrame = nullptr;
};

// An invisible carrier that falls at speed 10 with a laser wall along its wall angle.
class cZakoObjFinal_06 : public cZakoObjBase {
public:
    cZakoObjFinal_06(const int* stageFrame, cVec2 pos, double wallAngle);
    void Pattern() override;

    const int* stageFrame = nullptr;
};

// A smoking satellite that circles out from where it was made, once every 200 frames.
class cZakoObjFinal_07_01 : public cZakoObjBase {
public:
    cZakoObjFinal_07_01(cVec2 pos, double heading);
    void Draw() override;
    void Pattern() override;

    FinalVernier vernier;
};

// A stone with a stretching flame. Roaming: it darts about the centre and fires short beams at
// the player until stage frame 17080, then leaves. Strike: it flies in from 600 pixels away onto
// the strike centre, fires one short beam and leaves backwards.
class cZakoObjFinal_07_02 : public cZakoObjBase {
public:
    static constexpr int kRoaming = 0;
    static constexpr int kStrike = 1;

    // Roaming.
    cZakoObjFinal_07_02(const int* stageFrame, cVec2 pos, double heading);
    // Strike: at strikeCentre + 600 (cos, sin)(angle); the beam goes along angle, or at the player
    // when aim is set.
    cZakoObjFinal_07_02(bool aim, cVec2 strikeCentre, double angle);
    void Draw() override;
    void Pattern() override;

    const int* stageFrame = nullptr;  // null in strike mode
    int mode = kRoaming;
    FinalVernier vernier;
    double flameStretch = 1.0;
    double stretchStart = 1.0;
    cVec2 strikeCentre;
    uint8_t aim = 0;

private:
    void PatternStrike();
    void PatternRoaming();
    // Eased move in frames to target; the flame stretches with its length.
    void Dart(int frames, cVec2 target);
};
