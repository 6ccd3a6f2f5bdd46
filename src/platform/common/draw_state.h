// The kit's current draw state, shared by the picture, shape and text operations.
#pragma once

#include "platform/backend.h"
#include "platform/kit.h"

namespace kit {

struct CurrentDrawState {
    ImageHandle target = kBackBuffer;
    int targetTexture = 0;  // backend id of the target, 0 the back buffer
    int targetWidth = 0, targetHeight = 0;
    int blendMode = BlendNone;
    int blendParam = 255;
    int colorR = 255, colorG = 255, colorB = 255;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
    bool linearFilter = false;
    bool wrap = false;

    bool operator==(const CurrentDrawState&) const = default;
};
const CurrentDrawState& DrawStateNow();

// A backend state for the current settings (blend, clip, target, filter, wrap) with the given
// texture; the vertex colour to use for a picture drawn now comes from DrawColorNow().
backend::DrawState MakeBackendState(int texture, bool textureAlpha);
// Colour scale and blend parameter of the current state as vertex colour (0..1).
void DrawColorNow(float* r, float* g, float* b, float* a);
// The backend state and vertex colour of a picture drawn now from this texture.
struct PictureDrawState {
    backend::DrawState state;
    float r = 1, g = 1, b = 1, a = 1;
};
// The same as MakeBackendState and DrawColorNow, but worked out again only when the draw state or
// the texture differs from the last call's: a frame's pictures come in long runs of one state.
// Valid until the next call.
const PictureDrawState& PictureDrawStateNow(int texture, bool textureAlpha);
// Fills the state part of a record (blend, colour scale, clip, target).
void FillRecordState(DrawRecord* record);

}  // namespace kit
