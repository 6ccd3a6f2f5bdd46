/*
 * Renders text glyphs from a FreeType face into texture rooms and keeps each font in a handle
 * registry. Open sets the pixel size and a baseline from the face's metrics. GetGlyph looks a
 * character up once, trying a second face when the first lacks it, and caches its index and
 * advance. Render rasterises the glyph's coverage and a dilated edge into a cell that Allocate
 * packs into a room, either on a shared atlas page or on a texture of the font's own, and uploads
 * it. DropRooms releases every room and marks the cached glyphs for rasterising again, which is
 * what ForgetFontTextures asks of every font.
 */
#include "platform/common/font.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/backend.h"
#include "platform/common/atlas.h"
#include "platform/common/handles.h"
#include "platform/common/text_engine.h"

namespace kit {

cFont::~cFont() {
    // Rooms go first, giving back shared slots and deleting own textures, while the faces whose
    // glyphs they hold still exist.
    DropRooms(true);
    if (m_Fallback) FT_Done_Face(m_Fallback);
    if (m_Face) FT_Done_Face(m_Face);
}

bool cFont::Open(const FaceChoice& choice, int size, int edge, bool antialias) {
    m_Size = size;
    m_Edge = edge;
    m_Antialias = antialias;
    m_Bytes = choice.bytes;
    // Baseline used when there is no face or its metrics are unusable, e.g. size 20 gives 16.
    m_Ascent = size * 4 / 5;
    // Still a success, so the caller gets a valid handle.
    if (!m_Bytes || !FreeTypeLibrary()) return true;  // no face at all: a handle that draws nothing
    if (FT_New_Memory_Face(FreeTypeLibrary(), m_Bytes->data(),
                           static_cast<FT_Long>(m_Bytes->size()), choice.index, &m_Face) != 0) {
        m_Face = nullptr;
        return true;
    }
    PrepareFace(m_Face);
    SizeFace(m_Face);
    // The baseline splits the size in the face's ascent : descent proportion, so the face's
    // whole design height fits in size pixels.
    const long ascent = m_Face->ascender;
    const long descent = -static_cast<long>(m_Face->descender);
    if (ascent > 0 && descent >= 0)
        m_Ascent =
            static_cast<int>((2L * size * ascent + (ascent + descent)) / (2L * (ascent + descent)));
    return true;
}

Glyph* cFont::GetGlyph(uint32_t cp) {
    auto found = m_Glyphs.find(cp);
    if (found != m_Glyphs.end()) return &found->second;
    // The entry is made before the lookup, so a character found in no face is cached too, with
    // index 0, and is not looked up again.
    Glyph& glyph = m_Glyphs[cp];
    FT_UInt index = CharIndex(m_Face, cp);
    glyph.face = m_Face;
    if (index == 0) {
        // Japanese (and anything else the face lacks) from the IPA Gothic face.
        if (FT_Face fallback = Fallback()) {
            const FT_UInt other = CharIndex(fallback, cp);
            if (other != 0) {
                glyph.face = fallback;
                index = other;
            }
        }
    }
    glyph.index = index;
    // If the load fails, the advance keeps its default.
    if (glyph.face && FT_Load_Glyph(glyph.face, index, LoadFlags(glyph.face)) == 0)
        glyph.advance = glyph.face->glyph->advance.x;
    return &glyph;
}

bool cFont::Render(Glyph* glyph) {
    // A glyph handled once answers from the cache; spaces and refused glyphs answer false.
    if (glyph->rendered) return glyph->visible;
    if (!glyph->face) return false;
    // A glyph's box comes from the font file: one larger than any room is not rendered at
    // all, rather than drawn into a bitmap of the size it claims and then thrown away.
    if (FT_Load_Glyph(glyph->face, glyph->index, LoadFlags(glyph->face)) != 0 ||
        glyph->face->glyph->metrics.width / 64 > kMaxGlyphRoomSize ||
        glyph->face->glyph->metrics.height / 64 > kMaxGlyphRoomSize ||
        FT_Render_Glyph(glyph->face->glyph,
                        m_Antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        // Marked rendered, so a failing glyph is not loaded again on every draw.
        glyph->rendered = true;
        return false;
    }
    const FT_GlyphSlot slot = glyph->face->glyph;
    std::vector<uint8_t> coverage;
    int width = 0, height = 0;
    ReadCoverage(slot->bitmap, &coverage, &width, &height);
    if (width <= 0 || height <= 0) {
        glyph->rendered = true;  // a space
        return false;
    }
    const int e = m_Edge;
    const int edgeWidth = width + 2 * e, edgeHeight = height + 2 * e;
    // A cell holds the glyph, a one-pixel gap, then the edge copy and another gap, with one spare
    // row below. For width 10, height 12 and edge 2 the edge is 14 by 16 and the cell is 26 by 17.
    const int cellWidth = width + 1 + (e > 0 ? edgeWidth + 1 : 0);
    const int cellHeight = (e > 0 ? edgeHeight : height) + 1;
    int room = 0, cellX = 0, cellY = 0;
    if (!Allocate(cellWidth, cellHeight, &room, &cellX, &cellY)) {
        // Too big for any room, or no texture could be made (no backend yet): not drawn.
        glyph->rendered = cellWidth > kMaxGlyphRoomSize || cellHeight > kMaxGlyphRoomSize;
        return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(cellWidth) * cellHeight * 4, 0);
    auto put = [&](int x, int y, uint8_t alpha) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * cellWidth + x) * 4];
        // Pixels are white with the coverage in alpha, so colour can be applied when drawing.
        p[0] = p[1] = p[2] = 255;
        p[3] = alpha;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(x, y, coverage[static_cast<size_t>(y) * width + x]);
    if (e > 0) {
        const std::vector<uint8_t> edge = Dilate(coverage, width, height, e);
        for (int y = 0; y < edgeHeight; ++y)
            for (int x = 0; x < edgeWidth; ++x)
                put(width + 1 + x, y, edge[static_cast<size_t>(y) * edgeWidth + x]);
    }
    // The room is looked up after Allocate, because Allocate may have appended it.
    const GlyphRoom& in = m_Rooms[room];
    // Room origins include the one-texel border that a room on a shared page keeps.
    backend::UpdateTexture(in.texture, in.originX + cellX, in.originY + cellY, cellWidth,
                           cellHeight, rgba.data());
    glyph->rendered = true;
    glyph->visible = true;
    glyph->room = room;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = width;
    glyph->height = height;
    glyph->glyphX = cellX;
    glyph->glyphY = cellY;
    // The edge copy starts one pixel to the right of the glyph.
    glyph->edgeX = cellX + width + 1;
    glyph->edgeY = cellY;
    return true;
}

