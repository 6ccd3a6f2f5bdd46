// What the shared kit code needs of a device backend. The kit functions of kit.h are shared code
// (state, handles, geometry, text layout); the two backends (sdl/, headless/) implement only this:
// the window and its events, the clock, message boxes, and textures with one triangle-drawing
// entry point. Exactly one backend is linked into a program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kit {

// Start-up settings gathered by the kit's configuration calls before InitializeKit.
struct KitConfig {
    std::string caption = "";
    int iconResource = 0;
    int width = 640;
    int height = 480;
    int colorBits = 32;
    int refreshRate = 60;
    int clearR = 0, clearG = 0, clearB = 0;
    bool windowed = false;  // the kit starts full screen unless told otherwise
    bool startPositionSet = false;
    int startX = 0, startY = 0;
    int fullscreenPolicy = 0;
    bool logEnabled = false;
    bool initialized = false;
};
// Inline: the draw state looks at the screen size on every draw.
inline KitConfig& Config() {
    static KitConfig config;
    return config;
}

// One kit draw operation as the game called it, for the headless backend's record.
struct DrawRecord {
    const char* op = "";    // the kit function's name
    int handle = 0;         // image or font handle
    double x = 0, y = 0;    // first position argument
    double x2 = 0, y2 = 0;  // second position argument (lines, rectangles, corners), else 0
    double scale = 1, scaleY = 1, angle = 0;
    int pivotX = 0, pivotY = 0;
    int transparent = 0, mirror = 0;
    double param = 0;  // percent of a sector, border of a masked draw, thickness of a line
    int blendMode = BlendNone, blendParam = 255;
    int colorR = 255, colorG = 255, colorB = 255;  // colour scale
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
    ImageHandle target = kBackBuffer;
    ColorValue color = 0, edgeColor = 0;  // shapes and text
    std::string text;
};

namespace backend {

// ---- process ----
int Initialize();  // reads Config(); 0 or -1
void Terminate();
int PumpMessages();      // 0 go on, -1 quit
void Present();          // shows the back buffer
void ApplyWindowMode();  // Config().windowed changed after Initialize
int DesktopWidth();
int DesktopHeight();
int ShowMessageBox(const char* text, const char* caption, unsigned type);

// ---- clock ----
uint32_t TickMilliseconds();
void SleepMilliseconds(uint32_t ms);

// ---- textures ----
// Texture ids are the backend's own, positive; 0 is "none" and, as a target, the back buffer.
// Pixels are straight-alpha RGBA, row by row from the top.
int CreateTexture(int width, int height, const uint8_t* rgba);
void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba);
int CreateRenderTarget(int width, int height, bool withAlpha);
void DeleteTexture(int texture);
void ClearTarget(int target, float r, float g, float b, float a);
// The side of the square pages the kit packs pictures on, so that draws of different pictures
// can go together; 0 when each picture is to keep a texture of its own.
int AtlasPageSide();
// Reads a target back (0: the back buffer) as RGBA rows from the top; false when unsupported.
bool ReadTargetPixels(int target, int* width, int* height, std::vector<uint8_t>* rgba);

struct Vertex {
    float x, y;  // target pixels
    float u, v;  // 0..1 over the whole texture
    float r, g, b, a;
};

struct DrawState {
    int target = 0;                       // 0 back buffer
    int texture = 0;                      // 0 draws the vertex colour alone
    int maskTexture = 0;                  // DrawImageBlendMasked: mask sampled at the same u, v
    float maskBorder = 0, maskRange = 1;  // 0..1
    // The mask is read at (u, v) * maskUvScale + maskUvOffset: its cell over the picture's.
    float maskUvScale[2] = {1, 1}, maskUvOffset[2] = {0, 0};
    int blendMode = BlendAlpha;
    bool textureAlpha = true;  // false: the texture's alpha is taken as 1
    bool linearFilter = true;
    bool wrap = false;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;  // target pixels, x2/y2 exclusive

    bool operator==(const DrawState&) const = default;
};
// count is a multiple of 3.
void DrawTriangles(const DrawState& state, const Vertex* vertices, int count);
// A quad of one colour. Corners in the order top-left, top-right, bottom-right, bottom-left (of
// the picture); u0 belongs to the left corners and u1 to the right ones, v0 to the top and v1 to
// the bottom ones. Pictures, rectangles, thick lines and rings are quads, so most of a frame
// comes this way, in a third of the size of its six vertices.
struct Quad {
    float x[4], y[4];  // target pixels
    float u0, v0, u1, v1;
    float r, g, b, a;
};
// Each quad is the triangles (0 1 2) and (0 2 3) of its corners.
inline constexpr int kQuadTriangleOrder[6] = {0, 1, 2, 0, 2, 3};
inline Vertex QuadCorner(const Quad& q, int k) {
    const bool right = k == 1 || k == 2, bottom = k >= 2;
    return Vertex{q.x[k], q.y[k], right ? q.u1 : q.u0, bottom ? q.v1 : q.v0, q.r, q.g, q.b, q.a};
}
// The same as DrawTriangles with the six vertices of each quad.
void DrawQuads(const DrawState& state, const Quad* quads, int count);

// ---- recording (headless) ----
bool WantsDrawRecords();
void RecordDraw(const DrawRecord& record);

// ---- audio (the sound helper's section) ----
// The shared mixer (common/sound.h) changes voice state between these two; the real backend mixes
// on its audio device's thread, the headless one on the caller's, where they do nothing.
void LockAudio();
void UnlockAudio();

// ---- input (the input helper's section) ----
// The shared code numbers pads from 1 and checks the number; the backend takes the index from 0.
// keys arrives zeroed; the backend sets keys[scan code] = 1 (DirectInput codes) for held keys.
void ReadKeys(uint8_t keys[256]);
int PadCount();                   // pads connected now
PadStateBits ReadPad(int index);  // 0..PadCount() - 1
// Hundredths of a degree clockwise from up; -1 centred or no such hat.
int ReadPadHat(int index, int hat);
// false when there is no such pad.
bool ReadPadNames(int index, std::string* instanceName, std::string* productName);

// ---- shaders (the screen helper's section) ----
//
// The game's pixel shaders are compiled for another machine; each one stands for one of the
// effects below, picked by its file's name, and each backend draws that effect its own way.

enum ShaderEffect : int {
    ShaderEffectRaster = 0,
    ShaderEffectPsyBack = 1,
    ShaderEffectRadialBlur = 2,
    ShaderEffectMosaic = 3,
    ShaderEffectWaver = 4,
    ShaderEffectCount = 5,
};
constexpr int kMaxShaderConstants = 6;

// One effect draw: which effect, the stage-0 picture it reads and its constants in the effect's
// own order (see ShaderEffectConstantName in platform/common/shaders.h).
struct ShaderParams {
    int effect = ShaderEffectRaster;
    ImageHandle texture = 0;                  // the stage-0 image, for the record
    int textureWidth = 0, textureHeight = 0;  // its whole texture in pixels
    float constants[kMaxShaderConstants] = {};
};

// Readies an effect at load time; false when this backend cannot draw it.
bool PrepareShaderEffect(int effect);
// Like DrawTriangles, but each pixel comes from the effect reading state.texture at the
// vertices' u, v (the vertex colour multiplies the result). count is a multiple of 3.
void DrawShaderTriangles(const DrawState& state, const ShaderParams& params, const Vertex* vertices,
                         int count);

}  // namespace backend
}  // namespace kit
