// Fonts and text on FreeType, shared by both backends: the private font files, font handles, the
// text layout (whole-pixel positions from 26.6 advances, no kerning) and glyph atlases drawn
// through the backend's triangles. Layout and metrics never depend on the backend, so a text
// measures and places the same with or without a window.
#include <ft2build.h>

#include "platform/common/text_engine.h"
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/common/cp932.h"
#include "platform/common/draw_state.h"
#include "platform/common/file_loading.h"
#include "platform/common/handles.h"

namespace kit {
namespace {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

constexpr int kDefaultSize = 16;
constexpr int kMaxSize = 512;
constexpr int kMaxEdge = 16;
constexpr int kMaxPageSize = 4096;

// Faces looked for on the system when the game's own fonts do not name one.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kSystemFontFiles[] = {
    kDejaVuSans,
    kIpaGothic,
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
};

FT_Library Library() {
    // Lives for the whole process: fonts may be drawn up to the very end.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// ---------------------------------------------------------------------------------------------
// Face names
// ---------------------------------------------------------------------------------------------

void AppendUtf8(uint32_t cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string DecodeUtf16Be(const uint8_t* s, size_t n) {
    std::string out;
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint32_t unit = (static_cast<uint32_t>(s[i]) << 8) | s[i + 1];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < n) {
            const uint32_t low = (static_cast<uint32_t>(s[i + 2]) << 8) | s[i + 3];
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;  // a lone surrogate
        AppendUtf8(unit, &out);
    }
    return out;
}

constexpr uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

std::string DecodeMacRoman(const uint8_t* s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i)
        AppendUtf8(s[i] < 0x80 ? s[i] : kMacRomanHigh[s[i] - 0x80], &out);
    return out;
}

// Face names compare without regard to ASCII case, as the system's font lookup does.
std::string FoldName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Every family, full and typographic family name of the face, in every language, folded.
std::vector<std::string> ReadFaceNames(FT_Face face) {
    std::vector<std::string> names;
    auto add = [&names](std::string name) {
        while (!name.empty() && name.back() == '\0') name.pop_back();  // padded records
        if (name.empty()) return;
        std::string folded = FoldName(name);
        if (std::find(names.begin(), names.end(), folded) == names.end())
            names.push_back(std::move(folded));
    };
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
        if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_FULL_NAME &&
            name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY)
            continue;
        const uint8_t* s = name.string;
        const size_t n = name.string_len;
        if (name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
            add(DecodeUtf16Be(s, n));
        } else if (name.platform_id == TT_PLATFORM_MICROSOFT) {
            if (name.encoding_id == TT_MS_ID_SJIS) {
                // Code page 932 bytes stored in 16-bit units: drop the empty high bytes.
                std::string bytes;
                for (size_t k = 0; k < n; ++k)
                    if (s[k] != 0) bytes.push_back(static_cast<char>(s[k]));
                add(Cp932ToUtf8(bytes));
            } else {
                add(DecodeUtf16Be(s, n));
            }
        } else if (name.platform_id == TT_PLATFORM_MACINTOSH) {
            if (name.encoding_id == TT_MAC_ID_ROMAN)
                add(DecodeMacRoman(s, n));
            else if (name.encoding_id == TT_MAC_ID_JAPANESE)
                add(Cp932ToUtf8(std::string(reinterpret_cast<const char*>(s), n)));
        }
    }
    if (face->family_name) add(face->family_name);  // fonts without a name table
    return names;
}

// ---------------------------------------------------------------------------------------------
// Font files: the game's private ones and the system's few
// ---------------------------------------------------------------------------------------------

struct FaceEntry {
    int index = 0;
    std::vector<std::string> names;  // folded
};

struct FontFile {
    std::string path;  // resolved loose path
    FontBytes bytes;
    std::vector<FaceEntry> faces;
    int references = 0;  // AddFontResourceExA calls not yet matched by a removal
};

