// What the shared kit code needs of a device backend. The kit functions of kit.h are shared code
// (state, handles, geometry, text layout); the two backends (sdl/, headless/) implement only this:
// the window and its events, the clock, message boxes, and textures with one triangle-drawing
// entry point. Exactly one backend is linked into a program.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace kit {

// Start-up settings gathered by the kit's configuration calls before InitializeKit.
// A literal type, so that it can be kept in a constant-initialised global (the caption, a string,
// is kept apart).
struct KitConfig {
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
// Constant-initialised and inline: the draw state looks at the screen size on every draw, with
// no first-use guard to pass.
inline constinit KitConfig g_KitConfig{};
inline KitConfig& Config() {
    return g_KitConfig;
}
// The window's caption, as SetWindowCaption gave it.
inline std::string& WindowCaption() {
    static std::string caption;
    return caption;
}

// A picture added with AddIconResource.
struct IconPicture {
    int width = 0, height = 0;
    const uint32_t* argb = nullptr;
};
// The picture added for the number; null when none was.
const IconPicture* FindIconResource(int resourceId);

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
// A texture of one byte a texel (a blend mask), sampled as that value in all four channels.
int CreateMaskTexture(int width, int height, const uint8_t* values);
void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba);
int CreateRenderTarget(int width, int height, bool withAlpha);
void DeleteTexture(int texture);
void ClearTarget(int target, float r, float g, float b, float a);
// The side both backends keep their pages at: a power of two, so that the pages' texel size is
// exact. The real backend halves it where GL cannot make textures that big.
inline constexpr int kAtlasPageSide = 2048;
// The side of the square pages the kit packs pictures on, so that draws of different pictures
// can go together; 0 when each picture is to keep a texture of its own.
int AtlasPageSide();
// A side x side page for pictures. Its texels start as the driver leaves them: every texel a draw
// samples is one a picture (or its padding) was written to.
int CreateAtlasPage(int side);
// The pages the pictures queued for loading will have open, all told (0: none are queued), so
// that a backend which keeps its pages together can make them at once.
void ReserveAtlasPages(int pages);
// Reads a target back (0: the back buffer) as RGBA rows from the top; false when unsupported.
bool ReadTargetPixels(int target, int* width, int* height, std::vector<uint8_t>* rgba);

struct Vertex {
    float x, y;  // target pixels
    float u, v;  // 0..1 over the whole texture
    float r, g, b, a;
};

struct DrawState {
    // All that a sprite's draw takes of the state comes first, with no gap, up to wrap: the
    // backends ask whether a sprite's state is the last one's by comparing those bytes.
    int target = 0;       // 0 back buffer
    int texture = 0;      // 0 draws the vertex colour alone
    int maskTexture = 0;  // DrawImageBlendMasked: mask sampled at the same u, v
    int blendMode = BlendAlpha;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;  // target pixels, x2/y2 exclusive
    bool textureAlpha = true;                            // false: the texture's alpha is taken as 1
    bool linearFilter = true;
    bool wrap = false;
    float maskBorder = 0, maskRange = 1;  // 0..1
    // The mask is read at (u, v) * maskUvScale + maskUvOffset: its cell over the picture's.
    float maskUvScale[2] = {1, 1}, maskUvOffset[2] = {0, 0};

    bool operator==(const DrawState&) const = default;
};
// The whole layout, so that no field comes in unseen. A new field that a sprite's draw takes goes
// before wrap, among the bytes SameSpriteState compares, leaving no gap, and the last state's
// table in draw_batch_test gains a case that changes it; any other field goes after wrap. Either
// way both checks here are brought up to date with it.
static_assert(offsetof(DrawState, target) == 0 && offsetof(DrawState, texture) == 4 &&
              offsetof(DrawState, maskTexture) == 8 && offsetof(DrawState, blendMode) == 12 &&
              offsetof(DrawState, clipX1) == 16 && offsetof(DrawState, clipY1) == 20 &&
              offsetof(DrawState, clipX2) == 24 && offsetof(DrawState, clipY2) == 28 &&
              offsetof(DrawState, textureAlpha) == 32 && offsetof(DrawState, linearFilter) == 33 &&
              offsetof(DrawState, wrap) == 34 && offsetof(DrawState, maskBorder) == 36 &&
              offsetof(DrawState, maskRange) == 40 && offsetof(DrawState, maskUvScale) == 44 &&
              offsetof(DrawState, maskUvOffset) == 52 && sizeof(DrawState) == 60);
