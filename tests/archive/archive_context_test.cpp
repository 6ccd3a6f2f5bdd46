// Archives of every version, packed by the writer and read back through contexts and member
// streams in every mode; damaged archives.
#include "archive/archive_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "archive/archive_lz.h"
#include "archive/archive_member.h"
#include "archive/archive_search.h"
#include "archive_test_tree.h"
#include "support/test_support.h"

namespace {

using archivetest::FlatFile;

// The five ways Open loads an image. Stream and WholeFile open the file written to disk. The other
// three pass the vector's bytes to OpenArchiveMemory: Copy passes 1 as its fourth argument,
// CallerImage passes 0, and CallerScrambled passes 0 and then 1 as its fifth argument.
enum class Mode { Stream, WholeFile, Copy, CallerImage, CallerScrambled };

// Indexes the table by enumerator value, so a new Mode needs its name at the same position in this
// array.
std::string ModeName(Mode mode) {
    const char* names[] = {"stream", "whole-file", "copy", "caller image", "caller scrambled"};
    return names[static_cast<int>(mode)];
}

// Calls ReadMember repeatedly and keeps only the count it returns, stopping only on a zero return.
// For a 1000-byte member read in chunks of 64, that is 15 reads of 64, one of 40, and a final read
// of 0.
std::vector<uint8_t> ReadAll(ArchiveMemberStream* s, size_t chunk) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> buffer(chunk);
    for (;;) {
        const uint64_t got = ReadMember(s, buffer.data(), chunk);
        if (got == 0) break;
        // got may be shorter than chunk, so only that many bytes of the buffer are appended.
        out.insert(out.end(), buffer.begin(), buffer.begin() + got);
    }
    return out;
}

