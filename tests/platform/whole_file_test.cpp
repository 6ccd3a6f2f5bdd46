// The one writer of whole files: whatever fails on the way (a file-size limit, a full disk, a
// closed folder, a caller's last word), the file at the path stays byte for byte as it was with
// nothing beside it, and the message says the step and why; what a write that goes through does
// to the file, its permissions, owner, links; and the pieces that writers cut short leave.
#include "platform/common/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "child_process.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

std::string_view View(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

struct stat StatusOf(const std::string& path) {
    struct stat status = {};
    stat(path.c_str(), &status);
    return status;
}

// What is wrong with what a failed write left: empty when it failed saying the path, the step and
// why, and left the earlier file alone with nothing beside it.
std::string CheckKept(bool written, const std::string& error, const std::string& path,
                      const std::vector<uint8_t>& before, const std::string& step,
                      const std::string& why) {
    std::string wrong;
    if (written) wrong += "it was written; ";
    for (const std::string& part : {path + ": ", step, why, path + " is as it was"})
        if (error.find(part) == std::string::npos) wrong += "the message lacks \"" + part + "\"; ";
    if (testsupport::ReadFileBytesOrEmpty(path) != before) wrong += "the file changed; ";
    const std::vector<std::string> names =
        testsupport::FolderNames(fs::path(path).parent_path().string());
    if (names != std::vector<std::string>{fs::path(path).filename().string()})
        wrong += "something was left beside it; ";
    return wrong.empty() ? wrong : wrong + "(" + error + ")";
}

// Each way a write can fail, run in a child, where the limit, the mount and the powers given up
// stay: a 1,000-byte file to be replaced by 20,000 bytes.
TEST(WholeFileTest, AWriteThatFailsLeavesTheFileAsItWasAndSaysWhy) {
    struct Case {
        const char* what;
        const char* step;
        const char* why;
    };
    const Case cases[] = {
        {"a file-size limit", "writing it beside as .a.vorn.", "File too large"},
        {"a full disk", "writing it beside as .a.vorn.", "No space left on device"},
        {"a closed folder", "making a file beside it (.a.vorn.XXXXXX)", "Permission denied"},
        {"a last look that says no", "stopped here before .a.vorn.", "took its place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::cTempFolder folder;
        const std::string disk = folder.MakeFolder("disk");
        const std::string path = disk + "/a.vorn";
        const std::vector<uint8_t> before = Pattern(1000, 1);
        const std::string what = c.what;
        const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
            std::string set;
            if (what == "a full disk") {
                set = testsupport::MountSmallDisk(disk, 8192);
                if (!set.empty()) return "skip: " + set;
            }
            if (!testsupport::WriteFileBytes(path, before)) return "no earlier file";
            WholeFileLastLook lastLook;
            if (what == "a file-size limit") set = testsupport::LimitFileSize(8192);
            if (what == "a closed folder") {
                chmod(disk.c_str(), 0555);
                set = testsupport::GiveUpPermissionOverride();
            }
            if (what == "a last look that says no") lastLook = [] { return "stopped here"; };
            if (!set.empty()) return set;
            std::string error;
            const bool written = WriteWholeFile(path, View(Pattern(20000, 2)), &error, lastLook);
            return CheckKept(written, error, path, before, c.step, c.why);
        });
        chmod(disk.c_str(), 0755);  // for the folder's removal
        if (end.said.rfind("skip: ", 0) == 0) {
            std::cout << "[  SKIPPED ] " << c.what << ": " << end.said.substr(6) << "\n";
            continue;
        }
        EXPECT_TRUE(end.Returned()) << end.Describe();
        EXPECT_EQ(end.said, "");
    }
}

// The new bytes whole where the old were, with the old file's permissions (and owner, as root); a
// new file with the umask's; through a symlink the file it leads to, made where it dangles, the
// link kept; a hard link split from the path.
TEST(WholeFileTest, AWriteReplacesTheFileWholeWithItsPermissions) {
    enum class Link { None, Symbolic, Dangling, Hard };
    struct Case {
        const char* what;
        bool existing;
        Link link;
        mode_t mode;         // the existing file's, or the umask's for a new one
        bool owned = false;  // the existing file belongs to another user (as root)
    };
    const Case cases[] = {
        {"over an existing file", true, Link::None, 0604},
        {"a new file", false, Link::None, 0640},
        {"through a symlink", true, Link::Symbolic, 0600},
        {"through a dangling symlink", false, Link::Dangling, 0640},
        {"a file with a second name", true, Link::Hard, 0644},
        {"another user's file", true, Link::None, 0664, true},
    };
    const mode_t umaskBefore = umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.owned && geteuid() != 0) continue;  // only root gives a file to another
        testsupport::cTempFolder folder;
        const std::string path = folder.File("a.vorn");
        const bool symbolic = c.link == Link::Symbolic || c.link == Link::Dangling;
        const std::string file = symbolic ? folder.MakeFolder("elsewhere") + "/b.vorn" : path;
        const std::vector<uint8_t> old = Pattern(1000, 3);
        if (c.existing) {
            ASSERT_TRUE(testsupport::WriteFileBytes(file, old));
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
            if (c.owned) ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
        }
        if (symbolic) fs::create_symlink(file, path);
        if (c.link == Link::Hard) fs::create_hard_link(file, folder.File("second.vorn"));
        const std::vector<uint8_t> bytes = Pattern(20000, 4);
        std::string error;
        ASSERT_TRUE(WriteWholeFile(path, View(bytes), &error)) << error;
        EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(file), bytes);
        EXPECT_EQ(StatusOf(file).st_mode & 07777, c.mode);
        EXPECT_EQ(StatusOf(file).st_uid, c.owned ? 65534u : geteuid());
        EXPECT_EQ(fs::is_symlink(path), symbolic);
        if (symbolic) {
            EXPECT_EQ(testsupport::FolderNames(fs::path(file).parent_path().string()),
                      std::vector<std::string>{"b.vorn"});
        }
        if (c.link == Link::Hard) {
            EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(folder.File("second.vorn")), old);
        }
        EXPECT_EQ(testsupport::FolderNames(folder.Path()).size(), c.link == Link::None ? 1u : 2u)
            << "left beside it";
    }
    umask(umaskBefore);
}

