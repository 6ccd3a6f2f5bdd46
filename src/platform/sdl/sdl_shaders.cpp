// The five screen effects as GLSL programs of our own. Each takes its constants under the names
// the game uses for them ("alpha", "timer", ...) and reads the stage-0 picture at the vertices'
// u, v; the renderer draws them like any other triangles (target, clip, blend, sampler).
#include "platform/sdl/sdl_shaders.h"

#include <epoxy/gl.h>

#include <iterator>

#include "platform/backend.h"
#include "platform/common/shaders.h"
#include "platform/sdl/sdl_draw_programs.h"
#include "platform/sdl/sdl_gl_program.h"
#include "platform/sdl/sdl_renderer.h"

namespace kit::sdl {
namespace {

// Shared by every effect, after the fragment head of all our programs: the effect gives the
// colour, the vertex colour and "alpha" scale it, and the blend mode's own rules apply as for
// plain pictures. PAGES: the picture lies on the shared pages, u, v over its page, which is the
// layer uLayer of the pages' array.
const char* const kEffectHead = R"(
#ifdef PAGES
uniform float uLayer;
#endif
uniform vec2 uTextureSize;
uniform bool uTextureAlpha;
uniform bool uVertexAlpha;
uniform bool uInvert;
uniform float alpha;
out vec4 fragColor;
const float kTurn = 6.283185307179586;
vec4 Sample(vec2 uv) {
#ifdef PAGES
    vec4 texel = texture(uTexture, vec3(uv, uLayer));
#else
    vec4 texel = texture(uTexture, uv);
#endif
    if (!uTextureAlpha) texel.a = 1.0;
    return texel;
}
vec4 Effect();
void main() {
    vec4 color = vColor;
    if (!uVertexAlpha) color.a = 1.0;
    color *= Effect();
    color.a *= clamp(alpha, 0.0, 1.0);
    if (uInvert) color.rgb = vec3(1.0) - color.rgb;
    fragColor = color;
}
)";

const char* const kEffectBodies[ShaderEffectCount] = {
    // Raster: every row slides sideways on a sine, at most amp pixels; freq is radians per
    // row and timer the phase, which the caller advances to make the wave run.
    R"(
uniform float timer;
uniform float freq;
uniform float amp;
vec4 Effect() {
    float row = vUv.y * uTextureSize.y;
    float shift = amp * sin(row * freq + timer) / uTextureSize.x;
    return Sample(vec2(vUv.x + shift, vUv.y));
}
)",
    // PsyBack: the picture scrolls diagonally (one whole picture per turn of Scroll 0..1)
    // through a gentle swirl while its colours run round the hue circle in bands; Scroll 1 looks
    // exactly like Scroll 0, so the loop has no seam.
    R"(
uniform float Scroll;
vec3 TurnHue(vec3 c, float angle) {
    const vec3 grey = vec3(0.5773502691896258);
    float cs = cos(angle);
    return c * cs + cross(grey, c) * sin(angle) + grey * dot(grey, c) * (1.0 - cs);
}
vec4 Effect() {
    float t = Scroll * kTurn;
    vec2 uv = vUv + vec2(Scroll, Scroll * 2.0);
    uv += 0.02 * vec2(sin(uv.y * 2.0 * kTurn + t), sin(uv.x * 2.0 * kTurn + t));
    vec4 c = Sample(uv);
    c.rgb = clamp(TurnHue(c.rgb, t + (vUv.x + vUv.y) * 0.5 * kTurn), 0.0, 1.0);
    return c;
}
)",
    // RadialBlur: sixteen looks along the line towards (CenterX, CenterY) (0..1 of the
    // picture); level 100 smears a fifth of the way in, 500 all of it.
    R"(
uniform float level;
uniform float CenterX;
uniform float CenterY;
vec4 Effect() {
    vec2 centre = vec2(CenterX, CenterY);
    vec2 d = vUv - centre;
    float reach = clamp(level * 0.002, 0.0, 1.0);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 16; ++i) sum += Sample(centre + d * (1.0 - reach * float(i) / 15.0));
    return sum / 16.0;
}
)",
    // Mosaic: square blocks mosLv pixels wide (1 or less: the picture as it is), each the
    // colour at its middle.
    R"(
uniform float mosLv;
vec4 Effect() {
    float block = max(mosLv, 1.0);
    vec2 pixel = vUv * uTextureSize;
    vec2 middle = (floor(pixel / block) + 0.5) * block;
    return Sample(middle / uTextureSize);
}
)",
    // Waver: a ripple round (CenterX, CenterY) (0..1 of the picture). Rings waveSpan pixels
    // apart travel outwards inside a band that waveFrame (0..1) carries from the centre past
    // the corners; waveScale is the push at the crest, as a share of the picture's height.
    R"(
uniform float CenterX;
uniform float CenterY;
uniform float waveSpan;
uniform float waveFrame;
uniform float waveScale;
vec4 Effect() {
    vec2 aspect = vec2(uTextureSize.x / uTextureSize.y, 1.0);
    vec2 d = (vUv - vec2(CenterX, CenterY)) * aspect;
    float r = length(d);
    if (r <= 0.0) return Sample(vUv);
    float span = max(waveSpan, 1.0) / uTextureSize.y;
    float band = exp(-pow((r - waveFrame * 1.5) / 0.3, 2.0));
    float push = waveScale * band * sin((r / span - waveFrame * 4.0) * kTurn);
    return Sample(vUv + d / r * push / aspect);
}
)",
};

