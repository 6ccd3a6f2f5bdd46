// PNG files put together chunk by chunk, for tests and fuzz seeds of picture readers: the header
// says whatever it is given, so pictures whose header and data disagree can be made as easily as
// sound ones.
#pragma once

#include <cstdint>
#include <vector>

namespace dataset {

struct PngHeader {
    uint32_t width = 0, height = 0;
    uint8_t depth = 8;
    uint8_t colorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    uint8_t interlace = 0;  // 1: Adam7
};

// Signature, IHDR from header, PLTE when palette is not empty, one IDAT holding rows deflated as
// tightly as zlib can, IEND; every CRC right. rows are the filtered scanlines (a filter byte
// first in each), taken as they are.
std::vector<uint8_t> AssemblePng(const PngHeader& header, const std::vector<uint8_t>& palette,
                                 const std::vector<uint8_t>& rows);

}  // namespace dataset
