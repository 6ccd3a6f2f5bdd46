// The OpenGL side of the real backend: textures, render targets, the off-screen back buffer and
// one batched triangle path with a single shader program.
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

namespace kit::sdl {

class cSdlRenderer {
public:
    static cSdlRenderer& GetInstance();

    // Needs a current GL 3.3 context. false when the GL objects cannot be made.
    bool Start(int backBufferWidth, int backBufferHeight, float clearR, float clearG, float clearB);
    void Stop();
    bool IsStarted() const { return m_Started; }

    int CreateTexture(int width, int height, const uint8_t* rgba);
    void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba);
    int CreateRenderTarget(int width, int height, bool withAlpha);
    // 2048, or less where GL cannot make textures that big; 0 before Start.
    int AtlasPageSide() const { return m_AtlasPageSide; }
    void DeleteTexture(int texture);
    void ClearTarget(int target, float r, float g, float b, float a);
    bool ReadTargetPixels(int target, int* width, int* height, std::vector<uint8_t>* rgba);
    void DrawTriangles(const backend::DrawState& state, const backend::Vertex* vertices, int count);
    void DrawQuads(const backend::DrawState& state, const backend::Quad* quads, int count);

    // A program of the caller's (the pixel-shader effects) with the same vertex layout. use()
    // binds it and sets its uniforms for a target of the given size.
    struct CustomProgram {
        void (*use)(void* context, int targetWidth, int targetHeight);
        void* context;
    };
    // Draws the batch so far, then these triangles at once through the custom program; target,
    // clip, blend, texture and sampler follow the state as for any other draw.
    void DrawTrianglesWithProgram(const backend::DrawState& state, const backend::Vertex* vertices,
                                  int count, const CustomProgram& program);

    // Copies the back buffer into the window's framebuffer (drawable size given), the picture
    // scaled to fill it with its aspect kept and black bars around. The caller swaps.
    void PresentTo(int drawableWidth, int drawableHeight);

    int DrawCallsLastFrame() const { return m_DrawCallsLastFrame; }
    int DrawCallsSinceReset() const { return m_DrawCallsSinceReset; }
    double GlSecondsSinceReset() const { return m_GlSecondsSinceReset; }
    void ResetDrawCalls() {
        m_DrawCallsSinceReset = 0;
        m_GlSecondsSinceReset = 0;
    }

private:
    struct Texture {
        GLuint texture = 0;
        GLuint framebuffer = 0;  // render targets only
        int width = 0, height = 0;
        bool renderTarget = false;
        bool withAlpha = true;
        bool live = false;
    };

    // What GL is given per vertex: the colour packed in four bytes (r g b a). The batch is all
    // quads of four of these, drawn through one index buffer made at start; a triangle comes as
    // a quad whose last corner repeats its third, whose second triangle covers nothing.
    struct BatchVertex {
        float x, y;
        float u, v;
        uint8_t rgba[4];
    };

    // The frame is kept as a list of draws and clears over one vertex store; it goes to GL in one
    // upload when something needs the pictures (a present, a read-back, a changed texture).
    struct Command {
        bool clear = false;
        bool sealed = false;       // nothing more joins this draw
        backend::DrawState state;  // a clear's target is state.target
        size_t firstVertex = 0, vertexCount = 0;
        float clearColor[4] = {};
    };

    // What was last sent to GL, so that a draw sends only what differs. -1 / ~0u: unknown.
    struct GlCache {
        GLuint drawFramebuffer = ~0u;
        int viewportW = -1, viewportH = -1;
        int scissorOn = -1;
        int scissor[4] = {-1, -1, -1, -1};
        int alphaMask = -1;
        int blendMode = -1;
        GLuint program = ~0u;
        GLenum activeUnit = 0;
        GLuint textures[2] = {~0u, ~0u};
        GLuint samplers[2] = {~0u, ~0u};
        float targetSize[2] = {-1, -1};
        int useTexture = -1, textureAlpha = -1, vertexAlpha = -1, invert = -1, useMask = -1;
        float maskBorder = -1, maskRange = -1;
    };

    Texture* FindTexture(int id);
    // The back buffer for 0, else a live render target; nullptr otherwise.
    Texture* FindTarget(int id);
    int AddTexture(const Texture& texture);
    // Makes room for quadCount quads in a draw of this state: the last draw goes on when its
    // state is the same, otherwise a new one starts. Returns where the quads' vertices go.
    BatchVertex* StartBatch(const backend::DrawState& state, size_t quadCount);
    bool UsesTexture(int texture) const;
    bool MakeQuadIndices();
    bool MakeStreamBuffer();
    // Uploads the waiting vertices and runs the waiting commands; the custom program, if any,
    // draws the last of them.
    void Flush(const CustomProgram* custom = nullptr);
    size_t Upload();  // returns the stream position of the first waiting vertex
    void RunClear(const Command& c);
    void RunDraw(const Command& c, size_t streamBase, const CustomProgram* custom);
    void SetUpProgram(const backend::DrawState& s, const Texture& target, const Texture* texture,
                      const Texture* mask, const CustomProgram* custom);
    void CountDrawCall();
    bool MakeProgram();

    // State setters that skip what GL already has.
    void BindDrawFramebuffer(GLuint framebuffer);
    void SetViewport(int width, int height);
    void SetScissor(bool on, const int* box);
    void SetAlphaMask(bool on);
    void SetBlend(int blendMode);
    void UseProgram(GLuint program);
    void BindTexture(int unit, GLuint texture);
    void BindSampler(int unit, GLuint sampler);

    bool m_Started = false;
    int m_AtlasPageSide = 0;
    Texture m_BackBuffer;
    std::vector<Texture> m_Textures;  // id - 1; ids are never reused, so a stale id names nothing

    GLuint m_Program = 0;
    GLuint m_VertexArray = 0;
    GLuint m_VertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    GLuint m_Samplers[4] = {};  // [linear * 2 + wrap]
    GLint m_TargetSizeUniform = -1, m_UseTextureUniform = -1, m_TextureAlphaUniform = -1,
          m_VertexAlphaUniform = -1, m_InvertUniform = -1, m_UseMaskUniform = -1,
          m_MaskBorderUniform = -1, m_MaskRangeUniform = -1, m_MaskUvUniform = -1;
    GlCache m_Gl;

    std::vector<Command> m_Commands;
    std::unique_ptr<BatchVertex[]> m_Vertices;  // four per quad
    size_t m_VertexCount = 0;                   // waiting in m_Vertices
    size_t m_StreamVertex = 0;                  // next free vertex of the stream buffer

    int m_DrawCallsThisFrame = 0;
    int m_DrawCallsLastFrame = 0;
    int m_DrawCallsSinceReset = 0;
    double m_GlSecondsSinceReset = 0;
};

}  // namespace kit::sdl
