// The Session2 opening: a black band opens across the play centre while the caption glides in
// from the right, drifts left and leaves at the left edge as the band closes. Counts its own
// frames; lives 181 updates.
#pragma once

#include "game/game_event.h"

class cEventStage2Start : public cEventBase {
public:
    static constexpr int kLastFrame = 180;

    explicit cEventStage2Start(const int* stageFrame) : cEventBase(stageFrame) {}

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int captionX = 0;
    int captionAlpha = 0;
    int band = 0;  // half-height of the black band
};
