/*
 * Renames the family of a single TrueType or OpenType font by building a new 'name' table and
 * appending it to the file. RenameFontFamily checks the header and table directory, finds the
 * 'name' and 'head' records, and keeps each old name record that is neither a family-type one nor
 * a language-tag one. It then adds the new family in UTF-16BE from EncodeUtf16Be for each given
 * Windows language and writes the table after the old data. SumFontWords gives both the new
 * table's checksum and the file-wide adjustment stored in 'head'. Every read and write helper is
 * big-endian.
 */
#include "font_names.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace dataset {

namespace {

constexpr uint32_t kTagName = 0x6E616D65;  // 'name'
constexpr uint32_t kTagHead = 0x68656164;  // 'head'
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
// A shorter 'head' is refused, which also keeps the 4-byte adjustment at offset 8 inside the
// table.
constexpr size_t kHeadMinLength = 54;
constexpr size_t kChecksumAdjustmentAt = 8;  // within 'head'

uint16_t Read16(std::span<const uint8_t> d, size_t at) {
    return static_cast<uint16_t>(d[at] << 8 | d[at + 1]);
}

uint32_t Read32(std::span<const uint8_t> d, size_t at) {
    return static_cast<uint32_t>(d[at]) << 24 | static_cast<uint32_t>(d[at + 1]) << 16 |
           static_cast<uint32_t>(d[at + 2]) << 8 | d[at + 3];
}

void Put16(std::vector<uint8_t>& d, uint16_t v) {
    d.push_back(static_cast<uint8_t>(v >> 8));
    d.push_back(static_cast<uint8_t>(v));
}

void Write32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    d[at] = static_cast<uint8_t>(v >> 24);
    d[at + 1] = static_cast<uint8_t>(v >> 16);
    d[at + 2] = static_cast<uint8_t>(v >> 8);
    d[at + 3] = static_cast<uint8_t>(v);
}

struct NameRecord {
    uint16_t platform, encoding, language, nameId;
    std::vector<uint8_t> text;
};

bool IsFamilyNameId(uint16_t id) {
    // Family, full name, typographic family, compatible full (Mac) and WWS family: any of these
    // left with the old name could be matched instead of ours.
    return id == 1 || id == 4 || id == 16 || id == 18 || id == 21;
}

}  // namespace

// Adds the data as big-endian 32-bit words, wrapping modulo 2^32. A tail of 1 to 3 bytes counts as
// a word padded with zeros, so bytes 01 02 03 04 05 sum to 0x01020304 + 0x05000000.
uint32_t SumFontWords(std::span<const uint8_t> data) {
    uint32_t sum = 0;
    size_t i = 0;
    for (; i + 4 <= data.size(); i += 4) sum += Read32(data, i);
    if (i < data.size()) {
        uint8_t tail[4] = {0, 0, 0, 0};
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(i), data.end(), tail);
        sum += Read32(tail, 0);
    }
    return sum;
}

bool EncodeUtf16Be(const std::string& utf8, std::vector<uint8_t>& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        uint32_t cp;
        int extra;
        if (s[i] < 0x80) {
            cp = s[i];
            extra = 0;
        } else if ((s[i] & 0xE0) == 0xC0) {
            cp = s[i] & 0x1Fu;
            extra = 1;
        } else if ((s[i] & 0xF0) == 0xE0) {
            cp = s[i] & 0x0Fu;
            extra = 2;
        } else if ((s[i] & 0xF8) == 0xF0) {
            cp = s[i] & 0x07u;
            extra = 3;
        } else {
            return false;
        }
        // The whole sequence must lie inside the string; for a single byte this holds because i <
        // n.
        if (i + static_cast<size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + static_cast<size_t>(k)] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (s[i + static_cast<size_t>(k)] & 0x3Fu);
        }
        // Overlong forms are refused, such as 0xC0 0x80, which decodes to 0 but is below the
        // two-byte minimum of 0x80. Values past 0x10FFFF and surrogate code points are refused
        // too.
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(extra) + 1;
        // Code points above 0xFFFF become a surrogate pair. U+1F600 leaves 0xF600 after the
        // subtraction, giving 0xD800|0x3D = 0xD83D, then 0xDC00|0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            Put16(out, static_cast<uint16_t>(0xD800 | cp >> 10));
            Put16(out, static_cast<uint16_t>(0xDC00 | (cp & 0x3FF)));
        } else {
            Put16(out, static_cast<uint16_t>(cp));
        }
    }
    return true;
}

