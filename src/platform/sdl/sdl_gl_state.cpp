/*
 * Every setter compares the wanted value with the one cGlState last sent and calls GL only when
 * they differ, then records the new value. The fields start at values no real state holds (~0u or
 * -1), and Forget puts them back, so the first call of each setter reaches GL. Texture binds go
 * through ActivateUnit, which caches the active unit too, so a bind may leave another unit active
 * than before. A deleted texture or framebuffer must be reported, because GL may hand its name out
 * again and a cached match would then skip a needed bind.
 */
#include "platform/sdl/sdl_gl_state.h"

namespace kit::sdl {

void cGlState::BindDrawFramebuffer(GLuint framebuffer) {
    if (m_DrawFramebuffer == framebuffer) return;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    m_DrawFramebuffer = framebuffer;
}

void cGlState::SetViewport(int width, int height) {
    if (m_ViewportW == width && m_ViewportH == height) return;
    glViewport(0, 0, width, height);
    m_ViewportW = width;
    m_ViewportH = height;
}

// box is x, y, width and height as glScissor takes them; with the test off it is never read, so it
// may be null, and the cached box is kept for the next time the test is turned on.
void cGlState::SetScissor(bool on, const int* box) {
    if (m_ScissorOn != static_cast<int>(on)) {
        if (on)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
        m_ScissorOn = on;
    }
    if (!on || std::equal(box, box + 4, m_Scissor)) return;
    glScissor(box[0], box[1], box[2], box[3]);
    std::copy(box, box + 4, m_Scissor);
}

void cGlState::SetAlphaMask(bool on) {
    if (m_AlphaMask == static_cast<int>(on)) return;
    // Only writes to the alpha channel are switched; red, green and blue are always written.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, on ? GL_TRUE : GL_FALSE);
    m_AlphaMask = on;
}

void cGlState::SetBlend(BlendFunc func) {
    if (m_BlendFunc == func) return;
    if (func == kBlendFuncNone) {
        glDisable(GL_BLEND);
        m_BlendFunc = func;
        return;
    }
    if (m_BlendFunc == kBlendFuncNone) glEnable(GL_BLEND);
    switch (func) {
        case kBlendFuncAdd:
            // Colour is src × a + dst and the target's alpha is kept: a source of 1.0 at a = 0.5
            // over a target of 0.2 gives 0.7.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case kBlendFuncAlpha:
            // Straight alpha: a source of 1.0 at a = 0.5 over 0.2 gives 0.5 + 0.1 = 0.6, and the
            // alpha becomes a + dst × (1 − a).
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kBlendFuncPerSprite:
            // The sprite program's second output is (a, a, a, a), or (a, a, a, 0) when adding,
            // its first output's alpha a or 0 the same way: the colour is weighed by a either
            // way, the target by 1 - a or 1, and the target's alpha as by the two functions
            // above.
            glBlendFuncSeparate(GL_SRC1_COLOR, GL_ONE_MINUS_SRC1_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC1_ALPHA);
            break;
        case kBlendFuncNone:
            break;
    }
    m_BlendFunc = func;
}

void cGlState::UseProgram(GLuint program) {
    if (m_Program == program) return;
    glUseProgram(program);
    m_Program = program;
}

void cGlState::BindVertexArray(GLuint array) {
    if (m_VertexArray == array) return;
    glBindVertexArray(array);
    m_VertexArray = array;
}

// m_Textures has kRecordUnit entries, so unit must be kTextureUnit or kMaskUnit.
void cGlState::BindTexture(int unit, GLuint texture) {
    if (m_Textures[unit] == texture) return;
    ActivateUnit(unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    m_Textures[unit] = texture;
}

void cGlState::BindPageArray(GLuint array) {
    // The unit is made active before the early return, so glTex* calls reach the array even when
    // it is already bound.
    ActivateUnit(kTextureUnit);
    if (m_PageArray == array) return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    m_PageArray = array;
}

void cGlState::BindTextureToEdit(GLuint texture) {
    // BindTexture may return early without touching the active unit, hence the explicit activation
    // first.
    ActivateUnit(kTextureUnit);
    BindTexture(kTextureUnit, texture);
}

void cGlState::ActivateUnit(int unit) {
    const GLenum unitName = GL_TEXTURE0 + static_cast<GLenum>(unit);
    if (m_ActiveUnit == unitName) return;
    glActiveTexture(unitName);
    m_ActiveUnit = unitName;
}

void cGlState::BindSampler(int unit, GLuint sampler) {
    if (m_Samplers[unit] == sampler) return;
    // glBindSampler takes the unit's index, not GL_TEXTURE0 plus the index.
    glBindSampler(static_cast<GLuint>(unit), sampler);
    m_Samplers[unit] = sampler;
}

void cGlState::TextureDeleted(GLuint texture) {
    // ~0u matches no name the cache is asked for, so the next bind on that unit, even of a reused
    // name, reaches GL.
    for (GLuint& bound : m_Textures)
        if (bound == texture) bound = ~0u;
}

void cGlState::FramebufferDeleted(GLuint framebuffer) {
    if (m_DrawFramebuffer == framebuffer) m_DrawFramebuffer = ~0u;
}

}  // namespace kit::sdl
