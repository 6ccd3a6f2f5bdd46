// The headless backend's test API: no window, a virtual clock, recorded draw calls and scripted
// message-box answers. Everything here is for tests; the game never includes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace headless {

// ---- draw records ----
//
// Every kit draw operation appends one kit::DrawRecord (op = the kit function's name) carrying
// the draw state at the call: blendMode / blendParam (as set), colorR/G/B (the colour scale),
// the clip and the target handle. Draws with a handle that names nothing are not recorded.
// Fields by op, beyond op, handle, x and y (the first position):
//   DrawImage                  transparent
//   DrawImageRotated           scale (= scaleY), angle, transparent, mirror
//   DrawImageRotatedPivot      pivotX/Y, scale (= scaleY), angle, transparent, mirror
//   DrawImageRotatedPivotXY    pivotX/Y, scale (x), scaleY, angle, transparent, mirror
//   DrawImageRegion            x2/y2 = source x/y, pivotX/pivotY = width/height, transparent
//   DrawImageQuad              x/y = first corner, x2/y2 = third, text = all eight numbers
//   DrawImageSector            param = percent, angle = start percent
//   DrawImageBlendMasked       param = border, pivotX = mask handle, pivotY = range, transparent
//   DrawRect                   x2/y2, color, transparent = fill
//   DrawCircleShape            x2 = radius, color, transparent = fill, param = line thickness
//   DrawLineThick, DrawLineSmooth   x2/y2, color, param = thickness
//   ClearDrawTarget            color = the colour cleared to, param = its alpha (0 or 255)
// Text operations record what the text engine puts in (text, font handle, colours).
const std::vector<kit::DrawRecord>& DrawCalls();
void ClearDrawCalls();
// Recording is on from the start; a long run that does not read the records turns it off so
// they do not pile up (the kit then also skips building them, as on the real backend).
void SetDrawRecording(bool on);

// ---- triangles ----
// DrawTriangles only counts, unless capture is on: then every batch is kept with its state.
struct TriangleBatch {
    kit::backend::DrawState state;
    std::vector<kit::backend::Vertex> vertices;
};
int64_t TriangleBatchesDrawn();  // DrawTriangles calls since Reset
int64_t TrianglesDrawn();
void SetTriangleCapture(bool on);
const std::vector<TriangleBatch>& CapturedTriangles();

// ---- textures (sizes only, no pixels) ----
int LiveTextureCount();  // textures and render targets not yet deleted
// Size of a live texture; false for an id that names none.
bool TextureSize(int texture, int* width, int* height);
// Clears of each target (0 the back buffer) as the backend got them.
struct ClearCall {
    int target;
    float r, g, b, a;
};
const std::vector<ClearCall>& Clears();

// ---- message boxes ----
// Answers are taken from the front of the script, one per box. With the script empty the box
// takes its default button: IDOK for MB_OK and MB_OKCANCEL, IDYES for MB_YESNO and
// MB_YESNOCANCEL, IDOK for anything else.
struct MessageBoxCall {
    std::string text;
    std::string caption;
    unsigned type = 0;
    int answer = 0;
};
void SetMessageBoxAnswers(const std::vector<int>& answers);  // replaces the script
const std::vector<MessageBoxCall>& MessageBoxes();
void ClearMessageBoxes();

// ---- virtual clock ----
// Starts at 0; only Sleep (and these calls) move it. GetTickMilliseconds reads it.
uint32_t NowMs();
void AdvanceClock(uint32_t ms);
void SetClock(uint32_t ms);

// ---- window ----
// PumpWindowMessages answers -1 from now on (until Reset).
void RequestQuit();
int FramesPresented();

// Clears the draw records, captured triangles, counters, clears list, message boxes and their
// script, sets the clock to 0, clears the quit flag and the frame count, and puts the kit's draw
// state back to a fresh kit's (back buffer, whole clip, BlendNone at 255, white, nearest, clamp).
// Recording goes back on, capture off. Loaded images and textures stay.
void Reset();

}  // namespace headless
