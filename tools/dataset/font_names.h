// Renaming a TrueType / OpenType font: the game asks for its faces by family name, so the
// fonts we ship carry the game's names in their 'name' tables.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dataset {

// Returns a copy of font whose family-name records (name ids 1, 4 and 16, Windows Unicode BMP,
// one set per given language id) all read family, given as UTF-8. The other name records are
// kept; the old family, full and typographic family names of every platform are dropped. The
// new 'name' table is appended at the end of the file and its directory entry, checksum and the
// head table's checksumAdjustment are mended; every other table stays byte for byte.
// False with a reason in error when font is not a single sfnt font or is damaged.
bool RenameFontFamily(std::span<const uint8_t> font, const std::string& family,
                      std::span<const uint16_t> windowsLanguages, std::vector<uint8_t>& out,
                      std::string& error);

// Sum of the big-endian 32-bit words of data, zero-padded to a multiple of 4.
uint32_t SumFontWords(std::span<const uint8_t> data);

// UTF-8 to UTF-16BE bytes; false on a malformed sequence.
bool EncodeUtf16Be(const std::string& utf8, std::vector<uint8_t>& out);

}  // namespace dataset