// What cannot be written is refused before anything is written, with the path and why, by the
// probe a long run starts with and by the write itself; the probe leaves nothing. Root is bound by
// permission bits here as a user is: the refusals run in a child that gave up passing them.
TEST(WholeFileTest, APathThatCannotBeWrittenIsRefusedWithWhy) {
    testsupport::cTempFolder folder;
    const std::vector<testsupport::UnwritablePath> paths = testsupport::MakeUnwritablePaths(folder);
    const std::vector<std::string> before = testsupport::FolderNames(folder.Path());
    const child::ChildWord end = child::RunInChildSaying([&] {
        const std::string given = testsupport::GiveUpPermissionOverride();
        if (!given.empty()) return given;
        std::string wrong;
        for (const testsupport::UnwritablePath& unwritable : paths) {
            const std::string path = folder.File(unwritable.name);
            std::string probed, written;
            if (ProbeWholeFile(path, &probed)) wrong += unwritable.name + " passed the probe; ";
            if (WriteWholeFile(path, "new", &written)) wrong += unwritable.name + " was written; ";
            for (const std::string& error : {probed, written}) {
                if (error.find(path) == std::string::npos ||
                    error.find(unwritable.why) == std::string::npos)
                    wrong += unwritable.name + ": \"" + error + "\"; ";
            }
        }
        std::string error;
        if (!ProbeWholeFile(folder.File("new.vorn"), &error)) wrong += error;
        return wrong;
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), before);
    EXPECT_TRUE(fs::is_empty(folder.File("closed")));
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(folder.File("read-only.vorn")),
              (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
}

// A piece a dead writer left beside the file holds bytes and no lock: the next write of the file
// takes it away. A live writer's piece (locked), an empty one (its writer may have just made it)
// and names that only look alike stay.
TEST(WholeFileTest, AWriteTakesAwayThePiecesDeadWritersLeftBesideTheFile) {
    testsupport::cTempFolder folder;
    const std::string path = folder.File("a.vorn");
    ASSERT_TRUE(testsupport::WriteFileText(path, "old"));
    ASSERT_TRUE(testsupport::WriteFileText(folder.File(".a.vorn.Dead01"), "a dead writer's"));
    ASSERT_TRUE(testsupport::WriteFileText(folder.File(".a.vorn.Live01"), "a live writer's"));
    ASSERT_TRUE(testsupport::WriteFileText(folder.File(".a.vorn.Empty1"), ""));
    ASSERT_TRUE(testsupport::WriteFileText(folder.File(".a.vorn.Short"), "not a piece"));
    ASSERT_TRUE(testsupport::WriteFileText(folder.File(".b.vorn.Dead02"), "another file's"));
    const int live = open(folder.File(".a.vorn.Live01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    std::string error;
    ASSERT_TRUE(WriteWholeFile(path, "new", &error)) << error;
    close(live);
    EXPECT_EQ(testsupport::FolderNames(folder.Path()),
              (std::vector<std::string>{".a.vorn.Empty1", ".a.vorn.Live01", ".a.vorn.Short",
                                        ".b.vorn.Dead02", "a.vorn"}));
}

// Writers of one file at once never share a piece nor take each other's: the file ends whole, as
// one of them wrote it, and nothing stays beside it.
TEST(WholeFileTest, WritersOfOneFileAtOnceLeaveOneOfTheirFilesWhole) {
    testsupport::cTempFolder folder;
    const std::string path = folder.File("a.vorn");
    constexpr int kWriters = 6;
    constexpr int kWrites = 25;
    std::vector<std::vector<uint8_t>> contents;
    for (int w = 0; w < kWriters; ++w)
        contents.push_back(Pattern(3000 + 1000 * static_cast<size_t>(w), static_cast<uint8_t>(w)));
    std::vector<int> failures(kWriters, 0);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i) {
                std::string error;
                if (!WriteWholeFile(path, View(contents[static_cast<size_t>(w)]), &error))
                    ++failures[static_cast<size_t>(w)];
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    const std::vector<uint8_t> ended = testsupport::ReadFileBytesOrEmpty(path);
    EXPECT_NE(std::find(contents.begin(), contents.end(), ended), contents.end())
        << "the file holds " << ended.size() << " bytes that no writer wrote";
    EXPECT_EQ(testsupport::FolderNames(folder.Path()), std::vector<std::string>{"a.vorn"});
}

}  // namespace