std::string Lower(std::string text) {
    // The cast to unsigned char keeps tolower defined for name bytes above 0x7F. The lowered path
    // lets lookups use a different case from the packed one.
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

// The sample tree is built once for the whole suite and only read by the tests. Each test gets its
// own temporary folder through m_Folder.
class ArchiveContextTest : public ::testing::Test {
protected:
    // Heap-allocated here and freed in TearDownTestSuite, so every test in the suite sees the same
    // tree.
    static void SetUpTestSuite() { s_Tree = new ArchiveWriteEntry(archivetest::MakeSampleTree()); }
    static void TearDownTestSuite() { delete s_Tree; }

    // Opens image (written to disk for the file modes) in the given mode.
    int Open(ArchiveContext* c, std::vector<uint8_t>* image, Mode mode,
             const char* key = kArchiveKeyText) {
        // Every mode rewrites the same test.vorn, even the memory modes that never read it. The
        // memory modes pass the vector's own bytes, so the caller's image can be compared
        // afterwards.
        const std::string path = m_Folder.File("test.vorn");
        testsupport::WriteFileBytes(path, *image);
        switch (mode) {
            case Mode::Stream:
                return OpenArchiveStream(c, path.c_str(), key);
            case Mode::WholeFile:
                return OpenArchiveWholeFile(c, path.c_str(), key, 0);
            case Mode::Copy:
                return OpenArchiveMemory(c, image->data(), image->size(), 1, 0, key, nullptr);
            case Mode::CallerImage:
                return OpenArchiveMemory(c, image->data(), image->size(), 0, 0, key, nullptr);
            case Mode::CallerScrambled:
                return OpenArchiveMemory(c, image->data(), image->size(), 0, 1, key, nullptr);
        }
        // Reached only by a value outside the five enumerators.
        return -1;
    }

    static ArchiveWriteEntry* s_Tree;
    testsupport::cTempFolder m_Folder;
};

ArchiveWriteEntry* ArchiveContextTest::s_Tree = nullptr;

// Every version, stored and compressed, in every mode: each member reads back whole, by a path
// in another case; the caller's image is given back unchanged.
TEST_F(ArchiveContextTest, EveryVersionRoundTripsInEveryMode) {
    // Flattens the sample tree into paths and contents, starting from an empty root path.
    std::vector<FlatFile> files;
    archivetest::ListFiles(*s_Tree, "", &files);
    // Covers versions 0 through 6, each both stored and compressed.
    for (int version = 0; version <= 6; ++version) {
        for (bool compress : {false, true}) {
            ArchiveWriteOptions options;
            options.version = version;
            options.compress = compress;
            options.keyText = kArchiveKeyText;
            ArchiveWriteStats stats;
            std::vector<uint8_t> image;
            std::string error;
            ASSERT_TRUE(BuildArchiveImage(*s_Tree, options, &image, &error, &stats)) << error;
            // Files are counted as compressed only when compression is asked for and the version
            // is 2 or above, so versions 0 and 1 store everything even with compress set.
            EXPECT_EQ(stats.compressedFiles > 0, compress && version >= 2);
            // This copy is taken before any open, so the test can check that open, read and close
            // leave the caller's bytes as they were.
            const std::vector<uint8_t> original = image;
            for (Mode mode : {Mode::Stream, Mode::WholeFile, Mode::Copy, Mode::CallerImage,
                              Mode::CallerScrambled}) {
                SCOPED_TRACE("version " + std::to_string(version) +
                             (compress ? " compressed, " : " stored, ") + ModeName(mode));
                ArchiveContext c;
                // The same vector is reused for each mode; the file modes see it freshly written
                // to disk each time.
                ASSERT_EQ(Open(&c, &image, mode), 0);
                EXPECT_EQ(c.header.version, version);
                // oldFormat is 1 for versions 0 to 5 and 0 for version 6.
                EXPECT_EQ(c.oldFormat, version <= 5 ? 1 : 0);
                for (const FlatFile& file : files) {
                    ArchiveMemberStream s;
                    ASSERT_EQ(OpenMember(&s, &c, Lower(file.path).c_str(), 0), 0) << file.path;
                    // Reads in 64 KiB chunks and compares against the bytes the file was packed
                    // from.
                    EXPECT_TRUE(ReadAll(&s, 1 << 16) == *file.data) << file.path;
                    CloseMember(&s);
                }
                ArchiveMemberStream s;
                EXPECT_EQ(OpenMember(&s, &c, "img/missing.png", 0), -1);
                EXPECT_EQ(OpenMember(&s, &c, "img", 0), -1);  // a folder is no file
                CloseArchive(&c);
                // Holds for CallerImage and CallerScrambled too, which open the vector in place:
                // after CloseArchive the image must equal its original bytes.
                EXPECT_TRUE(image == original);
            }
        }
    }
}

// Reads of any length give the bytes of one whole read, for stored members in both key-position
// schemes (file offset up to version 4, member size from version 5).
TEST_F(ArchiveContextTest, ReadsInAnyChunksEqualOneWholeRead) {
    // Noise of 300000 bytes with compress left unset, so the member is stored and each read
    // descrambles bytes directly.
    const std::vector<uint8_t> data = archivetest::MakeNoise(300000, 11);
    const ArchiveWriteEntry root = archivetest::MakeDir("", {archivetest::MakeFile("n.bin", data)});
    // Version 4 takes the key position from the file offset and version 6 from the member size, as
    // the comment above says.
    for (int version : {4, 6}) {
        for (Mode mode : {Mode::Stream, Mode::CallerScrambled, Mode::Copy}) {
            SCOPED_TRACE("version " + std::to_string(version) + ", " + ModeName(mode));
            ArchiveWriteOptions options;
            options.version = version;
            options.keyText = kArchiveKeyText;
            std::vector<uint8_t> image = archivetest::BuildImage(root, options);
            ArchiveContext c;
            ASSERT_EQ(Open(&c, &image, mode), 0);
            // Chunks of 1, 5 and 13 bytes are no multiple of the 12-byte key, so reads start at
            // shifting key positions. The 1 MiB chunk is larger than the whole member.
            for (size_t chunk : {size_t{1}, size_t{5}, size_t{13}, size_t{4099}, size_t{1} << 20}) {
                ArchiveMemberStream s;
                ASSERT_EQ(OpenMember(&s, &c, "N.BIN", 0), 0);
                EXPECT_TRUE(ReadAll(&s, chunk) == data) << "chunk " << chunk;
                CloseMember(&s);
            }
            CloseArchive(&c);
        }
    }
}

TEST_F(ArchiveContextTest, SeekClampsAndTheEndIsReportedAfterAReadFindsIt) {
    const std::vector<uint8_t> data = archivetest::MakeCsvLike(1000, 3);
    const ArchiveWriteEntry root = archivetest::MakeDir("", {archivetest::MakeFile("a.csv", data)});
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "stored");
        ArchiveWriteOptions options;
        options.compress = compress;
        options.keyText = kArchiveKeyText;
        std::vector<uint8_t> image = archivetest::BuildImage(root, options);
        ArchiveContext c;
        ASSERT_EQ(Open(&c, &image, Mode::Stream), 0);
        ArchiveMemberStream s;
        ASSERT_EQ(OpenMember(&s, &c, "a.csv", 0), 0);
        EXPECT_EQ(s.compressed, compress);
        std::vector<uint8_t> buffer(2000);
        // 2000 bytes are asked for, and only the member's 1000 come back.
        EXPECT_EQ(ReadMember(&s, buffer.data(), 2000), 1000u);
        EXPECT_EQ(IsMemberAtEnd(&s), 0);  // every byte read, but no read has met the end yet
        EXPECT_EQ(ReadMember(&s, buffer.data(), 10), 0u);
        // Reports -1 once a read has returned 0 at the end.
        EXPECT_EQ(IsMemberAtEnd(&s), -1);
        // With origin 0 the offset counts from the start; 5000 is clamped to the size, 1000, and
        // the end flag clears again.
        EXPECT_EQ(SeekMember(&s, 5000, 0), 0);
        EXPECT_EQ(TellMember(&s), 1000);
        EXPECT_EQ(IsMemberAtEnd(&s), 0);
        // With origin 2 the offset counts from the end: 1000 - 10 = 990, so a 100-byte read
        // returns only the last 10 bytes.
        EXPECT_EQ(SeekMember(&s, -10, 2), 0);
        EXPECT_EQ(ReadMember(&s, buffer.data(), 100), 10u);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 10, data.end() - 10));
        // Extreme relative offsets clamp to 0 and to the size instead of wrapping.
        EXPECT_EQ(SeekMember(&s, INT64_MIN, 1), 0);
        EXPECT_EQ(TellMember(&s), 0);
        EXPECT_EQ(SeekMember(&s, INT64_MAX, 1), 0);
        EXPECT_EQ(TellMember(&s), 1000);
        // An origin other than 0, 1 or 2 is rejected with -1.
        EXPECT_EQ(SeekMember(&s, 0, 3), -1);
        CloseMember(&s);
        CloseArchive(&c);
    }
}

