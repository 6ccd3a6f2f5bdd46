#include "platform/sdl/sdl_draw_programs.h"

#include <iterator>
#include <string>

#include "platform/sdl/sdl_gl_program.h"
#include "platform/sdl/sdl_sprite_record.h"

namespace kit::sdl {

// What every fragment stage takes: the vertex stage's u, v and colour and the draw's texture,
// the pages' array with PAGES.
const char* const kFragmentHead = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef PAGES
uniform sampler2DArray uTexture;
#else
uniform sampler2D uTexture;
#endif
)";

namespace {

// ---- the sprites ----
//
// The sprite programs take everything but the target and the clip from each sprite (the picture's
// alpha rule, whether there is a picture, the filter and the blend mode), so only those and what
// the draw samples split their draws: no texture, the pages' array (each sprite naming its layer)
// or one texture of its own. A software GL runs every branch for every pixel, so each variant
// holds the one fetch its draws take and only the rules its sprites take. Both stages are written
// over the prelude of the sprite record (SpriteRecordGlsl).

// A sprite is one record in the records' buffer texture; the draw is plain triangles, four
// vertices a sprite, and each vertex finds its record and its corner by its number. (Drawn
// instanced, a software GL runs a whole pass per sprite.) The corners are TR, TL, BR, BL, split
// along TL-BR by the triangles (TR TL BR) and (BR TL BL), as the quads of the vertex path.
const char* const kSpriteVertexStage = R"(
uniform usamplerBuffer uRecords;
uniform vec2 uTargetSize;
uniform vec2 uTextureSize;
uniform vec2 uTexelSize;
out vec2 vUv;
out vec4 vColor;
#ifdef PLAIN
// Where the corner lies on the texture, so that the fragment stage takes it as it comes.
out vec2 vTextureUv;
#endif
flat out uint vFlags;
// The picture's size in texels and where its texel (0, 0) lies on the texture.
flat out vec4 vMap;
// 1 where the colour's alpha is taken as 1, the picture's alpha is taken as 1, the colour is
// inverted.
flat out vec3 vOverrides;
// The weight the target keeps of the colour's alpha: 0 when adding.
flat out float vKept;
flat out float vLayer;      // the page's layer in the pages' array
flat out float vNoPicture;  // 1 without a picture
void main() {
    int at = (gl_VertexID >> 2) * kSpriteRecordTexels;
    int k = gl_VertexID & 3;
    vec4 g0 = uintBitsToFloat(texelFetch(uRecords, at + kTexelG0));
    vec4 g1 = uintBitsToFloat(texelFetch(uRecords, at + kTexelG1));
    vec4 uv = uintBitsToFloat(texelFetch(uRecords, at + kTexelUv));
    uvec4 words = texelFetch(uRecords, at + kTexelWords);  // colour, flags, the map's size
    vec2 shift = uintBitsToFloat(texelFetch(uRecords, at + kTexelShift).xy);
    uint flags = words.y;
    bool right = k == 0 || k == 2;
    bool bottom = k >= 2;
    vec2 p;
    uint rgba = words.x;
    vec2 corner = vec2(right ? uv.z : uv.x, bottom ? uv.w : uv.y);
    if ((flags & kSpriteTriangle) != 0u) {
        p = k == 0 ? g0.xy : k == 1 ? g0.zw : g1.xy;
        corner = k == 0 ? uv.xy : k == 1 ? uv.zw : g1.zw;
        rgba = k == 0 ? words.x : k == 1 ? words.z : words.w;
        shift = vec2(0.0);
        words.zw = uvec2(0u);
    } else if ((flags & kSpriteCorners) != 0u) {
        p = bottom ? (right ? g1.xy : g1.zw) : (right ? g0.zw : g0.xy);
    } else {
        vec2 box = vec2(right ? g1.x : g0.z, bottom ? g1.y : g0.w);
        float angle = g1.z;
        if (angle != 0.0) {
            float c = cos(angle), s = sin(angle);
            box = vec2(box.x * c - box.y * s, box.x * s + box.y * c);
        }
        p = g0.xy + box;
    }
    gl_Position = vec4(p.x * 2.0 / uTargetSize.x - 1.0, p.y * 2.0 / uTargetSize.y - 1.0, 0.0, 1.0);
    vUv = corner;
    vColor = vec4((uvec4(rgba) >> uvec4(0u, 8u, 16u, 24u)) & 0xFFu) / 255.0;
    vFlags = flags;
    // Without a map the u, v run over the texture itself; a shape takes one texel and leaves it.
    vec2 mapSize = uintBitsToFloat(words.zw);
    bool picture = (flags & kSpriteNoTexture) == 0u;
    vMap = picture ? vec4(mapSize.x > 0.0 ? mapSize : uTextureSize, shift) : vec4(0.0);
    vOverrides = vec3((flags & kSpriteNoVertexAlpha) != 0u ? 1.0 : 0.0,
                      (flags & kSpriteOpaqueTexture) != 0u ? 1.0 : 0.0,
                      (flags & kSpriteInvert) != 0u ? 1.0 : 0.0);
    vKept = (flags & kSpriteAdd) != 0u ? 0.0 : 1.0;
    vLayer = float(flags >> kSpriteLayerShift);
    vNoPicture = picture ? 0.0 : 1.0;
#if defined(PLAIN) && defined(PAGES)
    vTextureUv = (corner * vMap.xy + vMap.zw) * uTexelSize;
#elif defined(PLAIN)
    vTextureUv = (corner * vMap.xy + vMap.zw) / uTextureSize;
#endif
}
)";

