// The archive format's building blocks: the key, the LZ block and the name records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_codepage.h"
#include "archive/archive_key.h"
#include "archive/archive_lz.h"
#include "archive_test_tree.h"

namespace {

using archivetest::Bytes;

TEST(ArchiveKeyTest, TextRepeatsToTwelveBytesAndOnlyTwelveCount) {
    ArchiveKey a, b, c, d, filler;
    DeriveArchiveKey("abc", &a);
    DeriveArchiveKey("abcabcabcabc", &b);
    EXPECT_EQ(a, b);
    DeriveArchiveKey(kArchiveKeyText, &c);
    DeriveArchiveKey(std::string(kArchiveKeyText).substr(0, 12).c_str(), &d);
    EXPECT_EQ(c, d);
    EXPECT_EQ(sizeof(kArchiveKeyText) - 1, 23u);
    DeriveArchiveKey(nullptr, &filler);
    DeriveArchiveKey("", &d);
    EXPECT_EQ(filler, d);
    EXPECT_NE(filler, c);
    EXPECT_NE(MakeFallbackArchiveKey(), c);
}

TEST(ArchiveKeyTest, DescramblingFollowsTheKeyPositionNotTheCall) {
    ArchiveKey key;
    DeriveArchiveKey(kArchiveKeyText, &key);
    const std::vector<uint8_t> plain = archivetest::MakeNoise(1000, 4);
    std::vector<uint8_t> whole = plain;
    DescrambleBytes(whole.data(), whole.size(), 17, key);
    std::vector<uint8_t> chunked = plain;
    for (size_t at = 0, step = 1; at < chunked.size(); at += step, step = step * 2 + 1) {
        const size_t length = std::min(step, chunked.size() - at);
        DescrambleBytes(chunked.data() + at, length, 17 + at, key);
    }
    EXPECT_EQ(whole, chunked);
    DescrambleBytes(whole.data(), whole.size(), 17, key);
    EXPECT_EQ(whole, plain);
}

std::vector<uint8_t> Unpack(const std::vector<uint8_t>& block) {
    const int64_t size = ReadLzUnpackedSize(block.data(), block.size());
    if (size < 0) return {0xEE};
    std::vector<uint8_t> out(static_cast<size_t>(size));
    if (UnpackLz(block.data(), block.size(), out.data(), out.size()) != size) return {0xEE};
    return out;
}

TEST(ArchiveLzTest, RoundTripsDataOfEveryKind) {
    std::vector<uint8_t> escapes(5000);
    for (size_t i = 0; i < escapes.size(); ++i) escapes[i] = static_cast<uint8_t>(i % 256);
    std::vector<uint8_t> longRun(100000, 'z');
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        Bytes("abc"),
        Bytes("abcdabcdabcdabcdabcd"),
        escapes,  // every byte value, so the escape byte itself is a literal
        longRun,  // matches longer than their distance, and the longest match
        archivetest::MakeCsvLike(300000, 1),
        archivetest::MakeNoise(70000, 2),
    };
    for (const std::vector<uint8_t>& data : cases) {
        const std::vector<uint8_t> block = PackLz(data.data(), data.size());
        ASSERT_GE(block.size(), kLzHeadSize);
        EXPECT_EQ(Unpack(block), data) << "size " << data.size();
    }
    const std::vector<uint8_t> runBlock = PackLz(longRun.data(), longRun.size());
    EXPECT_LT(runBlock.size(), 100u);
}

