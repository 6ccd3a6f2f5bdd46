// Routing of the kit's file layer through the archive reader, in a throw-away game folder.
#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive_test_tree.h"
#include "support/test_support.h"

namespace {

using archivetest::Bytes;
using archivetest::MakeDir;
using archivetest::MakeFile;

// Fixture in which each test runs inside a fresh temporary folder that is made the current folder,
// with the archive reader started under the "vorn" extension and the shared key. m_Folder is
// declared before m_Here, so the folder exists before it becomes current. Members are destroyed in
// reverse order, so the current folder is restored before the temporary folder goes away.
class ArchiveReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting must succeed before the extension and key are set, and ASSERT ends the test at
        // once if it does not.
        ASSERT_EQ(StartArchiveReader(), 0);
        SetArchiveExtension("vorn");
        SetArchiveKey(kArchiveKeyText);
        // While the reader runs, the kit's file layer goes through the archive table. Every later
        // read in these tests depends on this switch.
        EXPECT_EQ(GetFileAccessTable(), GetArchiveFileAccessTable());
    }
    void TearDown() override {
        // Logging is switched off before ending, so a test that turns it on does not leave it on
        // for the next test.
        SetLogFileEnabled(0);
        EXPECT_EQ(EndArchiveReader(), 0);
        // Ending the reader puts the plain file table back, so tests outside this fixture read
        // loose files only.
        EXPECT_EQ(GetFileAccessTable(), GetPlainFileAccessTable());
    }

    // BuildImage returns an empty image when the build fails, so a bad tree shows up as an empty
    // archive file rather than failing at this step.
    void Pack(const std::string& path, const ArchiveWriteEntry& root, int version = 6) {
        ArchiveWriteOptions options;
        options.version = version;
        options.keyText = kArchiveKeyText;
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File(path),
                                                archivetest::BuildImage(root, options)));
    }
    // The parent folders are created first, so nested loose paths such as data/img/x.png can be
    // written into an empty temporary folder.
    void Loose(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(
            std::filesystem::path(m_Folder.File(path)).parent_path());
        ASSERT_TRUE(testsupport::WriteFileText(m_Folder.File(path), text));
    }

    // The whole file through the kit's read streams; "<none>" when it does not open.
    static std::string ReadThroughKit(const char* path) {
        // A handle of 0 is how the kit reports that nothing opened, whether from the archive or
        // from a loose file.
        const int handle = OpenFileForRead(path, 0);
        if (handle == 0) return "<none>";
        std::string text;
        // The 7-byte buffer keeps the loop taking several partial reads. It stops once
        // ReadFileBytes returns 0 or less.
        char buffer[7];
        for (int64_t got; (got = ReadFileBytes(buffer, sizeof(buffer), handle)) > 0;) {
            text.append(buffer, static_cast<size_t>(got));
        }
        CloseReadFile(handle);
        return text;
    }

    // Log.txt is read from the temporary folder, which is the current folder. A missing log reads
    // as an empty string.
    std::string LogText() const {
        const std::vector<uint8_t> bytes =
            testsupport::ReadFileBytesOrEmpty(m_Folder.File("Log.txt"));
        return std::string(bytes.begin(), bytes.end());
    }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Here{m_Folder.Path()};
};

