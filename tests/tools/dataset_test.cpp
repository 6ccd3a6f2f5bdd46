// The generated data set: tables that the game's loader accepts, pictures that fit their rows,
// fonts that answer to the game's face names, and the same bytes on every run.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "dataset.h"
#include "file_out.h"
#include "font_names.h"
#include "fonts.h"
#include "support/file_failures.h"
#include "support/game_tables.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Table rows and picture paths are relative to this folder.
const fs::path kDataDir = TOVRA_DATA_DIR;

using testsupport::kGameImageTables;

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Every comma ends a field and no quoting is honoured, so "k,0,p," splits into {"k","0","p",""},
// and an empty line gives one empty field.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// An optional leading minus, then at least one digit: "-" alone and "+1" are refused.
bool IsInteger(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
}

// strtod must consume the whole string, so "1.5x" fails; it does skip leading whitespace, so " 1"
// passes.
bool IsReal(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

using testsupport::Picture;

// One picture row of a table, as the game's loader reads it.
struct PictureRow {
    std::string table, key, path;
    // The row's second field: 0 and 3 carry a picture that may be divided, 1 a hit size, 2 a spin,
    // 4 a bare picture path.
    int kind = 0;
    bool divided = false;
    int total = 0, across = 0, down = 0, cellWidth = 0, cellHeight = 0;
};

struct TableScan {
    // Only the first row of a key sets the kind stored here.
    std::map<std::string, std::map<std::string, int>> keysByTable;  // key -> kind of its first row
    std::vector<PictureRow> pictures;
};

// Reads every table with the loader's rules and records a failure for each row it would refuse.
void ScanTables(TableScan& scan) {
    // An ASSERT in this void function only leaves ScanTables, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    for (const char* table : kGameImageTables) {
        SCOPED_TRACE(table);
        std::ifstream in(kDataDir / table, std::ios::binary);
        ASSERT_TRUE(in) << "missing";
        auto& keys = scan.keysByTable[table];
        std::string line;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            SCOPED_TRACE("line " + std::to_string(lineNumber) + ": " + line);
            EXPECT_LE(line.size(), 255u);
            EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) {
                return c >= 0x20 && c < 0x7F;
            })) << "only printable ASCII, no carriage return";
            // Rows starting with '#' or a comma are skipped; an empty line is not, and fails the
            // two-field check below.
            if (!line.empty() && (line[0] == '#' || line[0] == ',')) continue;
            const auto f = Split(line);
            ASSERT_GE(f.size(), 2u);
            ASSERT_TRUE(IsInteger(f[1]));
            const int kind = std::stoi(f[1]);
            // Looked up before this row records its key, so kinds 1, 2 and 3 must follow an
            // earlier row with the same key.
            const bool known = keys.count(f[0]) != 0;
            PictureRow row{table, f[0], "", kind};
            switch (kind) {
                case 0:
                case 3:
                    ASSERT_GE(f.size(), 4u);
                    row.path = f[2];
                    // An empty fourth field marks an undivided picture, after which no field may
                    // follow.
                    if (f[3].empty()) {
                        EXPECT_EQ(f.size(), 4u);
                    } else {
                        // A divided kind 0 row has 12 fields (key, kind, path and nine integers);
                        // a divided kind 3 row has 8 (five integers).
                        ASSERT_EQ(f.size(), kind == 0 ? 12u : 8u);
                        for (size_t i = 3; i < f.size(); ++i) EXPECT_TRUE(IsInteger(f[i])) << i;
                        if (kind == 3) EXPECT_TRUE(known) << "divided damage row before its entry";
                        row.divided = true;
                        // Fields 3 to 7 are total cells, cells across, cells down, cell width and
                        // cell height.
                        row.total = std::stoi(f[3]);
                        row.across = std::stoi(f[4]);
                        row.down = std::stoi(f[5]);
                        row.cellWidth = std::stoi(f[6]);
                        row.cellHeight = std::stoi(f[7]);
                        if (kind == 0) {
                            // Fields 8, 10 and 11 are variants, frames and frame wait; field 9
                            // only has to be an integer. With 8 variants of 2 frames, total must
                            // be at least 16.
                            EXPECT_GE(std::stoi(f[8]), 1) << "variants";
                            EXPECT_GE(std::stoi(f[10]), 1) << "frames";
                            EXPECT_GE(std::stoi(f[11]), 0) << "frame wait";
                            EXPECT_LE(std::stoi(f[8]) * std::stoi(f[10]), row.total)
                                << "one strip of variants x frames must fit the cells";
                        }
                    }
                    break;
                case 1:
                    ASSERT_EQ(f.size(), 4u);
                    EXPECT_TRUE(known) << "hit size before its entry";
                    EXPECT_TRUE(IsReal(f[2]));
                    // The second hit size may be left empty.
                    EXPECT_TRUE(f[3].empty() || IsReal(f[3]));
                    break;
                case 2:
                    ASSERT_EQ(f.size(), 3u);
                    EXPECT_TRUE(known) << "spin before its entry";
                    EXPECT_TRUE(IsReal(f[2]));
                    break;
                case 4:
                    ASSERT_EQ(f.size(), 3u);
                    row.path = f[2];
                    break;
                default:
                    ADD_FAILURE() << "row kind outside 0..4";
            }
            if (!known) keys[f[0]] = kind;
            // Hit-size and spin rows have no path, so only kinds 0, 3 and 4 reach the picture
            // list.
            if (!row.path.empty()) scan.pictures.push_back(row);
        }
    }
}

}  // namespace

