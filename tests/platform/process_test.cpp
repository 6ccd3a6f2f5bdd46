// Folder creation, the log, the local date and the code page 932 conversion.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend.h"
#include "platform/common/cp932.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;

// Each test runs inside a fresh temporary folder made current, so relative paths such as "Log.txt"
// and "Save" land there. The previous folder and the log switch are put back afterwards.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = fs::current_path();
        // mkdtemp rewrites the trailing XXXXXX in place, so the array must be writable, and
        // afterwards it holds the created path.
        char pattern[] = "/tmp/kit_process_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        fs::current_path(m_Folder);
        // Recorded so TearDown can restore the log switch that these tests turn on and off.
        m_LogWasEnabled = kit::Config().logEnabled;
    }
    void TearDown() override {
        SetLogFileEnabled(m_LogWasEnabled ? 1 : 0);
        fs::current_path(m_Previous);
        // The previous folder is made current again before the removal, so the process is not left
        // inside a deleted folder.
        fs::remove_all(m_Folder);
    }
    static std::string ReadWhole(const char* path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_Previous;
    fs::path m_Folder;
    bool m_LogWasEnabled = false;
};

TEST_F(ProcessTest, CreateDirectoryFollowsWindowsResults) {
    struct Step {
        const char* path;
        bool created;
    };
    // The steps run in order against what the earlier ones made. "SAVE" fails and "save\\Sub"
    // lands in "Save" only because "Save" exists by then, so names match whatever their case and
    // either slash separates.
    const Step steps[] = {
        {"Save", true},       {"Save", false},  // exists
        {"SAVE", false},                        // exists under another case
        {"save\\Sub", true},                    // made inside the existing "Save"
        {"Save/Sub/", false}, {"Replay\\", true}, {"Missing\\Sub", false},  // one folder at a time
        {"", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        EXPECT_EQ(CreateDirectoryA(step.path, nullptr) != 0, step.created);
    }
    EXPECT_TRUE(fs::is_directory("Save/Sub"));
    EXPECT_TRUE(fs::is_directory("Replay"));
    EXPECT_FALSE(fs::exists("save"));
    EXPECT_FALSE(fs::exists("Missing"));
    // A null path creates nothing and gives 0.
    EXPECT_EQ(CreateDirectoryA(nullptr, nullptr), 0);
}

TEST_F(ProcessTest, LogIsWrittenOnlyWhileEnabled) {
    SetLogFileEnabled(0);
    EXPECT_EQ(WriteLog("hidden\n"), 0);
    EXPECT_FALSE(fs::exists("Log.txt"));

    SetLogFileEnabled(1);
    // Narrow text is written byte for byte, while wide text goes out as UTF-8. The surrogate pair
    // becomes the four bytes F0 9F 98 80, and the lone D800 becomes U+FFFD, EF BF BD.
    EXPECT_EQ(WriteLog("■ProgramStart\n"), 0);
    EXPECT_EQ(WriteLogWide(u"同時に開けるファイルの数が限界を超えました\n"), 0);
    EXPECT_EQ(WriteLogWide(u"\U0001F600|\xD800|\n"), 0);  // a pair and a lone surrogate
    EXPECT_EQ(ReadWhole("Log.txt"),
              "■ProgramStart\n同時に開けるファイルの数が限界を超えました\n"
              "\xF0\x9F\x98\x80|\xEF\xBF\xBD|\n");
    EXPECT_EQ(WriteLog(nullptr), -1);
}

TEST_F(ProcessTest, FirstLogWriteOfTheProcessStartsTheFileAfresh) {
    // With the threadsafe style the child runs in a newly started process, so its WriteLog is the
    // first of that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::ofstream("Log.txt") << "previous run\n";
            SetLogFileEnabled(1);
            WriteLog("one\n");
            WriteLog("two\n");
            const bool fresh = ReadWhole("Log.txt") == "one\ntwo\n";
            fs::current_path(m_Previous);
            fs::remove_all(m_Folder);  // the child's own folder; it ends before TearDown
            std::_Exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ProcessTest, LocalDateTimeIsTheClock) {
    DateRecord date{};
    const time_t before = time(nullptr);
    ASSERT_EQ(GetLocalDateTime(&date), 0);
    const time_t after = time(nullptr);
    // The date's fields are turned back into a time_t: years counted from 1900 and months from 0.
    struct tm fields {};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_hour = date.hour;
    fields.tm_min = date.minute;
    fields.tm_sec = date.second;
    // A value of -1 lets mktime decide whether daylight saving applied, so a reading near a change
    // is not an hour off.
    fields.tm_isdst = -1;
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    // Between the two readings of the clock, however long a busy machine took over the call.
    const time_t read = mktime(&fields);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_EQ(GetLocalDateTime(nullptr), -1);
}

TEST(Cp932Test, ConvertsBothWaysAndReplacesWhatHasNoForm) {
    const std::string question = "フルスクリーンモードで起動しますか？";
    const std::string bytes = kit::Utf8ToCp932(question);
    // Each of the 18 characters, the full-width question mark included, takes two bytes: 18 × 2 =
    // 36.
    EXPECT_EQ(bytes.size(), 36u);               // 18 double-byte characters
    EXPECT_EQ(bytes.substr(0, 2), "\x83\x74");  // フ
    EXPECT_EQ(kit::Cp932ToUtf8(bytes), question);

    struct Case {
        std::string utf8, cp932;
    };
    // Whatever has no form or is broken becomes one "?" each. In "x\xFFy\xE3\x81" the stray 0xFF
    // and the cut-off three-byte sequence give the two question marks.
    const Case toCp932[] = {
        {"abc 123\\~", "abc 123\\~"},
        {"ｱ", "\xB1"},               // half-width katakana is one byte
        {"a😀b", "a?b"},              // no form in code page 932
        {"x\xFFy\xE3\x81", "x?y?"},  // broken UTF-8
        {"", ""},
    };
    for (const Case& c : toCp932) EXPECT_EQ(kit::Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    // The other way, an undefined byte or a lead byte with nothing after it becomes U+FFFD. In the
    // second case, 82 A0 gives E3 81 82 and the dangling 81 gives EF BF BD.
    const Case fromCp932[] = {
        {"A\xEF\xBF\xBD"
         "B",
         "A\x80"
         "B"},                                         // undefined byte
        {"\xE3\x81\x82\xEF\xBF\xBD", "\x82\xA0\x81"},  // lead byte cut off at the end
    };
    for (const Case& c : fromCp932) EXPECT_EQ(kit::Cp932ToUtf8(c.cp932), c.utf8);
}

TEST(KitConfigTest, ConfigurationCallsRecordTheirSettings) {
    // The configuration and caption are shared by the whole process, so they are saved here and
    // restored at the end.
    const kit::KitConfig saved = kit::Config();
    const std::string savedCaption = kit::WindowCaption();
    SetScreenMode(800, 600, 32, 60);
    SetWindowCaption("TOVRAAAAAAAK! - ver1.00");
    SetClearColor(1, 2, 3);
    SetWindowStartPosition(-5, 7);
    // The windowed switch is set and checked only while the kit is not yet initialized.
    if (!kit::Config().initialized) ChangeWindowMode(1);
    const kit::KitConfig& config = kit::Config();
    EXPECT_EQ(config.width, 800);
    EXPECT_EQ(config.height, 600);
    EXPECT_EQ(kit::WindowCaption(), "TOVRAAAAAAAK! - ver1.00");
    EXPECT_EQ(config.clearB, 3);
    EXPECT_TRUE(config.startPositionSet);
    EXPECT_EQ(config.startX, -5);
    if (!config.initialized) {
        EXPECT_TRUE(config.windowed);
    }
    EXPECT_EQ(GetSystemMetrics(2), 0);
    kit::Config() = saved;
    kit::WindowCaption() = savedCaption;
}

TEST(KitStartTest, InitializeSeedsFromTheClockAndCallsReachTheBackend) {
    // TerminateKit after Reset starts the test from an uninitialized kit whatever ran before.
    headless::Reset();
    TerminateKit();
    EXPECT_FALSE(kit::Config().initialized);
    // InitializeKit seeds from this clock value, so the eight draws must match those made after
    // SeedRandom(98765).
    headless::SetClock(98765);
    ASSERT_EQ(InitializeKit(), 0);
    EXPECT_TRUE(kit::Config().initialized);
    int fromStart[8];
    for (int& value : fromStart) value = GetRandomInt(INT_MAX);
    SeedRandom(98765);
    for (int value : fromStart) EXPECT_EQ(value, GetRandomInt(INT_MAX));

    // Sleep moves the headless clock on rather than waiting: 98765 + 250 = 99015 ms.
    Sleep(250);
    EXPECT_EQ(GetTickMilliseconds(), 98765 + 250);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // The queued answer is what the next MessageBoxA returns, and the box is recorded along with
    // its caption.
    headless::SetMessageBoxAnswers({IDCANCEL});
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "caption");
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(headless::FramesPresented(), 1);
    EXPECT_EQ(PumpWindowMessages(), 0);
    // Once a quit is requested, the pump gives -1 instead of 0.
    headless::RequestQuit();
    EXPECT_EQ(PumpWindowMessages(), -1);
    headless::Reset();
}

}  // namespace