TEST_F(ArchiveReaderTest, ArchiveMembersComeBeforeLooseFiles) {
    // The archive data.vorn stands for the folder data. Its member X.png is stored in mixed case
    // so that case-insensitive lookup is exercised.
    Pack("data.vorn", MakeDir("", {MakeDir("img", {MakeFile("X.png", Bytes("archive x"))}),
                                   MakeFile("table.csv", Bytes("a,b\r\nc,d\r\n"))}));
    // A loose copy of the same file exists, so reading "archive x" shows that the archive member
    // is chosen over it.
    Loose("data/img/x.png", "loose x");
    Loose("data/img/only.png", "loose only");
    // An absolute path spelled Data/Img still resolves into the archive, so lookup ignores case on
    // the absolute path as well.
    const std::string absolute = m_Folder.Path() + "/Data/Img/x.png";
    const std::pair<const char*, const char*> cases[] = {
        {"data/img/x.png", "archive x"},
        {"DATA\\IMG\\X.PNG", "archive x"},  // any case, either separator
        {"./data/../data/img/x.png", "archive x"},
        {absolute.c_str(), "archive x"},
        {"data/img/only.png", "loose only"},  // missing from the archive: the loose file
        {"data//img/x.png", "loose x"},       // two separators together: no archive
        {"data/img/none.png", "<none>"},
    };
    // Each failure message carries the path, so a failing case can be identified.
    for (const auto& [path, expected] : cases) EXPECT_EQ(ReadThroughKit(path), expected) << path;

    // Lines and sizes through the kit's streams, as the image-table loader reads them.
    const int handle = OpenFileForRead("data\\table.csv", 0);
    ASSERT_NE(handle, 0);
    // "a,b\r\nc,d\r\n" is 10 bytes, and the size reported is the member's unpacked length.
    EXPECT_EQ(GetReadFileSize(handle), 10);
    char line[16];
    // The returned 3 is the length of "a,b". The CR LF is removed from the buffer and not counted.
    EXPECT_EQ(ReadFileLine(line, sizeof(line), handle), 3);
    EXPECT_STREQ(line, "a,b");
    EXPECT_EQ(ReadFileLine(line, sizeof(line), handle), 3);
    // The two lines used up all 10 bytes, so the stream now reports its end.
    EXPECT_NE(IsReadFileAtEnd(handle), 0);
    // A seek past the end still returns success (0). The position is held at the size, as the tell
    // that follows shows.
    EXPECT_EQ(SeekReadFile(handle, 100, 0), 0);  // past the end: clamped to the size
    EXPECT_EQ(TellReadFile(handle), 10);
    CloseReadFile(handle);
}

TEST_F(ArchiveReaderTest, TheOutermostArchiveWins) {
    // The outer archive is written as version 2 and the inner one as version 5, so archives of
    // different format versions are read side by side.
    Pack("data.vorn", MakeDir("", {MakeDir("img", {MakeFile("x.png", Bytes("outer"))})}), 2);
    std::filesystem::create_directories(m_Folder.File("data"));
    // data/img.vorn would stand for the folder data/img, which the outer data.vorn also covers.
    Pack("data/img.vorn",
         MakeDir("", {MakeFile("x.png", Bytes("inner")), MakeFile("y.png", Bytes("inner y"))}), 5);
    EXPECT_EQ(ReadThroughKit("data/img/x.png"), "outer");
    // The outer archive holds the folder, so the inner one is never asked.
    EXPECT_EQ(ReadThroughKit("data/img/y.png"), "<none>");
    Loose("data/img/y.png", "loose y");
    // The folder is covered by the outer archive, yet the loose file is still found once the
    // archive misses. Only the inner archive is skipped.
    EXPECT_EQ(ReadThroughKit("data/img/y.png"), "loose y");
}

TEST_F(ArchiveReaderTest, TheExtensionMarksArchives) {
    // An archive with the ARC extension sits beside the vorn one, so each extension setting
    // selects a different archive.
    Pack("data.ARC", MakeDir("", {MakeFile("x.png", Bytes("arc"))}));
    Pack("data.vorn", MakeDir("", {MakeFile("x.png", Bytes("vorn"))}));
    // With "vorn" set, only data.vorn counts as an archive and data.ARC is ignored.
    EXPECT_EQ(ReadThroughKit("data/x.png"), "vorn");
    SetArchiveExtension(std::string(64, 'e').c_str());  // too long: back to "ARC"
    EXPECT_EQ(ReadThroughKit("data/x.png"), "arc");
    // 63 characters is accepted (64 is not). No file has that extension, so there is no archive
    // and no loose file, and nothing opens.
    SetArchiveExtension(std::string(63, 'e').c_str());
    EXPECT_EQ(ReadThroughKit("data/x.png"), "<none>");
    // An empty extension falls back to ARC, the same as one that is too long.
    SetArchiveExtension("");
    EXPECT_EQ(ReadThroughKit("data/x.png"), "arc");
}

