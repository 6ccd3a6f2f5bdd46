// One font handle: its face at its size and edge, its glyphs, and the rooms they are drawn from
// (places on the shared pages, or textures of the font's own, filled shelf by shelf as glyphs
// are first drawn). The handles themselves: a table whose indices are never given out again.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/common/atlas.h"
#include "platform/common/font_files.h"
#include "platform/kit.h"

namespace kit {

constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontSize = 512;
constexpr int kMaxFontEdge = 16;
constexpr int kMaxGlyphRoomSize = 4096;

// A room where a font's glyphs are rendered: a place on the pictures' shared pages, so that text
// goes to the GPU in the same draws as the pictures about it, or else a texture of its own.
struct GlyphRoom {
    int texture = 0;
    int size = 0;  // the glyphs' room: size x size from the origin
    int cursorX = 0, shelfY = 0, shelfHeight = 0;
    int originX = 0, originY = 0;  // of the room on the texture
    int textureSize = 0;           // the texture's side
    AtlasSlot slot;                // its place on the shared pages; page -1 on a texture of its own
};

struct Glyph {
    FT_Face face = nullptr;  // the font's own face or the fallback
    FT_UInt index = 0;
    FT_Pos advance = 0;  // 26.6
    bool rendered = false;
    bool visible = false;  // false for empty glyphs (spaces) and ones that did not fit
    int room = 0;
    int left = 0, top = 0;  // bitmap offset from the pen on the baseline
    int width = 0, height = 0;
    int glyphX = 0, glyphY = 0;  // in the room
    int edgeX = 0, edgeY = 0;    // edge coverage in the room, (width + 2 edge) x (height + 2 edge)
};

class cFont {
public:
    cFont() = default;
    ~cFont();
    cFont(const cFont&) = delete;
    cFont& operator=(const cFont&) = delete;

    // Without a face (none installed) the font still opens: a handle that draws nothing.
    bool Open(const FaceChoice& choice, int size, int edge, bool antialias);

    int Size() const { return m_Size; }
    int Edge() const { return m_Edge; }
    int Ascent() const { return m_Ascent; }
    int LineHeight() const { return m_Size + m_Edge; }
    bool HasFace() const { return m_Face != nullptr; }

    // The glyph of a character, with its advance; from the fallback face when the font's own
    // lacks it.
    Glyph* GetGlyph(uint32_t cp);
    // Renders the glyph into one of the font's rooms on first use; false when it cannot be drawn
    // now.
    bool Render(Glyph* glyph);

    const GlyphRoom& GetRoom(int room) const { return m_Rooms[room]; }
    int RoomCount() const { return static_cast<int>(m_Rooms.size()); }

    // Every glyph is rendered again on demand: the rooms on the shared pages are given back, and
    // the rooms' own textures deleted, unless the backend's textures are gone already.
    void DropRooms(bool deleteOwnTextures);

private:
    static void PrepareFace(FT_Face face);
    void SizeFace(FT_Face face) const;
    FT_Int32 LoadFlags(FT_Face face) const;
    FT_UInt CharIndex(FT_Face face, uint32_t cp) const;
    FT_Face Fallback();
    static void ReadCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>* out, int* width,
                             int* height);
    static std::vector<uint8_t> Dilate(const std::vector<uint8_t>& coverage, int width, int height,
                                       int e);
    bool Allocate(int width, int height, int* room, int* x, int* y);

    int m_Size = kDefaultFontSize;
    int m_Edge = 0;
    bool m_Antialias = true;
    int m_Ascent = 0;
    FontBytes m_Bytes;
    FT_Face m_Face = nullptr;
    FontBytes m_FallbackBytes;
    FT_Face m_Fallback = nullptr;
    bool m_FallbackTried = false;
    std::map<uint32_t, Glyph> m_Glyphs;
    std::vector<GlyphRoom> m_Rooms;
};

// The handle of a new font; -1 when no more handles can be made.
FontHandle AddFont(std::unique_ptr<cFont> font);
// The font a handle names, or nullptr.
cFont* FindFont(FontHandle handle);

}  // namespace kit