bool ReadLooseFile(const std::string& path, std::vector<uint8_t>* out) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out->clear();
    uint8_t chunk[65536];
    size_t got;
    bool ok = true;
    try {
        while (ok && (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
            out->insert(out->end(), chunk, chunk + got);
            ok = static_cast<int64_t>(out->size()) <= kMaxWholeFileBytes;
        }
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        throw;
    }
    ok = ok && !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Reads a font file and the names of all its faces; false when it is missing or not a font.
bool LoadFontFile(const std::string& path, FontFile* out) {
    FT_Library library = Library();
    if (!library) return false;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!ReadLooseFile(path, bytes.get()) || bytes->empty()) return false;
    FT_Face probe = nullptr;
    if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), -1,
                           &probe) != 0)
        return false;
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    out->path = path;
    out->faces.clear();
    for (FT_Long i = 0; i < faceCount; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), i,
                               &face) != 0)
            continue;
        out->faces.push_back({static_cast<int>(i), ReadFaceNames(face)});
        FT_Done_Face(face);
    }
    out->bytes = std::move(bytes);
    return !out->faces.empty();
}

std::vector<FontFile>& PrivateFonts() {
    static std::vector<FontFile> files;
    return files;
}

// The system faces, read once on first need; a missing file is simply absent.
const std::vector<FontFile>& SystemFonts() {
    static const std::vector<FontFile> files = [] {
        std::vector<FontFile> found;
        for (const char* path : kSystemFontFiles) {
            FontFile file;
            if (LoadFontFile(path, &file)) found.push_back(std::move(file));
        }
        return found;
    }();
    return files;
}

const FontFile* FindSystemFile(const char* path) {
    for (const FontFile& file : SystemFonts())
        if (file.path == path) return &file;
    return nullptr;
}

struct FaceChoice {
    FontBytes bytes;
    int index = 0;
};

bool FindFaceIn(const std::vector<FontFile>& files, const std::string& folded, FaceChoice* out) {
    for (const FontFile& file : files)
        for (const FaceEntry& face : file.faces)
            if (std::find(face.names.begin(), face.names.end(), folded) != face.names.end()) {
                *out = {file.bytes, face.index};
                return true;
            }
    return false;
}