void cFont::DropRooms(bool deleteOwnTextures) {
    for (const GlyphRoom& room : m_Rooms) {
        // A room with a page index of 0 or more lives on a shared page, whose texture is not the
        // font's, so only its slot is given back.
        if (room.slot.page >= 0)
            cSharedPages::GetInstance().GiveBack(room.slot);
        else if (deleteOwnTextures && room.texture > 0)
            backend::DeleteTexture(room.texture);
    }
    m_Rooms.clear();
    for (auto& entry : m_Glyphs) {
        // Indices and advances survive; clearing rendered makes the next Render rasterise into new
        // rooms.
        entry.second.rendered = false;
        entry.second.visible = false;
    }
}

void cFont::PrepareFace(FT_Face face) {
    // Without a selected charmap, lookups would find nothing, so the face's first map is taken.
    if (!face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
}

void cFont::SizeFace(FT_Face face) const {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_Size)) == 0) return;
    // A bitmap-only face: the nearest strike.
    if (face->num_fixed_sizes > 0) {
        int best = 0;
        // The strike whose height is closest to the size wins, and the earlier one wins a tie.
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (std::abs(face->available_sizes[i].height - m_Size) <
                std::abs(face->available_sizes[best].height - m_Size))
                best = i;
        FT_Select_Size(face, best);
    }
}

FT_Int32 cFont::LoadFlags(FT_Face face) const {
    FT_Int32 flags = m_Antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    // Scalable faces skip embedded bitmaps, so every glyph comes from the outline at the set size.
    if (FT_IS_SCALABLE(face)) flags |= FT_LOAD_NO_BITMAP;
    return flags;
}

