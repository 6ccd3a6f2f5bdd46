/*
 * Reads font files whole into shared byte buffers, opens each face in them with FreeType, and
 * records every face's family, full and typographic names decoded to UTF-8 and folded to lower
 * ASCII case. The game's private files live in a process-wide list keyed by resolved path, with an
 * addition count, while the system files are read once on first need. ChooseFace searches the
 * private list, then the system list, then falls back to default faces. A FaceChoice holds a
 * shared pointer to the bytes, so a chosen face keeps its buffer alive even after its private file
 * is removed from the list.
 */
#include "platform/common/font_files.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/common/cp932.h"
#include "platform/common/path_text.h"

namespace kit {
namespace {

// Faces looked for on the system when the game's own fonts do not name one.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
// The order matters: SystemFonts keeps it, so when neither default face loaded, ChooseFace takes
// the first entry that did.
constexpr const char* kSystemFontFiles[] = {
    kDejaVuSans,
    kIpaGothic,
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
};

// ---------------------------------------------------------------------------------------------
// Face names
// ---------------------------------------------------------------------------------------------

void AppendUtf8(uint32_t cp, std::string* out) {
    // Encodes one code point in one to four bytes; e.g. U+00E9 takes the two-byte branch: 0xC0 |
    // (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9.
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
    // Reads 16-bit big-endian units; the test i + 1 < n drops an odd trailing byte.
    for (size_t i = 0; i + 1 < n; i += 2) {
        uint32_t unit = (static_cast<uint32_t>(s[i]) << 8) | s[i + 1];
        // A high surrogate joins with a following low one, e.g. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600; the extra i += 2, together with the loop's own step, consumes all
        // four bytes.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < n) {
            const uint32_t low = (static_cast<uint32_t>(s[i + 2]) << 8) | s[i + 3];
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // Reached by an unpaired high surrogate, or by a low surrogate with no high one before it.
        if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;  // a lone surrogate
        AppendUtf8(unit, &out);
    }
    return out;
}

// Indexed by byte - 0x80, so it covers bytes 0x80..0xFF; lower bytes pass through as ASCII.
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
    return LowerAsciiText(name);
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
        // Only these three name IDs are kept; style names and the rest are skipped.
        if (name.name_id != TT_NAME_ID_FONT_FAMILY && name.name_id != TT_NAME_ID_FULL_NAME &&
            name.name_id != TT_NAME_ID_TYPOGRAPHIC_FAMILY)
            continue;
        const uint8_t* s = name.string;
        const size_t n = name.string_len;
        if (name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
            add(DecodeUtf16Be(s, n));
        } else if (name.platform_id == TT_PLATFORM_MICROSOFT) {
            // E.g. the units 00 82 00 A0 become the bytes 82 A0 before conversion.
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
    // The name FreeType reports is added last, and the lambda filters it when it repeats a table
    // name.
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
    // Read in 64 KiB chunks until fread returns 0, which happens both at end of file and on error;
    // ferror tells the two apart.
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        out->insert(out->end(), chunk, chunk + got);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Reads a font file and the names of all its faces; false when it is missing or not a font.
bool LoadFontFile(const std::string& path, FontFile* out) {
    FT_Library library = FreeTypeLibrary();
    if (!library) return false;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    // An empty file is rejected before FreeType sees it.
    if (!ReadLooseFile(path, bytes.get()) || bytes->empty()) return false;
    FT_Face probe = nullptr;
    // Face index -1 only asks FreeType whether the data is a font and how many faces it holds.
    if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), -1,
                           &probe) != 0)
        return false;
    const FT_Long faceCount = probe->num_faces;
    FT_Done_Face(probe);
    out->path = path;
    out->faces.clear();
    // A face that fails to open is skipped, so FaceEntry::index stays the face's index in the
    // file, not its position in faces.
    for (FT_Long i = 0; i < faceCount; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes->data(), static_cast<FT_Long>(bytes->size()), i,
                               &face) != 0)
            continue;
        out->faces.push_back({static_cast<int>(i), ReadFaceNames(face)});
        FT_Done_Face(face);
    }
    // FreeType memory faces read from this buffer without copying it, so the buffer must outlive
    // every face opened from any FaceChoice that holds it.
    out->bytes = std::move(bytes);
    return !out->faces.empty();
}

std::vector<FontFile>& PrivateFonts() {
    static std::vector<FontFile> files;
    return files;
}

// The system faces, read once on first need; a missing file is simply absent.
const std::vector<FontFile>& SystemFonts() {
    // The lambda runs once, under C++'s one-time initialization of local statics; a file that
    // fails to load is never retried.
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

// The first match wins, in file order and then face order, so an earlier added file shadows a
// later one with the same name.
bool FindFaceIn(const std::vector<FontFile>& files, const std::string& folded, FaceChoice* out) {
    for (const FontFile& file : files)
        for (const FaceEntry& face : file.faces)
            if (std::find(face.names.begin(), face.names.end(), folded) != face.names.end()) {
                *out = {file.bytes, face.index};
                return true;
            }
    return false;
}

}  // namespace

FT_Library FreeTypeLibrary() {
    // Started once and never shut down; if initialization fails, the null result is kept for the
    // life of the process.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

bool ChooseFace(const char* name, FaceChoice* out) {
    // A null name becomes empty, which skips the name search and goes straight to the default
    // faces.
    const std::string folded = FoldName(name ? name : "");
    if (!folded.empty() &&
        (FindFaceIn(PrivateFonts(), folded, out) || FindFaceIn(SystemFonts(), folded, out)))
        return true;
    // front() is safe because LoadFontFile only succeeds with at least one face.
    for (const char* path : {kDejaVuSans, kIpaGothic}) {
        if (const FontFile* file = FindSystemFile(path)) {
            *out = {file->bytes, file->faces.front().index};
            return true;
        }
    }
    // Any system file that loaded, when neither default face did.
    if (!SystemFonts().empty()) {
        *out = {SystemFonts().front().bytes, SystemFonts().front().faces.front().index};
        return true;
    }
    return false;
}

bool ChooseFallbackFace(FaceChoice* out) {
    // Only the second system path is used here, with the first face in its file.
    const FontFile* file = FindSystemFile(kIpaGothic);
    if (!file) return false;
    *out = {file->bytes, file->faces.front().index};
    return true;
}

int AddPrivateFontFile(const char* resolvedPath) {
    auto& files = PrivateFonts();
    // Adding a path again only raises the count and returns its face count; the file is not read
    // again.
    for (FontFile& file : files)
        if (file.path == resolvedPath) {
            ++file.references;
            return static_cast<int>(file.faces.size());
        }
    FontFile file;
    // An unreadable file, or one that is not a font, is not stored and yields 0.
    if (!LoadFontFile(resolvedPath, &file)) return 0;
    file.references = 1;
    files.push_back(std::move(file));
    return static_cast<int>(files.back().faces.size());
}

int RemovePrivateFontFile(const char* resolvedPath) {
    auto& files = PrivateFonts();
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it->path == resolvedPath) {
            // The entry is erased only when its count reaches zero, yet 1 is returned on every
            // match; faces already chosen keep their bytes through the shared pointer.
            if (--it->references <= 0) files.erase(it);
            return 1;
        }
    return 0;
}

}  // namespace kit
