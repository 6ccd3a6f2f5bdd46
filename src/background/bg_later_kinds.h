// The backgrounds of the later sections, as far as their creators set them up: their fields and
// the switches the scripts and bosses write. How each one scrolls and paints arrives with its
// section; until then they stand still and draw nothing.
#pragma once

#include "background/background_obj.h"

// The turning cloud floor of the third boss.
class cBGObj_CloudCircle : public cBackGroundObj {
public:
    void Draw() override {}  // comes with the cloud floor
    void Move() override {}  // comes with the cloud floor

    double scrollSpeed = 0.0;  // picture offset added each frame
    double turnSpeed = 0.0;    // degrees added to the draw rotation each frame
    bool pulseOn = false;      // the three pulsing circles over the play, during spells
};

// The Boss3 section's cloud circle, which the sisters steer; set by the section script.
extern cBGObj_CloudCircle* g_pCloudCircle;

// The cloud stream behind the final boss.
class cBGObj_CloudEscape : public cBackGroundObj {
public:
    cBGObj_CloudEscape();

    void Draw() override {}  // comes with the cloud stream
    void Move() override {}  // comes with the cloud stream

    // The final boss's ending restarts the stream from nothing.
    void ClearPuffs() {}

    int puffPeriod = 15;      // frames between puffs
    double puffSpeed = 10.0;  // speed of new puffs
    bool glowOn = false;      // the glow circles and the darkening, during spells
    int glowMode = 0;         // layout 0 to 4 of the glow circles
};

// The cloud stream of the extra section.
class cBGObj_CloudEscapeEx : public cBGObj_CloudEscape {};
