// The game folder the build makes (run/) holds the generated data set packed into archives, as the
// game shipped: nothing loose but the fonts, and every asset reads through the archive reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive/archive_reader.h"
#include "core/img_library.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "support/game_tables.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The fixture skips when the build made no run folder. m_InRun is set only after that check, so
// TearDown ends the reader only when SetUp got past the skip.
class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(fs::path(TOVRA_RUN_DIR) / "data")) GTEST_SKIP() << "no game folder";
        // Relative game paths such as data/... resolve inside the run folder. The previous current
        // folder comes back when m_InRun is destroyed.
        m_InRun = std::make_unique<testsupport::cScopedCurrentFolder>(TOVRA_RUN_DIR);
        ASSERT_EQ(StartArchiveReader(), 0);
        SetArchiveExtension("vorn");
        SetArchiveKey(kArchiveKeyText);
        // Message boxes left over from earlier tests are cleared, so the image-table test sees
        // only its own.
        headless::ClearMessageBoxes();
    }
    void TearDown() override {
        if (m_InRun) EXPECT_EQ(EndArchiveReader(), 0);
    }

    // Reads the whole file in one call sized by GetReadFileSize. A file that does not open gives
    // an empty vector, and a short or failed read shrinks the result.
    static std::vector<uint8_t> ReadThroughKit(const std::string& path) {
        std::vector<uint8_t> bytes;
        const int handle = OpenFileForRead(path.c_str(), 0);
        if (handle == 0) return bytes;
        bytes.resize(static_cast<size_t>(GetReadFileSize(handle)));
        const int64_t got = ReadFileBytes(bytes.data(), static_cast<int64_t>(bytes.size()), handle);
        CloseReadFile(handle);
        bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return bytes;
    }

    std::unique_ptr<testsupport::cScopedCurrentFolder> m_InRun;
};

TEST_F(GameFolderTest, HoldsOnlyArchivesAndFonts) {
    // Every entry directly inside data must be a file with the .vorn extension, and no folders may
    // appear there.
    for (const fs::directory_entry& entry : fs::directory_iterator("data")) {
        EXPECT_FALSE(entry.is_directory()) << entry.path() << " is a loose folder";
        EXPECT_EQ(entry.path().extension(), ".vorn") << entry.path();
    }
}

TEST_F(GameFolderTest, EveryAssetReadsBackFromTheArchives) {
    const fs::path loose = fs::path(TOVRA_DATA_DIR);
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(loose / "data")) {
        if (!entry.is_regular_file()) continue;
        // generic_string gives forward slashes, such as data/img/x.png, which is the form the game
        // asks for.
        const std::string path = fs::relative(entry.path(), loose).generic_string();
        if (path.rfind("data/dat", 0) == 0) continue;  // the fonts stay loose files
        SCOPED_TRACE(path);
        EXPECT_EQ(ReadThroughKit(path), testsupport::ReadFileBytesOrEmpty(entry.path().string()));
        ++files;
    }
    // More than 50 files must have been compared, so an empty or missing tree cannot pass.
    EXPECT_GT(files, 50);
}

TEST_F(GameFolderTest, TheImageTablesLoadWithoutAMessage) {
    for (const char* table : testsupport::kGameImageTables) {
        SCOPED_TRACE(table);
        // A fresh library is used for each table, so one table's entries cannot help another load.
        cImgLibrary library;
        library.LoadCsv(table);
        EXPECT_TRUE(headless::MessageBoxes().empty()) << headless::MessageBoxes().front().text;
        headless::ClearMessageBoxes();
    }
}

}  // namespace