TEST_F(ArchiveContextTest, KeysDecideWhoCanOpen) {
    const ArchiveWriteEntry root =
        archivetest::MakeDir("", {archivetest::MakeFile("a.txt", archivetest::Bytes("hello"))});
    struct Case {
        ArchiveKeyKind kind;
        const char* packKey;
        const char* openKey;
        bool opens;
    };
    // Fallback archives open whether or not a key text is given. Archives packed with no key open
    // only when none is passed. A different key text is refused.
    const Case cases[] = {
        {ArchiveKeyKind::Text, kArchiveKeyText, kArchiveKeyText, true},
        {ArchiveKeyKind::Fallback, "", kArchiveKeyText, true},  // the fallback is always tried
        {ArchiveKeyKind::Fallback, "", nullptr, true},
        {ArchiveKeyKind::None, "", nullptr, true},
        {ArchiveKeyKind::None, "", kArchiveKeyText, false},
        {ArchiveKeyKind::Text, "another key text", kArchiveKeyText, false},
    };
    // Versions 0, 5 and 6 cover both the old and new formats.
    for (int version : {0, 5, 6}) {
        for (const Case& k : cases) {
            SCOPED_TRACE("version " + std::to_string(version) + " key " + k.packKey);
            ArchiveWriteOptions options;
            options.version = version;
            options.keyKind = k.kind;
            options.keyText = k.packKey;
            std::vector<uint8_t> image = archivetest::BuildImage(root, options);
            ArchiveContext c;
            // Success must match k.opens exactly; a wrong key that still opens fails the test
            // here.
            ASSERT_EQ(Open(&c, &image, Mode::Stream, k.openKey) == 0, k.opens);
            // A refused open has nothing to read, so the member check is skipped.
            if (!k.opens) continue;
            ArchiveMemberStream s;
            ASSERT_EQ(OpenMember(&s, &c, "A.TXT", 0), 0);
            EXPECT_EQ(ReadAll(&s, 64), archivetest::Bytes("hello"));
            CloseMember(&s);
            CloseArchive(&c);
        }
    }
}

