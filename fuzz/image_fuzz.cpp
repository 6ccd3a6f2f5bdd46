// Fuzzes the picture loaders: the input is a PNG file, decoded from memory and loaded through the
// kit's file layer whole, as a blend mask and cut into cells. A picture may make room only for the
// pixels its compressed data can hold, and the loaders agree with the decoder.
#include <cstdint>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "loader_fuzz_support.h"
#include "platform/common/png_format.h"
#include "png_assembly.h"

namespace {

// Deflate gives at most 1032 bytes for one, and a pixel of one bit becomes four bytes.
constexpr uint64_t kMostRgbaPerInputByte = 1032 * 32;

std::vector<uint8_t> Rows(int rowBytes, int rows) {
    std::vector<uint8_t> out;
    for (int y = 0; y < rows; ++y) {
        out.push_back(static_cast<uint8_t>(y % 5));  // every filter in turn
        for (int x = 0; x < rowBytes; ++x) out.push_back(static_cast<uint8_t>(x * 7 + y * 13));
    }
    return out;
}

void WriteSeeds() {
    using dataset::AssemblePng;
    const std::vector<uint8_t> palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    fuzzsupport::WriteSeed("rgba.png", AssemblePng({6, 5, 8, 6, 0}, {}, Rows(24, 5)));
    fuzzsupport::WriteSeed("rgb16.png", AssemblePng({3, 4, 16, 2, 0}, {}, Rows(18, 4)));
    fuzzsupport::WriteSeed("grey1.png", AssemblePng({17, 3, 1, 0, 0}, {}, Rows(3, 3)));
    fuzzsupport::WriteSeed("grey_alpha.png", AssemblePng({4, 4, 8, 4, 0}, {}, Rows(8, 4)));
    fuzzsupport::WriteSeed("palette2.png", AssemblePng({9, 2, 2, 3, 0}, palette, Rows(3, 2)));
    // Adam7 over 8 x 8 RGBA pixels: seven passes of (pixels across, rows).
    std::vector<uint8_t> passes;
    for (const auto& [across, down] :
         {std::pair{1, 1}, {1, 1}, {2, 1}, {2, 2}, {4, 2}, {4, 4}, {8, 4}}) {
        const std::vector<uint8_t> part = Rows(across * 4, down);
        passes.insert(passes.end(), part.begin(), part.end());
    }
    fuzzsupport::WriteSeed("interlaced.png", AssemblePng({8, 8, 8, 6, 1}, {}, passes));
    // Headers that claim far more pixels than their data holds.
    fuzzsupport::WriteSeed("claims_1gib.png",
                           AssemblePng({16384, 16384, 8, 6, 0}, {}, std::vector<uint8_t>(64, 0)));
    fuzzsupport::WriteSeed("claims_mono.png",
                           AssemblePng({16384, 16384, 1, 0, 1}, {}, std::vector<uint8_t>(4096, 0)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::WriteSeedsAndExitIfAsked(WriteSeeds);
    fuzzsupport::LimitSingleAllocations(argc, argv);
    headless::Reset();
    fuzzsupport::cMemoryFile::Install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const bool decoded = kit::DecodePng(data, size, &width, &height, &rgba);
    if (decoded) {
        fuzzsupport::Require(
            width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4,
            "decoded pixels match the size");
        fuzzsupport::Require(rgba.size() <= kMostRgbaPerInputByte * size,
                             "no more pixels than the data can hold");
    }

    fuzzsupport::cMemoryFile::Serve(data, size);
    const ImageHandle image = LoadImageFile("input.png", 1);
    fuzzsupport::Require((image != -1) == decoded, "the loader agrees with the decoder");
    if (image == -1) return 0;
    DeleteHandle(image);
    const ImageHandle mask = LoadBlendMaskImage("input.png");
    fuzzsupport::Require(mask != -1, "a picture loads as a blend mask too");
    DeleteHandle(mask);
    ImageHandle cells[4] = {};
    const int cellWidth = (width + 1) / 2, cellHeight = (height + 1) / 2;
    if (LoadImageDivided("input.png", 4, 2, 2, cellWidth, cellHeight, cells, 1) == 0) {
        fuzzsupport::Require(width >= 2 * cellWidth && height >= 2 * cellHeight,
                             "cells only where they fit");
        DeleteImageGroup(cells[0]);
    }
    fuzzsupport::Require(headless::LiveTextureCount() == 0, "every texture freed");
    return 0;
}
