/*
 * Tests the system settings record kept in Save/System.vorn and the save-file helpers beneath it.
 * A cSystemConf reads the file when constructed, falling back to the defaults for a missing file
 * and to the defaults plus one error message box for a damaged one. It writes its image back when
 * destroyed, so each test ends an inner scope before looking at the file. Every test runs in a
 * fresh temporary folder made current, with the headless platform reset and a Save folder created.
 * The last test covers replacing a file only once the new one is complete, and the read limit.
 */
#include "core/system_conf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/save_file.h"
#include "platform/headless/headless.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace {

// The exact text the damaged-file cases expect in the message box.
const char* const kDamagedText = "システム設定が破損しているため初期化します。";

// Fills a buffer of the file's full size, used both to write input files and to compare the file
// written at exit.
std::vector<uint8_t> Encode(const SystemConfImage& image) {
    std::vector<uint8_t> bytes(kSystemConfFileSize);
    EncodeSystemConf(image, bytes.data());
    return bytes;
}

// What a conf holds after a missing or rejected file: header 0, the name TOVRAK, and every value
// equal to the defaults' byte for byte.
bool IsDefault(const cSystemConf& conf) {
    const SystemConfImage defaults = DefaultSystemConf();
    return conf.header == 0 && std::strcmp(conf.name, "TOVRAK") == 0 &&
           std::memcmp(conf.values, defaults.values, sizeof(defaults.values)) == 0;
}

class SystemConfTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        // Runs after the members are built, so the Save folder is made inside the temporary folder
        // that is already current.
        folder_.MakeFolder("Save");
    }
    std::string FilePath() const { return folder_.File("Save/System.vorn"); }

    testsupport::cTempFolder folder_;
    // Members are built in declaration order, so folder_ exists before its path is made current
    // here.
    testsupport::cScopedCurrentFolder current_{folder_.Path()};
};

TEST_F(SystemConfTest, MissingFileGivesTheDefaultsSilentlyAndIsWrittenAtExit) {
    {
        cSystemConf conf;
        EXPECT_TRUE(IsDefault(conf));
        EXPECT_EQ(conf.values[kSettingScreenMode], 2);
        EXPECT_EQ(conf.values[kSettingSeVolume], 8);
        EXPECT_EQ(conf.values[kSettingLifeCapacity], 4);
        EXPECT_EQ(conf.values[kSettingFeverStartWave], 1);
        EXPECT_EQ(conf.values[kSettingBgmVolume], 10);
        EXPECT_EQ(conf.values[kSettingFixedTwo], 2);
        EXPECT_EQ(conf.values[kSettingScreenRotation], 0);
        // Slot 50 is unused; unused slots hold -1.
        EXPECT_EQ(conf.values[50], -1);
    }
    // A missing file is not an error: no message box is shown.
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(FilePath()), Encode(DefaultSystemConf()));
}

TEST_F(SystemConfTest, FilesAreCheckedSlotBySlot) {
    struct Case {
        const char* what;
        int slot;  // -1: no slot changed
        int value;
        int sizeChange;  // bytes added to (or taken from) the 468
        bool damaged;
    };
    // Each case starts from a non-default image (header 5, name PLAYER, music volume 3): a
    // rejected file shows as the defaults, an accepted one keeps these values.
    const Case cases[] = {
        {"a defined slot at -1 takes its default", kSettingSeVolume, -1, 0, false},
        {"rotation takes any value up to 270", kSettingScreenRotation, 135, 0, false},
        {"a defined slot out of range", kSettingShowFps, 2, 0, true},
        {"a negative value other than -1", kSettingSpeed, -2, 0, true},
        {"an unused slot holding 0", 50, 0, 0, true},
        {"slot 25 must hold 2", kSettingFixedTwo, 1, 0, true},
        {"a short file", -1, 0, -1, true},
        {"an empty file", -1, 0, -468, true},
        {"a long file is read by its first 468 bytes", -1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::ClearMessageBoxes();
        SystemConfImage image = DefaultSystemConf();
        image.header = 5;
        std::strcpy(image.name, "PLAYER");
        image.values[kSettingBgmVolume] = 3;
        if (c.slot >= 0) image.values[c.slot] = c.value;
        std::vector<uint8_t> bytes = Encode(image);
        // For example, -1 leaves 467 bytes, -468 leaves none, and +1 adds one zero byte, making
        // 469.
        bytes.resize(static_cast<size_t>(static_cast<int>(bytes.size()) + c.sizeChange));
        ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), bytes));

        cSystemConf conf;
        if (c.damaged) {
            EXPECT_TRUE(IsDefault(conf));
            ASSERT_EQ(headless::MessageBoxes().size(), 1u);
            EXPECT_EQ(headless::MessageBoxes()[0].text, kDamagedText);
            EXPECT_EQ(headless::MessageBoxes()[0].caption, "Error");
            EXPECT_EQ(headless::MessageBoxes()[0].type, MB_ICONERROR);
        } else {
            EXPECT_TRUE(headless::MessageBoxes().empty());
            EXPECT_EQ(conf.header, 5);
            EXPECT_STREQ(conf.name, "PLAYER");
            EXPECT_EQ(conf.values[kSettingBgmVolume], 3);
            EXPECT_EQ(conf.values[kSettingSeVolume], 8);
            // The rotation differs from 0 only in its own case, where 135 is kept.
            EXPECT_EQ(conf.values[kSettingScreenRotation],
                      c.slot == kSettingScreenRotation ? c.value : 0);
        }
    }
}