FT_UInt cFont::CharIndex(FT_Face face, uint32_t cp) const {
    if (!face) return 0;
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Symbol fonts keep their characters in the private area.
    if (index == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL &&
        cp < 0x100)
        index = FT_Get_Char_Index(face, 0xF000 + cp);
    return index;
}

FT_Face cFont::Fallback() {
    // The second face is looked for at most once per font, even when that fails.
    if (m_FallbackTried) return m_Fallback;
    m_FallbackTried = true;
    FaceChoice choice;
    // A fallback with the same bytes as the main face would add nothing.
    if (!ChooseFallbackFace(&choice) || choice.bytes == m_Bytes) return nullptr;
    // Kept alive here because a FreeType memory face reads the caller's buffer and does not copy
    // it.
    m_FallbackBytes = choice.bytes;
    if (FT_New_Memory_Face(FreeTypeLibrary(), m_FallbackBytes->data(),
                           static_cast<FT_Long>(m_FallbackBytes->size()), choice.index,
                           &m_Fallback) != 0) {
        m_Fallback = nullptr;
        return nullptr;
    }
    PrepareFace(m_Fallback);
    SizeFace(m_Fallback);
    return m_Fallback;
}

void cFont::ReadCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>* out, int* width,
                         int* height) {
    *width = static_cast<int>(bitmap.width);
    *height = static_cast<int>(bitmap.rows);
    out->assign(static_cast<size_t>(*width) * *height, 0);
    if (*width <= 0 || *height <= 0 || !bitmap.buffer) return;
    const int pitch = bitmap.pitch;
    for (int y = 0; y < *height; ++y) {
        // A negative pitch means rows are stored bottom-up, so row y is counted from the end.
        const uint8_t* row = pitch >= 0
                                 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                                 : bitmap.buffer + static_cast<ptrdiff_t>(*height - 1 - y) * -pitch;
        for (int x = 0; x < *width; ++x) {
            uint8_t value = 0;
            switch (bitmap.pixel_mode) {
                case FT_PIXEL_MODE_MONO:
                    // Eight pixels per byte, most significant bit first: x = 10 reads byte 1 with
                    // mask 0x20.
                    value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                    break;
                case FT_PIXEL_MODE_GRAY:
                    // Other gray depths are stretched to 0..255: with 16 levels, 15 gives 255 and
                    // 8 gives 136.
                    value = bitmap.num_grays > 1 && bitmap.num_grays != 256
                                ? static_cast<uint8_t>(row[x] * 255 / (bitmap.num_grays - 1))
                                : row[x];
                    break;
                case FT_PIXEL_MODE_BGRA:
                    // Only the alpha byte of a colour glyph is kept as coverage.
                    value = row[x * 4 + 3];
                    break;
                default:
                    value = 0;
                    break;
            }
            (*out)[static_cast<size_t>(y) * *width + x] = value;
        }
    }
}

// The edge: the glyph's coverage spread by the edge size in every direction (a round pen).
std::vector<uint8_t> cFont::Dilate(const std::vector<uint8_t>& coverage, int width, int height,
                                   int e) {
    const int outWidth = width + 2 * e, outHeight = height + 2 * e;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight, 0);
    std::vector<std::pair<int, int>> pen;
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx)
            if (dx * dx + dy * dy <= e * e + e) pen.emplace_back(dx, dy);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t value = coverage[static_cast<size_t>(y) * width + x];
            if (value == 0) continue;
            for (const auto& [dx, dy] : pen) {
                // Offsetting by e keeps every pen position inside the output.
                uint8_t& dst = out[static_cast<size_t>(y + e + dy) * outWidth + (x + e + dx)];
                // Overlapping pen marks keep the strongest coverage rather than adding up.
                dst = std::max(dst, value);
            }
        }
    return out;
}

