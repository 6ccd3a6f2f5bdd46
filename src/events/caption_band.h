// The section openings' picture: a black band across the play centre with the caption over it.
#pragma once

#include <string_view>

// band is the band's half-height; the caption is drawn about (captionX, centre y).
void DrawCaptionBand(std::string_view captionKey, int captionX, int captionAlpha, int band);

// Where the caption and band stand at count c of an opening: in over counts 0..29 from the right
// edge while the band opens, drifting from drift right of the centre to drift left of it until
// outStart, then off to the left edge over 30 counts while the band closes.
struct CaptionBandState {
    int captionX = 0;
    int captionAlpha = 0;
    int band = 0;
};
void StepCaptionBand(int c, int drift, int outStart, CaptionBandState& state);
