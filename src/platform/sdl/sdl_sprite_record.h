// What GL is given per sprite: one record in the records' buffer texture, which the sprite
// program's four vertices of the sprite read. Its layout, its flags and their GLSL names are
// written here once; the sprite program's GLSL takes them from SpriteRecordGlsl.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit::sdl {

// The sprite's flags: which of its fields it uses and the rules it takes.
constexpr uint32_t kSpriteCorners = 1;         // the corners are given, not the point and box
constexpr uint32_t kSpriteNoTexture = 2;       // no picture: the colour alone
constexpr uint32_t kSpriteOpaqueTexture = 4;   // the picture's alpha is taken as 1
constexpr uint32_t kSpriteNearest = 8;         // nearest filtering: the texel's centre is taken
constexpr uint32_t kSpriteNoVertexAlpha = 16;  // the colour's alpha is taken as 1 (no blending)
constexpr uint32_t kSpriteInvert = 32;         // the colour inverted
constexpr uint32_t kSpriteAdd = 64;            // added to the target
constexpr uint32_t kSpriteTriangle = 128;      // a triangle (see the record)
// The bits from here on name the page's layer in the pages' array.
constexpr uint32_t kSpriteLayerShift = 8;
// The layers the flags can name.
constexpr int kMostPageLayers = 1 << 12;
static_assert((kMostPageLayers - 1) <= (~0u >> kSpriteLayerShift));

// Four words a texel (RGBA32UI), five texels a record; the last half texel is padding.
//
// A sprite: g holds the point (g[0] g[1]), the box about it (left top right bottom, g[2]..g[5])
// and the turn (g[6]); with kSpriteCorners, the corners instead, x y of TL TR BR BL in g[0]..g[7].
// uv is u0 v0 u1 v1, rgba its colour, map its backend::PictureMap (width height shiftX shiftY).
//
// A triangle (kSpriteTriangle) reuses the fields, each corner with its own u, v (over the texture,
// no map) and colour: x y of the three corners in g[0]..g[5], the u v of the first two in uv and
// of the third in g[6] g[7]; the first corner's colour in rgba and the second's and third's as
// words in map[0] and map[1]. Its fourth vertex repeats the third, so its second triangle covers
// nothing.
struct alignas(16) SpriteRecord {
    float g[8];
    float uv[4];
    uint8_t rgba[4];
    uint32_t flags;
    float map[4];
};
constexpr int kSpriteRecordTexels = 5;
static_assert(sizeof(SpriteRecord) == kSpriteRecordTexels * 16);
// Where the vertex stage finds the fields: the texel each starts on, and the words of the texel
// that holds the colour, the flags and the map's size.
constexpr int TexelOf(size_t offset) {
    return static_cast<int>(offset / 16);
}
static_assert(offsetof(SpriteRecord, g) == 0 && offsetof(SpriteRecord, uv) == 32);
static_assert(offsetof(SpriteRecord, rgba) == 48 && offsetof(SpriteRecord, flags) == 52 &&
              offsetof(SpriteRecord, map) == 56);

// The GLSL constants of the record: its flags, the layer shift, its stride and where its fields
// lie, named as here.
inline std::string SpriteRecordGlsl() {
    const auto uintConstant = [](const char* name, uint32_t value) {
        return std::string("const uint ") + name + " = " + std::to_string(value) + "u;\n";
    };
    const auto intConstant = [](const char* name, int value) {
        return std::string("const int ") + name + " = " + std::to_string(value) + ";\n";
    };
    return uintConstant("kSpriteCorners", kSpriteCorners) +
           uintConstant("kSpriteNoTexture", kSpriteNoTexture) +
           uintConstant("kSpriteOpaqueTexture", kSpriteOpaqueTexture) +
           uintConstant("kSpriteNearest", kSpriteNearest) +
           uintConstant("kSpriteNoVertexAlpha", kSpriteNoVertexAlpha) +
           uintConstant("kSpriteInvert", kSpriteInvert) + uintConstant("kSpriteAdd", kSpriteAdd) +
           uintConstant("kSpriteTriangle", kSpriteTriangle) +
           uintConstant("kSpriteLayerShift", kSpriteLayerShift) +
           intConstant("kSpriteRecordTexels", kSpriteRecordTexels) +
           // g's two texels, uv's, then the texel of the colour, the flags and the map's size,
           // and the one of the map's shift.
           intConstant("kTexelG0", TexelOf(offsetof(SpriteRecord, g))) +
           intConstant("kTexelG1", TexelOf(offsetof(SpriteRecord, g) + 16)) +
           intConstant("kTexelUv", TexelOf(offsetof(SpriteRecord, uv))) +
           intConstant("kTexelWords", TexelOf(offsetof(SpriteRecord, rgba))) +
           intConstant("kTexelShift", TexelOf(offsetof(SpriteRecord, map) + 8));
}

}  // namespace kit::sdl