// The variants: PAGES, the texture is the pages' array; NO_TEXTURE, nothing is sampled (shapes
// only); NEAREST, OVERRIDES and BOTH_BLENDS, the rules of kRules... the draw takes; PLAIN, a draw
// that samples a texture with neither of the first two, whose sprites' places on the texture come
// from the vertex stage.
const char* const kSpriteFragmentStage = R"(
flat in uint vFlags;
flat in vec4 vMap;
flat in vec3 vOverrides;
flat in float vKept;
flat in float vLayer;
flat in float vNoPicture;
uniform vec2 uTextureSize;
uniform vec2 uTexelSize;  // 1 / uTextureSize, exact for the pages, whose side is a power of two
#ifdef BOTH_BLENDS
// Both blend modes in one draw: the colour is weighed by the second output's colour and the target
// by one minus its alpha, which is 0 when adding (see kBlendFuncPerSprite).
layout(location = 0, index = 0) out vec4 fragColor;
layout(location = 0, index = 1) out vec4 fragWeight;
#else
// Blended as the vertex path blends, by the same values as with the weights.
out vec4 fragColor;
#endif
#if defined(PLAIN)
// The place on the texture worked out at the corners (as below, corner by corner) and laid across
// the sprite as it is drawn: the same texels with the same weights, which a software GL takes
// with one fetch and no sums of its own for every pixel. One level.
in vec2 vTextureUv;
vec4 Texel(vec2 uv) {  // uv: the place worked out from it already
#ifdef PAGES
    return textureLod(uTexture, vec3(vTextureUv, vLayer), 0.0);
#else
    return textureLod(uTexture, vTextureUv, 0.0);
#endif
}
#elif !defined(NO_TEXTURE)
// Sampled in the picture's own texels and led to where it lies on its texture, so a picture shows
// the same texels wherever it is kept; nearest takes the texel's centre. One level.
vec4 Texel(vec2 uv) {
    vec2 t = uv * vMap.xy;
#ifdef NEAREST
    if ((vFlags & kSpriteNearest) != 0u) t = floor(t) + 0.5;
#endif
#ifdef PAGES
    return textureLod(uTexture, vec3((t + vMap.zw) * uTexelSize, vLayer), 0.0);
#else
    return textureLod(uTexture, (t + vMap.zw) / uTextureSize, 0.0);
#endif
}
#endif
// Each of the sprite's overrides is a max or a difference that leaves the value as it is while
// the rule is off: a software GL runs every branch for every pixel.
void main() {
    vec4 color = vColor;
#ifdef OVERRIDES
    color.a = max(color.a, vOverrides.x);  // the colour's alpha taken as 1 (no blending)
#endif
#ifndef NO_TEXTURE
#ifdef OVERRIDES
    vec4 texel = max(Texel(vUv), vec4(vNoPicture));  // all 1 without a picture
    texel.a = max(texel.a, vOverrides.y);             // the picture's alpha taken as 1
#else
    vec4 texel = Texel(vUv);
#endif
    color *= texel;
#endif
#ifdef OVERRIDES
    color.rgb = abs(vec3(vOverrides.z) - color.rgb);  // inverted: 1 - c
#endif
#ifdef BOTH_BLENDS
    float kept = color.a * vKept;
    fragColor = vec4(color.rgb, kept);
    fragWeight = vec4(color.aaa, kept);
#else
    fragColor = color;
#endif
}
)";