TEST(DatasetTest, TablesParseAndEveryPictureFitsItsRow) {
    TableScan scan;
    ASSERT_NO_FATAL_FAILURE(ScanTables(scan));
    // Fails when any table ended its scan before recording its keys.
    ASSERT_EQ(scan.keysByTable.size(), std::size(kGameImageTables));
    EXPECT_FALSE(scan.pictures.empty());
    for (const PictureRow& row : scan.pictures) {
        SCOPED_TRACE(row.table + " " + row.key + " " + row.path);
        EXPECT_EQ(row.path.rfind("data/", 0), 0u) << "paths are relative to the game's folder";
        Picture picture;
        ASSERT_TRUE(testsupport::ReadPngFile(kDataDir / row.path, picture));
        // For 4 x 2 cells of 32 x 32 the picture must be exactly 128 x 64, and total may be at
        // most 8.
        if (row.divided) {
            EXPECT_GE(row.total, 1);
            EXPECT_LE(row.total, row.across * row.down);
            EXPECT_EQ(picture.width, row.across * row.cellWidth);
            EXPECT_EQ(picture.height, row.down * row.cellHeight);
        } else {
            EXPECT_GT(picture.width, 0);
            EXPECT_GT(picture.height, 0);
        }
    }
}

// The player's shots are told apart from the ship, the bullets and the items by colour: the
// average colour of each shot picture stands well away from theirs and from the other shots'.
TEST(DatasetTest, ShotPicturesStandApartFromShipBulletsAndItems) {
    struct Average {
        double r = 0, g = 0, b = 0;
    };
    // Weights each pixel by its alpha, so transparent surroundings add nothing; EXPECT rather than
    // ASSERT, because a lambda returning a value cannot use ASSERT.
    auto averageOf = [](const char* path) {
        Picture picture;
        EXPECT_TRUE(testsupport::ReadPngFile(kDataDir / path, picture)) << path;
        Average sum;
        double weight = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const auto p = picture.At(x, y);
                sum.r += p.r * p.a;
                sum.g += p.g * p.a;
                sum.b += p.b * p.a;
                weight += p.a;
            }
        EXPECT_GT(weight, 0.0) << path;
        if (weight > 0) sum = {sum.r / weight, sum.g / weight, sum.b / weight};
        return sum;
    };
    // Straight-line distance between two average colours in RGB space.
    auto distance = [](const Average& a, const Average& b) {
        return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                         (a.b - b.b) * (a.b - b.b));
    };
    const char* const shots[] = {
        "data/img/Player/PShot1.png",        "data/img/Player/PShot2.png",
        "data/img/Player/PShot3.png",        "data/img/Player/PShot_SparkBall.png",
        "data/img/Player/PShot_Thunder.png", "data/img/Player/PShot_Kaihou.png",
    };
    const char* const others[] = {
        "data/img/Player/PlayerImg.png",
        "data/img/Shot/Bullet_M.png",
        "data/img/Item/Momo.png",
    };
    // The black-to-white span is sqrt(3 x 255²), about 441.7.
    constexpr double kApart = 40.0;  // of 441 between black and white
    for (size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(shots[i]);
        const Average shot = averageOf(shots[i]);
        for (const char* other : others)
            EXPECT_GT(distance(shot, averageOf(other)), kApart) << other;
        // Only shots before i, so each pair of shots is compared once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(distance(shot, averageOf(shots[j])), kApart) << shots[j];
    }
}