// The game's own fonts first, then the system's by name, then the default face.
bool ChooseFace(const char* name, FaceChoice* out) {
    const std::string folded = FoldName(name ? name : "");
    if (!folded.empty() &&
        (FindFaceIn(PrivateFonts(), folded, out) || FindFaceIn(SystemFonts(), folded, out)))
        return true;
    for (const char* path : {kDejaVuSans, kIpaGothic}) {
        if (const FontFile* file = FindSystemFile(path)) {
            *out = {file->bytes, file->faces.front().index};
            return true;
        }
    }
    if (!SystemFonts().empty()) {
        *out = {SystemFonts().front().bytes, SystemFonts().front().faces.front().index};
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Fonts, glyphs and atlases
// ---------------------------------------------------------------------------------------------

struct Page {
    int texture = 0;
    int size = 0;
    int cursorX = 0, shelfY = 0, shelfHeight = 0;
};

struct Glyph {
    FT_Face face = nullptr;  // the font's own face or the fallback
    FT_UInt index = 0;
    FT_Pos advance = 0;  // 26.6
    bool rendered = false;
    bool visible = false;  // false for empty glyphs (spaces) and ones that did not fit
    int page = 0;
    int left = 0, top = 0;  // bitmap offset from the pen on the baseline
    int width = 0, height = 0;
    int glyphX = 0, glyphY = 0;  // in the page
    int edgeX = 0, edgeY = 0;    // edge coverage in the page, (width + 2 edge) x (height + 2 edge)
};

class cFont {
public:
    ~cFont() {
        DropPages(true);
        if (m_Fallback) FT_Done_Face(m_Fallback);
        if (m_Face) FT_Done_Face(m_Face);
    }

    bool Open(const FaceChoice& choice, int size, int edge, bool antialias) {
        m_Size = size;
        m_Edge = edge;
        m_Antialias = antialias;
        m_Bytes = choice.bytes;
        m_Ascent = size * 4 / 5;
        if (!m_Bytes || !Library()) return true;  // no face at all: a handle that draws nothing
        if (FT_New_Memory_Face(Library(), m_Bytes->data(), static_cast<FT_Long>(m_Bytes->size()),
                               choice.index, &m_Face) != 0) {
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
            m_Ascent = static_cast<int>((2L * size * ascent + (ascent + descent)) /
                                        (2L * (ascent + descent)));
        return true;
    }

    int Size() const { return m_Size; }
    int Edge() const { return m_Edge; }
    int Ascent() const { return m_Ascent; }
    int LineHeight() const { return m_Size + m_Edge; }
    bool HasFace() const { return m_Face != nullptr; }

    Glyph* GetGlyph(uint32_t cp) {
        auto found = m_Glyphs.find(cp);
        if (found != m_Glyphs.end()) return &found->second;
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
        if (glyph.face && FT_Load_Glyph(glyph.face, index, LoadFlags(glyph.face)) == 0)
            glyph.advance = glyph.face->glyph->advance.x;
        return &glyph;
    }

    // Renders the glyph into an atlas page on first use; false when it cannot be drawn now.
    bool Render(Glyph* glyph) {
        if (glyph->rendered) return glyph->visible;
        if (!glyph->face) return false;
        // A glyph's box comes from the font file: one larger than any page is not rendered at
        // all, rather than drawn into a bitmap of the size it claims and then thrown away.
        if (FT_Load_Glyph(glyph->face, glyph->index, LoadFlags(glyph->face)) != 0 ||
            glyph->face->glyph->metrics.width / 64 > kMaxPageSize ||
            glyph->face->glyph->metrics.height / 64 > kMaxPageSize ||
            FT_Render_Glyph(glyph->face->glyph,
                            m_Antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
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
        const int cellWidth = width + 1 + (e > 0 ? edgeWidth + 1 : 0);
        const int cellHeight = (e > 0 ? edgeHeight : height) + 1;
        int page = 0, cellX = 0, cellY = 0;
        if (!Allocate(cellWidth, cellHeight, &page, &cellX, &cellY)) {
            // Too big for any page, or no texture could be made (no backend yet): not drawn.
            glyph->rendered = cellWidth > kMaxPageSize || cellHeight > kMaxPageSize;
            return false;
        }
        std::vector<uint8_t> rgba(static_cast<size_t>(cellWidth) * cellHeight * 4, 0);
        auto put = [&](int x, int y, uint8_t alpha) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * cellWidth + x) * 4];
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
        backend::UpdateTexture(m_Pages[page].texture, cellX, cellY, cellWidth, cellHeight,
                               rgba.data());
        glyph->rendered = true;
        glyph->visible = true;
        glyph->page = page;
        glyph->left = slot->bitmap_left;
        glyph->top = slot->bitmap_top;
        glyph->width = width;
        glyph->height = height;
        glyph->glyphX = cellX;
        glyph->glyphY = cellY;
        glyph->edgeX = cellX + width + 1;
        glyph->edgeY = cellY;
        return true;
    }

    const Page& GetPage(int page) const { return m_Pages[page]; }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }

    // The backend's textures are gone (or about to be): every glyph is rendered again on demand.
    void DropPages(bool deleteTextures) {
        if (deleteTextures)
            for (const Page& page : m_Pages)
                if (page.texture > 0) backend::DeleteTexture(page.texture);
        m_Pages.clear();
        for (auto& entry : m_Glyphs) {
            entry.second.rendered = false;
            entry.second.visible = false;
        }
    }

private:
    static void PrepareFace(FT_Face face) {
        if (!face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
    }

    void SizeFace(FT_Face face) const {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_Size)) == 0) return;
        // A bitmap-only face: the nearest strike.
        if (face->num_fixed_sizes > 0) {
            int best = 0;
            for (int i = 1; i < face->num_fixed_sizes; ++i)
                if (std::abs(face->available_sizes[i].height - m_Size) <
                    std::abs(face->available_sizes[best].height - m_Size))
                    best = i;
            FT_Select_Size(face, best);
        }
    }

    FT_Int32 LoadFlags(FT_Face face) const {
        FT_Int32 flags = m_Antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
        if (FT_IS_SCALABLE(face)) flags |= FT_LOAD_NO_BITMAP;
        return flags;
    }

    FT_UInt CharIndex(FT_Face face, uint32_t cp) const {
        if (!face) return 0;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Symbol fonts keep their characters in the private area.
        if (index == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL &&
            cp < 0x100)
            index = FT_Get_Char_Index(face, 0xF000 + cp);
        return index;
    }

    FT_Face Fallback() {
        if (m_FallbackTried) return m_Fallback;
        m_FallbackTried = true;
        const FontFile* file = FindSystemFile(kIpaGothic);
        if (!file || file->bytes == m_Bytes) return nullptr;
        m_FallbackBytes = file->bytes;
        if (FT_New_Memory_Face(Library(), m_FallbackBytes->data(),
                               static_cast<FT_Long>(m_FallbackBytes->size()),
                               file->faces.front().index, &m_Fallback) != 0) {
            m_Fallback = nullptr;
            return nullptr;
        }
        PrepareFace(m_Fallback);
        SizeFace(m_Fallback);
        return m_Fallback;
    }

    static void ReadCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>* out, int* width,
                             int* height) {
        *width = static_cast<int>(bitmap.width);
        *height = static_cast<int>(bitmap.rows);
        out->assign(static_cast<size_t>(*width) * *height, 0);
        if (*width <= 0 || *height <= 0 || !bitmap.buffer) return;
        const int pitch = bitmap.pitch;
        for (int y = 0; y < *height; ++y) {
            const uint8_t* row =
                pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                           : bitmap.buffer + static_cast<ptrdiff_t>(*height - 1 - y) * -pitch;
            for (int x = 0; x < *width; ++x) {
                uint8_t value = 0;
                switch (bitmap.pixel_mode) {
                    case FT_PIXEL_MODE_MONO:
                        value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                        break;
                    case FT_PIXEL_MODE_GRAY:
                        value = bitmap.num_grays > 1 && bitmap.num_grays != 256
                                    ? static_cast<uint8_t>(row[x] * 255 / (bitmap.num_grays - 1))
                                    : row[x];
                        break;
                    case FT_PIXEL_MODE_BGRA:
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
    static std::vector<uint8_t> Dilate(const std::vector<uint8_t>& coverage, int width, int height,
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
                    uint8_t& dst = out[static_cast<size_t>(y + e + dy) * outWidth + (x + e + dx)];
                    dst = std::max(dst, value);
                }
            }
        return out;
    }

    // Shelf packing; a page that is full gives way to a new one.
    bool Allocate(int width, int height, int* page, int* x, int* y) {
        if (width > kMaxPageSize || height > kMaxPageSize) return false;
        if (!m_Pages.empty()) {
            Page& last = m_Pages.back();
            if (last.cursorX + width > last.size) {
                last.shelfY += last.shelfHeight;
                last.cursorX = 0;
                last.shelfHeight = 0;
            }
            if (last.cursorX + width <= last.size && last.shelfY + height <= last.size) {
                *page = static_cast<int>(m_Pages.size()) - 1;
                *x = last.cursorX;
                *y = last.shelfY;
                last.cursorX += width;
                last.shelfHeight = std::max(last.shelfHeight, height);
                return true;
            }
        }
        // Room for about eight rows of eight cells of this font, more for a bigger glyph.
        const int cell = m_Size * 3 / 2 + 2 * m_Edge + 4;
        int size = 256;
        while (size < 2048 && size < cell * 8) size *= 2;
        while (size < width || size < height) size *= 2;
        const std::vector<uint8_t> clear(static_cast<size_t>(size) * size * 4, 0);
        const int texture = backend::CreateTexture(size, size, clear.data());
        if (texture <= 0) return false;
        Page fresh;
        fresh.texture = texture;
        fresh.size = size;
        fresh.cursorX = width;
        fresh.shelfHeight = height;
        m_Pages.push_back(fresh);
        *page = static_cast<int>(m_Pages.size()) - 1;
        *x = 0;
        *y = 0;
        return true;
    }

    int m_Size = kDefaultSize;
    int m_Edge = 0;
    bool m_Antialias = true;
    int m_Ascent = 0;
    FontBytes m_Bytes;
    FT_Face m_Face = nullptr;
    FontBytes m_FallbackBytes;
    FT_Face m_Fallback = nullptr;
    bool m_FallbackTried = false;
    std::map<uint32_t, Glyph> m_Glyphs;
    std::vector<Page> m_Pages;
};

// Never destroyed: freeing a font at process exit would reach a backend that is already gone.
std::vector<std::unique_ptr<cFont>>& Fonts() {
    static auto* fonts = new std::vector<std::unique_ptr<cFont>>;
    return *fonts;
}

cFont* FindFont(FontHandle handle) {
    if (!IsHandleOfKind(handle, HandleKind::Font)) return nullptr;
    const int index = HandleIndex(handle);
    if (index < 0 || index >= static_cast<int>(Fonts().size())) return nullptr;
    return Fonts()[index].get();
}

int DeleteFont(int32_t handle) {
    if (!FindFont(handle)) return -1;
    Fonts()[HandleIndex(handle)].reset();  // the index is never given out again
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------------

// Next code point of UTF-8 text; a byte that does not decode stands for U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t* at) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const size_t i = *at;
    const unsigned char lead = s[i];
    int length = lead < 0x80   ? 1
                 : lead < 0xC2 ? 0
                 : lead < 0xE0 ? 2
                 : lead < 0xF0 ? 3
                 : lead < 0xF5 ? 4
                               : 0;
    if (length == 0 || i + length > n) {
        *at = i + 1;
        return 0xFFFD;
    }
    uint32_t cp = length == 1   ? lead
                  : length == 2 ? (lead & 0x1F)
                  : length == 3 ? (lead & 0x0F)
                                : (lead & 0x07);
    for (int k = 1; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) {
            *at = i + 1;
            return 0xFFFD;
        }
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp < 0xE000)) {
        *at = i + 1;
        return 0xFFFD;
    }
    *at = i + length;
    return cp;
}

