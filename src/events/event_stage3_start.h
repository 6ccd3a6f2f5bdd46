// The Session3 opening: the same black band and caption as the Session2 opening, on a tighter
// timeline (in over 30 updates, a short drift, out over 30). Counts its own frames; lives 101
// updates.
#pragma once

#include "events/caption_band.h"

class cEventStage3Start : public cCaptionBandEvent {
public:
    static constexpr int kLastFrame = 100;

    // The caption drifts from 15 right of the centre to as far left and leaves from count 70.
    cEventStage3Start() : cCaptionBandEvent(nullptr, {"St3_StartStr", 15, 70, kLastFrame}) {}
};
