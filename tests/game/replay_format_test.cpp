/*
 * Tests the replay byte format in memory, with no files: whole ReplayImage values go through
 * EncodeReplay and DecodeReplay, and single log blocks through EncodeReplaySectionLog and
 * DecodeReplaySectionLog, which consume bytes from the front of a span. MarkedImage gives every
 * section a distinct record and a closed log, so each test can see which sections a mode keeps, as
 * GetReplaySections lists them. The last test cuts one encoded full game at every length to show
 * how far each read depth needs to go.
 */
#include "game/replay_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "core/save_file.h"

namespace {

// Compares whole object representations, so two values are equal here only if every byte, padding
// included, matches.
template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Little-endian like the file: U32s({4}) gives 04 00 00 00.
std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : values) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    return bytes;
}

// A finished game with a record and a closed log in every section, whatever the mode stores.
ReplayImage MarkedImage(PlayMode mode, int section) {
    // Scores reach past 32 bits from section 5 on, and each log's second entry has frame 20 + s
    // and mask s.
    ReplayImage image;
    image.name = "REPLAY";
    image.date = {2024, 6, 1, 12, 34, 56};
    image.params.mode = mode;
    image.params.level = mode == PlayMode::Extra ? 3 : 1;
    image.params.section = section;
    image.params.firstSection = mode == PlayMode::FullGame ? 1 : section;
    image.params.speedCode = 2;
    image.params.lifeCapCode = mode == PlayMode::Extra ? 5 : 4;
    image.params.seed = 271828;
    for (int s = 0; s < cScoreSystem::kSectionCount; ++s) {
        StageRecord& record = image.records[static_cast<size_t>(s)];
        record.score = 1000000007LL * s;
        record.kills = 3 * s;
        image.logs[static_cast<size_t>(s)] = {
            {0, 0}, {uint32_t(20 + s), uint32_t(s)}, {kInputLogEndFrame, 0}};
    }
    return image;
}

// Moved here with the block's home: one block written and read back, and the ways it breaks.
TEST(ReplayFormatTest, SectionLogBlocksRoundTripAndRefuseDamage) {
    const ReplaySectionLog written{4, {{0, 3}, {17, 0}, {kInputLogEndFrame, 0}}};
    std::vector<uint8_t> bytes;
    EncodeReplaySectionLog(written, &bytes);
    // 8 bytes of section and count, plus 8 per entry.
    ASSERT_EQ(bytes.size(), 8u + 3 * 8);
    // The count is the three entries as given, the end entry among them.
    EXPECT_EQ(bytes, U32s({4, 3, 0, 3, 17, 0, kInputLogEndFrame, 0}));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t entries;
    };
    std::vector<uint8_t> badSection = bytes;
    WriteLe32(&badSection[0], 11);
    std::vector<uint8_t> hugeCount = bytes;
    // -1 gives a count of all ones, far beyond the bytes present.
    WriteLe32(&hugeCount[4], -1);
    std::vector<uint8_t> followed = bytes;
    followed.push_back(0xAB);
    // The number of entries shows how far decoding got before failing. Cutting 3 bytes leaves 29,
    // so two whole entries are read. The bad section is refused before any entry is read, and the
    // huge count fails only after the three entries that are there.
    const std::vector<Case> cases = {
        {"whole", bytes, true, 3},
        {"followed by the next field", followed, true, 3},
        {"cut inside an entry", {bytes.begin(), bytes.end() - 3}, false, 2},
        {"section 11", badSection, false, 0},
        {"a count beyond the file", hugeCount, false, 3},
        {"cut inside the count", {bytes.begin(), bytes.begin() + 6}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::span<const uint8_t> in(c.bytes);
        ReplaySectionLog read;
        EXPECT_EQ(DecodeReplaySectionLog(&in, &read), c.ok);
        EXPECT_EQ(read.entries.size(), c.entries);
        if (c.ok) {
            EXPECT_EQ(read.section, 4u);
            EXPECT_EQ(read.entries[1].frame, 17u);
            EXPECT_EQ(read.entries[0].mask, 3u);
            // Exactly the block is taken; what follows is left for the next field.
            EXPECT_EQ(in.size(), c.bytes.size() - bytes.size());
        }
    }
}

