/*
 * Keeps the pictures' pages as the layers of one GL texture array and hands a layer to each page's
 * texture id. Start reads GL's limits, Reserve records how many pages to make room for, and
 * TakeLayer grows the array on demand. Growing makes a new array and copies the old layers into
 * it, with a copy-image call or framebuffer blits. Views of single layers are made when first
 * asked for and are deleted whenever the array is replaced or stopped.
 */
#include "platform/sdl/sdl_page_array.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/sdl/sdl_sprite_record.h"

namespace kit::sdl {

void cPageArray::Start() {
    GLint maxSize = 0, maxLayers = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &maxLayers);
    m_Side = backend::kAtlasPageSide;
    while (m_Side > maxSize) m_Side /= 2;
    m_MostLayers = std::min(kMostPageLayers, static_cast<int>(maxLayers));
    // Texture views need immutable storage, so both extensions are required; GL 4.3 has both in
    // core.
    m_CanView = (epoxy_gl_version() >= 43 || (epoxy_has_gl_extension("GL_ARB_texture_view") &&
                                              epoxy_has_gl_extension("GL_ARB_texture_storage")));
}

void cPageArray::Stop() {
    DropViews();
    if (m_Array) glDeleteTextures(1, &m_Array);
    m_Array = 0;
    m_Layers = m_MostLayers = m_PagesWanted = 0;
    m_Side = 0;
    m_LayerTextures.clear();
}

void cPageArray::Reserve(int pages) {
    m_PagesWanted = std::max(pages, 0);
}

int cPageArray::TakeLayer(int textureId) {
    // Free layers are the entries holding 0.
    auto free = std::find(m_LayerTextures.begin(), m_LayerTextures.end(), 0);
    if (free == m_LayerTextures.end()) {
        // The pages asked for ahead come with this one.
        const int grown = std::max(m_Layers + 1, m_PagesWanted);
        // Tries the reserved size, capped at the layer limit, and falls back to one more layer.
        // For example, with 3 layers, 10 wanted and a limit of 8, it tries Grow(8) first, then
        // Grow(4); it returns -1 if both fail.
        if (!Grow(std::min(grown, m_MostLayers)) && !Grow(m_Layers + 1)) return -1;
        // Grow added the new entries as 0, so the first new layer is found here.
        free = std::find(m_LayerTextures.begin(), m_LayerTextures.end(), 0);
    }
    *free = textureId;
    return static_cast<int>(free - m_LayerTextures.begin());
}

void cPageArray::GiveBackLayer(int layer) {
    m_LayerTextures[static_cast<size_t>(layer)] = 0;
}

void cPageArray::Write(int layer, int x, int y, int width, int height, const uint8_t* rgba) {
    m_Gl.BindPageArray(m_Array);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, layer, width, height, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
}

bool cPageArray::Grow(int layers) {
    // The array never shrinks: a size it already has counts as success.
    if (layers <= m_Layers) return true;
    if (layers > m_MostLayers) return false;
    GLuint grown = 0;
    glGenTextures(1, &grown);
    m_Gl.BindPageArray(grown);
    if (m_CanView) {
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, m_Side, m_Side, layers);
    } else {
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, m_Side, m_Side, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    // There is one level only, so the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    // An allocation failure leaves the old array and its layers untouched.
    if (glGetError() != GL_NO_ERROR) {
        m_Gl.BindPageArray(0);
        glDeleteTextures(1, &grown);
        return false;
    }
    if (m_Array != 0) {
        // The waiting draws name the array only when they go to GL, after this.
        CopyLayers(m_Array, grown, m_Layers);
        // Views name the old array's texels and must go with it; every view is 0 after growth.
        DropViews();
        glDeleteTextures(1, &m_Array);
    }
    m_Array = grown;
    m_Layers = layers;
    // Existing layers keep their ids; the added ones are free.
    m_LayerTextures.resize(static_cast<size_t>(layers), 0);
    m_Views.resize(static_cast<size_t>(layers), 0);
    return true;
}

GLuint cPageArray::LayerView(int layer) {
    // Returns 0 when views are unsupported or the layer does not exist.
    if (!m_CanView || m_Array == 0 || layer < 0 || layer >= m_Layers) return 0;
    GLuint& view = m_Views[static_cast<size_t>(layer)];
    if (view == 0) {
        glGenTextures(1, &view);
        glTextureView(view, GL_TEXTURE_2D, m_Array, GL_RGBA8, 0, 1, static_cast<GLuint>(layer), 1);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &view);
            m_Gl.TextureDeleted(view);
            view = 0;
            // After one failure it asks for no more views, so later calls return 0 and Grow uses
            // mutable storage.
            m_CanView = false;
        }
    }
    return view;
}

void cPageArray::DropViews() {
    for (GLuint view : m_Views) {
        if (view == 0) continue;
        glDeleteTextures(1, &view);
        m_Gl.TextureDeleted(view);
    }
    m_Views.clear();
}

// What the pages hold goes over layer by layer.
void cPageArray::CopyLayers(GLuint from, GLuint to, int layers) {
    const int side = m_Side;
    if (epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_copy_image")) {
        // This copies all layers in one call.
        glCopyImageSubData(from, GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, to, GL_TEXTURE_2D_ARRAY, 0, 0, 0,
                           0, side, side, layers);
        return;
    }
    GLuint framebuffers[2] = {};
    glGenFramebuffers(2, framebuffers);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    m_Gl.BindDrawFramebuffer(framebuffers[1]);
    // The scissor test and colour mask would limit the blit, so they are opened so every texel
    // copies.
    m_Gl.SetScissor(false, nullptr);
    m_Gl.SetAlphaMask(true);
    for (int layer = 0; layer < layers; ++layer) {
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from, 0, layer);
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, to, 0, layer);
        glBlitFramebuffer(0, 0, side, side, 0, 0, side, side, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Leaves GL with the default framebuffers bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    m_Gl.BindDrawFramebuffer(0);
    glDeleteFramebuffers(2, framebuffers);
}

}  // namespace kit::sdl
