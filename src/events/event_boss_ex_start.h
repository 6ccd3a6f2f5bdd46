// The opening of section "Extra": eight pieces of text appear one after another scattered over
// the play area and then line up in a column at its centre; a black bar sweeps out across the
// screen with a last text on it; everything trembles by a couple of pixels and fades out. Counts
// its own frames (the stage frame, as it is made at stage frame 0); lives 621 updates.
#pragma once

#include "game/game_event.h"

class cEventBossExStart : public cEventBase {
public:
    static constexpr int kLastFrame = 620;
    static constexpr int kPieces = 8;

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int alpha = 255;
    int jitterX = 0;  // the tremble, the same for every piece within a frame
    int jitterY = 0;
    int barThickness = 0;
    int barHalfLength = 0;
};
