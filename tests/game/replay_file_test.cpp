/*
 * Tests WriteReplay and ReadReplay on real slot files, comparing the written bytes with a copy
 * built field by field through cBytes, AppendParams and AppendRecord. The fixture runs each test
 * inside a temporary folder that is also the current folder, with a Replay folder in it, and
 * SetUpGame must run before any write to fill the game parameters, the score records of all eleven
 * sections and the input logs up to the current section. The tests then read at modes 0 to 2, save
 * the same game twice, damage a good file byte by byte, make writes fail and cut long names.
 */
#include "game/replay_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/input_system.h"
#include "core/save_file.h"
#include "game/score_system.h"
#include "game_fixture.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace {

// Little-endian bytes written out field by field, at the offsets of the file format.
class cBytes {
public:
    // Least significant byte first, so 0x01020304 goes out as 04 03 02 01.
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // The low half goes first; the high half is shifted as an unsigned 64-bit value, so negative
    // scores shift without sign extension.
    void I64(int64_t value) {
        U32(static_cast<uint32_t>(value));
        U32(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
    }
    // Copies the bytes exactly as they are, with no terminator; used for the name and for the date
    // taken back from the file.
    void Raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<uint8_t> bytes;
};

// Ten 32-bit fields in this order fill 40 bytes, so the damaged-file test finds mode at +0, level
// at +4, section at +8 and the life cap at +32.
void AppendParams(cBytes& out, const PlayParams& p) {
    for (int32_t field : {static_cast<int32_t>(p.mode), p.level, p.section, p.firstSection,
                          p.speedCode, p.shotType, p.spellType, p.lives, p.lifeCapCode, p.seed}) {
        out.U32(static_cast<uint32_t>(field));
    }
    out.U32(static_cast<uint32_t>(p.settings.header));  // offset 40: the settings image
    out.Raw(p.settings.name, 64);
    for (int32_t value : p.settings.values) out.U32(static_cast<uint32_t>(value));
}

// An 8-byte score and twelve 32-bit fields: 56 bytes per record, the size the damaged-file offsets
// rely on.
void AppendRecord(cBytes& out, const StageRecord& r) {
    out.I64(r.score);
    for (int32_t field :
         {r.clearRank, r.routeFlag, r.livesAtStart, r.damage, r.erased, r.itemPoints, r.rate,
          r.kills, r.misses, r.creditsUsed, r.extends, r.reserved}) {
        out.U32(static_cast<uint32_t>(field));
    }
}

// Each section gets values it alone has, so a record stored or read into the wrong slot shows up.
// Section 4 gives score 4000000028, which needs the high half of the 64-bit field, clear rank 4
// and rate 401.
StageRecord MarkedRecord(int section) {
    StageRecord record;
    record.score = 1000000007LL * section;
    record.clearRank = section % 10;
    record.livesAtStart = section;
    record.rate = 100 * section + 1;
    record.extends = 2;
    return record;
}

class ReplayFileTest : public GameFixture {
protected:
    // The Replay folder has to exist before any write; the failed-write test removes it to make
    // WriteReplay fail.
    void SetUp() override {
        GameFixture::SetUp();
        folder_.MakeFolder("Replay");
    }

    // The slot number is padded to two digits, so slot 7 becomes Replay/ora_Rep07.vorn inside the
    // temporary folder.
    std::string SlotFile(int slot) const {
        char name[32];
        std::snprintf(name, sizeof(name), "Replay/ora_Rep%02d.vorn", slot);
        return folder_.File(name);
    }

