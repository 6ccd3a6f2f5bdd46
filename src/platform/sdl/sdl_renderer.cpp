#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>

#include "platform/sdl/sdl_gl_program.h"
#include "platform/sdl/sdl_shaders.h"
#include "platform/sdl/sdl_stats.h"

namespace kit::sdl {

namespace {

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform bool uUseTexture;
uniform bool uTextureAlpha;
uniform bool uVertexAlpha;
uniform bool uInvert;
uniform bool uUseMask;
uniform float uMaskBorder;
uniform float uMaskRange;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (!uVertexAlpha) color.a = 1.0;
    if (uUseTexture) {
        vec4 texel = texture(uTexture, vUv);
        if (!uTextureAlpha) texel.a = 1.0;
        color *= texel;
    }
    if (uInvert) color.rgb = vec3(1.0) - color.rgb;
    if (uUseMask) {
        float m = texture(uMask, vUv).r;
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

struct ClipBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// The state's clip within the target; false when nothing of the target is left.
bool EffectiveClip(const backend::DrawState& s, int targetWidth, int targetHeight, ClipBox* out) {
    const int x1 = std::clamp(s.clipX1, 0, targetWidth);
    const int x2 = std::clamp(s.clipX2, 0, targetWidth);
    const int y1 = std::clamp(s.clipY1, 0, targetHeight);
    const int y2 = std::clamp(s.clipY2, 0, targetHeight);
    if (x2 <= x1 || y2 <= y1) return false;
    *out = ClipBox{x1, y1, x2 - x1, y2 - y1};
    return true;
}

// Past this many quads a batch is drawn, so one frame cannot grow the buffer without end.
constexpr size_t kMaxBatchQuads = 65536;

// A colour channel 0..1 as its nearest byte; the kit's picture colours are whole steps of 1/255,
// so they arrive unchanged.
uint8_t ChannelByte(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

cSdlRenderer& cSdlRenderer::GetInstance() {
    static cSdlRenderer renderer;
    return renderer;
}

bool cSdlRenderer::MakeProgram() {
    const char* const vertexParts[] = {kQuadVertexShader};
    const char* const fragmentParts[] = {kFragmentShader};
    m_Program = BuildShaderProgram(vertexParts, 1, fragmentParts, 1, "shader");
    if (m_Program == 0) return false;
    m_TargetSizeUniform = glGetUniformLocation(m_Program, "uTargetSize");
    m_UseTextureUniform = glGetUniformLocation(m_Program, "uUseTexture");
    m_TextureAlphaUniform = glGetUniformLocation(m_Program, "uTextureAlpha");
    m_VertexAlphaUniform = glGetUniformLocation(m_Program, "uVertexAlpha");
    m_InvertUniform = glGetUniformLocation(m_Program, "uInvert");
    m_UseMaskUniform = glGetUniformLocation(m_Program, "uUseMask");
    m_MaskBorderUniform = glGetUniformLocation(m_Program, "uMaskBorder");
    m_MaskRangeUniform = glGetUniformLocation(m_Program, "uMaskRange");
    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "uTexture"), 0);
    glUniform1i(glGetUniformLocation(m_Program, "uMask"), 1);
    return true;
}

bool cSdlRenderer::Start(int backBufferWidth, int backBufferHeight, float clearR, float clearG,
                         float clearB) {
    if (m_Started) return true;
    if (!MakeProgram()) return false;

    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glGenBuffers(1, &m_VertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, rgba)));

    glGenSamplers(4, m_Samplers);
    for (int linear = 0; linear < 2; ++linear) {
        for (int wrap = 0; wrap < 2; ++wrap) {
            GLuint s = m_Samplers[linear * 2 + wrap];
            GLint filter = linear ? GL_LINEAR : GL_NEAREST;
            GLint mode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, mode);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, mode);
        }
    }
    if (!MakeQuadIndices()) return false;
    // Made once, for the largest batch: filling it is plain stores.
    m_Batch.reset(new BatchVertex[kMaxBatchQuads * 4]);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    m_Started = true;
    int id = CreateRenderTarget(backBufferWidth, backBufferHeight, false);
    if (id == 0) {
        Stop();
        return false;
    }
    // The back buffer is not a texture the kit can name: take it out of the table.
    m_BackBuffer = m_Textures[id - 1];
    m_Textures.clear();
    ClearTarget(0, clearR, clearG, clearB, 1.0f);
    return true;
}