struct PlacedGlyph {
    uint32_t codePoint;
    Glyph* glyph;
    int x;  // pen on the baseline, from the text's origin
    int y;
};

// Places the glyphs of the text: 26.6 advances summed per line and rounded to whole pixels.
// Returns the width of the widest line.
int LayoutText(cFont& font, std::string_view text, std::vector<PlacedGlyph>* placed) {
    int widest = 0;
    FT_Pos pen = 0;
    int line = 0;
    for (size_t at = 0; at < text.size();) {
        const uint32_t cp = NextCodePoint(text, &at);
        if (cp == '\n') {
            widest = std::max(widest, static_cast<int>((pen + 32) >> 6));
            pen = 0;
            ++line;
            continue;
        }
        if (cp < 0x20 || cp == 0x7F) continue;  // other control characters take no room
        Glyph* glyph = font.GetGlyph(cp);
        if (placed)
            placed->push_back({cp, glyph, static_cast<int>((pen + 32) >> 6),
                               line * font.LineHeight() + font.Ascent()});
        pen += glyph->advance;
    }
    return std::max(widest, static_cast<int>((pen + 32) >> 6));
}

void AddQuad(std::vector<backend::Vertex>* out, int x, int y, int width, int height, int u, int v,
             int pageSize, const float color[4]) {
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + width), y1 = static_cast<float>(y + height);
    const float scale = 1.0f / static_cast<float>(pageSize);
    const float u0 = static_cast<float>(u) * scale, v0 = static_cast<float>(v) * scale;
    const float u1 = static_cast<float>(u + width) * scale,
                v1 = static_cast<float>(v + height) * scale;
    const backend::Vertex corners[4] = {
        {x0, y0, u0, v0, color[0], color[1], color[2], color[3]},
        {x1, y0, u1, v0, color[0], color[1], color[2], color[3]},
        {x1, y1, u1, v1, color[0], color[1], color[2], color[3]},
        {x0, y1, u0, v1, color[0], color[1], color[2], color[3]},
    };
    for (int k : {0, 1, 2, 0, 2, 3}) out->push_back(corners[k]);
}