// Shelf packing; a room that is full gives way to a new one.
bool cFont::Allocate(int width, int height, int* room, int* x, int* y) {
    // Such a cell could fit no room; Render treats this as a permanent refusal.
    if (width > kMaxGlyphRoomSize || height > kMaxGlyphRoomSize) return false;
    if (!m_Rooms.empty()) {
        GlyphRoom& last = m_Rooms.back();
        // The row is full, so a new shelf starts below the tallest cell placed so far.
        if (last.cursorX + width > last.size) {
            last.shelfY += last.shelfHeight;
            last.cursorX = 0;
            last.shelfHeight = 0;
        }
        // Only the newest room is tried, so space left in older rooms is never reused.
        if (last.cursorX + width <= last.size && last.shelfY + height <= last.size) {
            *room = static_cast<int>(m_Rooms.size()) - 1;
            *x = last.cursorX;
            *y = last.shelfY;
            last.cursorX += width;
            last.shelfHeight = std::max(last.shelfHeight, height);
            return true;
        }
    }
    // Room for about eight rows of eight cells of this font, up to a page's side, more for a
    // bigger glyph.
    const int cell = m_Size * 3 / 2 + 2 * m_Edge + 4;
    int size = 256;
    while (size < backend::kAtlasPageSide && size < cell * 8) size *= 2;
    while (size < width || size < height) size *= 2;
    const std::vector<uint8_t> clear(static_cast<size_t>(size) * size * 4, 0);
    GlyphRoom fresh;
    // On a shared page the room keeps a clear texel all about it, so filtering at its edge reads
    // nothing of the pictures beside it.
    cSharedPages& pages = cSharedPages::GetInstance();
    // A room on a shared page gives up one texel on every side to the border, so a 256 room offers
    // 254 usable texels.
    if (width <= size - 2 && height <= size - 2 && pages.FitsGlyphRoom(size))
        fresh.texture = pages.Take(size, size, &fresh.slot);
    if (fresh.texture > 0) {
        // The whole slot, border included, is cleared, so no leftover texels show through the
        // filtering.
        backend::UpdateTexture(fresh.texture, fresh.slot.x, fresh.slot.y, size, size, clear.data());
        fresh.size = size - 2;
        fresh.originX = fresh.slot.x + 1;
        fresh.originY = fresh.slot.y + 1;
        fresh.textureSize = pages.Side();
    } else {
        fresh.slot = AtlasSlot{};
        fresh.texture = backend::CreateTexture(size, size, clear.data());
        // When no texture can be made, Allocate fails and Render leaves the glyph to be tried
        // again.
        if (fresh.texture <= 0) return false;
        fresh.size = size;
        fresh.textureSize = size;
    }
    // The first cell takes the new room's top-left corner.
    fresh.cursorX = width;
    fresh.shelfHeight = height;
    m_Rooms.push_back(fresh);
    *room = static_cast<int>(m_Rooms.size()) - 1;
    *x = 0;
    *y = 0;
    return true;
}

namespace {

// Never destroyed: freeing a font at process exit would reach a backend that is already gone.
std::vector<std::unique_ptr<cFont>>& Fonts() {
    static auto* fonts = new std::vector<std::unique_ptr<cFont>>;
    return *fonts;
}

int DeleteFont(int32_t handle) {
    if (!FindFont(handle)) return -1;
    // The slot stays in the vector as null, so the indices, and therefore the handles, of other
    // fonts keep working; FindFont then answers null for this handle.
    Fonts()[HandleIndex(handle)].reset();  // the index is never given out again
    return 0;
}

}  // namespace

FontHandle AddFont(std::unique_ptr<cFont> font) {
    // The deleter is registered once, on the first font added.
    static const bool registered = [] {
        RegisterHandleDeleter(HandleKind::Font, DeleteFont);
        return true;
    }();
    (void)registered;
    auto& fonts = Fonts();
    // Past this count no more handles are made and the caller gets -1.
    if (fonts.size() >= 0xFFFFFE) return -1;
    fonts.push_back(std::move(font));
    return MakeHandle(HandleKind::Font, static_cast<int>(fonts.size()) - 1);
}

cFont* FindFont(FontHandle handle) {
    if (!IsHandleOfKind(handle, HandleKind::Font)) return nullptr;
    const int index = HandleIndex(handle);
    // Guards against handles whose index lies outside the vector.
    if (index < 0 || index >= static_cast<int>(Fonts().size())) return nullptr;
    return Fonts()[index].get();
}

void ForgetFontTextures() {
    // Deleted fonts leave null entries, which are skipped.
    for (auto& font : Fonts())
        if (font) font->DropRooms(false);
}

}  // namespace kit