void cSdlRenderer::Stop() {
    if (!m_Started) return;
    m_Batch.reset();
    m_BatchSize = 0;
    StopShaderPrograms();
    for (Texture& t : m_Textures) {
        if (!t.live) continue;
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.texture);
    }
    m_Textures.clear();
    if (m_BackBuffer.framebuffer) glDeleteFramebuffers(1, &m_BackBuffer.framebuffer);
    if (m_BackBuffer.texture) glDeleteTextures(1, &m_BackBuffer.texture);
    m_BackBuffer = Texture{};
    glDeleteSamplers(4, m_Samplers);
    glDeleteBuffers(1, &m_IndexBuffer);
    glDeleteBuffers(1, &m_VertexBuffer);
    glDeleteVertexArrays(1, &m_VertexArray);
    glDeleteProgram(m_Program);
    m_Program = m_VertexArray = m_VertexBuffer = m_IndexBuffer = 0;
    for (GLuint& s : m_Samplers) s = 0;
    m_Started = false;
}

cSdlRenderer::Texture* cSdlRenderer::FindTexture(int id) {
    if (id <= 0 || id > static_cast<int>(m_Textures.size())) return nullptr;
    Texture& t = m_Textures[id - 1];
    return t.live ? &t : nullptr;
}

cSdlRenderer::Texture* cSdlRenderer::FindTarget(int id) {
    if (id == 0) return m_BackBuffer.framebuffer ? &m_BackBuffer : nullptr;
    Texture* t = FindTexture(id);
    return t && t->renderTarget ? t : nullptr;
}

int cSdlRenderer::AddTexture(const Texture& texture) {
    m_Textures.push_back(texture);
    m_Textures.back().live = true;
    return static_cast<int>(m_Textures.size());
}

int cSdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (!m_Started || width <= 0 || height <= 0) return 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return 0;
    std::vector<uint8_t> blank;
    if (rgba == nullptr) {
        // Fresh textures start transparent black rather than with whatever the driver had.
        blank.assign(static_cast<size_t>(width) * height * 4, 0);
        rgba = blank.data();
    }
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t.texture);
        return 0;
    }
    return AddTexture(t);
}

