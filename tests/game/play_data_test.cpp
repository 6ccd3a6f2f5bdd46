/*
 * Tests cPlayData against real files in a temporary folder that is current during each test: the
 * byte layout at fixed offsets, refusal of damaged files, the start-up fallback from main file to
 * backup to defaults with its error boxes, saving on destruction, failed saves, ranking insertion
 * and progress queries. EncodeFile rebuilds a file apart from the format code, so the layout test
 * compares against an encoding the record did not produce. SetUp resets the headless platform and
 * g_PracticeLevel, which the practice-count test changes.
 */
#include "game/play_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/save_file.h"
#include "game/play_data_format.h"
#include "platform/headless/headless.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace {

const char* const kMainDamagedText =
    "セーブデータが破損しています。\n正常だった時のデータを復元します。";
const char* const kBackupDamagedText = "復元に失敗。\nデータを初期化します。";
const char* const kCannotSaveText = "データが破損しているためセーブ出来ませんでした。";

// Compared over kPlayDataImageSize bytes, the same unit a decoded file yields, so records and
// decoded backups compare directly.
std::vector<uint8_t> ImageBytes(const cPlayData& data) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&data.Image());
    return std::vector<uint8_t>(bytes, bytes + kPlayDataImageSize);
}

// The file for an image as the format describes it: seed, image scrambled with that seed, check
// byte of the plain image.
std::vector<uint8_t> EncodeFile(std::vector<uint8_t> image, uint32_t seed) {
    // The check byte starts at 0xFF and XORs every plain byte, and is taken before scrambling
    // because the format checks the plain image.
    uint8_t check = 0xFF;
    for (uint8_t b : image) check ^= b;
    ScramblePlayData(image.data(), image.size(), seed);
    std::vector<uint8_t> file(4 + image.size() + 1);
    WriteLe32(file.data(), static_cast<int32_t>(seed));
    std::copy(image.begin(), image.end(), file.begin() + 4);
    file.back() = check;
    return file;
}

void Put32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    WriteLe32(bytes.data() + offset, value);
}
// Little-endian 64-bit value: low word at offset, high word four bytes later, e.g. 0x123456789A
// writes 0x3456789A then 0x12.
void Put64(std::vector<uint8_t>& bytes, size_t offset, int64_t value) {
    Put32(bytes, offset, static_cast<int32_t>(value));
    Put32(bytes, offset + 4, static_cast<int32_t>(value >> 32));
}

class PlayDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        folder_.MakeFolder("Save");
        g_PracticeLevel = 0;
    }

    std::string MainPath() const { return folder_.File("Save/PlayData.vorn"); }
    std::string BackupPath() const { return folder_.File("Save/PlayData_old.vorn"); }
    std::vector<uint8_t> Main() const { return testsupport::ReadFileBytesOrEmpty(MainPath()); }
    std::vector<uint8_t> Backup() const { return testsupport::ReadFileBytesOrEmpty(BackupPath()); }

    // A record as the constructor makes it from the files present now.
    static std::unique_ptr<cPlayData> Open() { return std::make_unique<cPlayData>(); }

    // A saved record with the given play time, from defaults.
    std::vector<uint8_t> SavedFileWithPlayTime(int32_t playTime) {
        // Open may already have loaded an earlier main file; Save replaces it, and Main is read
        // before the record is destroyed.
        auto data = Open();
        data->playTime = playTime;
        EXPECT_TRUE(data->Save(kPlayDataPath));
        return Main();
    }

    testsupport::cTempFolder folder_;
    // Declared after folder_, so it is constructed after the folder exists and destroyed before
    // it.
    testsupport::cScopedCurrentFolder current_{folder_.Path()};
};

// The stored files depend on the scramble stream: the generator's outputs for the seed, one top
// byte each. Pinned so that neither the bound nor the generator can change unnoticed.
TEST_F(PlayDataTest, TheScrambleStreamIsFixedForever) {
    // Scrambling zeros exposes the raw stream; scrambling twice with the same seed must give zeros
    // back.
    std::vector<uint8_t> bytes(16, 0);
    ScramblePlayData(bytes.data(), bytes.size(), 20240601);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xA9, 0x2B, 0x90, 0x8D, 0x65, 0xA1, 0xB7, 0x42, 0x0F,
                                           0xFB, 0x4A, 0x90, 0x5A, 0xC1, 0xE8, 0x66}));
    ScramblePlayData(bytes.data(), bytes.size(), 20240601);
    EXPECT_EQ(bytes, std::vector<uint8_t>(16, 0));
}