    // A finished game: parameters, a record for every section, a log for every section.
    static void SetUpGame(PlayMode mode, int level, int section) {
        // Params are reset first, so nothing from an earlier case in a loop survives; a full game
        // always starts at section 1, other modes at their own section.
        PlayParams& params = cGameSystem::GetInstance().params;
        params = PlayParams{};
        params.mode = mode;
        params.level = level;
        params.section = section;
        params.firstSection = mode == PlayMode::FullGame ? 1 : section;
        params.speedCode = 3;
        params.shotType = 2;
        params.spellType = 1;
        params.lives = 5;
        params.lifeCapCode = mode == PlayMode::Extra ? 5 : 3;
        params.seed = 98765432;
        params.settings = DefaultSystemConf();
        params.settings.values[kSettingShowHitArea] = 1;
        cScoreSystem& score = cScoreSystem::GetInstance();
        cInputSystem& input = cInputSystem::GetInstance();
        // Earlier logs are emptied because the writer stores whatever the log arrays hold.
        input.ClearReplayLog();
        // Records go into all eleven sections, so the file shows which ones the mode keeps; logs
        // go only up to the current section, and each has two entries, the second at frame 10 + s
        // with mask 0x11.
        for (int s = 0; s < 11; ++s) {
            score.records[static_cast<size_t>(s)] = MarkedRecord(s);
            if (s <= section)
                input.logs[static_cast<size_t>(s)] = {{0, 0}, {uint32_t(10 + s), 0x11}};
        }
    }

    std::vector<uint8_t> Slot(int slot) const {
        return testsupport::ReadFileBytesOrEmpty(SlotFile(slot));
    }