TEST_F(ArchiveReaderTest, TheFileAccessOperationsReportTheEndAsTheKitExpects) {
    Pack("data.vorn", MakeDir("", {MakeFile("a.bin", Bytes("0123456789"))}));
    const FileAccessTable* table = GetFileAccessTable();
    // The open call goes straight to the access table that the kit uses, passing 0 for its three
    // trailing arguments.
    const uint32_t handle = table->open("data/a.bin", 0, 0, 0);
    ASSERT_NE(handle, 0u);
    // Handles handed out for archive members have all four top bits set.
    EXPECT_EQ(handle & 0xF0000000u, 0xF0000000u);
    // idle answers 1 for an open member and -1 for a handle it does not know.
    EXPECT_EQ(table->idle(handle), 1);
    char buffer[16];
    EXPECT_EQ(table->read(buffer, 4, 4, handle), 2);  // whole elements: 10 bytes are 2 of 4
    // The end is not reported just because the data is used up. It is reported only after a read
    // comes back empty, which the next two checks show.
    EXPECT_EQ(table->eof(handle), 0);
    EXPECT_EQ(table->read(buffer, 1, 4, handle), 0);
    EXPECT_EQ(table->eof(handle), -1);
    // Seeking with origin 2 counts from the end: 10 - 3 gives position 7. The seek also clears the
    // end state.
    EXPECT_EQ(table->seek(handle, -3, 2), 0);
    EXPECT_EQ(table->tell(handle), 7);
    EXPECT_EQ(table->eof(handle), 0);
    EXPECT_EQ(table->close(handle), 0);
    // Three handles are rejected: the one just closed, 0, and a value with the top four bits set
    // whose index, 40000, lies beyond the table.
    for (uint32_t bad : {handle, 0u, 0xF0000000u | 40000u}) {
        EXPECT_EQ(table->close(bad), -1);
        EXPECT_EQ(table->tell(bad), -1);
        EXPECT_EQ(table->read(buffer, 1, 1, bad), -1);
        EXPECT_EQ(table->eof(bad), -1);
        EXPECT_EQ(table->idle(bad), -1);
    }
}

TEST_F(ArchiveReaderTest, SearchesListArchiveMembersAndLooseFiles) {
    Pack("data.vorn", MakeDir("", {MakeDir("Img", {MakeFile("B.png", {}), MakeFile("a.PNG", {}),
                                                   MakeFile("c.csv", {})})}));
    Loose("save/one.dat", "1");
    const FileAccessTable* table = GetFileAccessTable();
    // Collects every name a search yields. A findFirst result of -1 means nothing matched, and
    // then no findClose is made.
    auto list = [&](const char* pattern) {
        std::set<std::string> names;
        FileFindRecord record;
        const intptr_t find = table->findFirst(pattern, &record);
        if (find == -1) return names;
        do {
            names.insert(record.name);
        } while (table->findNext(find, &record) == 0);
        EXPECT_EQ(table->findClose(find), 0);
        return names;
    };
    // The pattern *.png matches a.PNG regardless of case, and the stored folder Img is reached as
    // img.
    EXPECT_EQ(list("data/img/*.png"), (std::set<std::string>{"B.png", "a.PNG"}));
    // A bare * also yields "." and "..", the way a real folder listing does.
    EXPECT_EQ(list("data\\IMG\\*"), (std::set<std::string>{"B.png", "a.PNG", "c.csv", ".", ".."}));
    // A folder with no archive behind it is searched on disk through the same table.
    EXPECT_EQ(list("save/*.dat"), std::set<std::string>{"one.dat"});
    EXPECT_TRUE(list("data/none/*").empty());
    FileFindRecord record;
    // A find handle the table never issued is rejected by both findNext and findClose.
    EXPECT_EQ(table->findNext(12345, &record), -1);
    EXPECT_EQ(table->findClose(12345), -1);
}

TEST_F(ArchiveReaderTest, TheOpenFileLimitIsLoggedAndClosingMakesRoom) {
    SetLogFileEnabled(1);
    // A compressed member holds no file descriptor once open, so the limit is the table's own.
    Pack("data.vorn", MakeDir("", {MakeFile("t.csv", archivetest::MakeCsvLike(2000, 1))}));
    const FileAccessTable* table = GetFileAccessTable();
    std::vector<uint32_t> handles;
    // The loop stops at the first failed open, so the assert below reports how many opens
    // succeeded.
    for (int i = 0; i < kMaxOpenArchiveFiles; ++i) {
        const uint32_t handle = table->open("data/t.csv", 0, 0, 0);
        if (handle == 0) break;
        handles.push_back(handle);
    }
    ASSERT_EQ(handles.size(), static_cast<size_t>(kMaxOpenArchiveFiles));
    // One open beyond the limit returns 0 and writes the logged message checked next.
    EXPECT_EQ(table->open("data/t.csv", 0, 0, 0), 0u);
    EXPECT_NE(LogText().find("同時に開けるファイルの数が限界を超えました\n"), std::string::npos);
    // Closing one handle in the middle of the table frees exactly one entry.
    EXPECT_EQ(table->close(handles[100]), 0);
    const uint32_t again = table->open("data/t.csv", 0, 0, 0);
    EXPECT_EQ(again, handles[100]);  // the first free entry
    // The reopened handle replaces the closed one, so the final loop closes every open entry
    // exactly once.
    handles[100] = again;
    for (uint32_t handle : handles) EXPECT_EQ(table->close(handle), 0);
}