TEST_F(SystemConfTest, TheImageIsWrittenBackByteForByte) {
    SystemConfImage image = DefaultSystemConf();
    // Four distinct bytes, so their order in the file shows the byte order.
    image.header = 0x01020304;
    std::strcpy(image.name, "ABC");
    ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), Encode(image)));
    {
        cSystemConf conf;
        EXPECT_EQ(conf.header, 0x01020304);
        EXPECT_STREQ(conf.name, "ABC");
        conf.values[kSettingScreenRotation] = 270;
        conf.values[kSettingBgmVolume] = 0;
    }
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty(FilePath());
    ASSERT_EQ(bytes.size(), 468u);
    // Little-endian header, the name at 4, slot i at 68 + 4 i.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<uint8_t>{4, 3, 2, 1}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[4])), "ABC");
    // 270 is 0x10E: a low byte of 14, then 1, in slot 31 at offset 68 + 124 = 192.
    EXPECT_EQ(bytes[68 + 4 * 31], 270 & 0xFF);
    EXPECT_EQ(bytes[68 + 4 * 31 + 1], 270 >> 8);
    EXPECT_EQ(bytes[68 + 4 * 32], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 68 + 4 * 50, bytes.begin() + 68 + 4 * 51),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // Only the record itself is left in the folder; nothing else written beside it remains.
    EXPECT_EQ(testsupport::FolderNames(folder_.File("Save")),
              std::vector<std::string>{"System.vorn"});
}

// The stored name starts the later name entries, which hold ten characters: a longer one, or
// one without its end inside its 64 bytes, is cut at ten when read.
TEST_F(SystemConfTest, TheStoredNameIsCutToTheTenCharactersOfAName) {
    struct Case {
        int stored;  // 'N's written from the start of the name field; 64 leaves no end
        size_t read;
    };
    // 11, 63 and 64 characters all read as ten; 64 fills the field with no terminating zero.
    const Case cases[] = {{0, 0}, {9, 9}, {10, 10}, {11, 10}, {63, 10}, {64, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<uint8_t> bytes = Encode(DefaultSystemConf());
        // The field is cleared first, so the zero after the Ns ends the name.
        std::memset(&bytes[4], 0, 64);
        std::memset(&bytes[4], 'N', static_cast<size_t>(c.stored));
        ASSERT_TRUE(testsupport::WriteFileBytes(FilePath(), bytes));
        cSystemConf conf;
        EXPECT_EQ(std::string(conf.name), std::string(c.read, 'N'));
    }
}

TEST_F(SystemConfTest, FolderIsFoundInAnyCaseAndAMissingFolderWritesNothing) {
    std::filesystem::rename(folder_.File("Save"), folder_.File("save"));
    SystemConfImage image = DefaultSystemConf();
    image.values[kSettingSpeed] = 4;
    ASSERT_TRUE(testsupport::WriteFileBytes(folder_.File("save/System.vorn"), Encode(image)));
    {
        cSystemConf conf;
        EXPECT_EQ(conf.values[kSettingSpeed], 4);
        conf.values[kSettingSpeed] = 1;
    }
    // Offset 68 + 4 * 22 = 156 is slot 22, the speed set to 1 above, written back into the
    // lowercase folder.
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(folder_.File("save/System.vorn"))[68 + 4 * 22], 1);

    std::filesystem::remove_all(folder_.File("save"));
    { cSystemConf conf; }
    // With no folder, nothing is created and nothing is reported.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("Save")));
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST(SaveFileTest, ReplacingKeepsTheOldFileUntilTheNewOneIsComplete) {
    testsupport::cTempFolder folder;
    const std::string path = folder.File("data.bin");
    ASSERT_TRUE(testsupport::WriteFileBytes(path, {1, 2, 3}));
    // A piece of an earlier write cut short beside it is taken away.
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File(".data.bin.Xy12Zw"), {9}));
    const uint8_t next[] = {4, 5};
    // The stray piece beside the target is removed as the file is replaced.
    EXPECT_TRUE(WriteSaveFile(path.c_str(), next, sizeof(next)));
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), std::vector<std::string>{"data.bin"});

    // When the new file cannot be written the old one is left as it was.
    const child::ChildWord end = child::RunInChildSaying([&] {
        const std::string limited = testsupport::LimitFileSize(1);
        if (!limited.empty()) return limited;
        return WriteSaveFile(path.c_str(), next, sizeof(next)) ? std::string("written") : "";
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(path), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), std::vector<std::string>{"data.bin"});

    std::vector<uint8_t> read;
    // A limit of 1 reads up to two bytes, one past the limit, which here is the whole file.
    EXPECT_TRUE(ReadSaveFile(path.c_str(), 1, &read));
    EXPECT_EQ(read, (std::vector<uint8_t>{4, 5}));  // one byte beyond the record, no more
    EXPECT_FALSE(ReadSaveFile(folder.File("none.bin").c_str(), 4, &read));
    // A file of many read steps: whole below a large limit, cut one past a small one.
    std::vector<uint8_t> large(40000);
    // The multiplication by 7 wraps in uint8_t, so the bytes vary and a misplaced block would
    // show.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(testsupport::WriteFileBytes(path, large));
    EXPECT_TRUE(ReadSaveFile(path.c_str(), 64u << 20, &read));
    EXPECT_EQ(read, large);
    // A limit of 20000 returns true with exactly 20001 bytes, the limit plus one.
    EXPECT_TRUE(ReadSaveFile(path.c_str(), 20000, &read));
    EXPECT_EQ(read, std::vector<uint8_t>(large.begin(), large.begin() + 20001));
}

}  // namespace