    // folder_ is declared before current_ and so is built first, which current_ needs because it
    // takes folder_.Path().
    testsupport::cTempFolder folder_;
    testsupport::cScopedCurrentFolder current_{folder_.Path()};
};

// Written byte for byte as the format lays it out, for a practice, a full and an Extra game.
TEST_F(ReplayFileTest, TheFileHoldsTheGameAtItsOffsets) {
    struct Case {
        const char* what;
        PlayMode mode;
        int level, section;
        std::vector<int> sections;  // records and logs stored, in order
    };
    // A full game stores sections 1 to 7 whichever section it ended in; practice and Extra store
    // only their own section.
    const Case cases[] = {
        {"practice of section 4", PlayMode::Practice, 2, 4, {4}},
        {"a full game that ended in section 3", PlayMode::FullGame, 1, 3, {1, 2, 3, 4, 5, 6, 7}},
        {"the Extra", PlayMode::Extra, 3, 8, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUpGame(c.mode, c.level, c.section);
        // A copy taken before writing, because WriteReplay also appends the end entry to the logs
        // in memory.
        const auto logsBefore = cInputSystem::GetInstance().logs;
        ASSERT_EQ(WriteReplay(7, "ABC"), kReplayOk);
        const std::vector<uint8_t> file = Slot(7);
        // The file must reach past the 15-byte header of the name "ABC" and the 24 date bytes
        // before they are indexed.
        ASSERT_GT(file.size(), 15u + 24u);

        cBytes expected;
        // Tag, format version and name length, then the name without terminator: 12 + 3 = 15 bytes
        // before the date.
        expected.U32(193);
        expected.U32(100);
        expected.U32(3);
        expected.Raw("ABC", 3);
        expected.Raw(&file[15], 24);  // the date of the save, checked below
        AppendParams(expected, cGameSystem::GetInstance().params);
        for (int s : c.sections) AppendRecord(expected, MarkedRecord(s));
        for (int s : c.sections) {
            const auto& log = logsBefore[static_cast<size_t>(s)];
            expected.U32(static_cast<uint32_t>(s));
            // The count covers the log plus the end entry written after it. Practice of section 4
            // has {0,0},{14,0x11}, so its count is 3; in the full game that ended in section 3,
            // sections 4 to 7 have empty logs and a count of 1.
            expected.U32(static_cast<uint32_t>(log.size() + 1));
            for (const InputLogEntry& entry : log) {
                expected.U32(entry.frame);
                expected.U32(entry.mask);
            }
            expected.U32(99999999);
            expected.U32(0);
        }
        // The trailer repeats the tag.
        expected.U32(193);
        EXPECT_EQ(file, expected.bytes);

        // The date bytes come from the file itself, so only the first two fields, year and month,
        // are checked for sense.
        const int32_t year = ReadLe32(&file[15]), month = ReadLe32(&file[19]);
        EXPECT_GE(year, 2000);
        EXPECT_TRUE(month >= 1 && month <= 12);
    }
}

TEST_F(ReplayFileTest, EachModeReadsItsDepthIntoTheGivenOutputs) {
    SetUpGame(PlayMode::Practice, 2, 4);
    ASSERT_EQ(WriteReplay(12, "Practice"), kReplayOk);
    const PlayParams written = cGameSystem::GetInstance().params;
    cInputSystem& input = cInputSystem::GetInstance();
    // The two logged entries for section 4, with frame 10 + 4, and the end entry the write added.
    const std::vector<InputLogEntry> expectedLog = {{0, 0}, {14, 0x11}, {kInputLogEndFrame, 0}};
    EXPECT_EQ(input.logs[4].size(), 3u);  // the end entry went into the log in memory too

    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        // Logs are emptied before each read, so any log present afterwards came from that read.
        input.ClearReplayLog();
        char name[kReplayNameSize];
        // A name full of 'x' proves the read writes the terminator.
        std::memset(name, 'x', sizeof(name));
        DateRecord date{};
        PlayParams params;
        StageRecord records[11];
        // A kills value of -5 marks the records a read must leave as they were.
        for (StageRecord& r : records) r.kills = -5;  // the caller's own values
        ASSERT_EQ(ReadReplay(12, mode, name, &date, &params, records), kReplayOk);
        EXPECT_STREQ(name, "Practice");
        EXPECT_GE(date.year, 2000);
        EXPECT_EQ(std::memcmp(&params, &written, sizeof(params)), 0);
        for (int s = 0; s < 11; ++s) {
            // Only the replay's own section is written: the stored record, or in mode 0 a default.
            const StageRecord want = s != 4      ? StageRecord{}
                                     : mode == 0 ? StageRecord{}
                                                 : MarkedRecord(4);
            EXPECT_EQ(records[s].kills, s == 4 ? want.kills : -5) << s;
            if (s == 4) EXPECT_EQ(std::memcmp(&records[s], &want, sizeof(want)), 0);
        }
        for (int s = 0; s < 11; ++s) {
            // Only mode 2 fills a log, and only the log of the stored section.
            const bool filled = mode == 2 && s == 4;
            EXPECT_EQ(input.logs[static_cast<size_t>(s)].size(), filled ? expectedLog.size() : 0u);
        }
        if (mode == 2) {
            for (size_t i = 0; i < expectedLog.size(); ++i) {
                EXPECT_EQ(input.logs[4][i].frame, expectedLog[i].frame);
                EXPECT_EQ(input.logs[4][i].mask, expectedLog[i].mask);
            }
        }
        // Without outputs it only tells whether the replay is whole.
        input.ClearReplayLog();
        EXPECT_EQ(ReadReplay(12, mode, nullptr, nullptr, nullptr, nullptr), kReplayOk);
    }
    // Slot 13 holds no file, while -1 and 100 lie outside the slots; mode 3 is refused as invalid
    // even though the file is whole.
    EXPECT_EQ(ReadReplay(13, 0, nullptr, nullptr, nullptr, nullptr), kReplayCannotOpen);
    EXPECT_EQ(ReadReplay(-1, 0, nullptr, nullptr, nullptr, nullptr), kReplayCannotOpen);
    EXPECT_EQ(ReadReplay(100, 0, nullptr, nullptr, nullptr, nullptr), kReplayCannotOpen);
    EXPECT_EQ(ReadReplay(12, 3, nullptr, nullptr, nullptr, nullptr), kReplayInvalid);
}

// The first write leaves an end entry in each log in memory, so the second save writes that one
// plus a new one. Sections 3 to 7, empty before the first write, still end with an end entry in
// both files.
TEST_F(ReplayFileTest, SavingTheSameGameTwiceEndsTheSecondLogsWithTwoEndEntries) {
    SetUpGame(PlayMode::FullGame, 1, 2);
    ASSERT_EQ(WriteReplay(0, "ONE"), kReplayOk);
    ASSERT_EQ(WriteReplay(99, "TWO"), kReplayOk);
    cInputSystem& input = cInputSystem::GetInstance();
    for (int slot : {0, 99}) {
        input.ClearReplayLog();
        ASSERT_EQ(ReadReplay(slot, 2, nullptr, nullptr, nullptr, nullptr), kReplayOk);
        for (int s = 1; s <= 7; ++s) {
            const auto& log = input.logs[static_cast<size_t>(s)];
            int ends = 0;
            for (const InputLogEntry& entry : log) ends += entry.frame == kInputLogEndFrame;
            EXPECT_EQ(ends, slot == 0 ? 1 : 2) << "slot " << slot << " section " << s;
            EXPECT_EQ(log.back().frame, kInputLogEndFrame);
        }
    }
}

TEST_F(ReplayFileTest, DamagedFilesAreRefusedWithoutTouchingTheWrongLog) {
    SetUpGame(PlayMode::Practice, 1, 4);
    ASSERT_EQ(WriteReplay(1, "Good"), kReplayOk);
    const std::vector<uint8_t> good = Slot(1);
    // Offsets in this file: name of 4 bytes, so the PlayParams start at 40 and the record at
    // 548; the log block (section, count, 3 entries) at 604, the trailer at 636.
    ASSERT_EQ(good.size(), 640u);
    const size_t params = 40, block = 604, trailer = 636;
    // Builds a damage function that writes one 32-bit value at the given offset; the offset and
    // value are captured by value.
    auto set32 = [](size_t at, int32_t value) {
        return [=](std::vector<uint8_t>& f) { WriteLe32(&f[at], value); };
    };

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        int header, all;   // results of modes 0 and 2
        bool logAppended;  // mode 2 left section 4's log filled
    };
    // Mode 0 stops after the params, so damage in the record, the log or the trailer still passes
    // it. A bad or missing trailer fails mode 2 only after section 4's log was already appended.
    const Case cases[] = {
        {"whole", [](std::vector<uint8_t>&) {}, 0, 0, true},
        {"bytes after the trailer", [](std::vector<uint8_t>& f) { f.push_back(1); }, 0, 0, true},
        {"tag", set32(0, 192), 1, 1, false},
        {"version", set32(4, 101), 1, 1, false},
        {"name of 20 bytes", set32(8, 20), 1, 1, false},
        {"name of 4 GB", set32(8, -1), 1, 1, false},
        {"mode 3", set32(params + 0, 3), 1, 1, false},
        {"mode -1", set32(params + 0, -1), 1, 1, false},
        {"level 5", set32(params + 4, 5), 1, 1, false},
        {"level -1", set32(params + 4, -1), 1, 1, false},
        {"section 11", set32(params + 8, 11), 1, 1, false},
        {"section -1", set32(params + 8, -1), 1, 1, false},
        {"first section 11", set32(params + 12, 11), 1, 1, false},
        {"speed 5", set32(params + 16, 5), 1, 1, false},
        {"shot type 3", set32(params + 20, 3), 1, 1, false},
        {"spell type -1", set32(params + 24, -1), 1, 1, false},
        {"life cap 6", set32(params + 32, 6), 1, 1, false},
        {"shorter than its header", [](std::vector<uint8_t>& f) { f.resize(30); }, 1, 1, false},
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }, 1, 1, false},
        {"cut inside the record", [](std::vector<uint8_t>& f) { f.resize(560); }, 0, 1, false},
        {"log of section 11", set32(block, 11), 0, 1, false},
        {"log of another section", set32(block, 5), 0, 1, false},
        {"count past the end", set32(block + 4, 1000), 0, 1, false},
        {"count of 4 G entries", set32(block + 4, -1), 0, 1, false},
        {"cut inside the log", [](std::vector<uint8_t>& f) { f.resize(block + 20); }, 0, 1, false},
        // The blocks before a damaged trailer have been read in.
        {"trailer", set32(trailer, 194), 0, 1, true},
        {"no trailer", [](std::vector<uint8_t>& f) { f.resize(trailer); }, 0, 1, true},
    };
    cInputSystem& input = cInputSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the whole file.
        std::vector<uint8_t> file = good;
        c.damage(file);
        ASSERT_TRUE(testsupport::WriteFileBytes(SlotFile(1), file));

        PlayParams params;
        // A seed of -7 stands for the caller's own value, which a failed read must leave alone.
        params.seed = -7;
        EXPECT_EQ(ReadReplay(1, 0, nullptr, nullptr, &params, nullptr), c.header);
        EXPECT_EQ(params.seed, c.header == 0 ? 98765432 : -7);  // no output on failure

        input.ClearReplayLog();
        StageRecord records[11];
        EXPECT_EQ(ReadReplay(1, 2, nullptr, nullptr, &params, records), c.all);
        // A default record has score 0, so a failed full read left the records untouched.
        EXPECT_EQ(records[4].score, c.all == 0 ? MarkedRecord(4).score : 0);
        for (int s = 0; s < 11; ++s) {
            const bool filled = c.logAppended && s == 4;
            EXPECT_EQ(input.logs[static_cast<size_t>(s)].size(), filled ? 3u : 0u) << s;
        }
    }
}

