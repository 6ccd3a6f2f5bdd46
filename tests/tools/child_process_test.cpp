// The one way the tests and the benches start a child. A program gets its arguments, its
// environment and its folder as given, with no shell between to split or expand them, and what it
// prints is kept, stdout and stderr apart; a body run in a child reports how it ended, an
// exception that escapes it included, and starts with the end signals at their default action
// whatever the test's own process does with them; a child's peak resident size is known at its
// end.
#include "child_process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using child::cChildProcess;
using child::ChildEnd;

TEST(ChildProcessTest, AProgramGetsItsArgumentsEnvironmentAndFolderAsGiven) {
    testsupport::cTempFolder folder;
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        int exitCode;
        std::string out;
        std::string inErr;  // empty: nothing on stderr
    };
    const Case cases[] = {
        {"/usr/bin/printf",
         {"%s|", "a b", "'q'", "\"$HOME\"", "*", "x;y", ""},
         {},
         0,
         "a b|'q'|\"$HOME\"|*|x;y||",
         ""},
        {"/usr/bin/env", {}, {"A=one two", "B='$A'", "C="}, 0, "A=one two\nB='$A'\nC=\n", ""},
        {"/bin/pwd", {}, {}, 0, std::filesystem::canonical(folder.Path()).string() + "\n", ""},
        {"/usr/bin/printf", {"%d", "x"}, {}, 1, "0", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + (" " + (c.arguments.empty() ? "" : c.arguments.front())));
        cChildProcess::Launch launch;
        launch.program = c.program;
        launch.arguments = c.arguments;
        launch.folder = folder.Path();
        launch.environment = c.environment;
        launch.keepOutput = true;
        cChildProcess child;
        ASSERT_TRUE(child.Start(launch));
        EXPECT_EQ(ChildEnd::FromWaitStatus(child.WaitForEnd()).exitCode, c.exitCode);
        EXPECT_EQ(child.Out(), c.out);
        if (c.inErr.empty()) {
            EXPECT_EQ(child.Err(), "");
        } else {
            EXPECT_NE(child.Err().find(c.inErr), std::string::npos) << child.Err();
        }
    }
}

// The body's value, or the signal that ended it; an exception is caught in the child, where the
// test framework would have gone on to run the remaining tests.
TEST(ChildProcessTest, ABodyReportsHowItEnded) {
    EXPECT_EQ(child::RunInChild([] { return 7; }).exitCode, 7);

    const ChildEnd thrown =
        child::RunInChild([]() -> int { throw std::runtime_error("out of the body"); });
    EXPECT_EQ(thrown.exitCode, cChildProcess::kBodyThrew) << thrown.Describe();

    // SIGTERM ignored here is at its default action there.
    struct sigaction ignore = {}, before = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &ignore, &before), 0);
    const ChildEnd killed = child::RunInChild([] {
        raise(SIGTERM);
        return 0;
    });
    sigaction(SIGTERM, &before, nullptr);
    EXPECT_EQ(killed.signal, SIGTERM) << killed.Describe();
    EXPECT_EQ(killed.exitCode, -1);
}

// What a body says comes back whole, however long; a body that throws says nothing and ends as
// one that threw.
TEST(ChildProcessTest, ABodyCanSayWhatWentWrong) {
    const std::string longWord(100000, 'w');
    const child::ChildWord said = child::RunInChildSaying([&] { return longWord; });
    EXPECT_TRUE(said.Returned()) << said.end.Describe();
    EXPECT_EQ(said.said, longWord);

    const child::ChildWord thrown = child::RunInChildSaying(
        []() -> std::string { throw std::runtime_error("out of the body"); });
    EXPECT_FALSE(thrown.Returned());
    EXPECT_EQ(thrown.end.exitCode, cChildProcess::kBodyThrew);
    EXPECT_EQ(thrown.said, "");
}

// The benches set a program's peak beside a yardstick's: the peak comes from the wait that saw the
// child end, whichever wait that was, and counts what the child itself touched.
TEST(ChildProcessTest, ItsPeakResidentSizeIsKnownAtItsEnd) {
    constexpr size_t kTouched = size_t{64} << 20;
    const auto touching = [](size_t bytes) {
        return [bytes] {
            const std::unique_ptr<char[]> block(new char[bytes]);
            volatile char* pages = block.get();
            for (size_t at = 0; at < bytes; at += 4096) pages[at] = 1;
            return 0;
        };
    };
    struct Wait {
        const char* name;
        std::function<bool(cChildProcess&)> untilEnd;
    };
    const Wait waits[] = {
        {"however long", [](cChildProcess& c) { return c.WaitForEnd() != -1; }},
        {"with a limit",
         [](cChildProcess& c) {
             int status = 0;
             return c.WaitForEnd(std::chrono::minutes(2), &status);
         }},
    };
    for (const Wait& wait : waits) {
        SCOPED_TRACE(wait.name);
        cChildProcess idle, busy;
        ASSERT_TRUE(idle.StartBody(touching(0)));
        ASSERT_TRUE(busy.StartBody(touching(kTouched)));
        EXPECT_EQ(busy.PeakResidentKiB(), 0);
        ASSERT_TRUE(wait.untilEnd(idle));
        ASSERT_TRUE(wait.untilEnd(busy));
        EXPECT_GT(idle.PeakResidentKiB(), 0);
        EXPECT_GE(busy.PeakResidentKiB() - idle.PeakResidentKiB(),
                  static_cast<long>(kTouched / 1024 * 9 / 10));
    }
}

}  // namespace