bool RenameFontFamily(std::span<const uint8_t> font, const std::string& family,
                      std::span<const uint16_t> windowsLanguages, std::vector<uint8_t>& out,
                      std::string& error) {
    out.clear();
    if (font.size() < 12) {
        error = "too short for a font";
        return false;
    }
    const uint32_t version = Read32(font, 0);
    if (version == 0x74746366) {  // 'ttcf'
        error = "a font collection, not a single font";
        return false;
    }
    if (version != 0x00010000 && version != 0x4F54544F && version != 0x74727565) {
        error = "not a TrueType or OpenType font";
        return false;
    }
    // Each directory record is 16 bytes after the 12-byte header: tag, checksum, offset, length.
    const size_t numTables = Read16(font, 4);
    if (12 + 16 * numTables > font.size()) {
        error = "the table directory runs past the end of the file";
        return false;
    }

    size_t nameRecordAt = 0, headRecordAt = 0;
    for (size_t t = 0; t < numTables; ++t) {
        const size_t rec = 12 + 16 * t;
        const uint32_t tag = Read32(font, rec);
        // Widened to 64 bits so that offset plus length cannot wrap before the comparison.
        const uint64_t offset = Read32(font, rec + 8), length = Read32(font, rec + 12);
        if (offset + length > font.size()) {
            error = "a table lies outside the file";
            return false;
        }
        // Only the record positions of 'name' and 'head' are kept. Zero can mean not found because
        // records start at byte 12.
        size_t* slot = tag == kTagName ? &nameRecordAt : tag == kTagHead ? &headRecordAt : nullptr;
        if (slot) {
            if (*slot) {
                error = "a table appears twice";
                return false;
            }
            *slot = rec;
        }
    }
    if (!nameRecordAt || !headRecordAt) {
        error = nameRecordAt ? "no 'head' table" : "no 'name' table";
        return false;
    }
    const size_t headAt = Read32(font, headRecordAt + 8);
    if (Read32(font, headRecordAt + 12) < kHeadMinLength) {
        error = "the 'head' table is too short";
        return false;
    }

    // Old name records, less the family names we replace.
    const size_t nameAt = Read32(font, nameRecordAt + 8),
                 nameLength = Read32(font, nameRecordAt + 12);
    const auto name = font.subspan(nameAt, nameLength);
    if (name.size() < 6) {
        error = "the 'name' table is too short";
        return false;
    }
    const uint16_t format = Read16(name, 0);
    // storage is where the string data begins inside the table; each 12-byte record holds
    // platform, encoding, language, name id, length and offset.
    const size_t count = Read16(name, 2), storage = Read16(name, 4);
    if (format > 1 || 6 + 12 * count > name.size()) {
        error = "the 'name' table is damaged";
        return false;
    }
    std::vector<NameRecord> records;
    for (size_t i = 0; i < count; ++i) {
        const size_t r = 6 + 12 * i;
        NameRecord rec{
            Read16(name, r), Read16(name, r + 2), Read16(name, r + 4), Read16(name, r + 6), {}};
        const size_t length = Read16(name, r + 8), offset = Read16(name, r + 10);
        if (storage + offset + length > name.size()) {
            error = "a name record points outside the 'name' table";
            return false;
        }
        // Language-tag records (format 1) cannot be kept in a format 0 table.
        if (IsFamilyNameId(rec.nameId) || rec.language >= 0x8000) continue;
        const auto text = name.subspan(storage + offset, length);
        rec.text.assign(text.begin(), text.end());
        records.push_back(std::move(rec));
    }
    std::vector<uint8_t> familyText;
    // An empty family is refused together with bad UTF-8.
    if (family.empty() || !EncodeUtf16Be(family, familyText)) {
        error = "the family name is not valid UTF-8";
        return false;
    }
    // Each language gets name ids 1, 4 and 16 with the same text, as platform 3, encoding 1.
    for (uint16_t language : windowsLanguages)
        for (uint16_t id : {uint16_t{1}, uint16_t{4}, uint16_t{16}})
            records.push_back({3, 1, language, id, familyText});
    // Records are ordered by platform, encoding, language and name id. The sort is stable, so
    // records with equal keys keep their order.
    std::stable_sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId) <
               std::tie(b.platform, b.encoding, b.language, b.nameId);
    });

    // The new table; equal strings are stored once.
    std::vector<uint8_t> table, strings;
    // Maps each string's bytes to its offset in the string area, so when several records carry the
    // same family text they all point to one copy.
    std::map<std::vector<uint8_t>, size_t> stored;
    // The storage offset is a 16-bit field, so the header and records must end by 0xFFFF. 5460
    // records give 65526 and fit; 5461 give 65538 and fail.
    if (6 + 12 * records.size() > 0xFFFF) {
        error = "too many name records";
        return false;
    }
    // Format 0 header: format, record count, then the storage offset just past the records.
    Put16(table, 0);
    Put16(table, static_cast<uint16_t>(records.size()));
    Put16(table, static_cast<uint16_t>(6 + 12 * records.size()));
    for (const NameRecord& rec : records) {
        auto [it, added] = stored.emplace(rec.text, strings.size());
        if (added) strings.insert(strings.end(), rec.text.begin(), rec.text.end());
        // Each string's offset and length must fit the record's 16-bit fields.
        if (it->second > 0xFFFF || rec.text.size() > 0xFFFF) {
            error = "the name strings do not fit a 'name' table";
            return false;
        }
        for (uint16_t v :
             {rec.platform, rec.encoding, rec.language, rec.nameId,
              static_cast<uint16_t>(rec.text.size()), static_cast<uint16_t>(it->second)})
            Put16(table, v);
    }
    table.insert(table.end(), strings.begin(), strings.end());

    // Old file, padded to 4, then the new table, padded to 4.
    out.assign(font.begin(), font.end());
    // Rounds up to a multiple of 4, so a 1001-byte file grows to 1004 and the new table starts on
    // a 4-byte boundary.
    out.resize((out.size() + 3) & ~size_t{3}, 0);
    const size_t newNameAt = out.size();
    if (newNameAt + table.size() > 0xFFFFFFFFu) {
        error = "the font is too large";
        return false;
    }
    out.insert(out.end(), table.begin(), table.end());
    out.resize((out.size() + 3) & ~size_t{3}, 0);

    // Checksum, offset and length sit at bytes 4, 8 and 12 of the 'name' record. The table's
    // checksum counts its tail as zero-padded, which matches the padding written after it.
    Write32(out, nameRecordAt + 4, SumFontWords(table));
    Write32(out, nameRecordAt + 8, static_cast<uint32_t>(newNameAt));
    Write32(out, nameRecordAt + 12, static_cast<uint32_t>(table.size()));
    // The adjustment is zeroed before summing so the sum leaves it out. The value written then
    // brings the word sum of the whole file to kChecksumMagic modulo 2^32.
    Write32(out, headAt + kChecksumAdjustmentAt, 0);
    Write32(out, headAt + kChecksumAdjustmentAt, kChecksumMagic - SumFontWords(out));
    return true;
}

}  // namespace dataset