struct EffectProgram {
    GLuint program = 0;
    bool failed = false;  // not tried again every frame; a restart of the renderer clears it
    GLint uTargetSize = -1, uTextureSize = -1, uTextureAlpha = -1, uVertexAlpha = -1, uInvert = -1,
          uLayer = -1;
    GLint constants[kMaxShaderConstants] = {-1, -1, -1, -1, -1, -1};
};

// By where the picture lies: [0] a texture of its own (the render targets the game gives), [1]
// the shared pages.
EffectProgram g_Programs[2][ShaderEffectCount];

bool Build(int effect, bool pages, EffectProgram* out) {
    const char* const vertexParts[] = {kQuadVertexShader};
    const char* const fragmentParts[] = {pages ? kPagesDefine : "", kFragmentHead, kEffectHead,
                                         kEffectBodies[effect]};
    const GLuint program = BuildShaderProgram(vertexParts, 1, fragmentParts,
                                              std::size(fragmentParts), "effect shader");
    if (program == 0) return false;
    out->program = program;
    out->uTargetSize = glGetUniformLocation(program, "uTargetSize");
    out->uTextureSize = glGetUniformLocation(program, "uTextureSize");
    out->uTextureAlpha = glGetUniformLocation(program, "uTextureAlpha");
    out->uVertexAlpha = glGetUniformLocation(program, "uVertexAlpha");
    out->uInvert = glGetUniformLocation(program, "uInvert");
    out->uLayer = glGetUniformLocation(program, "uLayer");
    for (int i = 0; i < kMaxShaderConstants; ++i) {
        const char* name = ShaderEffectConstantName(effect, i);
        out->constants[i] = name ? glGetUniformLocation(program, name) : -1;
    }
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUseProgram(static_cast<GLuint>(previous));
    return true;
}

// The effect's program for a picture on the pages or on a texture of its own, built on first use;
// nullptr when it cannot be built.
EffectProgram* Ready(int effect, bool pages) {
    if (effect < 0 || effect >= ShaderEffectCount) return nullptr;
    if (!cSdlRenderer::GetInstance().IsStarted()) return nullptr;
    EffectProgram& p = g_Programs[pages][effect];
    if (p.program != 0) return &p;
    if (p.failed) return nullptr;
    if (!Build(effect, pages, &p)) {
        p = EffectProgram{};
        p.failed = true;
        return nullptr;
    }
    return &p;
}

struct DrawContext {
    const EffectProgram* program;
    const backend::DrawState* state;
    const backend::ShaderParams* params;
    int layer;  // the picture's page's, with the pages' program
};

void UseEffect(void* context, int targetWidth, int targetHeight) {
    const DrawContext& c = *static_cast<const DrawContext*>(context);
    const EffectProgram& p = *c.program;
    glUseProgram(p.program);
    glUniform2f(p.uTargetSize, static_cast<float>(targetWidth), static_cast<float>(targetHeight));
    glUniform2f(p.uTextureSize, static_cast<float>(c.params->textureWidth),
                static_cast<float>(c.params->textureHeight));
    glUniform1i(p.uTextureAlpha, c.state->textureAlpha);
    const backend::BlendMeaning blend = backend::MeaningOfBlend(c.state->blendMode);
    glUniform1i(p.uVertexAlpha, blend.vertexAlpha);
    glUniform1i(p.uInvert, blend.invert);
    if (p.uLayer >= 0) glUniform1f(p.uLayer, static_cast<float>(c.layer));
    for (int i = 0; i < kMaxShaderConstants; ++i)
        if (p.constants[i] >= 0) glUniform1f(p.constants[i], c.params->constants[i]);
}

}  // namespace

void StopShaderPrograms() {
    for (auto& kind : g_Programs) {
        for (EffectProgram& p : kind) {
            if (p.program != 0) glDeleteProgram(p.program);
            p = EffectProgram{};
        }
    }
}

}  // namespace kit::sdl

namespace kit::backend {

// The game gives effects render targets; a picture on the pages gets its program when first drawn.
bool PrepareShaderEffect(int effect) {
    return sdl::Ready(effect, false) != nullptr;
}

void DrawShaderTriangles(const DrawState& state, const ShaderParams& params, const Vertex* vertices,
                         int count) {
    sdl::cSdlRenderer& renderer = sdl::cSdlRenderer::GetInstance();
    const int layer = renderer.PageLayer(state.texture);
    const sdl::EffectProgram* program = sdl::Ready(params.effect, layer >= 0);
    if (program == nullptr) {
        // No program to run it: the picture goes through unchanged.
        renderer.DrawTriangles(state, vertices, count);
        return;
    }
    sdl::DrawContext context{program, &state, &params, layer};
    renderer.DrawTrianglesWithProgram(state, vertices, count,
                                      sdl::cSdlRenderer::CustomProgram{sdl::UseEffect, &context});
}

}  // namespace kit::backend