void ColorOf(ColorValue value, float* out) {
    float r, g, b, a;
    DrawColorNow(&r, &g, &b, &a);
    out[0] = static_cast<float>((value >> 16) & 0xFF) / 255.0f * r;
    out[1] = static_cast<float>((value >> 8) & 0xFF) / 255.0f * g;
    out[2] = static_cast<float>(value & 0xFF) / 255.0f * b;
    out[3] = a;
}

int DrawText(const char* op, int x, int y, std::string_view text, ColorValue color,
             FontHandle handle, ColorValue edgeColor) {
    cFont* font = FindFont(handle);
    if (!font) return -1;
    if (backend::WantsDrawRecords()) {
        DrawRecord record;
        record.op = op;
        record.handle = handle;
        record.x = x;
        record.y = y;
        record.color = color;
        record.edgeColor = edgeColor;
        record.text = std::string(text);
        FillRecordState(&record);
        backend::RecordDraw(record);
    }
    std::vector<PlacedGlyph> placed;
    LayoutText(*font, text, &placed);
    // Edges of the whole text first, so no edge covers a neighbouring glyph; then the glyphs.
    std::vector<PlacedGlyph> drawn;
    for (const PlacedGlyph& p : placed)
        if (font->Render(p.glyph)) drawn.push_back(p);
    if (drawn.empty()) return 0;
    float glyphColor[4], edgeTint[4];
    ColorOf(color, glyphColor);
    ColorOf(edgeColor, edgeTint);
    const int e = font->Edge();
    for (int pass = e > 0 ? 0 : 1; pass < 2; ++pass) {
        for (int page = 0; page < font->PageCount(); ++page) {
            const Page& atlas = font->GetPage(page);
            std::vector<backend::Vertex> vertices;
            for (const PlacedGlyph& p : drawn) {
                const Glyph& g = *p.glyph;
                if (g.page != page) continue;
                const int left = x + p.x + g.left, top = y + p.y - g.top;
                if (pass == 0)
                    AddQuad(&vertices, left - e, top - e, g.width + 2 * e, g.height + 2 * e,
                            g.edgeX, g.edgeY, atlas.size, edgeTint);
                else
                    AddQuad(&vertices, left, top, g.width, g.height, g.glyphX, g.glyphY, atlas.size,
                            glyphColor);
            }
            if (vertices.empty()) continue;
            backend::DrawTriangles(MakeBackendState(atlas.texture, true), vertices.data(),
                                   static_cast<int>(vertices.size()));
        }
    }
    return 0;
}

}  // namespace