// Version 5 and 6 scramble members from their size, so equal members have equal bytes.
TEST_F(ArchiveContextTest, EqualMembersScrambleAlikeFromVersionFive) {
    // Two members with identical 100-byte contents, so any difference in their stored bytes comes
    // only from scrambling.
    const std::vector<uint8_t> data = archivetest::MakeNoise(100, 1);
    const ArchiveWriteEntry root = archivetest::MakeDir(
        "", {archivetest::MakeFile("a", data), archivetest::MakeFile("b", data)});
    for (int version : {4, 5, 6}) {
        ArchiveWriteOptions options;
        options.version = version;
        options.keyText = kArchiveKeyText;
        std::vector<uint8_t> image = archivetest::BuildImage(root, options);
        ArchiveContext c;
        ASSERT_EQ(Open(&c, &image, Mode::Stream), 0);
        uint64_t a = 0, b = 0, size = 0;
        ASSERT_EQ(LocateArchiveMember(&c, "a", &a, &size), 0);
        ASSERT_EQ(LocateArchiveMember(&c, "b", &b, &size), 0);
        // Compares a's stored bytes with b's. They match only from version 5, where the key
        // position follows the member size. In version 4 it follows the file offset, which differs
        // between the two members.
        EXPECT_EQ(std::equal(image.begin() + a, image.begin() + a + size, image.begin() + b),
                  version >= 5)
            << "version " << version;
        CloseArchive(&c);
    }
}

// Rewrites the stored code page of a version 4 or 6 archive.
void PatchCodePage(std::vector<uint8_t>* image, uint64_t codePage) {
    // Descrambling twice with the same key and start position restores the bytes. The first call
    // therefore exposes the header, and the second scrambles it back after the patch.
    ArchiveKey key;
    DeriveArchiveKey(kArchiveKeyText, &key);
    DescrambleBytes(image->data(), kArchiveMaxHeaderSize, 0, key);
    // The version sits in bytes 2 and 3. Version 6 keeps the code page as 8 bytes at offset 40,
    // and version 4 as 4 bytes at offset 24.
    const bool v6 = ReadLittleEndian(image->data() + 2, 2) == 6;
    WriteLittleEndian(image->data() + (v6 ? 40 : 24), codePage, v6 ? 8 : 4);
    DescrambleBytes(image->data(), kArchiveMaxHeaderSize, 0, key);
}