TEST_F(ReplayFileTest, AFailedWriteLeavesTheOldReplayAndTheLogsAlone) {
    SetUpGame(PlayMode::Practice, 1, 4);
    ASSERT_EQ(WriteReplay(5, "Old"), kReplayOk);
    const std::vector<uint8_t> old = Slot(5);
    cInputSystem& input = cInputSystem::GetInstance();
    const size_t logSize = input.logs[4].size();

    // A write that fails (the file-size limit here; save_failures_test has the others): the
    // logs in memory are not closed for a file that was not written.
    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        // 64 bytes is far below the 640-byte file; a non-empty result means the limit could not be
        // set.
        const std::string limited = testsupport::LimitFileSize(64);
        if (!limited.empty()) return limited;
        if (WriteReplay(5, "New") != kReplayCannotOpen) return "written";
        if (input.logs[4].size() != logSize) return "the logs in memory changed";
        return {};
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    // The old slot file still holds the earlier replay byte for byte.
    EXPECT_EQ(Slot(5), old);
    EXPECT_EQ(WriteReplay(100, "New"), kReplayCannotOpen);
    EXPECT_EQ(WriteReplay(-1, "New"), kReplayCannotOpen);

    // A damaged game: nothing a reader would refuse is written.
    cGameSystem::GetInstance().params.section = 11;
    EXPECT_EQ(WriteReplay(6, "Bad"), kReplayCannotOpen);
    EXPECT_TRUE(Slot(6).empty());

    // No folder to write into.
    SetUpGame(PlayMode::Practice, 1, 4);
    std::filesystem::remove_all(folder_.File("Replay"));
    EXPECT_EQ(WriteReplay(6, "New"), kReplayCannotOpen);
}