// Each depth gives back what was encoded, for the stored sections only; the rest stay default.
TEST(ReplayFormatTest, DecodingGivesBackTheEncodedImageInEachDepth) {
    struct Case {
        const char* what;
        PlayMode mode;
        int section;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {"practice of section 4", PlayMode::Practice, 4, {4}},
        {"a full game", PlayMode::FullGame, 3, {1, 2, 3, 4, 5, 6, 7}},
        {"the Extra", PlayMode::Extra, 8, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReplayImage image = MarkedImage(c.mode, c.section);
        EXPECT_EQ(GetReplaySections(image.params), c.stored);
        const std::vector<uint8_t> bytes = EncodeReplay(image);
        for (int depth : {kReplayReadHeader, kReplayReadRecords, kReplayReadAll}) {
            SCOPED_TRACE(depth);
            // Starts from a different image to prove the decoder clears what it does not read.
            ReplayImage read = MarkedImage(PlayMode::Practice, 1);  // cleared by the decoder
            ASSERT_EQ(DecodeReplay(bytes, depth, &read), kReplayOk);
            EXPECT_EQ(read.name, image.name);
            EXPECT_TRUE(SameBytes(read.date, image.date));
            EXPECT_TRUE(SameBytes(read.params, image.params));
            for (size_t s = 0; s < read.records.size(); ++s) {
                const bool stored =
                    std::find(c.stored.begin(), c.stored.end(), int(s)) != c.stored.end();
                // A record comes back only for a stored section and only from the records depth
                // on; logs only at full depth.
                const StageRecord& want =
                    stored && depth >= kReplayReadRecords ? image.records[s] : StageRecord{};
                EXPECT_TRUE(SameBytes(read.records[s], want)) << s;
                const size_t entries = stored && depth == kReplayReadAll ? 3 : 0;
                ASSERT_EQ(read.logs[s].size(), entries) << s;
                for (size_t i = 0; i < entries; ++i)
                    EXPECT_TRUE(SameBytes(read.logs[s][i], image.logs[s][i])) << s << " " << i;
            }
            // A full read holds everything, so encoding it again gives the same bytes.
            if (depth == kReplayReadAll) EXPECT_EQ(EncodeReplay(read), bytes);
        }
    }
    ReplayImage read;
    const std::vector<uint8_t> practice = EncodeReplay(MarkedImage(PlayMode::Practice, 4));
    EXPECT_EQ(DecodeReplay(practice, -1, &read), kReplayInvalid);
    EXPECT_EQ(DecodeReplay(practice, 3, &read), kReplayInvalid);
    // Nothing a reader would refuse is encoded.
    ReplayImage damaged = MarkedImage(PlayMode::Practice, 4);
    damaged.params.section = 11;
    EXPECT_TRUE(EncodeReplay(damaged).empty());
}

// A file cut anywhere: each depth reads only as far as it needs, and a full read keeps exactly
// the log blocks that were whole before the cut.
TEST(ReplayFormatTest, ACutFileKeepsOnlyTheBlocksBeforeTheCut) {
    const ReplayImage image = MarkedImage(PlayMode::FullGame, 7);
    const std::vector<uint8_t> bytes = EncodeReplay(image);
    // Records start after the 12-byte head, the 6-byte name, the date and the params; the logs
    // start after seven records.
    const size_t records = 12 + image.name.size() + sizeof(DateRecord) + sizeof(PlayParams);
    const size_t logs = records + 7 * sizeof(StageRecord);
    const size_t block = 8 + 3 * 8;
    // Seven 32-byte blocks and a 4-byte trailer close the file.
    ASSERT_EQ(bytes.size(), logs + 7 * block + 4);

    // Every cut is shorter than the file, so the trailer is always missing and a full read always
    // fails.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::span<const uint8_t> head(bytes.data(), cut);
        ReplayImage read;
        EXPECT_EQ(DecodeReplay(head, kReplayReadHeader, &read),
                  cut >= records ? kReplayOk : kReplayInvalid);
        EXPECT_EQ(DecodeReplay(head, kReplayReadRecords, &read),
                  cut >= logs ? kReplayOk : kReplayInvalid);
        EXPECT_EQ(DecodeReplay(head, kReplayReadAll, &read), kReplayInvalid);
        // Only complete blocks count: a cut 70 bytes into the logs leaves 2 whole blocks, so
        // sections 1 and 2 hold 3 entries and the rest none.
        const size_t whole = cut < logs ? 0 : (cut - logs) / block;
        for (int s = 1; s <= 7; ++s)
            EXPECT_EQ(read.logs[static_cast<size_t>(s)].size(), s <= int(whole) ? 3u : 0u) << s;
    }
}

}  // namespace