// ---- the vertex path ----
//
// Its vertex stage is the one the custom programs share (kQuadVertexShader); its fragment stage
// takes the draw's rules as uniforms. PAGES: the texture is the pages' array, the layer uLayer.
const char* const kVertexPathFragmentStage = R"(
uniform float uLayer;
uniform sampler2D uMask;
uniform bool uUseTexture;
uniform bool uTextureAlpha;
uniform bool uVertexAlpha;
uniform bool uInvert;
uniform bool uUseMask;
uniform float uMaskBorder;
uniform float uMaskRange;
uniform vec4 uMaskUv;  // scale xy, offset zw
out vec4 fragColor;
vec4 Texel(vec2 uv) {
#ifdef PAGES
    return texture(uTexture, vec3(uv, uLayer));
#else
    return texture(uTexture, uv);
#endif
}
void main() {
    vec4 color = vColor;
    if (!uVertexAlpha) color.a = 1.0;
    if (uUseTexture) {
        vec4 texel = Texel(vUv);
        if (!uTextureAlpha) texel.a = 1.0;
        color *= texel;
    }
    if (uInvert) color.rgb = vec3(1.0) - color.rgb;
    if (uUseMask) {
        float m = texture(uMask, vUv * uMaskUv.xy + uMaskUv.zw).r;
        float visible;
        if (uMaskRange > 0.0) {
            float w = uMaskRange;
            visible = clamp((m - uMaskBorder * (1.0 + w) + w) / w, 0.0, 1.0);
        } else {
            // A hard step: shown above the border (compared in whole mask steps), and
            // everything shown at border 0.
            float mi = floor(m * 255.0 + 0.5);
            float bi = floor(uMaskBorder * 255.0 + 0.5);
            visible = (mi > bi || bi <= 0.0) ? 1.0 : 0.0;
        }
        color.a *= visible;
    }
    fragColor = color;
}
)";

// The variant's defines: what it samples, and for the sprites the rules it runs.
std::string VariantDefines(cDrawPrograms::Kind kind, int rules) {
    std::string defines;
    if (kind == cDrawPrograms::kVertexPage || kind == cDrawPrograms::kSpritesPages)
        defines += kPagesDefine;
    if (kind == cDrawPrograms::kSpritesNoTexture) defines += "#define NO_TEXTURE 1\n";
    if (rules & cDrawPrograms::kRulesNearest) defines += "#define NEAREST 1\n";
    if (rules & cDrawPrograms::kRulesOverrides) defines += "#define OVERRIDES 1\n";
    if (rules & cDrawPrograms::kRulesBothBlends) defines += "#define BOTH_BLENDS 1\n";
    if (kind == cDrawPrograms::kSpritesPages || kind == cDrawPrograms::kSpritesOwn) {
        if ((rules & (cDrawPrograms::kRulesNearest | cDrawPrograms::kRulesOverrides)) == 0)
            defines += "#define PLAIN 1\n";
    }
    return defines;
}

