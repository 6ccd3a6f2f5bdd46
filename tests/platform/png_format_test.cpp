#include "platform/common/png_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "png_assembly.h"
#include "support/test_support.h"

namespace {

using testsupport::PngKind;

TEST(PngFormatTest, DecodesEveryColourTypeToStraightRgba) {
    // Four pixels: opaque red, half-transparent green, grey, clear blue.
    const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0, 255, 0,   128,
                                       90,  90, 90, 255, 0, 0,   255, 0};
    struct Case {
        PngKind kind;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {PngKind::Rgba, rgba},
        {PngKind::Rgb, {255, 0, 0, 255, 0, 255, 0, 255, 90, 90, 90, 255, 0, 0, 255, 255}},
        {PngKind::Gray, {255, 255, 255, 255, 0, 0, 0, 255, 90, 90, 90, 255, 0, 0, 0, 255}},
        {PngKind::GrayAlpha, {255, 255, 255, 255, 0, 0, 0, 128, 90, 90, 90, 255, 0, 0, 0, 0}},
        {PngKind::Palette, rgba},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> png = testsupport::EncodePng(2, 2, rgba, c.kind);
        ASSERT_FALSE(png.empty());
        int width = 0, height = 0;
        std::vector<uint8_t> out;
        ASSERT_TRUE(kit::DecodePng(png.data(), png.size(), &width, &height, &out))
            << static_cast<int>(c.kind);
        EXPECT_EQ(width, 2);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(out, c.expected) << static_cast<int>(c.kind);
    }
}

// What the decode queue reads of a file before any decoding (the size its header gives, for the
// pages' plan, and the pixel bytes it claims, for the room for pictures decoded ahead) and what
// the decoder makes of the same damaged files: the header is read only where there is one, and
// only the whole file decodes.
TEST(PngFormatTest, DamagedFilesGiveOnlyWhatTheirHeadersHoldAndNeverDecode) {
    const std::vector<uint8_t> whole =
        testsupport::EncodePng(300, 20, testsupport::MakeCoordinatePicture(300, 20));
    auto cut = [&](size_t size) {
        return std::vector<uint8_t>(whole.begin(), whole.begin() + size);
    };
    std::vector<uint8_t> otherSignature = whole;
    otherSignature[1] = 'Q';
    std::vector<uint8_t> dataFirst = whole;
    dataFirst[12] = 'I', dataFirst[13] = 'D', dataFirst[14] = 'A', dataFirst[15] = 'T';
    auto header = [](uint32_t width, uint32_t height) {
        return dataset::AssemblePng({width, height, 8, 6, 0}, {}, std::vector<uint8_t>(64, 0));
    };
    constexpr uint32_t kPastInt = 0x80000000u;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool sized;
        int width, height;
        uint64_t claimed;
        bool decodes;
    };
    const Case cases[] = {
        {"whole", whole, true, 300, 20, 300 * 20 * 4, true},
        {"empty", {}, false, 0, 0, 0, false},
        {"cut in the signature", cut(5), false, 0, 0, 0, false},
        {"cut before the height ends", cut(23), false, 0, 0, 0, false},
        {"cut after the height", cut(24), true, 300, 20, 300 * 20 * 4, false},
        {"cut in the pixels", cut(whole.size() / 2), true, 300, 20, 300 * 20 * 4, false},
        {"no end", cut(whole.size() - 12), true, 300, 20, 300 * 20 * 4, false},
        {"another signature", otherSignature, false, 0, 0, 0, false},
        {"data before the header", dataFirst, false, 0, 0, 0, false},
        {"no width", header(0, 5), false, 0, 0, 0, false},
        {"no height", header(5, 0), false, 0, 0, 0, false},
        {"a side past int", header(kPastInt, 1), false, 0, 0, uint64_t{kPastInt} * 4, false},
        {"sides past any room", header(UINT32_MAX, UINT32_MAX), false, 0, 0, UINT64_MAX, false},
        {"more pixels than data", header(16384, 16384), true, 16384, 16384, uint64_t{1} << 30,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int width = -1, height = -1;
        EXPECT_EQ(kit::PngHeaderSize(c.bytes.data(), c.bytes.size(), &width, &height), c.sized);
        if (c.sized) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        EXPECT_EQ(kit::ClaimedPixelBytes(c.bytes.data(), c.bytes.size()), c.claimed);
        std::vector<uint8_t> rgba;
        EXPECT_EQ(kit::DecodePng(c.bytes.data(), c.bytes.size(), &width, &height, &rgba),
                  c.decodes);
    }
    int width = 0, height = 0;
    EXPECT_FALSE(kit::PngHeaderSize(nullptr, 0, &width, &height));
    EXPECT_EQ(kit::ClaimedPixelBytes(nullptr, 0), 0u);
}

// Every file cut short, and every byte of a file spoilt in turn: a file cut short never decodes,
// and a spoilt one either is refused or decodes as its header said (a spoilt check sum of a chunk
// the picture can do without only costs that chunk), so the pages planned and the room held for
// it were right.
TEST(PngFormatTest, ASpoiltFileIsRefusedOrDecodesAsItsHeaderSaid) {
    const std::vector<uint8_t> whole =
        testsupport::EncodePng(7, 5, testsupport::MakeCoordinatePicture(7, 5), PngKind::Palette);
    for (size_t size = 0; size < whole.size(); ++size) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(kit::DecodePng(whole.data(), size, &width, &height, &rgba)) << size;
    }
    int decoded = 0;
    for (size_t at = 0; at < whole.size(); ++at)
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> bytes = whole;
            bytes[at] ^= flip;
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            if (!kit::DecodePng(bytes.data(), bytes.size(), &width, &height, &rgba)) continue;
            ++decoded;
            SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int{flip});
            int headerWidth = 0, headerHeight = 0;
            ASSERT_TRUE(
                kit::PngHeaderSize(bytes.data(), bytes.size(), &headerWidth, &headerHeight));
            EXPECT_EQ(headerWidth, width);
            EXPECT_EQ(headerHeight, height);
            EXPECT_EQ(kit::ClaimedPixelBytes(bytes.data(), bytes.size()), rgba.size());
        }
    EXPECT_GT(decoded, 0);  // the palette's transparency is such a chunk
}

}  // namespace
