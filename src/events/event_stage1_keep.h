// The fever banner: two lines, "keep the fever" and "never end", slide in from opposite sides
// over a black band, creep while they are shown with a pulsing glow in the banner's colour, and
// cross out to the other side. Counts its own frames.
#pragma once

#include "game/game_event.h"

class cEventStage1Keep : public cEventBase {
public:
    cEventStage1Keep(int showFrames, int colour);

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int showFrames;
    int colour;  // 0xRRGGBB of the glow
    int textAlpha = 50;
    int glowAlpha = 255;
    int band = 0;          // half-height of the black band
    int textOffset = 800;  // how far each line stands from the centre, on opposite sides
};
