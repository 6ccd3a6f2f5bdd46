// The replay checker's end signals: a signal that ends it is only noted until it has cleaned up,
// then ends it as that signal; one noted before its recording takes the place of the file at its
// path keeps that file as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "end_signals.h"
#include "platform/common/whole_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A signal noted before the rename: the new file goes, the old stays as it was, nothing beside it.
TEST(EndSignalsTest, ARecordingAfterAnEndSignalLeavesTheFileAsItWas) {
    testsupport::cTempFolder folder;
    const std::string target = folder.File("a.vorn");
    ASSERT_TRUE(testsupport::WriteFileText(target, "the earlier recording"));
    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        InstallEndSignalHandlers();
        raise(SIGTERM);
        std::string error;
        if (WriteWholeFile(target, "a new recording", &error, EndSignalBeforeRename))
            return "written";
        if (error.find("stopped by a signal (Terminated) before .a.vorn.") == std::string::npos ||
            error.find(target + " is as it was") == std::string::npos)
            return "the message does not say: " + error;
        return {};
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(target),
              (std::vector<uint8_t>{std::begin("the earlier recording"),
                                    std::end("the earlier recording") - 1}));
    EXPECT_EQ(fs::directory_iterator(folder.Path())->path().filename(), "a.vorn");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1)
        << "left beside it";
}

// Each signal is noted, not acted on, until the checker asks to end by it; the first one noted is
// the one kept; and one ignored from the start stays ignored.
TEST(EndSignalsTest, ASignalIsNotedAndEndsTheProcessOnlyWhenRaised) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        const child::ChildWord noted = child::RunInChildSaying([signal]() -> std::string {
            InstallEndSignalHandlers();
            if (GetEndSignal() != 0 || !EndSignalBeforeRename().empty()) return "noted at once";
            raise(signal);
            if (GetEndSignal() != signal) return "not noted";
            if (EndSignalBeforeRename().find(strsignal(signal)) == std::string::npos)
                return "the last look does not name it: " + EndSignalBeforeRename();
            raise(SIGTERM);
            if (GetEndSignal() != signal) return "another noted";
            RaiseEndSignal();
            return "not ended";
        });
        EXPECT_EQ(noted.end.signal, signal) << noted.Describe();

        const child::ChildWord ignored = child::RunInChildSaying([signal]() -> std::string {
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            sigaction(signal, &ignore, nullptr);
            InstallEndSignalHandlers();
            raise(signal);
            return GetEndSignal() == 0 ? "" : "an ignored signal was noted";
        });
        EXPECT_TRUE(ignored.Returned()) << ignored.Describe();
        EXPECT_EQ(ignored.said, "");
    }
}

}  // namespace