TEST_F(ArchiveContextTest, CodePagesOutsideTheListReadAs932) {
    const ArchiveWriteEntry root = archivetest::MakeDir(
        "", {archivetest::MakeDir("Dir", {archivetest::MakeFile("Name.txt", {1, 2})})});
    struct Case {
        int version;
        int packed;
        uint64_t stored;
        int expected;
    };
    // 1200, 65001 and 1201 are kept. 12345, 65002 and a 64-bit value whose low 32 bits are 932 all
    // read as 932. The version 3 case is packed with 932 and left unpatched.
    const Case cases[] = {
        {4, 1200, 1200, 1200},
        {4, 65001, 65001, 65001},
        {6, 1201, 1201, 1201},
        {4, 932, 12345, 932},
        {6, 932, 0x100000000ull + 932, 932},
        {6, 932, 65002, 932},
        {3, 932, 932, 932},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("code page " + std::to_string(k.stored));
        ArchiveWriteOptions options;
        options.version = k.version;
        options.codePage = k.packed;
        options.keyText = kArchiveKeyText;
        std::vector<uint8_t> image = archivetest::BuildImage(root, options);
        ASSERT_FALSE(image.empty());
        // Only cases whose stored value differs from the packed one are patched.
        if (static_cast<uint64_t>(k.packed) != k.stored) PatchCodePage(&image, k.stored);
        ArchiveContext c;
        ASSERT_EQ(Open(&c, &image, Mode::Stream), 0);
        EXPECT_EQ(c.codePage, k.expected);
        ArchiveMemberStream s;
        // The lookup uses a backslash and mixed case, so it must succeed under whichever code page
        // the archive was read with.
        EXPECT_EQ(OpenMember(&s, &c, "dir\\NAME.TXT", 0), 0);
        CloseMember(&s);
        CloseArchive(&c);
    }
}

TEST_F(ArchiveContextTest, PathsWalkDotsAndSeparatorsInsideTheArchive) {
    ArchiveWriteOptions options;
    options.keyText = kArchiveKeyText;
    std::vector<uint8_t> image = archivetest::BuildImage(*s_Tree, options);
    ArchiveContext c;
    ASSERT_EQ(Open(&c, &image, Mode::Stream), 0);
    struct Case {
        const char* path;
        bool found;
    };
    // A leading separator starts at the root, "." stays and ".." climbs. ".." at the root fails,
    // as does passing through a file or a missing folder, naming a folder, or a doubled separator.
    // The non-ASCII name is found in a different case.
    const Case cases[] = {
        {"img/sub/deep/table.csv", true},
        {"\\Img\\.\\Sub\\..\\Player.png", true},
        {"/readme.txt", true},
        {"img/../ReadMe.TXT", true},
        {"../readme.txt", false},
        {"img/player.png/x", false},
        {"img/nothing/player.png", false},
        {"img/sub/deep", false},
        {"img//player.png", false},
        {"弾幕.CSV", true},
    };
    for (const Case& k : cases) {
        uint64_t offset = 0, size = 0;
        // Only success or failure is checked; offset and size are ignored here.
        EXPECT_EQ(LocateArchiveMember(&c, k.path, &offset, &size) == 0, k.found) << k.path;
    }
    CloseArchive(&c);
}

TEST_F(ArchiveContextTest, SearchesListMembersWithTheirOwnNames) {
    for (int version : {3, 6}) {
        ArchiveWriteOptions options;
        options.version = version;
        options.keyText = kArchiveKeyText;
        std::vector<uint8_t> image = archivetest::BuildImage(*s_Tree, options);
        ArchiveContext c;
        ASSERT_EQ(Open(&c, &image, Mode::Stream), 0);
        // Collects each matching name with "/" added for folders. FindFirstInArchive returns null
        // when nothing matches, which gives an empty list. The search is ended after
        // FindNextInArchive stops returning 0.
        auto list = [&](const char* pattern) {
            std::vector<std::string> names;
            FileFindRecord record;
            ArchiveSearchState* search = FindFirstInArchive(&c, pattern, &record);
            if (!search) return names;
            do {
                names.push_back(std::string(record.name) + (record.isDirectory ? "/" : ""));
            } while (FindNextInArchive(search, &record) == 0);
            EndArchiveSearch(search);
            return names;
        };
        using V = std::vector<std::string>;
        // Names come back as stored, not as the pattern's case, and in archive order, with "./"
        // and "../" entries at the end.
        EXPECT_EQ(list("img/*"), (V{"Player.png", "Player.csv", "Sub/", "./", "../"}));
        EXPECT_EQ(list("IMG/*.PNG"), V{"Player.png"});
        // The root listing has "./" but no "../".
        EXPECT_EQ(list("*.*"),
                  (V{"ReadMe.TXT", "Empty.bin", "Abcd", "弾幕.csv", "Img/", "BGM/", "./"}));
        // A pattern without a folder searches the root only, so the Player files under img do not
        // match.
        EXPECT_EQ(list("p?ayer.*"), V{});
        EXPECT_EQ(list("img/p?ayer.*"), (V{"Player.png", "Player.csv"}));
        EXPECT_EQ(list("nothing/*"), V{});
        FileFindRecord record;
        // An exact path yields that member's record: the sample's 4 MiB file with a write time in
        // 2023.
        ArchiveSearchState* search = FindFirstInArchive(&c, "bgm/big.ogg", &record);
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(record.size, 4u << 20);
        EXPECT_EQ(record.lastWriteTime.year, 2023);
        EndArchiveSearch(search);
        CloseArchive(&c);
    }
}