// The uniforms a program may have, where their locations go.
constexpr struct {
    GLint cDrawPrograms::Program::*location;
    const char* name;
} kUniforms[] = {
    {&cDrawPrograms::Program::targetSize, "uTargetSize"},
    {&cDrawPrograms::Program::useTexture, "uUseTexture"},
    {&cDrawPrograms::Program::textureAlpha, "uTextureAlpha"},
    {&cDrawPrograms::Program::vertexAlpha, "uVertexAlpha"},
    {&cDrawPrograms::Program::invert, "uInvert"},
    {&cDrawPrograms::Program::useMask, "uUseMask"},
    {&cDrawPrograms::Program::maskBorder, "uMaskBorder"},
    {&cDrawPrograms::Program::maskRange, "uMaskRange"},
    {&cDrawPrograms::Program::maskUv, "uMaskUv"},
    {&cDrawPrograms::Program::layer, "uLayer"},
    {&cDrawPrograms::Program::textureSize, "uTextureSize"},
    {&cDrawPrograms::Program::texelSize, "uTexelSize"},
};

}  // namespace

int cDrawPrograms::RulesOf(uint32_t flags) {
    return ((flags & kSpriteNearest) ? kRulesNearest : 0) |
           ((flags &
             (kSpriteNoTexture | kSpriteOpaqueTexture | kSpriteNoVertexAlpha | kSpriteInvert))
                ? kRulesOverrides
                : 0);
}

bool cDrawPrograms::Make(Kind kind, int rules, Program* out) {
    const bool sprites = kind >= kSpritesNoTexture;
    const std::string defines = VariantDefines(kind, rules);
    const std::string prelude = SpriteRecordGlsl();
    const char* const spriteVertex[] = {defines.c_str(), prelude.c_str(), kSpriteVertexStage};
    const char* const spriteFragment[] = {defines.c_str(), prelude.c_str(), kFragmentHead,
                                          kSpriteFragmentStage};
    const char* const vertexPathFragment[] = {defines.c_str(), kFragmentHead,
                                              kVertexPathFragmentStage};
    *out = Program{};
    out->id = sprites ? BuildShaderProgram(spriteVertex, std::size(spriteVertex), spriteFragment,
                                           std::size(spriteFragment), "shader")
                      : BuildShaderProgram(&kQuadVertexShader, 1, vertexPathFragment,
                                           std::size(vertexPathFragment), "shader");
    if (out->id == 0) return false;
    const GLuint id = out->id;
    for (const auto& uniform : kUniforms)
        out->*uniform.location = glGetUniformLocation(id, uniform.name);
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTexture"), kTextureUnit);
    glUniform1i(glGetUniformLocation(id, "uMask"), kMaskUnit);
    glUniform1i(glGetUniformLocation(id, "uRecords"), kRecordUnit);
    if (out->useMask >= 0) glUniform1i(out->useMask, 0);
    m_Gl.ProgramIs(id);
    return true;
}

cDrawPrograms::Program* cDrawPrograms::For(Kind kind, int rules) {
    if (kind < kSpritesNoTexture) rules = 0;
    Program& p = m_Programs[kind][rules];
    if (p.id == 0 && !Make(kind, rules, &p)) return nullptr;
    return &p;
}

void cDrawPrograms::Stop() {
    for (auto& kind : m_Programs) {
        for (Program& p : kind) {
            if (p.id) glDeleteProgram(p.id);
            p = Program{};
        }
    }
}

void SetTargetSize(cDrawPrograms::Program& p, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (p.sentSize[0] == w && p.sentSize[1] == h) return;
    glUniform2f(p.targetSize, w, h);
    p.sentSize[0] = w;
    p.sentSize[1] = h;
}

}  // namespace kit::sdl
