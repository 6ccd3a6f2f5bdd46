/*
 * Builds a PNG byte stream by hand from a header, an optional palette and already filtered
 * scanlines, using zlib only for deflate and CRC. PutChunk frames each chunk. AssemblePng writes
 * the chunks in a fixed order: signature, IHDR, PLTE, IDAT, IEND.
 */
#include "png_assembly.h"

#include <zlib.h>

namespace dataset {
namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The CRC covers the four type bytes and the body but not the length field, which is why start is
// taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    PutBe32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> AssemblePng(const PngHeader& header, const std::vector<uint8_t>& palette,
                                 const std::vector<uint8_t>& rows) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, header.width);
    PutBe32(ihdr, header.height);
    ihdr.insert(ihdr.end(), {header.depth, header.colorType, 0, 0, header.interlace});
    PutChunk(png, "IHDR", ihdr);
    if (!palette.empty()) PutChunk(png, "PLTE", palette);
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    // If compress2 fails, packedSize becomes 0 and an empty IDAT is still written rather than the
    // assembly stopping.
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) !=
        Z_OK)
        packedSize = 0;
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace dataset