// ---- damaged archives ----

// Surgery on a version 4 archive, which is scrambled by file offset as a whole.
struct Plain {
    // A version 4 image scrambles every byte by its file offset, so one descramble from position 0
    // gives the plain image.
    std::vector<uint8_t> bytes;
    ArchiveHeader header;
    ArchiveKey key;

    // Parsing the header here supplies the table offsets that Head, FileEntry and DirEntry depend
    // on.
    explicit Plain(std::vector<uint8_t> image) : bytes(std::move(image)) {
        DeriveArchiveKey(kArchiveKeyText, &key);
        DescrambleBytes(bytes.data(), bytes.size(), 0, key);
        ParseArchiveHeader(bytes.data(), bytes.size(), &header);
    }
    // Applies the same transform again, so only the fields a damage changed differ from the good
    // image.
    std::vector<uint8_t> Scrambled() const {
        std::vector<uint8_t> out = bytes;
        DescrambleBytes(out.data(), out.size(), 0, key);
        return out;
    }
    // The table offsets are relative to the name table start. File entries are 44 bytes long and
    // folder entries 16.
    uint8_t* Head() { return bytes.data() + header.nameTableStart; }
    uint8_t* FileEntry(int index) { return Head() + header.fileTableStart + 44 * index; }
    uint8_t* DirEntry(int index) { return Head() + header.dirTableStart + 16 * index; }
    void Set32(uint8_t* at, uint64_t value) { WriteLittleEndian(at, value, 4); }
};