// Hand-made blocks pin the token format: escape 0xF0, so code bytes above it are shifted.
TEST(ArchiveLzTest, DecodesTheTokenFormat) {
    auto block = [](std::vector<uint8_t> tokens, uint32_t unpacked) {
        std::vector<uint8_t> b(9, 0);
        b[0] = static_cast<uint8_t>(unpacked);
        b[1] = static_cast<uint8_t>(unpacked >> 8);
        const uint32_t size = static_cast<uint32_t>(9 + tokens.size());
        b[4] = static_cast<uint8_t>(size);
        b[5] = static_cast<uint8_t>(size >> 8);
        b[8] = 0xF0;
        b.insert(b.end(), tokens.begin(), tokens.end());
        return b;
    };
    // "ab", then a match of 6 at distance 2 (code 0x10: length 2 + 4, one distance byte 1).
    EXPECT_EQ(Unpack(block({'a', 'b', 0xF0, 0x10, 0x01}, 8)), Bytes("abababab"));
    // An escaped escape byte.
    EXPECT_EQ(Unpack(block({0xF0, 0xF0, 'x'}, 2)), (std::vector<uint8_t>{0xF0, 'x'}));
    // The repeat code (c' & 3 = 3) reuses the last distance: "ab" + match(4, d2) + "c" +
    // repeat(4) copies "bcbc"... from two back.
    EXPECT_EQ(Unpack(block({'a', 'b', 0xF0, 0x00, 0x01, 'c', 0xF0, 0x03}, 11)),
              Bytes("abababcbcbc"));
    // The repeat code before any match has distance 1.
    EXPECT_EQ(Unpack(block({'q', 0xF0, 0x03}, 5)), Bytes("qqqqq"));
    // A long length: c' = 0xF4 (code 0xF5 above the escape): low bits 30, high byte 1.
    EXPECT_EQ(Unpack(block({'r', 0xF0, 0xF5, 0x01, 0x00}, 1 + 30 + 32 + 4)),
              std::vector<uint8_t>(67, 'r'));
}

TEST(ArchiveLzTest, DamagedBlocksFailWithoutTouchingMemoryOutside) {
    auto head = [](uint32_t unpacked, uint32_t size) {
        std::vector<uint8_t> b(9, 0);
        for (int i = 0; i < 4; ++i) {
            b[i] = static_cast<uint8_t>(unpacked >> (8 * i));
            b[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        b[8] = 0xF0;
        return b;
    };
    auto with = [&](uint32_t unpacked, std::vector<uint8_t> tokens, int sizeDelta = 0) {
        std::vector<uint8_t> b =
            head(unpacked, static_cast<uint32_t>(9 + tokens.size() + sizeDelta));
        b.insert(b.end(), tokens.begin(), tokens.end());
        return b;
    };
    const std::vector<std::vector<uint8_t>> damaged = {
        {1, 2, 3},                              // shorter than the head
        with(4, {'a', 'b', 'c', 'd'}, 1),       // block size past the bytes given
        head(0, 3),                             // block size inside the head
        with(5, {'a', 'b', 'c', 'd'}),          // unpacks short
        with(3, {'a', 'b', 'c', 'd'}),          // literals past the end
        with(8, {'a', 0xF0, 0x00, 0x05}),       // distance before the start
        with(6, {'a', 'b', 0xF0, 0x10, 0x01}),  // match past the end
        with(9, {'a', 0xF0}),                   // escape cut off
        with(9, {'a', 0xF0, 0x01}),             // distance field cut off
        with(99, {'a', 0xF0, 0x04}),            // length byte cut off
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::vector<uint8_t>& block = damaged[i];
        const uint32_t claimed = block.size() >= 4 ? block[0] : 0;
        std::vector<uint8_t> out(claimed);
        EXPECT_EQ(UnpackLz(block.data(), block.size(), out.data(), out.size()), -1) << "case " << i;
    }
}

TEST(ArchiveNameKeyTest, PadsToWholeUnitsAndUpperCasesWholeCharactersOnly) {
    ArchiveNameKey key;
    ASSERT_TRUE(MakeArchiveNameKey("Abcd", 932, &key));
    EXPECT_EQ(key.units, 2);  // a multiple of 4 gets one more, all-zero unit
    EXPECT_EQ(key.upper, Bytes(std::string("ABCD\0\0\0\0", 8)));
    EXPECT_EQ(key.check, 'A' + 'B' + 'C' + 'D');
    // Shift-JIS "ソ" is 0x83 0x5C and "ヂ" 0x83 0x61: the trail bytes stay as they are.
    ASSERT_TRUE(MakeArchiveNameKey("\x83\x61z", 932, &key));
    EXPECT_EQ(key.upper, Bytes(std::string("\x83\x61Z\0", 4)));
    std::string utf16;
    ASSERT_TRUE(ConvertUtf8ToArchiveText("ab", 1200, &utf16));
    ASSERT_TRUE(MakeArchiveNameKey(utf16, 1200, &key));
    EXPECT_EQ(key.upper, Bytes(std::string("A\0B\0\0\0\0\0", 8)));
}

}  // namespace