void ForgetFontTextures() {
    for (auto& font : Fonts())
        if (font) font->DropPages(false);
}

int LayoutUtf8Text(std::string_view utf8, FontHandle handle,
                   std::vector<TextGlyphPosition>* positions) {
    cFont* font = FindFont(handle);
    if (!font) return -1;
    if (!positions) return LayoutText(*font, utf8, nullptr);
    std::vector<PlacedGlyph> placed;
    const int width = LayoutText(*font, utf8, &placed);
    positions->clear();
    for (const PlacedGlyph& p : placed) positions->push_back({p.codePoint, p.x, p.y});
    return width;
}

}  // namespace kit

// ---------------------------------------------------------------------------------------------
// Kit operations
// ---------------------------------------------------------------------------------------------

int AddFontResourceExA(const char* path, uint32_t, void*) {
    if (!path || !*path) return 0;
    char resolved[4096];
    if (!ResolveLoosePath(path, resolved, sizeof(resolved))) return 0;
    auto& files = kit::PrivateFonts();
    for (kit::FontFile& file : files)
        if (file.path == resolved) {
            ++file.references;
            return static_cast<int>(file.faces.size());
        }
    return kit::LoadWithinMemory(resolved, 0, [&] {
        kit::FontFile file;
        if (!kit::LoadFontFile(resolved, &file)) return 0;
        file.references = 1;
        files.push_back(std::move(file));
        return static_cast<int>(files.back().faces.size());
    });
}