TEST_F(ReplayFileTest, LongNamesAreCutToNineteenBytesOnWhole) {
    struct Case {
        std::string name, stored;
    };
    const std::string sjisA = "\x82\xA0";  // a two-byte character
    // 25 'b' becomes 19. In "x" + a two-byte character + 20 'c', the 1 + 2 + 16 bytes fit. With 18
    // 'd' the two-byte character would end at byte 20, so it is dropped; with 17 'e' it ends at 19
    // and only the 'f' is dropped.
    const Case cases[] = {
        {"", ""},
        {std::string(19, 'a'), std::string(19, 'a')},
        {std::string(25, 'b'), std::string(19, 'b')},
        {"x" + sjisA + std::string(20, 'c'), "x" + sjisA + std::string(16, 'c')},
        // The character that would straddle the cut is left out whole.
        {std::string(18, 'd') + sjisA, std::string(18, 'd')},
        {std::string(17, 'e') + sjisA + "f", std::string(17, 'e') + sjisA},
    };
    SetUpGame(PlayMode::Practice, 1, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WriteReplay(2, c.name.c_str()), kReplayOk);
        // Zeroed, so a missing terminator cannot pass as a shorter name.
        char name[kReplayNameSize] = {};
        ASSERT_EQ(ReadReplay(2, 0, name, nullptr, nullptr, nullptr), kReplayOk);
        EXPECT_EQ(std::string(name), c.stored);
    }
}

}  // namespace