TEST(DatasetTest, ScreenPicturesCoverTheScreen) {
    TableScan scan;
    ASSERT_NO_FATAL_FAILURE(ScanTables(scan));
    // at() throws when the table is absent, failing the test.
    const auto& screen = scan.keysByTable.at("data/img/System/System_ScreenSystem.csv");
    const auto& title = scan.keysByTable.at("data/img/System/System_Title.csv");
    EXPECT_EQ(title.count("System_TitleBack"), 1u);
    EXPECT_EQ(screen.count("Blend_White"), 1u);
    EXPECT_EQ(screen.count("Blend_Black"), 1u);

    std::set<std::vector<uint8_t>> maskPixels;
    int masks = 0;
    for (const PictureRow& row : scan.pictures) {
        const bool fill = row.key == "Blend_White" || row.key == "Blend_Black";
        // Masks are the eight-character Blend_ keys such as "Blend_07"; the two fills are left
        // out.
        const bool mask = row.key.size() == 8 && row.key.rfind("Blend_", 0) == 0 && !fill;
        if (!fill && !mask && row.key != "System_TitleBack") continue;
        SCOPED_TRACE(row.key);
        Picture picture;
        ASSERT_TRUE(testsupport::ReadPngFile(kDataDir / row.path, picture));
        EXPECT_EQ(picture.width, 800);
        EXPECT_EQ(picture.height, 600);
        if (fill) {
            // Every pixel of a fill must be exactly this grey value in all three channels and
            // fully opaque.
            const uint8_t v = row.key == "Blend_White" ? 255 : 0;
            for (size_t i = 0; i < picture.rgba.size(); i += 4)
                ASSERT_TRUE(picture.rgba[i] == v && picture.rgba[i + 1] == v &&
                            picture.rgba[i + 2] == v && picture.rgba[i + 3] == 255);
        }
        if (mask) {
            ++masks;
            EXPECT_EQ(row.kind, 4);
            // Grey and opaque, running the whole 0..255 so a transition covers every pixel.
            int lo = 255, hi = 0;
            for (size_t i = 0; i < picture.rgba.size(); i += 4) {
                ASSERT_TRUE(picture.rgba[i] == picture.rgba[i + 1] &&
                            picture.rgba[i] == picture.rgba[i + 2] && picture.rgba[i + 3] == 255);
                lo = std::min<int>(lo, picture.rgba[i]);
                hi = std::max<int>(hi, picture.rgba[i]);
            }
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 255);
            // The whole pixel array goes into the set, so two identical masks collapse into one
            // entry.
            maskPixels.insert(picture.rgba);
        }
    }
    EXPECT_EQ(masks, 11);
    // Blend_00 to Blend_10 are 11 keys, matching the mask count above; %02d keeps each key at
    // eight characters.
    for (int i = 0; i <= 10; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "Blend_%02d", i);
        EXPECT_EQ(screen.count(key), 1u) << key;
    }
    EXPECT_EQ(maskPixels.size(), 11u) << "every pattern differs";
}

