// The pictures' pages on the GPU: the layers of one texture array, so that a draw of pictures on
// many pages binds one texture and a pixel takes one fetch. Each layer is a page's or free; the
// array grows (by copying what it holds) when a page finds no free layer.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_gl_state.h"

namespace kit::sdl {

class cPageArray {
public:
    explicit cPageArray(cGlState& gl) : m_Gl(gl) {}

    // Reads what GL allows: the side (kAtlasPageSide, or less where GL cannot make textures that
    // big) and the most layers. No texture is made until the first page.
    void Start();
    void Stop();

    int Side() const { return m_Side; }
    GLuint Texture() const { return m_Array; }
    // The layer as a 2D texture of its own, sharing the array's texels (made when first asked
    // for); 0 where GL cannot view a layer so.
    GLuint LayerView(int layer);

    // The pages the queued pictures will have open, all told: when a page is next needed the
    // array is made that big at once, as it can only grow by copying what it holds.
    void Reserve(int pages);
    // A free layer for the page of this texture id, the array grown if none is free; -1 when GL
    // cannot make it.
    int TakeLayer(int textureId);
    // The layer is free for the next page; the array keeps its size.
    void GiveBackLayer(int layer);
    // A rectangle of the layer's texels from RGBA rows, top first.
    void Write(int layer, int x, int y, int width, int height, const uint8_t* rgba);

private:
    // At least this many layers, what the array held copied over; false when GL cannot make it.
    bool Grow(int layers);
    void CopyLayers(GLuint from, GLuint to, int layers);
    void DropViews();

    cGlState& m_Gl;
    int m_Side = 0;
    GLuint m_Array = 0;
    int m_Layers = 0, m_MostLayers = 0;
    std::vector<int> m_LayerTextures;  // the page's texture id by layer, 0 free
    bool m_CanView = false;            // immutable storage and texture views
    std::vector<GLuint> m_Views;       // by layer (one a layer), 0 not made yet
    int m_PagesWanted = 0;             // pages asked for ahead, all told
};

}  // namespace kit::sdl
