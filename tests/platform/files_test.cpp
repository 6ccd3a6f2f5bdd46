// The kit's file layer: line reading, the end test, case-insensitive loose paths, bad handles
// and routing through an installed file-access table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh empty folder, as the game runs in its own.
class FilesTest : public ::testing::Test {
protected:
    // Saves the working directory so TearDown can go back to it. mkdtemp fills in the XXXXXX in
    // place and returns null on failure, so the assertion stops the test before it changes into a
    // folder that does not exist.
    void SetUp() override {
        m_Previous = fs::current_path();
        char pattern[] = "/tmp/kit_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        // Every relative name in the tests, such as "t.csv" or "data/img/x.csv", resolves against
        // this new folder.
        fs::current_path(m_Folder);
    }
    void TearDown() override {
        // Uninstalls any table first, so a test that fails after InstallFileAccessTable does not
        // leave later tests routed through MemoryTable. It then returns to the saved folder before
        // deleting the temporary one and everything in it.
        InstallFileAccessTable(nullptr);
        fs::current_path(m_Previous);
        fs::remove_all(m_Folder);
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        // A bare name like "t.csv" has an empty parent path, so "." is created instead;
        // "data/img/x.csv" gets data/img built first. Binary mode keeps every CR byte as written.
        fs::create_directories(fs::path(path).parent_path().empty() ? "."
                                                                    : fs::path(path).parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any open.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Reads the way the image-table loader does: while not at the end, one line.
    static std::vector<std::string> ReadAllLines(int handle, int bufferSize) {
        std::vector<std::string> lines;
        std::vector<char> buffer(bufferSize);
        // The cap of 100 lines ends a loop whose end test never turns true, instead of hanging;
        // every case expects far fewer lines.
        while (!IsReadFileAtEnd(handle) && lines.size() < 100) {
            const int length = ReadFileLine(buffer.data(), bufferSize, handle);
            EXPECT_GE(length, 0);
            if (length < 0) break;
            // The returned length must match strlen, so each line comes back NUL-terminated at
            // exactly that length.
            EXPECT_EQ(static_cast<size_t>(length), strlen(buffer.data()));
            lines.emplace_back(buffer.data(), length);
        }
        return lines;
    }

    fs::path m_Previous;
    fs::path m_Folder;
};

TEST_F(FilesTest, ReadFileLineSplitsLinesAndTheEndTestFollows) {
    const std::string longLine(300, 'a');
    const std::string hugeLine(5000, 'h');    // longer than any read-ahead
    const std::string straddling(4095, 's');  // its CR LF falls across a 4096-byte boundary
    struct Case {
        const char* name;
        std::string bytes;
        int bufferSize;
        std::vector<std::string> lines;
    };
    // Expected lines follow the truncation rule. A 256-byte buffer holds 255 characters plus the
    // terminator, and the rest of an over-long line is dropped up to its newline, so the next read
    // gives "next". A one-byte buffer holds only the terminator, so both lines of "abc\ndef" come
    // back empty. A CR just before the end of the file is stripped like CR LF, but a lone CR
    // inside a line is kept.
    const Case cases[] = {
        {"LF", "a,1\nbb,2\n", 256, {"a,1", "bb,2"}},
        {"CR LF", "a,1\r\nbb,2\r\n", 256, {"a,1", "bb,2"}},
        {"last line without newline", "a\nlast", 256, {"a", "last"}},
        {"last line CR LF without more", "a\r\nlast\r", 256, {"a", "last"}},
        {"empty lines", "\n\r\n\n", 256, {"", "", ""}},
        {"lone CR stays in the line", "x\ry\n", 256, {"x\ry"}},
        {"300-character line", longLine + "\nnext\n", 256, {std::string(255, 'a'), "next"}},
        {"300-character CR LF line", longLine + "\r\nnext", 256, {std::string(255, 'a'), "next"}},
        {"line longer than the read-ahead",
         hugeLine + "\r\nnext\n",
         256,
         {std::string(255, 'h'), "next"}},
        {"CR LF across a refill", straddling + "\r\nnext", 8192, {straddling, "next"}},
        {"buffer of one byte", "abc\ndef", 1, {"", ""}},
        {"empty file", "", 256, {}},
    };
    // Each case rewrites the same file and reads it to exhaustion. One more read must then fail
    // with -1 while the end test still reports the end, so reading past the end stays stable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("t.csv", c.bytes);
        const int handle = OpenFileForRead("t.csv", 0);
        ASSERT_NE(handle, 0);
        EXPECT_EQ(ReadAllLines(handle, c.bufferSize), c.lines);
        char buffer[16];
        EXPECT_EQ(ReadFileLine(buffer, sizeof(buffer), handle), -1);
        EXPECT_NE(IsReadFileAtEnd(handle), 0);
        EXPECT_EQ(CloseReadFile(handle), 0);
    }
}

TEST_F(FilesTest, PathsResolveCaseInsensitivelyWithEitherSeparator) {
    WriteFile("data/img/x.csv", "found\n");
    // Only the part below m_Folder is capitalised, so case-insensitive matching is needed for
    // those components.
    const std::string absolute = (m_Folder / "DATA/IMG/X.CSV").string();
    // The spellings mix slashes and backslashes, letter case, a leading "./" and a doubled
    // separator; each must resolve to the one file and open it.
    for (const char* path : {"data/img/x.csv", "DATA\\Img\\X.CSV", "Data/IMG\\x.Csv",
                             "./data//img/X.csv", absolute.c_str()}) {
        SCOPED_TRACE(path);
        char resolved[1024];
        ASSERT_TRUE(ResolveLoosePath(path, resolved, sizeof(resolved)));
        EXPECT_TRUE(fs::equivalent(resolved, m_Folder / "data/img/x.csv"));
        const int handle = OpenFileForRead(path, 0);
        ASSERT_NE(handle, 0);
        char line[64];
        // "found\n" gives 5, because the newline is not stored.
        EXPECT_EQ(ReadFileLine(line, sizeof(line), handle), 5);
        EXPECT_STREQ(line, "found");
        CloseReadFile(handle);
    }
    // Missing names: nothing opens, and the path comes back with "/" separators.
    char resolved[1024];
    // On failure the buffer still receives the input, with backslashes turned into slashes and the
    // case kept as given.
    EXPECT_FALSE(ResolveLoosePath("DATA\\Nope\\x.csv", resolved, sizeof(resolved)));
    EXPECT_STREQ(resolved, "DATA/Nope/x.csv");
    // Eight bytes cannot hold the 14-character path plus its terminator, so this fails even though
    // the file exists.
    EXPECT_FALSE(ResolveLoosePath("data/img/x.csv", resolved, 8));  // does not fit
    // In order: a missing file, a missing folder, a path that continues past a file, an empty
    // string and a folder. Each returns 0, the failure handle.
    for (const char* path : {"data\\img\\y.csv", "nope\\x.csv", "data\\img\\x.csv\\more", "",
                             "data\\img"}) {  // a folder is not a file
        SCOPED_TRACE(path);
        EXPECT_EQ(OpenFileForRead(path, 0), 0);
    }
    EXPECT_EQ(OpenFileForRead(nullptr, 0), 0);
}

TEST_F(FilesTest, BadHandlesFailWithoutHarm) {
    WriteFile("a.txt", "abc\n");
    // A handle that was valid and then closed is among the bad ones, so a closed handle must be
    // recognised rather than reused.
    const int closed = OpenFileForRead("a.txt", 0);
    ASSERT_NE(closed, 0);
    ASSERT_EQ(CloseReadFile(closed), 0);
    for (int handle : {0, -1, -2, 12345, INT_MAX, INT_MIN, closed}) {
        SCOPED_TRACE(handle);
        char buffer[8] = "x";
        EXPECT_EQ(ReadFileLine(buffer, sizeof(buffer), handle), -1);
        EXPECT_NE(IsReadFileAtEnd(handle), 0);  // so a read loop over it ends
        EXPECT_EQ(ReadFileBytes(buffer, 4, handle), -1);
        EXPECT_EQ(GetReadFileSize(handle), -1);
        EXPECT_EQ(SeekReadFile(handle, 0, 0), -1);
        EXPECT_EQ(TellReadFile(handle), -1);
        EXPECT_EQ(CloseReadFile(handle), -1);
    }
    // The plain table takes uint32_t handles directly, and its end test answers -1 for a bad
    // handle, where the kit's end test answers any nonzero value.
    const FileAccessTable* plain = GetPlainFileAccessTable();
    char buffer[8];
    for (uint32_t handle : {0u, 77777u, 0xF0000001u}) {
        EXPECT_EQ(plain->close(handle), -1);
        EXPECT_EQ(plain->tell(handle), -1);
        EXPECT_EQ(plain->seek(handle, 0, 0), -1);
        EXPECT_EQ(plain->read(buffer, 1, 4, handle), -1);
        EXPECT_EQ(plain->eof(handle), -1);
        EXPECT_EQ(plain->idle(handle), -1);
    }
    // findNext gets a null record here, so the unknown search id must be rejected before anything
    // is written.
    EXPECT_EQ(plain->findNext(12345, nullptr), -1);
    EXPECT_EQ(plain->findClose(12345), -1);
}

TEST_F(FilesTest, BytesSeekTellAndSizeAgreeWithLineReading) {
    // 17 bytes in all: "line1" is 5, CR LF is 2, "rest-bytes" is 10.
    WriteFile("mix.bin", "line1\r\nrest-bytes");
    const int handle = OpenFileForRead("mix.bin", 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(GetReadFileSize(handle), 17);
    char line[16];
    // The line read consumes the CR LF too, so the position is 7, not 5.
    ASSERT_EQ(ReadFileLine(line, sizeof(line), handle), 5);
    EXPECT_EQ(TellReadFile(handle), 7);
    char bytes[16] = {};
    EXPECT_EQ(ReadFileBytes(bytes, 4, handle), 4);
    EXPECT_STREQ(bytes, "rest");
    EXPECT_EQ(TellReadFile(handle), 11);
    // Origin 1 counts from the current position: 11 - 4 = 7. Origin 0 counts from the start and 2
    // from the end; 7 is rejected further down.
    EXPECT_EQ(SeekReadFile(handle, -4, 1), 0);
    EXPECT_EQ(TellReadFile(handle), 7);
    EXPECT_EQ(GetReadFileSize(handle), 17);  // and the position survives asking
    // From position 7, a request for 100 bytes returns the 10 that remain.
    EXPECT_EQ(ReadFileBytes(bytes, 100, handle), 10);
    EXPECT_NE(IsReadFileAtEnd(handle), 0);
    // 17 - 5 = 12, the start of "bytes"; moving back also clears the end state.
    EXPECT_EQ(SeekReadFile(handle, -5, 2), 0);
    EXPECT_EQ(IsReadFileAtEnd(handle), 0);
    EXPECT_EQ(ReadFileLine(line, sizeof(line), handle), 5);
    EXPECT_STREQ(line, "bytes");
    // Returning to 0 after line reads gives "line1" again, so nothing the line reader holds
    // carries over past a seek.
    EXPECT_EQ(SeekReadFile(handle, 0, 0), 0);
    EXPECT_EQ(ReadFileLine(line, sizeof(line), handle), 5);
    EXPECT_STREQ(line, "line1");
    EXPECT_EQ(SeekReadFile(handle, 0, 7), -1);  // no such origin
    // A zero-byte request returns 0 even with a null buffer.
    EXPECT_EQ(ReadFileBytes(nullptr, 0, handle), 0);
    CloseReadFile(handle);
}

// A table that serves one text from memory and counts what reached it.
struct MemoryTable {
    // The table holds plain function pointers with no object, so this state is static and shared
    // by every call. The test resets opens and closes itself.
    static inline std::string text;
    static inline int64_t position = 0;
    static inline int opens = 0, closes = 0;
    static inline std::string lastPath;

    // Every open succeeds with the same fixed handle and rewinds, so this table serves one stream
    // at a time.
    static uint32_t Open(const char* path, int, int, int) {
        lastPath = path;
        ++opens;
        position = 0;
        return 0xF0000005u;
    }
    static int Close(uint32_t handle) {
        ++closes;
        return handle == 0xF0000005u ? 0 : -1;
    }
    static int64_t Tell(uint32_t) { return position; }
    static int Seek(uint32_t, int64_t offset, int origin) {
        // Origin 0 sets the position, 1 adds to it, and any other value counts from the end of
        // text.
        position = origin == 0 ? offset : origin == 1 ? position + offset : text.size() + offset;
        return 0;
    }
    static int64_t Read(void* buffer, size_t size, size_t count, uint32_t) {
        // Copies at most what remains and returns whole elements. With size 2 and 3 bytes left, it
        // copies 3 bytes and returns 1.
        const size_t bytes = std::min(size * count, text.size() - static_cast<size_t>(position));
        memcpy(buffer, text.data() + position, bytes);
        position += bytes;
        return bytes / size;
    }
    // Answers -1 at the end and 0 before it, the same values the plain table gives in the last
    // test.
    static int Eof(uint32_t) { return position >= static_cast<int64_t>(text.size()) ? -1 : 0; }
    static int Idle(uint32_t) { return 1; }
};

TEST_F(FilesTest, InstalledTableRoutesKitStreams) {
    WriteFile("loose.csv", "loose\n");
    MemoryTable::text = "from table\nsecond";
    MemoryTable::opens = MemoryTable::closes = 0;
    // Copies the plain table, so the find and folder entries stay the loose ones; only the seven
    // stream entries are replaced.
    FileAccessTable table = *GetPlainFileAccessTable();
    table.open = MemoryTable::Open;
    table.close = MemoryTable::Close;
    table.tell = MemoryTable::Tell;
    table.seek = MemoryTable::Seek;
    table.read = MemoryTable::Read;
    table.eof = MemoryTable::Eof;
    table.idle = MemoryTable::Idle;
    InstallFileAccessTable(&table);
    EXPECT_EQ(GetFileAccessTable(), &table);

    // A loose file of this name exists, yet the name reaches MemoryTable::Open unchanged, so the
    // installed table is used instead of the folder.
    const int handle = OpenFileForRead("loose.csv", 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(MemoryTable::opens, 1);
    EXPECT_EQ(MemoryTable::lastPath, "loose.csv");
    // 17 is the length of the memory text, not of the loose file's 6 bytes.
    EXPECT_EQ(GetReadFileSize(handle), 17);
    char line[32];
    ASSERT_EQ(ReadFileLine(line, sizeof(line), handle), 10);
    EXPECT_STREQ(line, "from table");

    // Back to loose files; the stream opened through the table still closes through it.
    InstallFileAccessTable(nullptr);
    EXPECT_EQ(GetFileAccessTable(), GetPlainFileAccessTable());
    // After uninstalling, this open stream still reads the memory text, so each stream keeps the
    // table it was opened with.
    ASSERT_EQ(ReadFileLine(line, sizeof(line), handle), 6);
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(CloseReadFile(handle), 0);
    EXPECT_EQ(MemoryTable::closes, 1);
    // New opens now go back to the loose file.
    const int loose = OpenFileForRead("loose.csv", 0);
    ASSERT_NE(loose, 0);
    ASSERT_EQ(ReadFileLine(line, sizeof(line), loose), 5);
    EXPECT_STREQ(line, "loose");
    CloseReadFile(loose);
}

TEST_F(FilesTest, LooseTableSearchesAndChangesFolders) {
    // Mixed-case folder and extension names, a folder whose name matches *.csv, and a .png file
    // that must not match.
    WriteFile("Data/Img/b.CSV", "12345");
    WriteFile("Data/Img/a.csv", "");
    WriteFile("Data/Img/c.png", "");
    fs::create_directory("Data/Img/sub.csv");
    const FileAccessTable* plain = GetPlainFileAccessTable();

    FileFindRecord record{};
    // The pattern differs in case and uses backslashes. The test expects b.CSV to be found, the
    // folder sub.csv to be listed with isDirectory 1, and the names in exactly the order a, b,
    // sub.
    const intptr_t find = plain->findFirst("data\\IMG\\*.csv", &record);
    ASSERT_NE(find, -1);
    std::vector<std::string> names{record.name};
    EXPECT_EQ(record.isDirectory, 0);
    // a.csv comes first and is empty, so its size is 0; it was just written, so its year is at
    // least 2000.
    EXPECT_EQ(record.size, 0u);
    EXPECT_GE(record.lastWriteTime.year, 2000);
    while (plain->findNext(find, &record) == 0) {
        names.push_back(record.name);
        if (names.back() == "b.CSV") {
            EXPECT_EQ(record.size, 5u);
        }
        if (names.back() == "sub.csv") {
            EXPECT_EQ(record.isDirectory, 1);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.csv", "b.CSV", "sub.csv"}));
    EXPECT_EQ(plain->findClose(find), 0);
    // findFirst returns -1 both when nothing matches and when the folder is missing.
    EXPECT_EQ(plain->findFirst("data\\img\\*.wav", &record), -1);
    EXPECT_EQ(plain->findFirst("nowhere\\*", &record), -1);

    // Resolves the folder without regard to case; the later open of "B.csv" resolves against the
    // new folder.
    EXPECT_EQ(plain->changeDirectory("DATA\\img"), 0);
    char folder[1024];
    ASSERT_EQ(plain->getDirectory(folder), 0);
    EXPECT_TRUE(fs::equivalent(folder, m_Folder / "Data/Img"));
    ASSERT_EQ(plain->getDirectorySized(folder, sizeof(folder)), 0);
    EXPECT_TRUE(fs::equivalent(folder, m_Folder / "Data/Img"));
    // A 2-byte buffer cannot hold the absolute folder path.
    EXPECT_EQ(plain->getDirectorySized(folder, 2), -1);  // too small
    EXPECT_EQ(plain->changeDirectory("missing"), -1);

    // The loose table's end test is -1 once every byte is read.
    const uint32_t handle = plain->open("B.csv", 0, 0, 0);
    ASSERT_NE(handle, 0u);
    char bytes[8];
    EXPECT_EQ(plain->eof(handle), 0);
    // The file has 5 bytes, and only whole 2-byte elements are counted, so 2 of the 4 requested
    // come back.
    EXPECT_EQ(plain->read(bytes, 2, 4, handle), 2);  // whole elements of 2 bytes
    EXPECT_EQ(plain->idle(handle), 1);
    EXPECT_EQ(plain->eof(handle), -1);
    EXPECT_EQ(plain->close(handle), 0);
}

}  // namespace