// The file laid out from the format's offsets, byte for byte.
TEST_F(PlayDataTest, TheFileHoldsTheRecordAtItsOffsets) {
    auto data = Open();
    const DateRecord date{2024, 6, 1, 12, 34, 56};
    for (auto& table : data->rankings)
        for (RankingEntry& entry : table) entry.date = date;
    data->progress[2] = 5;
    data->achievements[27] = 3;
    data->playTime = 123456;
    data->stats[2].clearCount = 4;
    data->stats[9].retryCount = 7;
    data->spellHistory[3][6][9] = {11, 12, 13};
    RankingEntry& first = data->rankings[1][0];
    std::strcpy(first.name, "ABC");
    first.params.seed = 99;
    first.records[7].score = 0x123456789ALL;
    first.feverTime = 321;
    ASSERT_TRUE(data->Save(kPlayDataPath));
    const std::vector<uint8_t> file = Main();
    // 176661 bytes: a 4-byte seed, the 176656-byte image and 1 check byte.
    ASSERT_EQ(file.size(), 176661u);

    std::vector<uint8_t> image(176656, 0);
    // The first 100 words default to -1 except indices 0, 1, 3, 4 and 10 to 13, which default to
    // 0; index 2 then holds the 5 set above.
    for (int i = 0; i < 100; ++i) Put32(image, 4 * i, -1);
    for (int i : {0, 1, 3, 4, 10, 11, 12, 13}) Put32(image, 4 * i, 0);
    Put32(image, 4 * 2, 5);
    Put32(image, 400 + 4 * 27, 3);
    Put32(image, 800, 123456);
    // Stats entries are 24 bytes each from offset 800 + 4: clearCount at +12, retryCount at +20.
    Put32(image, 804 + 24 * 2 + 12, 4);
    Put32(image, 804 + 24 * 9 + 20, 7);
    for (int table = 0; table < 10; ++table) {
        // Default score of place p in table t is (10 - p) times the table's unit, e.g. table 0
        // place 0 is 10 × 10^12 = 10^13, the value the start-up test expects.
        const int64_t unit = table == 0   ? 1000000000000LL
                             : table == 1 ? 10000000000000LL
                                          : 100000000000000LL;
        for (int place = 0; place < 10; ++place) {
            // Ranking entries are 1624 bytes each from offset 1048, ten tables of ten: name at +8,
            // date fields at +72, params at +96, 56-byte stage records at +608, fever time at
            // +1224.
            const size_t at = 1048 + 1624 * (10 * table + place);
            Put64(image, at, (10 - place) * unit);
            std::memcpy(&image[at + 8], "TOVRAK", 6);
            const int32_t fields[6] = {2024, 6, 1, 12, 34, 56};
            for (int f = 0; f < 6; ++f) Put32(image, at + 72 + 4 * f, fields[f]);
            Put32(image, at + 96 + 28, 2);  // lives
            Put32(image, at + 96 + 32, 4);  // life-cap code
            for (int r = 0; r < 11; ++r) {
                Put32(image, at + 608 + 56 * r + 8, 10);  // clear rank
                Put32(image, at + 608 + 56 * r + 32, 1);  // rate
            }
        }
    }
    const size_t firstAt = 1048 + 1624 * 10;
    std::memcpy(&image[firstAt + 8], "ABC", 4);  // over "TOVRAK": "ABC\0AK"

    Put32(image, firstAt + 96 + 36, 99);
    Put64(image, firstAt + 608 + 56 * 7, 0x123456789ALL);
    Put32(image, firstAt + 1224, 321);
    // Spell history entries are 12 bytes from 163448, with inner dimensions 11 and 10: [3][6][9]
    // is entry (3*11+6)*10+9 = 399, at 163448 + 4788.
    const size_t spellAt = 163448 + 12 * ((3 * 11 + 6) * 10 + 9);
    Put32(image, spellAt, 11);
    Put32(image, spellAt + 4, 12);
    Put32(image, spellAt + 8, 13);
    // The sentinel is the word 8 bytes before the image's end.
    Put32(image, 176648, kPlayDataSentinel);

    EXPECT_EQ(ImageBytes(*data), image);
    const uint32_t seed = static_cast<uint32_t>(ReadLe32(file.data()));
    // The seed changes from one save to the next, so it is read back from the file to build the
    // expected encoding.
    EXPECT_EQ(file, EncodeFile(image, seed));
}

