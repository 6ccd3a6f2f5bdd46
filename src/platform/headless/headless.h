// The headless backend's test API: no window, a virtual clock, recorded draw calls and scripted
// message-box answers. Everything here is for tests; the game never includes it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// ---- pixel-shader effects ----
// DrawShaderPrimitiveIndexed records a kit::DrawRecord (op "DrawShaderPrimitiveIndexed",
// handle = the stage-0 image, x/y and x2/y2 = the corners of the vertices' bounding box,
// pivotX = vertex count, pivotY = index count, param = primitive type, text = the active
// shader's name such as "PS_Raster", empty with none). With a shader active the effect draw also
// lands here with its constants; either way the stage-0 picture is drawn through as triangles.
struct ShaderDrawCall {
    std::string shader;  // "PS_Raster", "PS_PsyBack", "PS_RadialBlur", "PS_Mosaic", "PS_Waver"
    int effect = 0;
    ImageHandle texture = 0;  // the stage-0 image
    kit::backend::DrawState state;
    std::vector<std::pair<std::string, float>> constants;  // the effect's, in its own order
    int vertexCount = 0;

    // The value of a named constant; NaN when the effect has no such constant.
    float Constant(const std::string& name) const;
};
// Kept while draw recording is on; Reset does not clear them, ClearShaderDraws does.
const std::vector<ShaderDrawCall>& ShaderDraws();
void ClearShaderDraws();

// ---- textures (sizes only, no pixels) ----
int LiveTextureCount();  // textures and render targets not yet deleted
// Pictures loaded from now on go on shared pages of this side (0: each on a texture of its own).
// The start is the side the real backend packs on (kAtlasPageSide), so that tests and fuzzers
// take the pages as the game does. Reset leaves it as it is.
void SetAtlasPageSide(int side);
// The side while it lives, the one before after it. A side other than the one of the pictures
// already on pages starts on pages of its own; 0 keeps each picture on a texture of its own.
class cScopedAtlasPageSide {
public:
    explicit cScopedAtlasPageSide(int side) : m_Before(kit::backend::AtlasPageSide()) {
        SetAtlasPageSide(side);
    }
    ~cScopedAtlasPageSide() { SetAtlasPageSide(m_Before); }
    cScopedAtlasPageSide(const cScopedAtlasPageSide&) = delete;
    cScopedAtlasPageSide& operator=(const cScopedAtlasPageSide&) = delete;

private:
    int m_Before;
};
// The pages the kit last said its queued pictures will have open (0 when none are queued).
int ReservedAtlasPages();
// Size of a live texture; false for an id that names none.
bool TextureSize(int texture, int* width, int* height);
// While capture is on (Reset turns it off and forgets them), every upload of pixels is kept: the
// texture, the part (a new texture's whole), and a digest of the pixels given, 0 for none.
struct TextureUpload {
    int texture = 0;
    int x = 0, y = 0, width = 0, height = 0;
    uint64_t pixels = 0;
    bool operator==(const TextureUpload&) const = default;
};
void SetTextureUploadCapture(bool on);
const std::vector<TextureUpload>& TextureUploads();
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

// ---- audio ----
// The kit's mixer runs on the virtual clock: Sleep and AdvanceClock mix the sample frames that
// fall in the elapsed time, 44100 a second counted from the last Reset (so 1000 ms are exactly
// 44100 frames and 17 ms then 16 ms give 749 + 706); SetClock moves no sound.
void AdvanceAudio(int64_t frames);  // mixes this many frames now; the clock stays
int64_t AudioFramesMixed();         // since the last Reset
// While capture is on the mixed output is kept: stereo, interleaved signed 16-bit.
void SetAudioCapture(bool on);
const std::vector<int16_t>& CapturedAudio();
void ClearCapturedAudio();
// The backend's own hook for an effect draw: its triangles recorded, and drawn as the real
// backend draws them, alone through the effect's program.
void DrawEffectTriangles(const kit::backend::DrawState& state, const kit::backend::Vertex* vertices,
                         int count);
// The backend's own hooks: the clock moved on by ms; Reset went back to the start.
void AudioClockAdvanced(uint32_t ms);
void ResetAudio();

// ---- window ----
// PumpWindowMessages answers -1 from now on (until Reset).
void RequestQuit();
int FramesPresented();
// The GPU draws the real backend makes for the frame last presented: the draws are batched as it
// batches them (platform/common/draw_batch.h), each one that reaches its target counted.
int DrawCallsLastFrame();

// ---- input ----
// The keyboard and pads the kit's input operations read. Keys are DirectInput scan codes
// (0..255; others are ignored); pads are numbered from 1 like the kit's. Nothing is held and no
// pad is connected until a test says so.
void SetKeyHeld(int scanCode, bool held);
void ReleaseAllKeys();
// Connects count pads (0..8), named "Pad 1", "Pad 2", ...; pads beyond the count are forgotten.
void SetPadCount(int count);
// PadStateBits and hat 0 (hundredths of a degree, -1 centred) of a connected pad.
void SetPadState(int padNumber, PadStateBits bits);
void SetPadHat(int padNumber, int hundredths);
// No keys held, no pads.
void ResetInput();

// Clears the draw records, captured triangles, counters, clears list, message boxes and their
// script, sets the clock to 0, clears the quit flag and the frame count, and puts the kit's draw
// state back to a fresh kit's (back buffer, whole clip, BlendNone at 255, white, nearest, clamp).
// Recording goes back on, capture off. Input goes back to ResetInput's. The audio count starts
// again at 0 and audio capture goes off. Loaded images, textures and sounds stay.
void Reset();

}  // namespace headless
