// The Session2 opening: a black band opens across the play centre while the caption glides in
// from the right, drifts left and leaves at the left edge as the band closes. Counts its own
// frames; lives 181 updates.
#pragma once

#include "events/caption_band.h"

class cEventStage2Start : public cCaptionBandEvent {
public:
    static constexpr int kLastFrame = 180;

    // The caption drifts from 40 right of the centre to as far left and leaves from count 150.
    explicit cEventStage2Start(const int* stageFrame)
        : cCaptionBandEvent(stageFrame, {"St2_StartStr", 40, 150, kLastFrame}) {}
};
