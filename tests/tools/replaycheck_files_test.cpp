// The replay checker's files and signals: a file it writes reaches its path whole or not at all,
// whatever fails on the way (a full disk, a signal), and a signal that ends it is only noted until
// it has cleaned up, then ends it as that signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "end_signals.h"
#include "support/child_process.h"
#include "support/test_support.h"
#include "whole_file.h"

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

// The names in the folder, sorted: what a write leaves there.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The file size limit lowered for as long as the object lives, SIGXFSZ ignored meanwhile so that a
// write past the limit fails with EFBIG instead of ending the process.
class cFileSizeLimit {
public:
    explicit cFileSizeLimit(rlim_t bytes) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &m_Handler);
        getrlimit(RLIMIT_FSIZE, &m_Limit);
        rlimit lowered = m_Limit;
        lowered.rlim_cur = bytes;
        set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~cFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Limit);
        sigaction(SIGXFSZ, &m_Handler, nullptr);
    }
    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

    bool set = false;

private:
    rlimit m_Limit = {};
    struct sigaction m_Handler = {};
};

TEST(WholeFileTest, AWriteThatFailsLeavesTheFileItWasToReplaceAsItWas) {
    testsupport::cTempFolder folder;
    const std::string target = folder.File("a.vorn");
    const std::vector<uint8_t> before = Pattern(1000, 1);
    ASSERT_TRUE(testsupport::WriteFileBytes(target, before));
    std::string error;
    bool written = true;
    {
        const cFileSizeLimit limit(8192);
        ASSERT_TRUE(limit.set);
        written = WriteWholeFile(target, View(Pattern(20000, 2)), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_NE(error.find("writing it beside"), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(target), before);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a.vorn"}) << "left beside it";
}

// The new bytes whole where the old were, with the old file's permissions; a new file with the
// umask's; through a symlink, the file it points to, the link kept.
TEST(WholeFileTest, AWriteReplacesTheFileWholeWithItsPermissions) {
    struct Case {
        const char* what;
        bool existing;
        bool linked;  // the path is a symlink to a file in another folder
        mode_t mode;  // the existing file's, or the umask's for a new one
    };
    const Case cases[] = {
        {"over an existing file", true, false, 0604},
        {"a new file", false, false, 0640},
        {"through a symlink", true, true, 0600},
    };
    const mode_t umaskBefore = umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::cTempFolder folder;
        const std::string target = folder.File("a.vorn");
        const std::string file = c.linked ? folder.MakeFolder("elsewhere") + "/b.vorn" : target;
        if (c.existing) {
            ASSERT_TRUE(testsupport::WriteFileBytes(file, Pattern(1000, 3)));
            ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
        }
        if (c.linked) fs::create_symlink(file, target);
        const std::vector<uint8_t> bytes = Pattern(20000, 4);
        std::string error;
        ASSERT_TRUE(WriteWholeFile(target, View(bytes), &error)) << error;
        EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(file), bytes);
        EXPECT_EQ(ModeOf(file), c.mode);
        EXPECT_EQ(fs::is_symlink(target), c.linked);
        if (c.linked) {
            EXPECT_EQ(Names(fs::path(file).parent_path()), std::vector<std::string>{"b.vorn"});
        }
        EXPECT_EQ(Names(folder.Path()).size(), c.linked ? 2u : 1u) << "left beside it";
    }
    umask(umaskBefore);
}

// What cannot be written is refused before anything is written, with the path and why, by the
// probe a long run starts with and by the write itself; the probe leaves nothing.
TEST(WholeFileTest, APathThatCannotBeWrittenIsRefusedWithWhy) {
    testsupport::cTempFolder folder;
    folder.MakeFolder("folder");
    ASSERT_TRUE(testsupport::WriteFileText(folder.File("file"), "a file"));
    const std::string closed = folder.MakeFolder("closed");
    ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
    struct Case {
        const char* path;
        const char* why;
        bool bindsRoot = true;  // permissions do not bind root
    };
    const Case cases[] = {
        {"missing/a.vorn", "No such file or directory"},
        {"folder", "it is a folder"},
        {"file/a.vorn", "Not a directory"},
        {"closed/a.vorn", "Permission denied", false},
    };
    const std::vector<std::string> before = Names(folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (!c.bindsRoot && geteuid() == 0) continue;
        const std::string path = folder.File(c.path);
        std::string error;
        EXPECT_FALSE(ProbeWholeFile(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(WriteWholeFile(path, "new", &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(ProbeWholeFile(folder.File("new.vorn"), &error)) << error;
    EXPECT_EQ(Names(folder.Path()), before);
    EXPECT_TRUE(fs::is_empty(closed));
}

// A signal noted before the rename: the new file goes, the old stays as it was.
TEST(WholeFileTest, AWriteAfterAnEndSignalLeavesTheFileAsItWas) {
    testsupport::cTempFolder folder;
    const std::string target = folder.File("a.vorn");
    const std::vector<uint8_t> before = Pattern(1000, 5);
    ASSERT_TRUE(testsupport::WriteFileBytes(target, before));
    const testsupport::ChildEnd end = testsupport::RunInChild([&] {
        InstallEndSignalHandlers();
        raise(SIGTERM);
        std::string error;
        if (WriteWholeFile(target, View(Pattern(20000, 6)), &error)) return 1;
        return error.find(target + " is as it was") != std::string::npos ? 0 : 2;
    });
    ASSERT_GE(end.exitCode, 0) << end.Describe();
    EXPECT_EQ(end.exitCode, 0) << "1: written; 2: the message does not say";
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(target), before);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a.vorn"}) << "left beside it";
}

// Each signal is noted, not acted on, until the checker asks to end by it; held off, it is noted
// only once let through; and one ignored from the start stays ignored.
TEST(EndSignalsTest, ASignalIsNotedAndEndsTheProcessOnlyWhenRaised) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        const testsupport::ChildEnd end = testsupport::RunInChild([signal] {
            InstallEndSignalHandlers();
            {
                const cEndSignalsHeld held;
                raise(signal);
                if (GetEndSignal() != 0) return 1;
            }
            if (GetEndSignal() != signal) return 2;
            raise(SIGTERM);  // the first one noted is the one kept
            if (GetEndSignal() != signal) return 3;
            RaiseEndSignal();
            return 4;
        });
        ASSERT_NE(end.signal, 0) << end.Describe()
                                 << " (1: noted while held off, 2: not noted, 3: another noted, 4: "
                                    "not ended)";
        EXPECT_EQ(end.signal, signal);

        const testsupport::ChildEnd ignored = testsupport::RunInChild([signal] {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(signal, &ignore, nullptr);
            InstallEndSignalHandlers();
            raise(signal);
            return GetEndSignal() == 0 ? 0 : 1;
        });
        ASSERT_GE(ignored.exitCode, 0) << ignored.Describe();
        EXPECT_EQ(ignored.exitCode, 0) << "an ignored signal was noted";
    }
}

}  // namespace
