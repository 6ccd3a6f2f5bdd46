// The OpenGL side of the real backend: the texture table (pictures, masks, render targets and the
// pictures' shared pages, which are layers of one texture array: sdl_page_array.h), the
// off-screen back buffer, and the frame's sprites and triangles batched into a few draws and
// flushed to GL (through the programs of sdl_draw_programs.h).
//
// Every picture lives in GL memory with its top row first: uploads are given top-first, and the
// render targets are drawn with a projection that puts pixel row 0 at GL row 0. So sampling,
// scissor rectangles and read-backs need no flipping; only the final copy into the window flips.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/common/draw_batch.h"
#include "platform/sdl/sdl_draw_programs.h"
#include "platform/sdl/sdl_gl_state.h"
#include "platform/sdl/sdl_page_array.h"
#include "platform/sdl/sdl_sprite_record.h"

namespace kit::sdl {

class cSdlRenderer {
public:
    static cSdlRenderer& GetInstance();

    // Needs a current GL 3.3 context. false when the GL objects cannot be made.
    bool Start(int backBufferWidth, int backBufferHeight, float clearR, float clearG, float clearB);
    void Stop();
    bool IsStarted() const { return m_Started; }

    int CreateTexture(int width, int height, const uint8_t* rgba);
    int CreateMaskTexture(int width, int height, const uint8_t* values);
    void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba);
    int CreateRenderTarget(int width, int height, bool withAlpha);
    // A page for pictures: a layer of the one texture array all pages share, left as the driver
    // gives it (the pictures written to it are all that is ever sampled). side is AtlasPageSide.
    int CreateAtlasPage(int side);
    // The pages the queued pictures will have open, all told: when a page is next needed the
    // array is made that big at once, as it can only grow by copying what it holds.
    void ReserveAtlasPages(int pages);
    // kAtlasPageSide, or less where GL cannot make textures that big; 0 before Start.
    int AtlasPageSide() const { return m_Pages.Side(); }
    // The layer of the pages' array that the texture is, or -1 when it is no page.
    int PageLayer(int texture);
    void DeleteTexture(int texture);
    void ClearTarget(int target, float r, float g, float b, float a);
    bool ReadTargetPixels(int target, int* width, int* height, std::vector<uint8_t>* rgba);
    void DrawTriangles(const backend::DrawState& state, const backend::Vertex* vertices, int count);
    void DrawQuads(const backend::DrawState& state, const backend::Quad* quads, int count);
    void DrawSprites(const backend::DrawState& state, const backend::Sprite* sprites, int count);

    // A program of the caller's (the pixel-shader effects) with the same vertex layout. use()
    // binds it and sets its uniforms for a target of the given size.
    struct CustomProgram {
        void (*use)(void* context, int targetWidth, int targetHeight);
        void* context;
    };
    // Draws the batch so far, then these triangles at once through the custom program; target,
    // clip, blend, texture and sampler follow the state as for any other draw. A page is bound as
    // the pages' array, so the program for a picture on the pages samples a sampler2DArray at the
    // page's layer (PageLayer).
    void DrawTrianglesWithProgram(const backend::DrawState& state, const backend::Vertex* vertices,
                                  int count, const CustomProgram& program);

    // Copies the back buffer into the window's framebuffer (drawable size given), the picture
    // scaled to fill it with its aspect kept and black bars around. The caller swaps.
    void PresentTo(int drawableWidth, int drawableHeight);

    int DrawCallsLastFrame() const { return m_DrawCallsLastFrame; }
    int DrawCallsSinceReset() const { return m_DrawCallsSinceReset; }
    double GlSecondsSinceReset() const { return m_GlSecondsSinceReset; }
    double GlCpuSecondsSinceReset() const { return m_GlCpuSecondsSinceReset; }
    void ResetDrawCalls() {
        m_DrawCallsSinceReset = 0;
        m_GlSecondsSinceReset = 0;
        m_GlCpuSecondsSinceReset = 0;
    }

private:
    // Triangles through the vertex path: a masked picture's, or a custom program's.
    void DrawVertexTriangles(const backend::DrawState& state, const backend::Vertex* vertices,
                             int count);
    // A new texture of GL's format bound on unit 0; 0 when GL refuses it.
    int NewTexture(int width, int height, GLint internalFormat, GLenum format,
                   const uint8_t* pixels);

    struct Texture {
        GLuint texture = 0;      // 0 for a page, which is a layer of the pages' array
        GLuint framebuffer = 0;  // render targets only
        int width = 0, height = 0;
        int layer = -1;  // a page's layer
        bool renderTarget = false;
        bool withAlpha = true;
        bool oneChannel = false;  // a mask: never updated with RGBA
        bool live = false;
    };

    // What GL is given per vertex of the vertex path: the colour packed in four bytes (r g b a).
    // Its draws are quads of four of these, drawn through one index buffer made at start; a
    // triangle comes as a quad whose last corner repeats its third, whose second triangle covers
    // nothing.
    struct BatchVertex {
        float x, y;
        float u, v;
        uint8_t rgba[4];
    };