TEST_F(PlayDataTest, SavingTwiceWritesTwoFilesThatLoadTheSameRecord) {
    auto data = Open();
    data->playTime = 77;
    data->achievements[5] = 2;
    data->rankings[4][3].feverTime = 600;
    ASSERT_TRUE(data->Save(kPlayDataPath));
    const std::vector<uint8_t> first = Main();
    ASSERT_TRUE(data->Save(kPlayDataPath));
    const std::vector<uint8_t> second = Main();
    EXPECT_NE(first, second);  // new seed, new stream

    for (const auto& file : {first, second}) {
        // Each save is written as the backup and loaded into a cleared record, showing both seeds
        // decode to the same record.
        ASSERT_TRUE(testsupport::WriteFileBytes(BackupPath(), file));
        auto loaded = Open();
        loaded->Clear();
        ASSERT_TRUE(loaded->Load(kPlayDataBackupPath));
        EXPECT_EQ(ImageBytes(*loaded), ImageBytes(*data));
    }
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(PlayDataTest, DamagedFilesAreRefusedAndLeaveTheRecordAsItWas) {
    const std::vector<uint8_t> good = SavedFileWithPlayTime(4242);
    std::vector<uint8_t> image = ImageBytes(*Open());
    Put32(image, 176648, 0);  // sentinel gone, check byte right
    const std::vector<uint8_t> noSentinel = EncodeFile(image, 5);

    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        bool loads;
    };
    std::vector<Case> cases = {
        {"the file as saved", good, true},
        {"one extra byte is not read", good, true},
        {"one byte flipped in the image", good, false},
        {"the check byte changed", good, false},
        {"one byte short", good, false},
        {"empty", {}, false},
        {"the sentinel wrong under a right check byte", noSentinel, false},
    };
    cases[1].file.push_back(0);
    // 4 + 800 is the first byte of playTime inside the scrambled image.
    cases[2].file[4 + 800] ^= 0x01;
    cases[3].file.back() ^= 0x80;
    cases[4].file.pop_back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteFileBytes(MainPath(), c.file));
        auto data = Open();  // whatever it found, this one is now tested directly
        // Set to 1 so a refused load shows up as the value left untouched.
        data->playTime = 1;
        EXPECT_EQ(data->Load(kPlayDataPath), c.loads);
        EXPECT_EQ(data->playTime, c.loads ? 4242 : 1);
    }
}

TEST_F(PlayDataTest, StartUpFallsBackToTheBackupThenToTheDefaults) {
    // Copies taken right after each save; b's later save replaces the main file, so each case
    // writes its own files.
    const std::vector<uint8_t> a = SavedFileWithPlayTime(100);
    const std::vector<uint8_t> b = SavedFileWithPlayTime(200);
    std::vector<uint8_t> damaged = a;
    // Byte 10 lies inside the scrambled image, so the check byte no longer matches.
    damaged[10] ^= 0xFF;
    const std::vector<uint8_t> missing;

    struct Case {
        const char* what;
        std::vector<uint8_t> main, backup;
        std::vector<std::string> messages;
        int32_t playTime;  // 0: the defaults
    };
    const Case cases[] = {
        {"first start", missing, missing, {}, 0},
        {"a good main file", a, b, {}, 100},
        // Only a damaged main file turns to the backup; a missing one means a fresh start.
        {"no main file beside a backup", missing, b, {}, 0},
        {"a damaged main file", damaged, b, {kMainDamagedText}, 200},
        {"both damaged", damaged, damaged, {kMainDamagedText, kBackupDamagedText}, 0},
        {"damaged, no backup", damaged, missing, {kMainDamagedText}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are removed each case; an empty vector leaves that file absent.
        std::remove(MainPath().c_str());
        std::remove(BackupPath().c_str());
        if (!c.main.empty()) ASSERT_TRUE(testsupport::WriteFileBytes(MainPath(), c.main));
        if (!c.backup.empty()) ASSERT_TRUE(testsupport::WriteFileBytes(BackupPath(), c.backup));
        headless::ClearMessageBoxes();

        auto data = Open();
        std::vector<std::string> shown;
        for (const auto& box : headless::MessageBoxes()) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "error");
            EXPECT_EQ(box.type, MB_ICONERROR);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(data->playTime, c.playTime);
        // On defaults, table 0's top entry holds 10 × 10^12.
        if (c.playTime == 0) {
            EXPECT_EQ(data->rankings[0][0].score, 10000000000000LL);
            EXPECT_EQ(data->progress[12], 0);
        }
        // The backup now holds what the program started with. It is decoded as it lies: a
        // second start would write its own backup, with the defaults' dates of another second.
        PlayDataImage backup{};
        ASSERT_TRUE(DecodePlayData(Backup(), &backup));
        const auto* bytes = reinterpret_cast<const uint8_t*>(&backup);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kPlayDataImageSize), ImageBytes(*data));
    }
}

