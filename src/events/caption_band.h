// The section openings' picture: a black band across the play centre with the caption over it.
#pragma once

#include <string_view>

// band is the band's half-height; the caption is drawn about (captionX, centre y).
void DrawCaptionBand(std::string_view captionKey, int captionX, int captionAlpha, int band);
