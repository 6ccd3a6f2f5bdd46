/*
 * Checks the play-data codec by itself: EncodePlayData writes a 4-byte little-endian seed, the
 * image scrambled with that seed and a check byte of the plain image, and DecodePlayData must
 * invert it. A refused input must leave the destination image untouched, both in the full decode
 * and in the plain stage that DecodePlainPlayData runs alone. MarkedImage sets a value in each
 * part of the image plus the sentinel, so a misplaced or dropped region shows in the byte
 * comparison.
 */
#include "game/play_data_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "core/save_file.h"

namespace {

std::vector<uint8_t> BytesOf(const PlayDataImage& image) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&image);
    return std::vector<uint8_t>(bytes, bytes + kPlayDataImageSize);
}

// A whole image with something in every part.
std::unique_ptr<PlayDataImage> MarkedImage() {
    auto image = std::make_unique<PlayDataImage>();
    image->progress[10] = 6;
    image->achievements[27] = 3;
    image->playTime = 86400;
    image->stats[4].clearCount = 2;
    image->rankings[9][9].score = -5;
    std::strcpy(image->rankings[0][0].name, "NAME");
    image->spellHistory[9][10][9] = {7, 6, 5432};
    image->sentinel = kPlayDataSentinel;
    return image;
}

// Seed, scrambled image, check byte of the plain image; and decoding gives the image back, for
// seeds whose sign bit is set as well.
TEST(PlayDataFormatTest, EncodingLaysOutTheFileAndDecodingInvertsIt) {
    const auto image = MarkedImage();
    const std::vector<uint8_t> plain = BytesOf(*image);
    // 0x80000000 and 0xFFFFFFFF have the sign bit set, so the seed must survive the signed 32-bit
    // read of ReadLe32 back to the same uint32_t.
    for (uint32_t seed : {0u, 1u, 20240601u, 0x80000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        const std::vector<uint8_t> file = EncodePlayData(*image, seed);
        ASSERT_EQ(file.size(), kPlayDataFileSize);
        EXPECT_EQ(static_cast<uint32_t>(ReadLe32(file.data())), seed);
        EXPECT_EQ(file.back(), ComputePlayDataCheckByte(plain));
        // Drops the 4 seed bytes and the trailing check byte; scrambling again with the same seed
        // restores the plain bytes, so scrambling is its own inverse.
        std::vector<uint8_t> unscrambled(file.begin() + 4, file.end() - 1);
        EXPECT_NE(unscrambled, plain);
        ScramblePlayData(unscrambled.data(), unscrambled.size(), seed);
        EXPECT_EQ(unscrambled, plain);

        auto decoded = std::make_unique<PlayDataImage>();
        ASSERT_TRUE(DecodePlayData(file, decoded.get()));
        EXPECT_EQ(BytesOf(*decoded), plain);
    }
}

// Refused bytes leave the image as it was, at both stages of decoding.
TEST(PlayDataFormatTest, RefusedBytesLeaveTheImageAsItWas) {
    const auto image = MarkedImage();
    const std::vector<uint8_t> plain = BytesOf(*image);
    const std::vector<uint8_t> good = EncodePlayData(*image, 99);
    auto noSentinel = MarkedImage();
    noSentinel->sentinel = 0;

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool decodes;
    };
    std::vector<Case> cases = {
        {"whole", good, true},
        {"with bytes after it", good, true},
        {"one byte short", good, false},
        {"empty", {}, false},
        {"a scrambled byte flipped", good, false},
        {"the check byte flipped", good, false},
        {"no sentinel under a right check byte", EncodePlayData(*noSentinel, 99), false},
    };
    // Each damaged case is edited from a copy of the good file: three bytes appended, the last
    // byte removed, one bit flipped 1000 bytes into the scrambled image, and the low bit of the
    // check byte flipped.
    cases[1].file.insert(cases[1].file.end(), {1, 2, 3});
    cases[2].file.pop_back();
    cases[4].file[4 + 1000] ^= 0x10;
    cases[5].file.back() ^= 0x01;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto decoded = std::make_unique<PlayDataImage>();
        // A non-default play time makes any write into the image visible, so equality with
        // "before" proves a refusal wrote nothing.
        decoded->playTime = -1;
        const std::vector<uint8_t> before = BytesOf(*decoded);
        EXPECT_EQ(DecodePlayData(c.file, decoded.get()), c.decodes);
        EXPECT_EQ(BytesOf(*decoded), c.decodes ? plain : before);
    }

    // The plain stage alone: the image's own size, its check byte.
    auto decoded = std::make_unique<PlayDataImage>();
    const uint8_t check = ComputePlayDataCheckByte(plain);
    const std::span<const uint8_t> all(plain);
    // The plain stage wants exactly the image's size and its check byte: one byte short fails, a
    // wrong check fails, and the play time still 0 shows neither wrote into the image.
    EXPECT_FALSE(DecodePlainPlayData(all.first(plain.size() - 1), check, decoded.get()));
    EXPECT_FALSE(DecodePlainPlayData(all, check ^ 1, decoded.get()));
    EXPECT_EQ(decoded->playTime, 0);
    EXPECT_TRUE(DecodePlainPlayData(all, check, decoded.get()));
    EXPECT_EQ(BytesOf(*decoded), plain);
}

}  // namespace