namespace {

struct FaceCase {
    const char* file;
    const char* family;
    std::vector<uint16_t> languages;
    uint32_t ownCharacter;  // a character of the face name that the face must draw
};

// Microsoft Unicode name records store UTF-16BE, so the expected family is encoded the same way
// for a byte comparison.
std::vector<uint8_t> Utf16Be(const char* utf8) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(dataset::EncodeUtf16Be(utf8, out));
    return out;
}

}  // namespace

TEST(DatasetTest, FontsAnswerToTheGameFaceNames) {
    // 0x0409 and 0x0411 are the Windows language IDs for US English and Japanese.
    const FaceCase cases[] = {
        {"data/datJ.vorn", "しねきゃぷしょん", {0x0409, 0x0411}, 0x3057},  // し
        {"data/datE.vorn", "BloodWax", {0x0409}, 'B'},
        {"data/datN.vorn", "Data Sun Fixed-Width", {0x0409}, 'D'},
    };
    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.file);
        FT_Face face;
        ASSERT_EQ(FT_New_Face(library, (kDataDir / c.file).c_str(), 0, &face), 0);
        const std::vector<uint8_t> expected = Utf16Be(c.family);
        std::set<std::pair<uint16_t, uint16_t>> found;  // (language, name id)
        const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
        for (FT_UInt i = 0; i < count; ++i) {
            FT_SfntName name;
            ASSERT_EQ(FT_Get_Sfnt_Name(face, i, &name), 0);
            // Name IDs 1, 4 and 16 are the family, full and typographic family names; records with
            // other IDs are not checked.
            if (name.name_id != 1 && name.name_id != 4 && name.name_id != 16) continue;
            // No family record of any platform keeps the free font's old name.
            EXPECT_EQ(name.platform_id, TT_PLATFORM_MICROSOFT);
            EXPECT_EQ(name.encoding_id, TT_MS_ID_UNICODE_CS);
            EXPECT_EQ(std::vector<uint8_t>(name.string, name.string + name.string_len), expected)
                << "name id " << name.name_id << " language " << name.language_id;
            found.insert({name.language_id, name.name_id});
        }
        for (uint16_t language : c.languages)
            for (uint16_t id : {1, 4, 16})
                EXPECT_EQ(found.count({language, id}), 1u) << language << " " << id;
        // Exactly three records per language, so no family record in another language or left over
        // from before remains.
        EXPECT_EQ(found.size(), 3 * c.languages.size());
        // Index 0 is the missing-glyph slot, so a non-zero index means the face maps the
        // character.
        EXPECT_NE(FT_Get_Char_Index(face, c.ownCharacter), 0u);
        // Rendering at 16 pixels shows the glyph also loads and rasterises, beyond being present
        // in the character map.
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, 16), 0);
        EXPECT_EQ(FT_Load_Char(face, c.ownCharacter, FT_LOAD_RENDER), 0);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

namespace {

struct TableRecord {
    uint32_t checksum = 0, offset = 0, length = 0;
};

// Reads four bytes big-endian starting at at.
uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
           static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
}

// The sfnt header keeps the table count in bytes 4 and 5; 16-byte records follow from byte 12:
// tag, checksum, offset, length.
std::map<std::string, TableRecord> ReadDirectory(const std::vector<uint8_t>& font) {
    std::map<std::string, TableRecord> tables;
    const size_t count = static_cast<size_t>(font[4] << 8 | font[5]);
    for (size_t t = 0; t < count; ++t) {
        const size_t r = 12 + 16 * t;
        tables[std::string(font.begin() + static_cast<std::ptrdiff_t>(r),
                           font.begin() + static_cast<std::ptrdiff_t>(r + 4))] =
            TableRecord{Be32(font, r + 4), Be32(font, r + 8), Be32(font, r + 12)};
    }
    return tables;
}

}  // namespace

