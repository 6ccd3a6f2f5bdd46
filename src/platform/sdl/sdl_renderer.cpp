#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/sdl/sdl_gl_program.h"
#include "platform/sdl/sdl_shaders.h"
#include "platform/sdl/sdl_stats.h"

namespace kit::sdl {

namespace {

// The back buffer onto the window: a quad over the rectangle given in clip space, the picture's
// top row along its upper edge (the window's rows run bottom-up, the back buffer's top-down). A
// plain copy, so a software GL runs it as the blit it is, and compiles it from its disk cache
// where a blit of its own would be compiled anew at every start.
const char* const kPresentVertexShader = R"(
uniform vec4 uRect;  // left, bottom, right, top
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = vec2(corner.x, 1.0 - corner.y);
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
}
)";
const char* const kPresentFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = texture(uPicture, vUv);
}
)";

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr double kTurn = 6.283185307179586;

// A colour channel 0..1 as its nearest byte; the kit's picture colours are whole steps of 1/255,
// so they arrive unchanged.
uint8_t ChannelByte(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

bool cSdlRenderer::Start(int backBufferWidth, int backBufferHeight, float clearR, float clearG,
                         float clearB) {
    if (m_Started) return true;
    m_Gl.Forget();
    // The rest of the programs are made when first drawn.
    if (!m_Programs.For(cDrawPrograms::kVertexOwn) ||
        !m_Programs.For(cDrawPrograms::kSpritesPages, cDrawPrograms::kAllRules))
        return false;
    m_PresentProgram =
        BuildShaderProgram(&kPresentVertexShader, 1, &kPresentFragmentShader, 1, "present shader");
    if (m_PresentProgram == 0) return false;
    m_PresentRect = glGetUniformLocation(m_PresentProgram, "uRect");
    glUseProgram(m_PresentProgram);
    glUniform1i(glGetUniformLocation(m_PresentProgram, "uPicture"), 0);
    m_Gl.ProgramIs(m_PresentProgram);
    if (!StartVertexPath() || !StartSpritePath()) return false;
    StartSamplers();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);

    m_Pages.Start();
    m_Started = true;
    int id = CreateRenderTarget(backBufferWidth, backBufferHeight, false);
    if (id == 0) {
        Stop();
        return false;
    }
    Flush();  // its clear names it by the id it is about to lose
    // The back buffer is not a texture the kit can name: take it out of the table.
    m_BackBuffer = m_Textures[id - 1];
    m_Textures.clear();
    ClearTarget(0, clearR, clearG, clearB, 1.0f);
    return true;
}

// The vertex path: a store of vertices four a quad, their attributes, the quads' indices.
bool cSdlRenderer::StartVertexPath() {
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    m_VertexBuffer = MakeStreamBuffer(backend::kStoreVertices * sizeof(BatchVertex));
    if (m_VertexBuffer == 0) return false;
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
    m_IndexBuffer = MakeQuadIndices(backend::kQuadTriangleOrder);
    if (m_IndexBuffer == 0) return false;
    // Made once, for the largest frame: filling it is plain stores.
    m_Vertices.reset(new BatchVertex[backend::kStoreVertices]);
    return true;
}

// The sprite path: no attributes, only their indices, which follow a strip's triangles; the
// records in a stream buffer read as a buffer texture.
bool cSdlRenderer::StartSpritePath() {
    glGenVertexArrays(1, &m_SpriteArray);
    glBindVertexArray(m_SpriteArray);
    m_SpriteIndexBuffer = MakeQuadIndices({0, 1, 2, 2, 1, 3});
    if (m_SpriteIndexBuffer == 0) return false;
    m_Gl.VertexArrayIs(m_SpriteArray);
    // As many records as a draw may hold, or as the buffer texture may reach.
    GLint maxTexels = 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels);
    m_SpriteCapacity =
        std::min(backend::kMaxBatchQuads, static_cast<size_t>(maxTexels) / kSpriteRecordTexels);
    if (m_SpriteCapacity == 0) return false;
    m_Batch.SetSpriteCapacity(m_SpriteCapacity);
    m_SpriteBuffer = MakeStreamBuffer(m_SpriteCapacity * sizeof(SpriteRecord));
    if (m_SpriteBuffer == 0) return false;
    glGenTextures(1, &m_RecordTexture);
    m_Gl.ActivateUnit(kRecordUnit);
    glBindTexture(GL_TEXTURE_BUFFER, m_RecordTexture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32UI, m_SpriteBuffer);
    if (glGetError() != GL_NO_ERROR) return false;
    m_Sprites.reset(new SpriteRecord[m_SpriteCapacity]);
    return true;
}