// Handles already made from the file keep their face (they hold the file's bytes); only new
// CreateFontToHandle calls stop finding it.
int RemoveFontResourceExA(const char* path, uint32_t, void*) {
    if (!path || !*path) return 0;
    char resolved[4096];
    if (!ResolveLoosePath(path, resolved, sizeof(resolved))) return 0;
    auto& files = kit::PrivateFonts();
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it->path == resolved) {
            if (--it->references <= 0) files.erase(it);
            return 1;
        }
    return 0;
}

FontHandle CreateFontToHandle(const char* face, int size, int, int fontType, int, int edgeSize, int,
                              FontHandle) {
    static const bool registered = [] {
        kit::RegisterHandleDeleter(kit::HandleKind::Font, kit::DeleteFont);
        return true;
    }();
    (void)registered;
    auto& fonts = kit::Fonts();
    if (fonts.size() >= 0xFFFFFE) return -1;
    if (size <= 0) size = kit::kDefaultSize;
    size = std::min(size, kit::kMaxSize);
    int edge = 0;
    if (fontType & FontTypeEdge) edge = edgeSize < 0 ? 1 : std::min(edgeSize, kit::kMaxEdge);
    const bool antialias = (fontType & FontTypeAntialiasing) != 0;
    kit::FaceChoice choice;
    kit::ChooseFace(face, &choice);  // none at all still makes a handle: it draws nothing
    auto font = std::make_unique<kit::cFont>();
    font->Open(choice, size, edge, antialias);
    fonts.push_back(std::move(font));
    return kit::MakeHandle(kit::HandleKind::Font, static_cast<int>(fonts.size()) - 1);
}

int DrawTextWithFont(int x, int y, const char* text, ColorValue color, FontHandle font,
                     ColorValue edgeColor, int) {
    if (!text) return kit::FindFont(font) ? 0 : -1;
    return kit::DrawText("DrawTextWithFont", x, y, text, color, font, edgeColor);
}

int DrawFormattedTextWithFont(int x, int y, ColorValue color, FontHandle font, const char* format,
                              ...) {
    if (!format) return kit::FindFont(font) ? 0 : -1;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return kit::DrawText("DrawFormattedTextWithFont", x, y, text, color, font, 0);
}

int MeasureTextWidthWithFont(const char* text, int length, FontHandle font, int) {
    if (!kit::FindFont(font)) return -1;
    if (!text || length <= 0) return 0;
    // The length counts code page 932 bytes: take whole characters while they fit.
    const std::string_view all(text);
    size_t end = 0;
    int bytes = 0;
    while (end < all.size()) {
        size_t next = end;
        const uint32_t cp = kit::NextCodePoint(all, &next);
        const int cost =
            cp < 0x80 ? 1 : static_cast<int>(kit::Utf8ToCp932(all.substr(end, next - end)).size());
        if (bytes + cost > length) break;
        bytes += cost;
        end = next;
    }
    return kit::LayoutUtf8Text(all.substr(0, end), font, nullptr);
}

int GetFontLineHeight(FontHandle font) {
    const kit::cFont* found = kit::FindFont(font);
    return found ? found->LineHeight() : -1;
}
