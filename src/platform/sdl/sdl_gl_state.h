// The GL state the renderer sets, kept as it was last sent, so that a draw sends only what
// differs.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>

#include "platform/backend.h"

namespace kit::sdl {

// The units: a draw's texture (the pages' array, or a texture of its own), the vertex path's
// mask, the sprites' records.
constexpr int kTextureUnit = 0, kMaskUnit = 1, kRecordUnit = 2;

// The blend functions GL is given: straight alpha or adding, the sprite program's, which takes
// either from each sprite, or none (the present's copy).
enum BlendFunc { kBlendFuncAlpha, kBlendFuncAdd, kBlendFuncPerSprite, kBlendFuncNone };

// The function for a draw of one blend mode (the vertex path's: one state a draw).
constexpr BlendFunc BlendFuncOf(const backend::BlendMeaning& meaning) {
    return meaning.adds ? kBlendFuncAdd : kBlendFuncAlpha;
}
// The function for a draw of sprites, some of which add (adds) and some blend by their alpha,
// unblended and inverted ones among them (blends): either alone takes its own function, both
// together the one that takes either from each sprite's second colour, which costs a pixel more
// and needs the program's variant that gives that colour.
constexpr BlendFunc SpriteDrawBlendFunc(bool adds, bool blends) {
    return !adds ? kBlendFuncAlpha : blends ? kBlendFuncPerSprite : kBlendFuncAdd;
}

class cGlState {
public:
    // Nothing known: the next of each is sent.
    void Forget() { *this = cGlState{}; }

    void BindDrawFramebuffer(GLuint framebuffer);
    // The framebuffer bound elsewhere as GL_FRAMEBUFFER, the draw one with it.
    void DrawFramebufferIs(GLuint framebuffer) { m_DrawFramebuffer = framebuffer; }
    void SetViewport(int width, int height);
    void SetScissor(bool on, const int* box);
    void SetAlphaMask(bool on);
    void SetBlend(BlendFunc func);
    void UseProgram(GLuint program);
    // The program a maker left current, or ~0u for one GL was given elsewhere.
    void ProgramIs(GLuint program) { m_Program = program; }
    void BindVertexArray(GLuint array);
    void VertexArrayIs(GLuint array) { m_VertexArray = array; }
    void BindTexture(int unit, GLuint texture);
    // Leaves the texture unit active, so that glTex* calls reach the array.
    void BindPageArray(GLuint array);
    // glTex* calls reach the texture bound on the active unit: a draw may have left any active.
    void BindTextureToEdit(GLuint texture);
    void ActivateUnit(int unit);
    void BindSampler(int unit, GLuint sampler);
    // GL unbinds what it deletes and may hand the names out again.
    void TextureDeleted(GLuint texture);
    void FramebufferDeleted(GLuint framebuffer);

private:
    GLuint m_DrawFramebuffer = ~0u;
    int m_ViewportW = -1, m_ViewportH = -1;
    int m_ScissorOn = -1;
    int m_Scissor[4] = {-1, -1, -1, -1};
    int m_AlphaMask = -1;
    int m_BlendFunc = -1;  // a BlendFunc
    GLuint m_Program = ~0u;
    GLuint m_VertexArray = ~0u;
    GLenum m_ActiveUnit = 0;
    GLuint m_Textures[kRecordUnit] = {~0u, ~0u};  // GL_TEXTURE_2D by unit
    GLuint m_PageArray = ~0u;                     // GL_TEXTURE_2D_ARRAY on the texture unit
    GLuint m_Samplers[kRecordUnit] = {~0u, ~0u};
};

}  // namespace kit::sdl