// And no field but these: one in the byte after wrap would move no offset and not the size.
static_assert([] {
    [[maybe_unused]] auto [target, texture, maskTexture, blendMode, clipX1, clipY1, clipX2, clipY2,
                           textureAlpha, linearFilter, wrap, maskBorder, maskRange, maskUvScale,
                           maskUvOffset] = DrawState{};
    return true;
}());
// What a blend mode asks of a draw, the one reading of it every path takes: whether the colour's
// alpha weighs the colour (without blending the blend parameter means nothing; the picture's own
// alpha still cuts out its shape), whether the colour is inverted, and whether it is added to the
// target rather than laid over it by its alpha.
struct BlendMeaning {
    bool vertexAlpha, invert, adds;
};
constexpr BlendMeaning MeaningOfBlend(int blendMode) {
    return {blendMode != BlendNone, blendMode == BlendInvertAlpha, blendMode == BlendAdd};
}
// count is a multiple of 3.
void DrawTriangles(const DrawState& state, const Vertex* vertices, int count);
// A quad of one colour. Corners in the order top-left, top-right, bottom-right, bottom-left (of
// the picture); u0 belongs to the left corners and u1 to the right ones, v0 to the top and v1 to
// the bottom ones. Pictures, rectangles, thick lines and rings are quads, so most of a frame
// comes this way, in a third of the size of its six vertices.
// Where u, v of a picture lead on its texture: they run over the picture as it was loaded, width x
// height texels, whose texel (x, y) lies at (x + shiftX, y + shiftY) of the texture. width 0:
// u, v run over the texture itself. A backend samples in the picture's texels, so a picture
// looks the same wherever it is kept.
struct PictureMap {
    float width = 0, height = 0, shiftX = 0, shiftY = 0;
};
struct Quad {
    float x[4], y[4];  // target pixels
    float u0, v0, u1, v1;
    float r, g, b, a;
    PictureMap map;
};
// Each quad is the triangles (0 1 2) and (0 2 3) of its corners.
inline constexpr int kQuadTriangleOrder[6] = {0, 1, 2, 0, 2, 3};
// Corner k with u, v over the texture (textureWidth x textureHeight) the quad's map leads to.
inline Vertex QuadCorner(const Quad& q, int k, int textureWidth = 0, int textureHeight = 0) {
    const bool right = k == 1 || k == 2, bottom = k >= 2;
    float u = right ? q.u1 : q.u0, v = bottom ? q.v1 : q.v0;
    if (q.map.width > 0 && textureWidth > 0 && textureHeight > 0) {
        u = (u * q.map.width + q.map.shiftX) / static_cast<float>(textureWidth);
        v = (v * q.map.height + q.map.shiftY) / static_cast<float>(textureHeight);
    }
    return Vertex{q.x[k], q.y[k], u, v, q.r, q.g, q.b, q.a};
}
// The same as DrawTriangles with the six vertices of each quad.
void DrawQuads(const DrawState& state, const Quad* quads, int count);

// A picture scaled and turned about its own point: the kit gives where the point goes, the
// picture's box about it and the turn, and the backend works out the corners (the real one on the
// GPU). A box whose left lies right of its right is mirrored.
struct Sprite {
    double x, y;                      // target pixels of the turning point
    double left, top, right, bottom;  // the box about the point, scaled
    double angle;                     // radians, clockwise on screen (y grows downwards)
    float u0, v0, u1, v1;             // u0 at the box's left edge, v0 at its top
    float r, g, b, a;
    PictureMap map;
};
// The sprite as the quad it covers, corners worked out in double.
inline Quad SpriteQuad(const Sprite& s) {
    const double lx[4] = {s.left, s.right, s.right, s.left};
    const double ly[4] = {s.top, s.top, s.bottom, s.bottom};
    Quad q;
    const double c = s.angle == 0.0 ? 1.0 : std::cos(s.angle);
    const double n = s.angle == 0.0 ? 0.0 : std::sin(s.angle);
    for (int k = 0; k < 4; ++k) {
        q.x[k] = static_cast<float>(s.x + lx[k] * c - ly[k] * n);
        q.y[k] = static_cast<float>(s.y + lx[k] * n + ly[k] * c);
    }
    q.u0 = s.u0;
    q.v0 = s.v0;
    q.u1 = s.u1;
    q.v1 = s.v1;
    q.r = s.r;
    q.g = s.g;
    q.b = s.b;
    q.a = s.a;
    q.map = s.map;
    return q;
}
// The same as DrawQuads with each sprite's quad.
void DrawSprites(const DrawState& state, const Sprite* sprites, int count);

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