TEST_F(ArchiveContextTest, DamagedArchivesFailToOpenInEveryMode) {
    // Root: "a.csv" (compressed) then folder "d" holding "b.bin" (stored).
    const ArchiveWriteEntry root = archivetest::MakeDir(
        "", {archivetest::MakeFile("a.csv", archivetest::MakeCsvLike(5000, 1)),
             archivetest::MakeDir(
                 "d", {archivetest::MakeFile("b.bin", archivetest::MakeNoise(300, 2))})});
    ArchiveWriteOptions options;
    options.version = 4;
    options.keyText = kArchiveKeyText;
    const std::vector<uint8_t> good = archivetest::BuildImage(root, options);
    ASSERT_FALSE(good.empty());
    using Damage = void (*)(Plain*);
    // Each damage rewrites one field of the plain image, chosen by its offset in the header or in
    // an entry.
    const std::pair<const char*, Damage> damages[] = {
        {"cut to the header", [](Plain* p) { p->bytes.resize(30); }},
        {"cut inside the head", [](Plain* p) { p->bytes.resize(p->bytes.size() - 5); }},
        {"head size", [](Plain* p) { p->Set32(p->bytes.data() + 4, 0x7FFFFFFF); }},
        {"head start", [](Plain* p) { p->Set32(p->bytes.data() + 12, 0xFFFFFFF0); }},
        {"file table", [](Plain* p) { p->Set32(p->bytes.data() + 16, 0xFFFFFF); }},
        {"entry count", [](Plain* p) { p->Set32(p->DirEntry(0) + 8, 0x40000000); }},
        {"first entry", [](Plain* p) { p->Set32(p->DirEntry(0) + 12, 0xFFFFFFF0); }},
        {"name offset", [](Plain* p) { p->Set32(p->FileEntry(0), 0xFFFFFFF0); }},
        {"name length", [](Plain* p) { WriteLittleEndian(p->Head(), 0xFFFF, 2); }},
        {"data offset", [](Plain* p) { p->Set32(p->FileEntry(0) + 32, 0xFFFFFF00); }},
        {"stored size", [](Plain* p) { p->Set32(p->FileEntry(2) + 36, 0x10000000); }},
        {"compressed size", [](Plain* p) { p->Set32(p->FileEntry(0) + 40, 0x10000000); }},
        {"tiny block", [](Plain* p) { p->Set32(p->FileEntry(0) + 40, 3); }},
        {"huge unpacked size", [](Plain* p) { p->Set32(p->FileEntry(0) + 36, 0xFFFFFFF0); }},
        {"folder loop", [](Plain* p) { p->Set32(p->FileEntry(1) + 32, 0); }},
        {"folder record", [](Plain* p) { p->Set32(p->FileEntry(1) + 32, 0xFFFFF000); }},
        {"parent", [](Plain* p) { p->Set32(p->DirEntry(1) + 4, 16); }},  // ".." leads astray
        {"shared bytes", [](Plain* p) { p->Set32(p->FileEntry(2) + 32, 4); }},
        {"member in the head",
         [](Plain* p) {
             // Data offsets count from dataStart, so the member now begins 10 bytes before the
             // name table. For example, with dataStart 100 and nameTableStart 1000 it starts at
             // 990, and its 20 bytes run to 1010.
             p->Set32(p->FileEntry(2) + 32, p->header.nameTableStart - p->header.dataStart - 10);
             p->Set32(p->FileEntry(2) + 36, 20);
         }},
    };
    for (const auto& [what, damage] : damages) {
        for (Mode mode : {Mode::Stream, Mode::CallerImage, Mode::CallerScrambled}) {
            SCOPED_TRACE(std::string(what) + ", " + ModeName(mode));
            // A fresh Plain from the good image each time keeps damages from piling up across
            // cases.
            Plain plain(good);
            damage(&plain);
            std::vector<uint8_t> image = plain.Scrambled();
            const std::vector<uint8_t> before = image;
            ArchiveContext c;
            // Every damage must be caught when the archive opens, not only later when a member is
            // opened.
            EXPECT_EQ(Open(&c, &image, mode), -1);
            EXPECT_TRUE(image == before);  // a failed open gives the caller's bytes back
            // CloseArchive is also called after a failed open, so it must accept a context whose
            // open failed.
            CloseArchive(&c);
        }
    }
}