// One sampler for each filter and wrap.
void cSdlRenderer::StartSamplers() {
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
}

void cSdlRenderer::Stop() {
    if (!m_Started) return;
    m_Batch.Sent();
    m_Vertices.reset();
    m_Sprites.reset();
    StopShaderPrograms();
    for (Texture& t : m_Textures) {
        if (!t.live) continue;
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
        if (t.texture) glDeleteTextures(1, &t.texture);
    }
    m_Textures.clear();
    m_Pages.Stop();
    if (m_BackBuffer.framebuffer) glDeleteFramebuffers(1, &m_BackBuffer.framebuffer);
    if (m_BackBuffer.texture) glDeleteTextures(1, &m_BackBuffer.texture);
    m_BackBuffer = Texture{};
    if (m_Samplers[0]) glDeleteSamplers(4, m_Samplers);
    if (m_RecordTexture) glDeleteTextures(1, &m_RecordTexture);
    const GLuint buffers[] = {m_IndexBuffer, m_SpriteIndexBuffer, m_VertexBuffer, m_SpriteBuffer};
    for (GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    const GLuint arrays[] = {m_VertexArray, m_SpriteArray};
    for (GLuint a : arrays)
        if (a) glDeleteVertexArrays(1, &a);
    m_Programs.Stop();
    if (m_PresentProgram) glDeleteProgram(m_PresentProgram);
    m_PresentProgram = 0;
    m_PresentRect = -1;
    m_VertexArray = m_SpriteArray = m_VertexBuffer = m_SpriteBuffer = m_IndexBuffer = 0;
    m_SpriteIndexBuffer = m_RecordTexture = 0;
    m_SpriteCapacity = 0;
    for (GLuint& s : m_Samplers) s = 0;
    m_Gl.Forget();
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

// ---- textures and targets ----

int cSdlRenderer::NewTexture(int width, int height, GLint internalFormat, GLenum format,
                             const uint8_t* pixels) {
    if (!m_Started || width <= 0 || height <= 0) return 0;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.texture);
    m_Gl.BindTextureToEdit(t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (glGetError() != GL_NO_ERROR) {
        m_Gl.BindTexture(0, 0);
        glDeleteTextures(1, &t.texture);
        return 0;
    }
    return AddTexture(t);
}

int cSdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    const int id = NewTexture(width, height, GL_RGBA8, GL_RGBA, rgba);
    if (id == 0 || rgba != nullptr) return id;
    // Fresh textures start transparent black rather than with whatever the driver had. Written
    // a strip at a time: a page of zeros as big as a 2048 page would be 16 MiB more at the peak.
    constexpr size_t kStripBytes = 256 * 1024;
    const int rows =
        std::clamp(static_cast<int>(kStripBytes / (static_cast<size_t>(width) * 4)), 1, height);
    const std::vector<uint8_t> zeros(static_cast<size_t>(width) * rows * 4, 0);
    for (int y = 0; y < height; y += rows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(rows, height - y), GL_RGBA,
                        GL_UNSIGNED_BYTE, zeros.data());
    return id;
}

void cSdlRenderer::ReserveAtlasPages(int pages) {
    m_Pages.Reserve(pages);
}

int cSdlRenderer::CreateAtlasPage(int side) {
    if (!m_Started || side != m_Pages.Side()) return 0;
    Texture t;
    t.width = t.height = side;
    const int id = static_cast<int>(m_Textures.size()) + 1;  // the id AddTexture gives it
    t.layer = m_Pages.TakeLayer(id);
    if (t.layer < 0) return 0;
    return AddTexture(t);
}

int cSdlRenderer::PageLayer(int texture) {
    const Texture* t = FindTexture(texture);
    return t ? t->layer : -1;
}

int cSdlRenderer::CreateMaskTexture(int width, int height, const uint8_t* values) {
    if (values == nullptr) return 0;
    const int id = NewTexture(width, height, GL_R8, GL_RED, values);
    if (id == 0) return 0;
    // A quarter of the memory of RGBA, sampled the same: the value in every channel.
    const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    m_Textures[static_cast<size_t>(id) - 1].oneChannel = true;
    return id;
}

void cSdlRenderer::UpdateTexture(int texture, int x, int y, int width, int height,
                                 const uint8_t* rgba) {
    Texture* t = FindTexture(texture);
    if (t == nullptr || t->oneChannel || rgba == nullptr || width <= 0 || height <= 0 || x < 0 ||
        y < 0 || x > t->width - width || y > t->height - height) {
        return;
    }
    // The draws waiting for it want it as it was.
    if (m_Batch.Uses(texture)) Flush();
    if (t->layer >= 0) {
        m_Pages.Write(t->layer, x, y, width, height, rgba);
        return;
    }
    m_Gl.BindTextureToEdit(t->texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

int cSdlRenderer::CreateRenderTarget(int width, int height, bool withAlpha) {
    int id = NewTexture(width, height, GL_RGBA8, GL_RGBA, nullptr);
    if (id == 0) return 0;
    Texture& t = m_Textures[id - 1];
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_Gl.DrawFramebufferIs(0);
    t.renderTarget = true;
    t.withAlpha = withAlpha;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        DeleteTexture(id);
        return 0;
    }
    // Transparent black from the start, or opaque black without alpha: a clear of the target
    // rather than an upload of zeros.
    ClearTarget(id, 0, 0, 0, withAlpha ? 0.0f : 1.0f);
    return id;
}

void cSdlRenderer::DeleteTexture(int texture) {
    Texture* t = FindTexture(texture);
    if (t == nullptr) return;
    // Its sprites draw nothing from now on: none may wait, nor join the batch's last draw.
    if (m_Batch.Uses(texture)) Flush();
    if (t->layer >= 0) {
        m_Pages.GiveBackLayer(t->layer);
        *t = Texture{};
        return;
    }
    if (t->framebuffer) {
        glDeleteFramebuffers(1, &t->framebuffer);
        m_Gl.FramebufferDeleted(t->framebuffer);
    }
    glDeleteTextures(1, &t->texture);
    m_Gl.TextureDeleted(t->texture);
    *t = Texture{};
}

void cSdlRenderer::ClearTarget(int target, float r, float g, float b, float a) {
    if (!m_Started || FindTarget(target) == nullptr) return;
    const float color[4] = {r, g, b, a};
    m_Batch.AddClear(target, color);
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

// ---- the frame's draws ----

// Every draw of quads goes through indices made once: quad q is two triangles of vertices
// 4q..4q+3 in the given order, offset by the draw's first vertex. Bound to the vertex array, which
// keeps it; 0 when GL cannot make it.
GLuint cSdlRenderer::MakeQuadIndices(const int (&order)[6]) {
    std::vector<uint32_t> indices;
    indices.reserve(backend::kMaxBatchQuads * 6);
    for (uint32_t q = 0; q < backend::kMaxBatchQuads; ++q)
        for (int k : order) indices.push_back(q * 4 + static_cast<uint32_t>(k));
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// One buffer for every frame's vertices (or sprites), written on from where the last upload
// ended; only when it is full is it given up for fresh storage, so no upload waits for a draw
// still using it. 0 when GL cannot make it.
GLuint cSdlRenderer::MakeStreamBuffer(size_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

bool cSdlRenderer::DrawsNothing(const backend::DrawState& state) {
    return state.texture != 0 && (state.texture == state.target || !FindTexture(state.texture));
}

uint32_t cSdlRenderer::FlagsOfSprite(const backend::DrawState& state) const {
    uint32_t layer = 0;
    if (state.texture != 0) {
        const Texture& t = m_Textures[static_cast<size_t>(state.texture) - 1];
        if (t.layer >= 0) layer = static_cast<uint32_t>(t.layer);
    }
    const backend::BlendMeaning blend = backend::MeaningOfBlend(state.blendMode);
    return (state.texture == 0 ? kSpriteNoTexture : 0u) |
           (state.textureAlpha ? 0u : kSpriteOpaqueTexture) |
           (state.linearFilter ? 0u : kSpriteNearest) |
           (blend.vertexAlpha ? 0u : kSpriteNoVertexAlpha) | (blend.invert ? kSpriteInvert : 0u) |
           (blend.adds ? kSpriteAdd : 0u) | layer << kSpriteLayerShift;
}

backend::Keeping cSdlRenderer::KeepingOf(const backend::DrawState& state) const {
    if (state.texture == 0) return backend::Keeping::None;
    return m_Textures[static_cast<size_t>(state.texture) - 1].layer >= 0 ? backend::Keeping::Page
                                                                         : backend::Keeping::Own;
}

cSdlRenderer::BatchVertex* cSdlRenderer::VertexRoom(const backend::DrawState& state, size_t quads) {
    if (!m_Batch.RoomForVertexQuads(quads)) Flush();
    return &m_Vertices[m_Batch.AddVertexQuads(state, quads)];
}

inline SpriteRecord* cSdlRenderer::OpenSpriteRoom(const backend::DrawState& state, size_t count,
                                                  uint32_t* flags) {
    const size_t at = m_Batch.AddToLast(state, count);
    if (at == SIZE_MAX) return nullptr;
    *flags = m_LastJoinedFlags;
    return &m_Sprites[at];
}

template <typename Write>
void cSdlRenderer::WriteSpriteItems(const backend::DrawState& state, int count, uint32_t kind,
                                    Write&& write) {
    backend::TakeInRuns(count, m_SpriteCapacity, [&](int first, int n) {
        uint32_t flags = 0;
        SpriteRecord* out = SpriteRoom(state, static_cast<size_t>(n), &flags);
        if (out == nullptr) return false;
        flags |= kind;
        for (int i = first; i < first + n; ++i, ++out) write(i, flags, out);
        return true;
    });
}

SpriteRecord* cSdlRenderer::SpriteRoom(const backend::DrawState& state, size_t count,
                                       uint32_t* flags) {
    if (SpriteRecord* room = OpenSpriteRoom(state, count, flags)) return room;
    if (DrawsNothing(state)) return nullptr;
    if (!m_Batch.RoomForSprites(count)) Flush();
    *flags = FlagsOfSprite(state);
    const size_t at =
        m_Batch.AddSprites(state, KeepingOf(state), cDrawPrograms::RulesOf(*flags), count);
    m_LastJoinedFlags = *flags;
    return &m_Sprites[at];
}

void cSdlRenderer::DrawTriangles(const backend::DrawState& state, const backend::Vertex* vertices,
                                 int count) {
    if (!m_Started || vertices == nullptr) return;
    // Masked triangles keep the vertex path with its mask; the rest join the sprites' draws.
    if (state.maskTexture != 0) {
        DrawVertexTriangles(state, vertices, count);
        return;
    }
    WriteSpriteItems(
        state, count / 3, kSpriteTriangle, [vertices](int i, uint32_t flags, SpriteRecord* out) {
            const backend::Vertex* v = vertices + 3 * i;
            const auto word = [](const backend::Vertex& p) {
                const uint8_t bytes[4] = {ChannelByte(p.r), ChannelByte(p.g), ChannelByte(p.b),
                                          ChannelByte(p.a)};
                uint32_t w;
                std::memcpy(&w, bytes, sizeof w);
                return w;
            };
            const uint32_t colours[2] = {word(v[1]), word(v[2])};
            *out = SpriteRecord{{v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, v[2].u, v[2].v},
                                {v[0].u, v[0].v, v[1].u, v[1].v},
                                {ChannelByte(v[0].r), ChannelByte(v[0].g), ChannelByte(v[0].b),
                                 ChannelByte(v[0].a)},
                                flags,
                                {}};
            std::memcpy(out->map, colours, sizeof colours);
        });
}

void cSdlRenderer::DrawVertexTriangles(const backend::DrawState& state,
                                       const backend::Vertex* vertices, int count) {
    backend::TakeInRuns(count / 3, backend::kMaxBatchQuads, [&](int first, int n) {
        BatchVertex* out = VertexRoom(state, static_cast<size_t>(n));
        for (const backend::Vertex* v = vertices + 3 * first; v < vertices + 3 * (first + n);
             v += 3) {
            for (int k : {0, 1, 2, 2}) {
                const backend::Vertex& p = v[k];
                *out++ = BatchVertex{
                    p.x,
                    p.y,
                    p.u,
                    p.v,
                    {ChannelByte(p.r), ChannelByte(p.g), ChannelByte(p.b), ChannelByte(p.a)}};
            }
        }
        return true;
    });
}

void cSdlRenderer::DrawQuads(const backend::DrawState& state, const backend::Quad* quads,
                             int count) {
    if (!m_Started || quads == nullptr) return;
    if (state.maskTexture != 0) {
        // Masked pictures are few; they keep the vertex path with its mask.
        const Texture* t = FindTexture(state.texture);
        const int w = t ? t->width : 0, h = t ? t->height : 0;
        for (int i = 0; i < count; ++i) {
            backend::Vertex v[6];
            for (int k = 0; k < 6; ++k)
                v[k] = backend::QuadCorner(quads[i], backend::kQuadTriangleOrder[k], w, h);
            DrawVertexTriangles(state, v, 6);
        }
        return;
    }
    WriteSpriteItems(
        state, count, kSpriteCorners, [quads](int i, uint32_t flags, SpriteRecord* out) {
            const backend::Quad& q = quads[i];
            *out = SpriteRecord{
                {q.x[0], q.y[0], q.x[1], q.y[1], q.x[2], q.y[2], q.x[3], q.y[3]},
                {q.u0, q.v0, q.u1, q.v1},
                {ChannelByte(q.r), ChannelByte(q.g), ChannelByte(q.b), ChannelByte(q.a)},
                flags,
                {q.map.width, q.map.height, q.map.shiftX, q.map.shiftY}};
        });
}

void cSdlRenderer::WriteSprite(const backend::Sprite& s, uint32_t flags, SpriteRecord* out) {
    double angle = s.angle;
    // Turns far from zero would lose their fraction as floats.
    if (!(angle >= -kTurn && angle <= kTurn)) angle -= kTurn * std::floor(angle / kTurn);
    *out =
        SpriteRecord{{static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.left),
                      static_cast<float>(s.top), static_cast<float>(s.right),
                      static_cast<float>(s.bottom), static_cast<float>(angle), 0.0f},
                     {s.u0, s.v0, s.u1, s.v1},
                     {ChannelByte(s.r), ChannelByte(s.g), ChannelByte(s.b), ChannelByte(s.a)},
                     flags,
                     {s.map.width, s.map.height, s.map.shiftX, s.map.shiftY}};
}

void cSdlRenderer::DrawSprites(const backend::DrawState& state, const backend::Sprite* sprites,
                               int count) {
    // Most often one sprite in the state of the last ones: it goes straight on their draw.
    if (count == 1 && sprites != nullptr && state.maskTexture == 0) {
        uint32_t flags = 0;
        if (SpriteRecord* out = OpenSpriteRoom(state, 1, &flags)) {
            WriteSprite(*sprites, flags, out);
            return;
        }
    }
    if (!m_Started || sprites == nullptr) return;
    if (state.maskTexture != 0) {
        for (int i = 0; i < count; ++i) {
            const backend::Quad q = backend::SpriteQuad(sprites[i]);
            DrawQuads(state, &q, 1);
        }
        return;
    }
    WriteSpriteItems(state, count, 0, [sprites](int i, uint32_t flags, SpriteRecord* out) {
        WriteSprite(sprites[i], flags, out);
    });
}

void cSdlRenderer::DrawTrianglesWithProgram(const backend::DrawState& state,
                                            const backend::Vertex* vertices, int count,
                                            const CustomProgram& program) {
    if (!m_Started || vertices == nullptr || count < 3) return;
    // A draw of its own, so the program draws exactly these triangles.
    m_Batch.Seal();
    DrawVertexTriangles(state, vertices, count);
    Flush(&program);
}

void cSdlRenderer::CountDrawCall() {
    ++m_DrawCallsThisFrame;
    ++m_DrawCallsSinceReset;
}

// Copies the waiting items into the stream buffer after what earlier uploads left there, or
// into fresh storage when they do not fit; returns where the first went (in items).
size_t cSdlRenderer::Upload(GLuint buffer, const void* items, size_t count, size_t itemBytes,
                            size_t capacity, size_t* streamAt) {
    if (count == 0) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (*streamAt + count > capacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * itemBytes), nullptr,
                     GL_STREAM_DRAW);
        *streamAt = 0;
    }
    const size_t base = *streamAt;
    const GLintptr offset = static_cast<GLintptr>(base * itemBytes);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count * itemBytes);
    void* to = glMapBufferRange(
        GL_ARRAY_BUFFER, offset, bytes,
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (to != nullptr) {
        std::memcpy(to, items, static_cast<size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, items);
    }
    *streamAt += count;
    return base;
}

void cSdlRenderer::Flush(const CustomProgram* custom) {
    if (m_Batch.Empty() || !m_Started) return;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    const size_t vertexBase = Upload(m_VertexBuffer, m_Vertices.get(), m_Batch.VertexCount(),
                                     sizeof(BatchVertex), backend::kStoreVertices, &m_StreamVertex);
    const size_t spriteBase = Upload(m_SpriteBuffer, m_Sprites.get(), m_Batch.SpriteCount(),
                                     sizeof(SpriteRecord), m_SpriteCapacity, &m_StreamSprite);
    const std::vector<backend::BatchedDraw>& draws = m_Batch.Draws();
    for (size_t i = 0; i < draws.size(); ++i) {
        const backend::BatchedDraw& draw = draws[i];
        if (draw.clear)
            RunClear(draw);
        else
            RunDraw(draw, draw.sprites ? spriteBase : vertexBase,
                    i + 1 == draws.size() ? custom : nullptr);
    }
    m_Batch.Sent();
    m_GlSecondsSinceReset +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m_GlCpuSecondsSinceReset += ThreadCpuSeconds() - cpuStart;
}

void cSdlRenderer::RunClear(const backend::BatchedDraw& draw) {
    Texture* t = FindTarget(draw.state.target);
    if (t == nullptr) return;
    m_Gl.BindDrawFramebuffer(t->framebuffer);
    m_Gl.SetViewport(t->width, t->height);
    m_Gl.SetScissor(false, nullptr);
    m_Gl.SetAlphaMask(true);
    glClearColor(draw.clearColor[0], draw.clearColor[1], draw.clearColor[2],
                 t->withAlpha ? draw.clearColor[3] : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void cSdlRenderer::RunDraw(const backend::BatchedDraw& draw, size_t streamBase,
                           const CustomProgram* custom) {
    const backend::DrawState& s = draw.state;
    Texture* target = FindTarget(s.target);
    Texture* texture = !draw.sprites && s.texture != 0 ? FindTexture(s.texture) : nullptr;
    Texture* mask = !draw.sprites && s.maskTexture != 0 ? FindTexture(s.maskTexture) : nullptr;
    if (!backend::DrawReachesTarget(draw, target ? target->width : -1, target ? target->height : -1,
                                    texture != nullptr, mask != nullptr))
        return;
    backend::ClipBox clip;
    backend::ClipWithinTarget(s, target->width, target->height, &clip);

    m_Gl.BindDrawFramebuffer(target->framebuffer);
    m_Gl.SetViewport(target->width, target->height);
    const int box[4] = {clip.x, clip.y, clip.width, clip.height};
    m_Gl.SetScissor(true, box);
    // Targets without alpha stay opaque.
    m_Gl.SetAlphaMask(target->withAlpha);
    const size_t first = streamBase + draw.first;
    if (draw.sprites) {
        const BlendFunc blend = SpriteDrawBlendFunc(draw.adds, draw.blends);
        m_Gl.SetBlend(blend);
        if (!SetUpSpriteProgram(draw, blend, *target)) return;
        m_Gl.BindVertexArray(m_SpriteArray);
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(draw.count * 6),
                                 GL_UNSIGNED_INT, nullptr, static_cast<GLint>(first * 4));
    } else {
        m_Gl.SetBlend(BlendFuncOf(backend::MeaningOfBlend(s.blendMode)));
        SetUpProgram(s, *target, texture, mask, custom);
        m_Gl.BindVertexArray(m_VertexArray);
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(draw.count / 4 * 6),
                                 GL_UNSIGNED_INT, nullptr, static_cast<GLint>(first));
    }
    CountDrawCall();
}

GLuint cSdlRenderer::SamplerFor(bool linear, bool wrap) const {
    return m_Samplers[(linear ? 2 : 0) + (wrap ? 1 : 0)];
}

// The sprite program for what the draw samples and the rules it takes under its blend, on the
// unit with its sampler.
bool cSdlRenderer::SetUpSpriteProgram(const backend::BatchedDraw& draw, BlendFunc blend,
                                      const Texture& target) {
    const Texture* own =
        draw.sampled == backend::Sampled::Own ? FindTexture(draw.texture) : nullptr;
    bool pages = draw.sampled == backend::Sampled::Pages && m_Pages.Texture() != 0;
    // Pictures all on one page sample that page alone, as a texture of its own: a software GL
    // fetches from a 2D texture with less work a pixel than from a layer of an array. Its
    // texels, and the places on it, are the page's.
    Texture onePage;
    const Texture* page = pages ? FindTexture(draw.page) : nullptr;
    if (page != nullptr && page->layer >= 0) {
        onePage.texture = m_Pages.LayerView(page->layer);
        onePage.width = onePage.height = m_Pages.Side();
        if (onePage.texture != 0) {
            own = &onePage;
            pages = false;
        }
    }
    cDrawPrograms::Program* p = m_Programs.For(pages ? cDrawPrograms::kSpritesPages
                                               : own ? cDrawPrograms::kSpritesOwn
                                                     : cDrawPrograms::kSpritesNoTexture,
                                               cDrawPrograms::RulesOfDraw(draw.rules, blend));
    if (p == nullptr) return false;
    m_Gl.UseProgram(p->id);
    SetTargetSize(*p, target.width, target.height);
    if (pages) m_Gl.BindPageArray(m_Pages.Texture());
    if (own) m_Gl.BindTexture(kTextureUnit, own->texture);
    if (pages || own) m_Gl.BindSampler(kTextureUnit, SamplerFor(draw.linear, draw.wrap));
    const float side = static_cast<float>(m_Pages.Side());
    const float size[2] = {own ? static_cast<float>(own->width) : side,
                           own ? static_cast<float>(own->height) : side};
    if (p->sentTextureSize[0] != size[0] || p->sentTextureSize[1] != size[1]) {
        glUniform2f(p->textureSize, size[0], size[1]);
        glUniform2f(p->texelSize, 1.0f / size[0], 1.0f / size[1]);
        p->sentTextureSize[0] = size[0];
        p->sentTextureSize[1] = size[1];
    }
    return true;
}

// The program's uniforms for the draw's state and target, and its textures with their sampler.
void cSdlRenderer::SetUpProgram(const backend::DrawState& s, const Texture& target,
                                const Texture* texture, const Texture* mask,
                                const CustomProgram* custom) {
    const bool page = texture != nullptr && texture->layer >= 0;
    if (custom) {
        custom->use(custom->context, target.width, target.height);
        m_Gl.ProgramIs(~0u);  // the custom program is current now
    } else {
        cDrawPrograms::Program* made =
            m_Programs.For(page ? cDrawPrograms::kVertexPage : cDrawPrograms::kVertexOwn);
        if (made == nullptr) return;
        cDrawPrograms::Program& p = *made;
        m_Gl.UseProgram(p.id);
        SetTargetSize(p, target.width, target.height);
        auto setInt = [](GLint location, int value, int& sent) {
            if (sent == value || location < 0) return;
            glUniform1i(location, value);
            sent = value;
        };
        auto setFloat = [](GLint location, float value, float& sent) {
            if (sent == value || location < 0) return;
            glUniform1f(location, value);
            sent = value;
        };
        setInt(p.useTexture, texture != nullptr, p.sentUseTexture);
        setInt(p.textureAlpha, s.textureAlpha, p.sentTextureAlpha);
        const backend::BlendMeaning blend = backend::MeaningOfBlend(s.blendMode);
        setInt(p.vertexAlpha, blend.vertexAlpha, p.sentVertexAlpha);
        setInt(p.invert, blend.invert, p.sentInvert);
        setInt(p.useMask, mask != nullptr, p.sentUseMask);
        if (page) setFloat(p.layer, static_cast<float>(texture->layer), p.sentLayer);
        if (mask) {
            setFloat(p.maskBorder, s.maskBorder, p.sentMaskBorder);
            setFloat(p.maskRange, s.maskRange, p.sentMaskRange);
            // Masked draws are few: this goes every time.
            glUniform4f(p.maskUv, s.maskUvScale[0], s.maskUvScale[1], s.maskUvOffset[0],
                        s.maskUvOffset[1]);
        }
    }
    const GLuint sampler = SamplerFor(s.linearFilter, s.wrap);
    if (texture) {
        if (page)
            m_Gl.BindPageArray(m_Pages.Texture());
        else
            m_Gl.BindTexture(kTextureUnit, texture->texture);
        m_Gl.BindSampler(kTextureUnit, sampler);
    }
    if (mask) {
        m_Gl.BindTexture(kMaskUnit, mask->texture);
        m_Gl.BindSampler(kMaskUnit, sampler);
    }
}

void cSdlRenderer::PresentTo(int drawableWidth, int drawableHeight) {
    Flush();
    if (!m_Started) return;
    m_DrawCallsLastFrame = m_DrawCallsThisFrame;
    m_DrawCallsThisFrame = 0;
    if (drawableWidth <= 0 || drawableHeight <= 0) return;  // minimised
    m_Gl.BindDrawFramebuffer(0);
    m_Gl.SetViewport(drawableWidth, drawableHeight);
    m_Gl.SetScissor(false, nullptr);
    m_Gl.SetAlphaMask(true);

    const int w = m_BackBuffer.width, h = m_BackBuffer.height;
    double scale =
        std::min(static_cast<double>(drawableWidth) / w, static_cast<double>(drawableHeight) / h);
    int outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    int outH = std::max(1, static_cast<int>(std::lround(h * scale)));
    int x0 = (drawableWidth - outW) / 2;
    int y0 = (drawableHeight - outH) / 2;
    // Black bars where the picture leaves the window's sides or top and bottom; a picture that
    // fills the window covers every pixel, and a software GL would clear them all for nothing.
    if (outW != drawableWidth || outH != drawableHeight) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Texel for texel at the same size, else filtered; unblended, so the window takes the back
    // buffer as it is.
    m_Gl.UseProgram(m_PresentProgram);
    const float width = static_cast<float>(drawableWidth);
    const float height = static_cast<float>(drawableHeight);
    glUniform4f(m_PresentRect, 2.0f * x0 / width - 1.0f, 2.0f * y0 / height - 1.0f,
                2.0f * (x0 + outW) / width - 1.0f, 2.0f * (y0 + outH) / height - 1.0f);
    m_Gl.BindTexture(0, m_BackBuffer.texture);
    m_Gl.BindSampler(0, SamplerFor(outW != w || outH != h, false));
    m_Gl.SetBlend(kBlendFuncNone);
    m_Gl.BindVertexArray(m_VertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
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
double GlCpuSecondsSinceReset() {
    return cSdlRenderer::GetInstance().GlCpuSecondsSinceReset();
}
void ResetDrawCalls() {
    cSdlRenderer::GetInstance().ResetDrawCalls();
}

}  // namespace kit::sdl