    Texture* FindTexture(int id);
    // The back buffer for 0, else a live render target; nullptr otherwise.
    Texture* FindTarget(int id);
    int AddTexture(const Texture& texture);
    // Start's parts: the vertex path's buffers, the sprite path's, the samplers.
    bool StartVertexPath();
    bool StartSpritePath();
    void StartSamplers();
    // Where the state's picture is kept (the texture is live).
    backend::Keeping KeepingOf(const backend::DrawState& state) const;
    // Room in the vertex store for count quads of this state (count <= kMaxBatchQuads), in the
    // draw the batch gives them; the waiting frame goes to GL first when the store is full.
    BatchVertex* VertexRoom(const backend::DrawState& state, size_t quads);
    // Room in the sprite store for count sprites of this state (count <= m_SpriteCapacity) and
    // their flags (with their layer); nullptr when they draw nothing. Sprites of the state the
    // last ones had go straight on the end of their draw; others go where the batch puts them,
    // with their rules and their picture's keeping, after the waiting frame when the store is
    // full.
    SpriteRecord* SpriteRoom(const backend::DrawState& state, size_t count, uint32_t* flags);
    // The same at the end of the last draw only, for sprites of the state that last joined it
    // (which the batch would join to it as well); nullptr when it cannot take them.
    SpriteRecord* OpenSpriteRoom(const backend::DrawState& state, size_t count, uint32_t* flags);
    // Writes count items of the sprite path (sprites, quads or triangles) into the sprite store,
    // in runs that a draw holds: write(i, flags, record) writes item i, whose flags are its state's
    // and its kind's (kSpriteCorners, kSpriteTriangle or none). Stops at items that draw nothing.
    template <typename Write>
    void WriteSpriteItems(const backend::DrawState& state, int count, uint32_t kind, Write&& write);
    static void WriteSprite(const backend::Sprite& s, uint32_t flags, SpriteRecord* out);
    // The flags of a sprite of this state, its page's layer among them.
    uint32_t FlagsOfSprite(const backend::DrawState& state) const;
    // Whether sprites of this state draw nothing: their picture has gone or is their target.
    bool DrawsNothing(const backend::DrawState& state);
    // An index buffer of six indices a quad of four vertices, the quad's in this order.
    static GLuint MakeQuadIndices(const int (&order)[6]);
    GLuint MakeStreamBuffer(size_t bytes);
    // Uploads the waiting vertices and sprites and runs the batch's draws and clears; the custom
    // program, if any, draws the last of them.
    void Flush(const CustomProgram* custom = nullptr);
    static size_t Upload(GLuint buffer, const void* items, size_t count, size_t itemBytes,
                         size_t capacity, size_t* streamAt);
    void RunClear(const backend::BatchedDraw& draw);
    void RunDraw(const backend::BatchedDraw& draw, size_t streamBase, const CustomProgram* custom);
    void SetUpProgram(const backend::DrawState& s, const Texture& target, const Texture* texture,
                      const Texture* mask, const CustomProgram* custom);
    // false when its program cannot be made.
    bool SetUpSpriteProgram(const backend::BatchedDraw& draw, BlendFunc blend,
                            const Texture& target);
    GLuint SamplerFor(bool linear, bool wrap) const;
    void CountDrawCall();

    bool m_Started = false;
    Texture m_BackBuffer;
    std::vector<Texture> m_Textures;  // id - 1; ids are never reused, so a stale id names nothing

    cGlState m_Gl;
    cPageArray m_Pages{m_Gl};
    cDrawPrograms m_Programs{m_Gl};
    GLuint m_VertexArray = 0, m_SpriteArray = 0;
    GLuint m_VertexBuffer = 0, m_SpriteBuffer = 0;
    GLuint m_IndexBuffer = 0, m_SpriteIndexBuffer = 0;
    GLuint m_RecordTexture = 0;   // the sprite buffer as a buffer texture
    GLuint m_PresentProgram = 0;  // the back buffer onto the window
    GLint m_PresentRect = -1;
    size_t m_SpriteCapacity = 0;  // records the store and the stream buffer hold
    GLuint m_Samplers[4] = {};    // [linear * 2 + wrap]

    // The frame's draws and clears, waiting for the upload.
    backend::cDrawBatch m_Batch;
    // The flags of the sprites that last joined the batch: more of their state, which the batch
    // puts at the end of their draw (AddToLast), take the same.
    uint32_t m_LastJoinedFlags = 0;
    std::unique_ptr<BatchVertex[]> m_Vertices;  // four per quad
    std::unique_ptr<SpriteRecord[]> m_Sprites;
    size_t m_StreamVertex = 0, m_StreamSprite = 0;  // next free item of the stream buffers

    int m_DrawCallsThisFrame = 0;
    int m_DrawCallsLastFrame = 0;
    int m_DrawCallsSinceReset = 0;
    double m_GlSecondsSinceReset = 0;
    double m_GlCpuSecondsSinceReset = 0;
};

// Inline: every sprite drawn comes through here.
inline cSdlRenderer& cSdlRenderer::GetInstance() {
    static cSdlRenderer renderer;
    return renderer;
}

}  // namespace kit::sdl