TEST(DatasetTest, RenamedFontsKeepEveryOtherTableAndValidChecksums) {
    for (const dataset::FontCopy& copy : dataset::GetFontCopies()) {
        SCOPED_TRACE(copy.output);
        // An empty search list leaves only the copy's own places to look; an empty path means the
        // font was not found.
        const fs::path source = dataset::FindFontSource(copy, {});
        ASSERT_FALSE(source.empty()) << copy.sourceFile << " is not installed";
        const auto original = ReadBytes(source);
        const auto renamed = ReadBytes(kDataDir / copy.output);
        // The rewritten name table is appended, so the copy can only grow.
        ASSERT_GE(renamed.size(), original.size());
        EXPECT_EQ(renamed.size() % 4, 0u);

        const auto before = ReadDirectory(original), after = ReadDirectory(renamed);
        // Same table count; a tag that is new in the copy makes before.at throw below.
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [tag, rec] : after) {
            SCOPED_TRACE(tag);
            ASSERT_LE(uint64_t{rec.offset} + rec.length, renamed.size());
            const std::vector<uint8_t> bytes(renamed.begin() + rec.offset,
                                             renamed.begin() + rec.offset + rec.length);
            // The new name table must start on a four-byte boundary past the old file's end, and
            // its directory checksum must match its bytes.
            if (tag == "name") {
                EXPECT_EQ(rec.offset % 4, 0u);
                EXPECT_GE(rec.offset, original.size()) << "appended after the old file";
                EXPECT_EQ(dataset::SumFontWords(bytes), rec.checksum);
                continue;
            }
            const TableRecord& old = before.at(tag);
            EXPECT_EQ(rec.offset, old.offset);
            EXPECT_EQ(rec.length, old.length);
            EXPECT_EQ(rec.checksum, old.checksum);
            std::vector<uint8_t> was(original.begin() + old.offset,
                                     original.begin() + old.offset + old.length);
            std::vector<uint8_t> now = bytes;
            // Bytes 8 to 11 of head hold checksumAdjustment, zeroed on both sides before
            // comparing.
            if (tag == "head") {
                // Only checksumAdjustment may differ.
                std::fill(was.begin() + 8, was.begin() + 12, 0);
                std::fill(now.begin() + 8, now.begin() + 12, 0);
            }
            EXPECT_TRUE(was == now);
        }
        // 0xB1B0AFBA is the whole-file sum the sfnt format requires once checksumAdjustment is
        // set.
        EXPECT_EQ(dataset::SumFontWords(renamed), 0xB1B0AFBAu) << "whole-file checksum";
    }
}

