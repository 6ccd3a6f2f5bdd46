// The skies of the two last fights: cloud puffs stream out of a point into a picture of their
// own, laid over the whole screen as a mirrored ceiling seen in perspective, on a plain colour.
// The final boss's glow switch adds turning circles in one of five layouts and darkens the
// screen; the extra section's stream is tinted purple on a darker colour and never glows.
#pragma once

#include <vector>

#include "background/background_obj.h"
#include "core/img_library.h"
#include "platform/kit.h"

struct CloudPuff {
    double x = 512.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double scale = 0.1;
    cImgData* image = nullptr;
    int alpha = 200;
};

class cBGObj_CloudEscape : public cBackGroundObj {
public:
    static constexpr int kPictureSide = 1024;

    cBGObj_CloudEscape();
    ~cBGObj_CloudEscape() override;
    cBGObj_CloudEscape(const cBGObj_CloudEscape&) = delete;
    cBGObj_CloudEscape& operator=(const cBGObj_CloudEscape&) = delete;

    // The puffs into the picture, the colour and the ceiling onto the game screen, then, while
    // the glow is on, its circles and the darkening.
    void Draw() override;
    // A puff every puffPeriod frames (none after age 99999), the puffs' flight and fading, the
    // glow's turn and fade.
    void Move() override;

    // A puff at the picture's top centre flying along angle (degrees) at speed; its picture is
    // drawn from the generator.
    CloudPuff MakePuff(double angle, double speed);

    // The final boss's switches: a glow layout for a spell, and back to none at its end.
    void StartGlow(int mode);
    void StopGlow();
    // How often and how fast new puffs leave.
    void SetPuffStream(int period, double speed);
    // The boss's ending restarts the stream from nothing.
    void ClearPuffs();

    ImageHandle picture;           // -1 when it could not be made: nothing is drawn
    std::vector<CloudPuff> puffs;  // in order of creation
    int puffPeriod = 15;           // frames between puffs; 0 makes none
    double puffSpeed = 10.0;       // of new puffs
    bool glowOn = false;
    int glowMode = 0;  // layout 0 to 4 of the glow circles; others show none
    int glowAlpha = 0;
    double glowAngle = 0.0;  // degrees
    cImgData* glowImage;

protected:
    // The puffs in a tint, then the colour and the ceiling on the game screen.
    void DrawStream(int tintR, int tintG, int tintB);
    // The glow's darkening: the screen, and the play area once more.
    void DrawDarkening();

private:
    void DrawGlowCircles();
};

// The extra section's stream: purple on a darker colour, half as many puffs, no glow circles.
class cBGObj_CloudEscapeEx : public cBGObj_CloudEscape {
public:
    cBGObj_CloudEscapeEx();

    void Draw() override;
};
