// The sky of the second boss: sideways-scrolling layers of cloud, a cloud band over the play and
// additive sun lights. While the boss casts a spell the sky turns to space: the band clears, the
// cloud dims and a starfield circles behind it.
#pragma once

#include "background/background_obj.h"
#include "core/img_library.h"
#include "core/vec2.h"

// Set by the second boss for each of its spells; every sky layer that goes clears it, so that a
// section started after the boss never begins in space.
extern bool g_SpaceBackdrop;

class cBGObj_CloudHeaven : public cBackGroundObj {
public:
    static constexpr int kCloudWithSpace = 0;
    static constexpr int kCloudBand = 1;
    static constexpr int kSunLight = 2;

    ~cBGObj_CloudHeaven() override;

    // Three copies side by side, a picture's width apart, so that the band never shows a seam;
    // then, in space, the starfield.
    void Draw() override;
    // The kind's own step, then the scroll, kept within a picture's width of the play centre.
    void Move() override;
    // Picks the kind's pictures, size, scale and blend; an unknown kind keeps no picture.
    void SetKind(int kindValue);

    int kind = 0;
    int imageWidth = 0;  // how far the layer repeats sideways (the band's picture is turned)
    int imageHeight = 0;
    double turn = 0.0;  // degrees
    cImgData* backdropImage = nullptr;
    cVec2 backdropPoint;
    int backdropAngle = 0;  // degrees, 0 to 360
};