void cSdlRenderer::UpdateTexture(int texture, int x, int y, int width, int height,
                                 const uint8_t* rgba) {
    Texture* t = FindTexture(texture);
    if (t == nullptr || rgba == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x > t->width - width || y > t->height - height) {
        return;
    }
    if (!m_BatchSize == 0 &&
        (m_BatchState.texture == texture || m_BatchState.maskTexture == texture ||
         m_BatchState.target == texture)) {
        Flush();
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

int cSdlRenderer::CreateRenderTarget(int width, int height, bool withAlpha) {
    int id = CreateTexture(width, height, nullptr);
    if (id == 0) return 0;
    Texture& t = m_Textures[id - 1];
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.renderTarget = true;
    t.withAlpha = withAlpha;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        DeleteTexture(id);
        return 0;
    }
    // A target without alpha is opaque from the start.
    if (!withAlpha) ClearTarget(id, 0, 0, 0, 1);
    return id;
}

void cSdlRenderer::DeleteTexture(int texture) {
    Texture* t = FindTexture(texture);
    if (t == nullptr) return;
    if (!m_BatchSize == 0 &&
        (m_BatchState.texture == texture || m_BatchState.maskTexture == texture ||
         m_BatchState.target == texture)) {
        Flush();
    }
    if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
    glDeleteTextures(1, &t->texture);
    *t = Texture{};
}

void cSdlRenderer::ClearTarget(int target, float r, float g, float b, float a) {
    Flush();
    Texture* t = FindTarget(target);
    if (t == nullptr) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->framebuffer);
    glViewport(0, 0, t->width, t->height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(r, g, b, t->withAlpha ? a : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool cSdlRenderer::ReadTargetPixels(int target, int* width, int* height,
                                    std::vector<uint8_t>* rgba) {
    Flush();
    Texture* t = FindTarget(target);
    if (t == nullptr || rgba == nullptr) return false;
    rgba->resize(static_cast<size_t>(t->width) * t->height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t->framebuffer);
    // Rows come top first already (see the header).
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (width) *width = t->width;
    if (height) *height = t->height;
    return true;
}

// Every batch draws through the same indices: quad q is the triangles (0 1 2) and (0 2 3) of
// vertices 4q..4q+3. Bound to the vertex array, which keeps it.
bool cSdlRenderer::MakeQuadIndices() {
    std::vector<uint32_t> indices;
    indices.reserve(kMaxBatchQuads * 6);
    for (uint32_t q = 0; q < kMaxBatchQuads; ++q)
        for (int k : backend::kQuadTriangleOrder)
            indices.push_back(q * 4 + static_cast<uint32_t>(k));
    glGenBuffers(1, &m_IndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return glGetError() == GL_NO_ERROR;
}

void cSdlRenderer::StartBatch(const backend::DrawState& state, size_t quadCount) {
    if (!m_BatchSize == 0 &&
        (state != m_BatchState || m_BatchSize / 4 + quadCount > kMaxBatchQuads)) {
        Flush();
    }
    if (m_BatchSize == 0) m_BatchState = state;
}

void cSdlRenderer::PutVertex(const backend::Vertex& v) {
    m_Batch[m_BatchSize++] =
        BatchVertex{v.x,
                    v.y,
                    v.u,
                    v.v,
                    {ChannelByte(v.r), ChannelByte(v.g), ChannelByte(v.b), ChannelByte(v.a)}};
}

void cSdlRenderer::DrawTriangles(const backend::DrawState& state, const backend::Vertex* vertices,
                                 int count) {
    if (!m_Started || vertices == nullptr) return;
    for (int left = count / 3; left > 0;) {
        const int n = std::min(left, static_cast<int>(kMaxBatchQuads));
        StartBatch(state, static_cast<size_t>(n));
        for (const backend::Vertex* v = vertices; v < vertices + 3 * n; v += 3) {
            PutVertex(v[0]);
            PutVertex(v[1]);
            PutVertex(v[2]);
            PutVertex(v[2]);
        }
        vertices += 3 * n;
        left -= n;
    }
}

void cSdlRenderer::DrawQuads(const backend::DrawState& state, const backend::Quad* quads,
                             int count) {
    if (!m_Started || quads == nullptr) return;
    for (int left = count; left > 0;) {
        const int n = std::min(left, static_cast<int>(kMaxBatchQuads));
        StartBatch(state, static_cast<size_t>(n));
        for (const backend::Quad* q = quads; q < quads + n; ++q) {
            const uint8_t r = ChannelByte(q->r), g = ChannelByte(q->g), b = ChannelByte(q->b),
                          a = ChannelByte(q->a);
            BatchVertex* out = &m_Batch[m_BatchSize];
            out[0] = BatchVertex{q->x[0], q->y[0], q->u0, q->v0, {r, g, b, a}};
            out[1] = BatchVertex{q->x[1], q->y[1], q->u1, q->v0, {r, g, b, a}};
            out[2] = BatchVertex{q->x[2], q->y[2], q->u1, q->v1, {r, g, b, a}};
            out[3] = BatchVertex{q->x[3], q->y[3], q->u0, q->v1, {r, g, b, a}};
            m_BatchSize += 4;
        }
        quads += n;
        left -= n;
    }
}

void cSdlRenderer::DrawTrianglesWithProgram(const backend::DrawState& state,
                                            const backend::Vertex* vertices, int count,
                                            const CustomProgram& program) {
    if (!m_Started || vertices == nullptr || count < 3) return;
    Flush();
    DrawTriangles(state, vertices, count);
    Flush(&program);
}

void cSdlRenderer::CountDrawCall() {
    ++m_DrawCallsThisFrame;
    ++m_DrawCallsSinceReset;
}

void cSdlRenderer::Flush(const CustomProgram* custom) {
    if (m_BatchSize == 0) return;
    const backend::DrawState& s = m_BatchState;
    Texture* target = FindTarget(s.target);
    Texture* texture = s.texture != 0 ? FindTexture(s.texture) : nullptr;
    Texture* mask = s.maskTexture != 0 ? FindTexture(s.maskTexture) : nullptr;
    ClipBox clip;
    // A vanished texture, or a target drawn into itself, draws nothing.
    bool drawable = target != nullptr && (s.texture == 0 || texture != nullptr) &&
                    (s.maskTexture == 0 || mask != nullptr) &&
                    (s.target == 0 || (s.target != s.texture && s.target != s.maskTexture)) &&
                    EffectiveClip(s, target->width, target->height, &clip);
    if (!drawable) {
        m_BatchSize = 0;
        return;
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip.x, clip.y, clip.width, clip.height);
    // Targets without alpha stay opaque.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, target->withAlpha ? GL_TRUE : GL_FALSE);
    if (s.blendMode == BlendAdd) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    SetUpProgram(s, *target, texture, mask, custom);
    DrawBatch();
}

// The program's uniforms for the batch's state and target, and its textures with their sampler.
void cSdlRenderer::SetUpProgram(const backend::DrawState& s, const Texture& target,
                                const Texture* texture, const Texture* mask,
                                const CustomProgram* custom) {
    glUseProgram(m_Program);
    glUniform2f(m_TargetSizeUniform, static_cast<float>(target.width),
                static_cast<float>(target.height));
    glUniform1i(m_UseTextureUniform, texture != nullptr);
    glUniform1i(m_TextureAlphaUniform, s.textureAlpha);
    // Without blending the blend parameter means nothing; the picture's own alpha still cuts
    // out its shape.
    glUniform1i(m_VertexAlphaUniform, s.blendMode != BlendNone);
    glUniform1i(m_InvertUniform, s.blendMode == BlendInvertAlpha);
    glUniform1i(m_UseMaskUniform, mask != nullptr);
    glUniform1f(m_MaskBorderUniform, s.maskBorder);
    glUniform1f(m_MaskRangeUniform, s.maskRange);
    if (custom) custom->use(custom->context, target.width, target.height);
    GLuint sampler = m_Samplers[(s.linearFilter ? 2 : 0) + (s.wrap ? 1 : 0)];
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->texture);
        glBindSampler(0, sampler);
    }
    if (mask) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, mask->texture);
        glBindSampler(1, sampler);
        glActiveTexture(GL_TEXTURE0);
    }
}

