// The section openings' picture: a black band across the play centre with the caption over it.
#pragma once

#include "game/game_event.h"

// A section opening that counts its own frames: a black band opens across the play centre while
// the caption glides in from the right edge over counts 0..29, drifts from drift right of the
// centre to drift left of it until outStart, and leaves at the left edge over 30 counts as the
// band closes. Lives lastFrame + 1 updates.
class cCaptionBandEvent : public cEventBase {
public:
    struct Timeline {
        const char* captionKey;
        int drift;
        int outStart;
        int lastFrame;
    };

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int captionX = 0;
    int captionAlpha = 0;
    int band = 0;  // half-height of the black band

protected:
    cCaptionBandEvent(const int* stageFrame, const Timeline& timeline)
        : cEventBase(stageFrame), m_Timeline(timeline) {}

private:
    void Step(int c);

    Timeline m_Timeline;
};