TEST_F(ArchiveContextTest, ADamagedBlockFailsOnlyItsMember) {
    const ArchiveWriteEntry root = archivetest::MakeDir(
        "", {archivetest::MakeFile("a.csv", archivetest::MakeCsvLike(5000, 1)),
             archivetest::MakeFile("b.csv", archivetest::MakeCsvLike(5000, 2))});
    ArchiveWriteOptions options;
    options.version = 4;
    options.keyText = kArchiveKeyText;
    const std::vector<uint8_t> good = archivetest::BuildImage(root, options);
    using Damage = void (*)(uint8_t * block, uint64_t length);
    // Each damage edits a.csv's LZ block head or its first tokens: unpacked size in bytes 0 to 3,
    // block size in bytes 4 to 7, escape byte at 8.
    const std::pair<const char*, Damage> damages[] = {
        {"unpacked size", [](uint8_t* b, uint64_t) { WriteLittleEndian(b, 4999, 4); }},
        {"block size", [](uint8_t* b, uint64_t n) { WriteLittleEndian(b + 4, n + 1, 4); }},
        {"cut tokens", [](uint8_t* b, uint64_t n) { WriteLittleEndian(b + 4, n - 40, 4); }},
        {"escape byte", [](uint8_t* b, uint64_t) { b[8] ^= 0x55; }},
        {"far distance",
         [](uint8_t* b, uint64_t) {
             b[9] = b[8];
             // The code byte is chosen to differ from the escape byte, since an escape followed by
             // itself decodes as a literal instead of a match.
             b[10] = b[8] == 2 ? 1 : 2;  // a 3-byte distance before the start
             b[11] = b[12] = b[13] = 0xFF;
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        Plain plain(good);
        // Opens an undamaged copy only to find where a.csv's block lies. The offset is then used
        // as a position in the whole plain image.
        ArchiveContext probe;
        std::vector<uint8_t> copy = good;
        ASSERT_EQ(
            OpenArchiveMemory(&probe, copy.data(), copy.size(), 1, 0, kArchiveKeyText, nullptr), 0);
        uint64_t offset = 0, size = 0;
        ASSERT_EQ(LocateArchiveMember(&probe, "a.csv", &offset, &size), 0);
        CloseArchive(&probe);
        // Reads the block's own size from bytes 4 to 7 of its head, so the damages can step just
        // past it or cut 40 bytes short.
        const uint64_t length = ReadLittleEndian(plain.bytes.data() + offset + 4, 4);
        damage(plain.bytes.data() + offset, length);
        std::vector<uint8_t> image = plain.Scrambled();
        for (Mode mode : {Mode::Stream, Mode::CallerImage, Mode::CallerScrambled}) {
            ArchiveContext c;
            // The archive still opens, because a damaged block is only detected when its member is
            // opened.
            ASSERT_EQ(Open(&c, &image, mode), 0);
            ArchiveMemberStream s;
            EXPECT_EQ(OpenMember(&s, &c, "a.csv", 0), -1) << ModeName(mode);
            // The neighbouring member must still open and read back whole from the same context.
            EXPECT_EQ(OpenMember(&s, &c, "b.csv", 0), 0) << ModeName(mode);
            EXPECT_TRUE(ReadAll(&s, 4096) == archivetest::MakeCsvLike(5000, 2));
            CloseMember(&s);
            CloseArchive(&c);
        }
    }
}

TEST_F(ArchiveContextTest, WhatIsNoArchiveFailsQuietly) {
    std::vector<uint8_t> image = archivetest::Bytes("plain text, not an archive at all");
    ArchiveContext c;
    EXPECT_EQ(Open(&c, &image, Mode::Stream), -1);
    std::vector<uint8_t> empty;
    EXPECT_EQ(Open(&c, &empty, Mode::Stream), -1);
    // A missing file fails the same way as a bad image.
    EXPECT_EQ(OpenArchiveStream(&c, m_Folder.File("missing.vorn").c_str(), nullptr), -1);
    // Version 7 with a correct magic.
    const ArchiveWriteEntry root = archivetest::MakeDir("", {});
    ArchiveWriteOptions options;
    options.keyText = kArchiveKeyText;
    ArchiveKey key;
    DeriveArchiveKey(kArchiveKeyText, &key);
    std::vector<uint8_t> v7 = archivetest::BuildImage(root, options);
    // Unscrambles just the first 4 bytes, sets the version byte to 7 and scrambles them again, so
    // the magic stays valid but the version is unknown.
    DescrambleBytes(v7.data(), 4, 0, key);
    v7[2] = 7;
    DescrambleBytes(v7.data(), 4, 0, key);
    EXPECT_EQ(Open(&c, &v7, Mode::Stream), -1);
    // An empty archive opens and holds nothing.
    std::vector<uint8_t> none = archivetest::BuildImage(root, options);
    ASSERT_EQ(Open(&c, &none, Mode::Stream), 0);
    ArchiveMemberStream s;
    EXPECT_EQ(OpenMember(&s, &c, "x", 0), -1);
    CloseArchive(&c);
}

}  // namespace