void cSdlRenderer::DrawBatch() {
    const auto start = std::chrono::steady_clock::now();
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_BatchSize * sizeof(BatchVertex)),
                 m_Batch.get(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_BatchSize / 4 * 6), GL_UNSIGNED_INT,
                   nullptr);
    CountDrawCall();
    m_GlSecondsSinceReset +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_BatchSize = 0;
}

void cSdlRenderer::PresentTo(int drawableWidth, int drawableHeight) {
    Flush();
    if (!m_Started) return;
    m_DrawCallsLastFrame = m_DrawCallsThisFrame;
    m_DrawCallsThisFrame = 0;
    if (drawableWidth <= 0 || drawableHeight <= 0) return;  // minimised
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_BackBuffer.framebuffer);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    const int w = m_BackBuffer.width, h = m_BackBuffer.height;
    double scale =
        std::min(static_cast<double>(drawableWidth) / w, static_cast<double>(drawableHeight) / h);
    int outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    int outH = std::max(1, static_cast<int>(std::lround(h * scale)));
    int x0 = (drawableWidth - outW) / 2;
    int y0 = (drawableHeight - outH) / 2;
    // The window's rows run bottom-up: the destination rectangle is given upside down.
    glBlitFramebuffer(0, 0, w, h, x0, y0 + outH, x0 + outW, y0, GL_COLOR_BUFFER_BIT,
                      outW == w && outH == h ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

int DrawCallsLastFrame() {
    return cSdlRenderer::GetInstance().DrawCallsLastFrame();
}
int DrawCallsSinceReset() {
    return cSdlRenderer::GetInstance().DrawCallsSinceReset();
}
double GlSecondsSinceReset() {
    return cSdlRenderer::GetInstance().GlSecondsSinceReset();
}
void ResetDrawCalls() {
    cSdlRenderer::GetInstance().ResetDrawCalls();
}

}  // namespace kit::sdl
