/*
 * Converts archive member names between UTF-8 and the accepted code pages through iconv, measures
 * zero-terminated names in whole code units, and builds the padded, upper-cased keys that name
 * lookups compare. A stored code page outside the accepted list is read as 932. Text whose page
 * has no iconv name, or one-byte-unit text that is plain ASCII, is copied unchanged. Key building
 * steps one character at a time, so a two-byte character under 932, 936, 949 or 950 is never
 * upper-cased.
 */
#include "archive/archive_codepage.h"

#include <iconv.h>

#include <cerrno>

#include "platform/common/path_text.h"

namespace {

// The values a header may store; any other value, read through ArchiveCodePageFromHeader, becomes
// 932.
constexpr uint64_t kAcceptedCodePages[] = {932,  936,   949,   950,   1200, 1201,
                                           1252, 32764, 32766, 32767, 65001};

// A lead byte joins the next byte into one character, whose second byte may look like a..z.
bool IsDoubleByteLead(int codePage, uint8_t b) {
    switch (codePage) {
        case 932:
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        default:
            return false;
    }
}

// iconv's name for a code page; null when the bytes pass unchanged (UTF-8, and the plain
// single-byte 32764).
const char* IconvName(int codePage) {
    switch (codePage) {
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1200:
            return "UTF-16LE";
        case 1201:
            return "UTF-16BE";
        case 1252:
            return "CP1252";
        case 32766:
            return "UTF-32LE";
        case 32767:
            return "UTF-32BE";
        default:
            return nullptr;
    }
}

bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    }
    return true;
}

// One iconv call into a buffer of four bytes per input byte plus 16. Invalid input, an incomplete
// last character or a full buffer all give false and leave *out untouched.
bool Convert(std::string_view in, const char* to, const char* from, std::string* out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = result.data();
    size_t dstLeft = result.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return false;
    // Keeps only the bytes iconv wrote.
    result.resize(result.size() - dstLeft);
    *out = std::move(result);
    return true;
}

}  // namespace

bool IsAcceptedArchiveCodePage(uint64_t codePage) {
    for (uint64_t accepted : kAcceptedCodePages) {
        if (codePage == accepted) return true;
    }
    return false;
}

int ArchiveCodePageFromHeader(uint64_t stored, int version) {
    // Below version 4 the stored value is ignored.
    if (version < 4) return 932;
    return IsAcceptedArchiveCodePage(stored) ? static_cast<int>(stored) : 932;
}

int ArchiveCodeUnitSize(int codePage) {
    if (codePage == 1200 || codePage == 1201) return 2;
    if (codePage == 32766 || codePage == 32767) return 4;
    return 1;
}

bool ConvertUtf8ToArchiveText(std::string_view utf8, int codePage, std::string* out) {
    const char* name = IconvName(codePage);
    // "BGM.ogg" under 932 skips iconv. Under UTF-16 or UTF-32, ASCII text still needs converting,
    // because each character widens.
    const bool byteAscii = ArchiveCodeUnitSize(codePage) == 1 && IsAscii(utf8);
    if (!name || byteAscii) {
        *out = std::string(utf8);
        return true;
    }
    return Convert(utf8, name, "UTF-8", out);
}

bool ConvertArchiveTextToUtf8(std::string_view text, int codePage, std::string* out) {
    const char* name = IconvName(codePage);
    const bool byteAscii = ArchiveCodeUnitSize(codePage) == 1 && IsAscii(text);
    if (!name || byteAscii) {
        *out = std::string(text);
        return true;
    }
    return Convert(text, "UTF-8", name, out);
}

// Counts whole units. Under UTF-16, bytes 41 00 42 00 00 00 give 4; a part unit past max is not
// counted.
size_t ArchiveNameLength(const uint8_t* bytes, size_t max, int codePage) {
    const size_t unit = ArchiveCodeUnitSize(codePage);
    size_t length = 0;
    while (length + unit <= max) {
        bool zero = true;
        for (size_t i = 0; i < unit; ++i) zero = zero && bytes[length + i] == 0;
        if (zero) break;
        length += unit;
    }
    return length;
}

bool MakeArchiveNameKey(std::string_view name, int codePage, ArchiveNameKey* out) {
    // size/4 + 1 keeps at least one zero byte: a 3-byte name gets one unit, a 4-byte name two.
    // Names of 262140 bytes or more are refused.
    const size_t units = name.size() / 4 + 1;
    if (units > 0xFFFF) return false;
    out->upper.assign(units * 4, 0);
    out->units = static_cast<uint16_t>(units);
    const auto* src = reinterpret_cast<const uint8_t*>(name.data());
    const size_t unit = ArchiveCodeUnitSize(codePage);
    uint16_t check = 0;
    size_t i = 0;
    while (i < name.size()) {
        size_t width = unit;
        // A lead byte in the last position stays a one-byte character.
        if (unit == 1 && IsDoubleByteLead(codePage, src[i]) && i + 1 < name.size()) width = 2;
        if (i + width > name.size()) width = name.size() - i;
        for (size_t j = 0; j < width; ++j) out->upper[i + j] = src[i + j];
        // Only a whole character that is a..z is turned to A..Z.
        size_t low = unit == 1 ? i : (codePage == 1201 || codePage == 32767 ? i + width - 1 : i);
        // For UTF-16LE, 'a' is 61 00: the other byte is zero, so it becomes 41 00.
        bool upperOthersZero = true;
        for (size_t j = 0; j < width; ++j) {
            if (i + j != low && src[i + j] != 0) upperOthersZero = false;
        }
        if ((unit > 1 || width == 1) && upperOthersZero) {
            out->upper[low] = static_cast<uint8_t>(kit::UpperAscii(static_cast<char>(src[low])));
        }
        // The sum wraps at 16 bits, and the zero padding adds nothing to it.
        for (size_t j = 0; j < width; ++j) check = static_cast<uint16_t>(check + out->upper[i + j]);
        i += width;
    }
    out->check = check;
    return true;
}