TEST(DatasetTest, DamagedFontsAreRefusedWithAReason) {
    // The second font copy is the source for every damaged case below.
    const dataset::FontCopy& copy = dataset::GetFontCopies()[1];
    const fs::path source = dataset::FindFontSource(copy, {});
    ASSERT_FALSE(source.empty()) << copy.sourceFile << " is not installed";
    const auto font = ReadBytes(source);
    const auto tables = ReadDirectory(font);
    const size_t numTables = tables.size();
    // Records start at byte 12, so 0 can stand for a tag that is not found.
    auto recordOf = [&](const char* tag) {
        for (size_t t = 0; t < numTables; ++t)
            if (std::equal(tag, tag + 4, font.begin() + static_cast<std::ptrdiff_t>(12 + 16 * t)))
                return 12 + 16 * t;
        return size_t{0};
    };
    const size_t nameRecord = recordOf("name"), headRecord = recordOf("head");
    ASSERT_NE(nameRecord, 0u);
    ASSERT_NE(headRecord, 0u);
    const size_t nameAt = tables.at("name").offset;

    auto put32 = [](std::vector<uint8_t>& d, size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            d[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (24 - 8 * k));
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    // Eleven bytes is one short of the 12-byte header; 28 bytes holds the header and a single
    // record while the count promises more.
    cases.push_back(
        {"shorter than the header", std::vector<uint8_t>(font.begin(), font.begin() + 11)});
    cases.push_back(
        {"directory cut off", std::vector<uint8_t>(font.begin(), font.begin() + 12 + 16)});
    // Each case starts from an intact copy of the font, so exactly one thing is wrong in it.
    auto mutated = [&](const char* what, auto change) {
        std::vector<uint8_t> d = font;
        change(d);
        cases.push_back({what, std::move(d)});
    };
    mutated("a collection", [&](auto& d) { put32(d, 0, 0x74746366); });
    mutated("unknown version", [&](auto& d) { put32(d, 0, 0x12345678); });
    // Moves the name table's offset far beyond the file's size.
    mutated("table past the end", [&](auto& d) { put32(d, nameRecord + 8, 0xFFFFFFF0u); });
    mutated("length past the end", [&](auto& d) { put32(d, headRecord + 12, 0x7FFFFFFFu); });
    // Rewrites the name record's tag so that no record is called name; the next case does the same
    // to head.
    mutated("no name table", [&](auto& d) { put32(d, nameRecord, 0x6E616D66); });
    mutated("no head table", [&](auto& d) { put32(d, headRecord, 0x68656164 + 1); });
    mutated("head too short", [&](auto& d) { put32(d, headRecord + 12, 20); });
    mutated("name too short", [&](auto& d) { put32(d, nameRecord + 12, 4); });
    // The name table keeps its record count at bytes 2 and 3; 0xFFFF records of 12 bytes each run
    // past the table.
    mutated("too many name records", [&](auto& d) {
        d[nameAt + 2] = 0xFF;
        d[nameAt + 3] = 0xFF;
    });
    mutated("name string outside", [&](auto& d) {
        // Records start at byte 6 of the name table, and bytes 10 and 11 of a record hold its
        // string offset.
        d[nameAt + 6 + 10] = 0xFF;  // offset of the first record
        d[nameAt + 6 + 11] = 0xFF;
    });
    // The name table's format is in bytes 0 and 1; this sets it to 7.
    mutated("unknown name format", [&](auto& d) { d[nameAt + 1] = 7; });

    const uint16_t languages[] = {0x0409};
    for (const Case& c : cases) {
        // Filled beforehand so the check below shows a refusal empties it.
        std::vector<uint8_t> out = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(dataset::RenameFontFamily(c.bytes, "BloodWax", languages, out, error))
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
    std::vector<uint8_t> out;
    std::string error;
    // "\xC3" is a UTF-8 lead byte with no continuation byte after it.
    EXPECT_FALSE(dataset::RenameFontFamily(font, "Bad\xC3", languages, out, error))
        << "a family name that is not UTF-8";
    EXPECT_TRUE(dataset::RenameFontFamily(font, "BloodWax", languages, out, error)) << error;
}

TEST(DatasetTest, FontSourcesAreSearchedOrTheirPackageNamed) {
    // The process id keeps concurrent runs from sharing the folder.
    const fs::path base =
        fs::temp_directory_path() / ("tovra_dataset_fonts_" + std::to_string(::getpid()));
    fs::remove_all(base);
    const dataset::FontCopy& mono = dataset::GetFontCopies()[2];
    // The parent of an empty path is empty, so a missing font trips the assert below.
    const fs::path monoDir = dataset::FindFontSource(mono, {}).parent_path();
    ASSERT_FALSE(monoDir.empty()) << mono.sourceFile << " is not installed";

    // A folder given with --fonts-from is searched before the package's own.
    const dataset::FontCopy found[] = {{"data/found.vorn",
                                        mono.sourceFile,
                                        "fonts-example",
                                        "/nonexistent",
                                        "Found Face",
                                        {0x0409}}};
    // The first folder does not exist, so the font can only come from the second one, where the
    // installed copy was found.
    const fs::path searchDirs[] = {base / "empty", monoDir};
    std::string error;
    EXPECT_TRUE(dataset::BuildFonts(base, found, searchDirs, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(base / "data/found.vorn"));

    const dataset::FontCopy missing[] = {{"data/missing.vorn",
                                          "no-such-font.ttf",
                                          "fonts-example",
                                          "/nonexistent",
                                          "Missing Face",
                                          {0x0409}}};
    error.clear();
    EXPECT_FALSE(dataset::BuildFonts(base, missing, searchDirs, error));
    EXPECT_NE(error.find("no-such-font.ttf"), std::string::npos) << error;
    // A missing source is reported with the file name and the apt-get line for its package.
    EXPECT_NE(error.find("apt-get install fonts-example"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(base / "data/missing.vorn"));
    fs::remove_all(base);
}

namespace {

// Keys are paths relative to root with forward slashes, so two roots compare file by file.
std::map<std::string, std::vector<uint8_t>> ReadTree(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    return files;
}

}  // namespace

TEST(DatasetTest, TwoRunsGiveTheSameBytes) {
    const fs::path base =
        fs::temp_directory_path() / ("tovra_dataset_test_" + std::to_string(::getpid()));
    fs::remove_all(base);
    // Each run builds into its own folder under base, and both are removed before comparing.
    std::map<std::string, std::vector<uint8_t>> runs[2];
    for (int i = 0; i < 2; ++i) {
        dataset::BuildOptions options;
        options.root = base / std::to_string(i);
        std::string error;
        ASSERT_TRUE(dataset::BuildDataset(options, error)) << error;
        runs[i] = ReadTree(options.root);
    }
    fs::remove_all(base);
    ASSERT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0].size(), runs[1].size());
    for (const auto& [path, bytes] : runs[0]) {
        ASSERT_EQ(runs[1].count(path), 1u) << path;
        EXPECT_TRUE(bytes == runs[1].at(path)) << path;
    }
}

// A file of the data set that cannot be written (the file-size limit here) keeps the one before it
// byte for byte, with nothing beside it and the why said; one that holds the bytes already is left
// alone, its time with it.
TEST(DatasetTest, AFileThatCannotBeWrittenLeavesTheOneBefore) {
    testsupport::cTempFolder folder;
    const std::string path = folder.File("picture.png");
    const std::vector<uint8_t> before(1000, 0x11);
    const std::vector<uint8_t> bytes(20000, 0x22);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, before));
    // Runs in a child, so the file-size limit only applies there and not to this test's process.
    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        // 8192 bytes lets the 1000 old bytes stand but stops the 20000 new ones; a non-empty
        // return means the limit could not be set.
        const std::string limited = testsupport::LimitFileSize(8192);
        if (!limited.empty()) return limited;
        std::string error;
        if (dataset::WriteFileIfChanged(path, bytes, error)) return "written";
        if (error.find("cannot write " + path + ": writing it beside as .picture.png.") ==
                std::string::npos ||
            error.find("File too large; " + path + " is as it was") == std::string::npos)
            return "the message does not say: " + error;
        // An empty word means the write failed with both expected parts in its message.
        return {};
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), before);
    // No temporary file is left beside the original.
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), std::vector<std::string>{"picture.png"});

    std::string error;
    ASSERT_TRUE(dataset::WriteFileIfChanged(path, bytes, error)) << error;
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), bytes);
    const fs::file_time_type written = fs::last_write_time(path);
    // Backdated by one hour; writing the same bytes again must leave the time untouched, which
    // shows the file was not rewritten.
    fs::last_write_time(path, written - std::chrono::hours(1));
    ASSERT_TRUE(dataset::WriteFileIfChanged(path, bytes, error)) << error;
    EXPECT_EQ(fs::last_write_time(path), written - std::chrono::hours(1)) << "written again";
}
