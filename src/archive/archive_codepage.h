// Member names in an archive are stored in the archive's code page. Paths in this game are UTF-8,
// so names are converted on the way in (lookups, packing) and out (directory searches).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The code page that a header's stored value stands for: one of the accepted values, else 932.
int ArchiveCodePageFromHeader(uint64_t stored, int version);
bool IsAcceptedArchiveCodePage(uint64_t codePage);

// UTF-8 to the code page and back; false when the text cannot be converted.
bool ConvertUtf8ToArchiveText(std::string_view utf8, int codePage, std::string* out);
bool ConvertArchiveTextToUtf8(std::string_view text, int codePage, std::string* out);

// Bytes of one character unit of the code page: 1, 2 (UTF-16) or 4 (UTF-32).
int ArchiveCodeUnitSize(int codePage);
// Length of a zero-terminated name in bytes (stopping at the first zero unit or at max).
size_t ArchiveNameLength(const uint8_t* bytes, size_t max, int codePage);

// A name as the name table keeps it: padded to whole 4-byte units with at least one zero byte,
// upper-cased (a..z only, multi-byte characters whole) with the 16-bit byte sum as its check.
struct ArchiveNameKey {
    std::vector<uint8_t> upper;  // units x 4 bytes
    uint16_t units = 0;
    uint16_t check = 0;
};
// False when the name is too long for a name record.
bool MakeArchiveNameKey(std::string_view name, int codePage, ArchiveNameKey* out);
