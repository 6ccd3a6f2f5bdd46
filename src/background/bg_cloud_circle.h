// The third boss's sky: a dark sky with swaying space pictures and two turning cloud circles,
// painted into a picture of its own and laid over the play area as a floor seen in perspective.
// While a sister casts a spell, three turning, pulsing circles stand over the play.
#pragma once

#include "background/background_obj.h"
#include "core/img_library.h"
#include "platform/kit.h"

class cBGObj_CloudCircle : public cBackGroundObj {
public:
    static constexpr int kPictureSide = 1024;

    cBGObj_CloudCircle();
    // Frees the picture, and clears g_pCloudCircle when it names this sky: nothing steers a sky
    // that has gone.
    ~cBGObj_CloudCircle() override;
    cBGObj_CloudCircle(const cBGObj_CloudCircle&) = delete;
    cBGObj_CloudCircle& operator=(const cBGObj_CloudCircle&) = delete;

    // The sky into the picture, the picture onto the game screen widening towards the bottom,
    // then the pulse circles.
    void Draw() override;
    // Turns, scrolls (wrapping above 1024 only), sways, and pulses while pulseOn.
    void Move() override;

    ImageHandle picture;       // -1 when it could not be made: the sky is not drawn
    double scrollSpeed = 0.0;  // added to y each frame
    double turnSpeed = 0.0;    // degrees added to the draw rotation each frame
    double phase = 0.0;        // degrees of the sway, 0.1 a frame
    bool pulseOn = false;      // the sisters' spells
    double pulseScale = 1.0;   // of the first circle; the others are 0.1 and 0.2 smaller
    double pulseAngle = 0.0;   // degrees
    cImgData* spaceImage;
    cImgData* pulseImage;
};

// The Boss3 section's sky, published by the section script for the sisters to steer; null while
// there is none.
extern cBGObj_CloudCircle* g_pCloudCircle;