TEST_F(PlayDataTest, TheExitSavesTheMainFile) {
    {
        auto data = Open();
        data->playTime = 31337;
        data->stats[1].playCount = 3;
    }
    // The first record saved at destruction; a new record reads those values back, and no box was
    // shown.
    auto reread = Open();
    EXPECT_EQ(reread->playTime, 31337);
    EXPECT_EQ(reread->stats[1].playCount, 3);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(PlayDataTest, AFailedSaveLeavesThePreviousFileWhole) {
    SavedFileWithPlayTime(555);
    auto data = Open();
    const std::vector<uint8_t> before = Main();
    ASSERT_EQ(data->playTime, 555);
    data->playTime = 556;

    // A write that fails (the file-size limit here; save_failures_test has the others).
    const child::ChildWord end = child::RunInChildSaying([&] {
        // Runs in a child so the file-size limit stays in the child; an empty word means the limit
        // was set and Save returned false.
        const std::string limited = testsupport::LimitFileSize(64);
        if (!limited.empty()) return limited;
        return data->Save(kPlayDataPath) ? std::string("saved") : "";
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    // The failed write left the earlier main file byte for byte as it was.
    EXPECT_EQ(Main(), before);
    // A damaged record is reported and not written.
    data->sentinel = 1;
    EXPECT_FALSE(data->Save(kPlayDataPath));
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].text, kCannotSaveText);
    EXPECT_EQ(headless::MessageBoxes()[0].type, MB_ICONERROR);
    EXPECT_EQ(Main(), before);
    // No folder to write into.
    data->sentinel = kPlayDataSentinel;
    // A folder that does not exist makes Save return false.
    EXPECT_FALSE(data->Save("NoSuchFolder\\PlayData.vorn"));
}

TEST_F(PlayDataTest, RankingsTakeEqualScoresBelowTheOlderOnes) {
    auto data = Open();
    // InsertRanking copies the fever time from the score system into the entry.
    cScoreSystem::GetInstance().feverTime = 432;
    PlayParams params;
    params.level = 2;
    params.seed = 7;
    StageRecord records[11];
    records[3].score = 5;
    // Table 2's unit; its default scores run from 10 units down to 1 unit.
    const int64_t unit = 100000000000000LL;
    auto& table = data->rankings[2];

    struct Case {
        const char* what;
        int level;
        int64_t total;
        const char* name;
        int place;          // -1: not entered
        const char* above;  // the entry above it, for equal scores
    };
    // Cases run in order on the same table: one below the tenth's 1 unit stays out, an equal score
    // replaces the tenth, 9 units goes under the older 9 units at place 1 to land at 2, 11 units
    // takes the top and a second 11 goes under it; level 10 has no table.
    const Case cases[] = {
        {"below the tenth", 2, unit - 1, "LOW", -1, nullptr},
        {"equal to the tenth, which it replaces", 2, unit, "EQUAL", 9, nullptr},
        {"equal to the second", 2, 9 * unit, "MID", 2, "TOVRAK"},
        {"at the top", 2, 11 * unit, "TOP", 0, nullptr},
        {"equal to the top", 2, 11 * unit, "TOP2", 1, "TOP"},
        {"a level without a table", 10, 99 * unit, "NONE", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        params.level = c.level;
        const auto before = table;
        data->InsertRanking(c.total, c.name, &params, records);
        if (c.place < 0) {
            // Not entered: the table's bytes are unchanged.
            EXPECT_EQ(std::memcmp(&before, &table, sizeof(table)), 0);
            continue;
        }
        const RankingEntry& entry = table[static_cast<size_t>(c.place)];
        EXPECT_STREQ(entry.name, c.name);
        EXPECT_EQ(entry.score, c.total);
        EXPECT_EQ(entry.params.seed, 7);
        EXPECT_EQ(entry.records[3].score, 5);
        EXPECT_EQ(entry.feverTime, 432);
        EXPECT_GE(entry.date.year, 2000);
        for (size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i - 1].score, table[i].score);
        if (c.above) {
            EXPECT_STREQ(table[static_cast<size_t>(c.place) - 1].name, c.above);
            EXPECT_EQ(table[static_cast<size_t>(c.place) - 1].score, c.total);
        }
    }

    // An 80-character name is cut to 63 characters.
    const std::string longName(80, 'N');
    params.level = 2;
    data->InsertRanking(20 * unit, longName.c_str(), &params, records);
    EXPECT_EQ(std::string(table[0].name), std::string(63, 'N'));
}

TEST_F(PlayDataTest, BestSectionsSetThePracticeChoiceAndTheExtra) {
    auto data = Open();
    // Before any best is recorded the practice count is 1 and the Extra is locked.
    EXPECT_EQ(data->GetPracticeStageCount(), 1);
    EXPECT_FALSE(data->IsExtraUnlocked());

    data->UpdateBestStage(3, 0);
    data->UpdateBestStage(2, 0);  // never lowers
    data->UpdateBestStage(7, 1);
    data->UpdateBestStage(9, 4);  // no such level: nothing
    data->UpdateBestStage(1, 3);
    // progress[10 + level] holds the best for levels 0 to 2 and progress[13] the level-3 best; 3
    // stays over the later 2.
    EXPECT_EQ(data->progress[10], 3);
    EXPECT_EQ(data->progress[13], 1);

    struct Case {
        int level;
        int best;
        int count;
    };
    // For levels 0 to 2 the count is best + 1 held within 1 to 7, e.g. best 3 gives 4, best 10
    // gives 7 and best -1 gives 1; levels 3 and -1 give 1.
    const Case cases[] = {{0, 3, 4},  {1, 7, 7}, {1, 10, 7}, {2, 0, 1},
                          {2, -1, 1}, {3, 5, 1}, {-1, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " best " << c.best);
        if (c.level >= 0 && c.level <= 2) data->progress[10 + c.level] = c.best;
        g_PracticeLevel = c.level;
        EXPECT_EQ(data->GetPracticeStageCount(), c.count);
    }

    data->progress.fill(0);
    data->progress[13] = 7;  // the Extra's own best does not unlock it
    EXPECT_FALSE(data->IsExtraUnlocked());
    // progress[12], the level-2 best, unlocks it.
    data->progress[12] = 7;
    EXPECT_TRUE(data->IsExtraUnlocked());
}

TEST_F(PlayDataTest, ClearKeepsProgressAndAchievements) {
    auto data = Open();
    data->progress[11] = 4;
    data->achievements[0] = 1;
    data->playTime = 9;
    data->stats[0].playCount = 9;
    data->rankings[0][0].score = 1;
    data->spellHistory[0][2][0].captures = 1;
    data->sentinel = 0;
    // Clear keeps progress and achievements, returns every other field to its default including
    // the sentinel, and leaves cleared rankings at score 0 while keeping default params and stage
    // records.
    data->Clear();
    EXPECT_EQ(data->progress[11], 4);
    EXPECT_EQ(data->achievements[0], 1);
    EXPECT_EQ(data->playTime, 0);
    EXPECT_EQ(data->stats[0].playCount, 0);
    EXPECT_EQ(data->rankings[0][0].score, 0);
    EXPECT_EQ(data->rankings[0][0].params.lifeCapCode, 4);
    EXPECT_EQ(data->rankings[0][0].records[0].clearRank, 10);
    EXPECT_EQ(data->spellHistory[0][2][0].captures, 0);
    EXPECT_EQ(data->sentinel, kPlayDataSentinel);
}

}  // namespace
