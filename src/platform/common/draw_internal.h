// Draw-state helpers shared by the kit's draw code and the backends.
#pragma once

#include <algorithm>

namespace kit {

// Back to the state of a fresh kit: the back buffer as target, its whole area as clip, no blend
// at full parameter, white colour scale, nearest filtering, clamped textures.
void ResetDrawState();

// How much of a masked picture's pixel shows (0..1) for a mask value, border and range, all
// 0..1 (DrawImageBlendMasked, the backend's maskBorder / maskRange). With range w the edge is a
// ramp w wide that slides from "all shown" at border 0 to "none shown" at border 1; range 0 is a
// hard step where a pixel shows when its mask value lies above the border (and everything shows
// at border 0).
inline float MaskVisibility(float mask, float border, float range) {
    if (range <= 0.0f) return (mask > border || border <= 0.0f) ? 1.0f : 0.0f;
    return std::clamp((mask - border * (1.0f + range) + range) / range, 0.0f, 1.0f);
}

}  // namespace kit