TEST_F(ArchiveReaderTest, DamagedArchivesAreLoggedAndTheLooseFileIsRead) {
    SetLogFileEnabled(1);
    ArchiveWriteOptions options;
    // Version 4 is the format whose scrambling the byte flip below relies on.
    options.version = 4;
    options.keyText = kArchiveKeyText;
    std::vector<uint8_t> image = archivetest::BuildImage(
        MakeDir("", {MakeFile("a.csv", archivetest::MakeCsvLike(3000, 1))}), options);
    // Cutting the last 8 bytes makes the whole archive unreadable.
    std::vector<uint8_t> truncated(image.begin(), image.end() - 8);
    ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("cut.vorn"), truncated));
    // Version 4 scrambles by file offset: flipping a stored byte flips the same plain byte, here
    // the unpacked size at the head of the member's block (data start 28).
    image[28] ^= 0x01;
    ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("lz.vorn"), image));
    Loose("cut/a.csv", "loose cut");
    Loose("lz/a.csv", "loose lz");
    // Both damaged archives fall back to their loose files instead of failing the read.
    EXPECT_EQ(ReadThroughKit("cut/a.csv"), "loose cut");
    EXPECT_EQ(ReadThroughKit("lz/a.csv"), "loose lz");
    const std::string log = LogText();
    // The log holds the whole-archive message with the name of the cut archive, and the member
    // message with the member's name.
    EXPECT_NE(log.find("アーカイブファイルが壊れています"), std::string::npos) << log;
    EXPECT_NE(log.find("cut.vorn"), std::string::npos) << log;
    EXPECT_NE(log.find("アーカイブ内のファイルが壊れています"), std::string::npos) << log;
    EXPECT_NE(log.find("a.csv"), std::string::npos) << log;
}

// The generated data set, packed as it ships (each folder under data/ into its own archive),
// reads back byte for byte through the kit, and the kit's picture loader finds its files in it.
TEST_F(ArchiveReaderTest, ThePackedDataSetReadsBackThroughTheKit) {
    namespace fs = std::filesystem;
    const fs::path data = fs::path(TOVRA_DATA_DIR) / "data";
    // TOVRA_DATA_DIR is a build-time define. The test is skipped when that folder holds no data
    // set.
    if (!fs::is_directory(data)) GTEST_SKIP() << "no data set in " << data;
    fs::create_directories(m_Folder.File("data"));
    std::vector<std::pair<std::string, fs::path>> files;  // game path, loose original
    for (const fs::directory_entry& folder : fs::directory_iterator(data)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        ArchiveWriteEntry root;
        std::vector<uint8_t> image;
        std::string error;
        ArchiveWriteOptions options;
        options.keyText = kArchiveKeyText;
        // Each top-level folder of the data set is read into a tree and packed whole.
        ASSERT_TRUE(ReadArchiveFolder(folder.path().string(), 0, &root, &error)) << error;
        ASSERT_TRUE(BuildArchiveImage(root, options, &image, &error)) << error;
        // The folder named name becomes data/name.vorn, so its files are reached as data/name/...
        // through that archive.
        ASSERT_TRUE(WriteArchiveFile(m_Folder.File("data/" + name + ".vorn"), image, &error));
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
            if (file.is_regular_file()) {
                // The game path starts with a backslash after "data". The rest keeps the
                // platform's separators, and the reader accepts either.
                files.emplace_back("data\\" + fs::relative(file.path(), data).string(),
                                   file.path());
            }
        }
    }
    // An empty list would let both loops pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const auto& [gamePath, original] : files) {
        const std::vector<uint8_t> expected = testsupport::ReadFileBytesOrEmpty(original.string());
        const std::string got = ReadThroughKit(gamePath.c_str());
        // Compares the whole content read through the kit with the loose original, byte for byte.
        EXPECT_TRUE(got == std::string(expected.begin(), expected.end())) << gamePath;
    }
    for (const auto& [gamePath, original] : files) {
        if (original.extension() != ".png") continue;
        // A result of -1 means the picture loader failed. A handle that did load is deleted so it
        // does not stay allocated.
        const ImageHandle image = LoadImageFile(gamePath.c_str(), 0);
        EXPECT_NE(image, -1) << gamePath;
        if (image != -1) DeleteHandle(image);
    }
}

}  // namespace
