// The replay checker of tools/: it refuses a replay it cannot play with a clear message and
// status 1, never a crash, and a run leaves the folder it was started in as it was (no replay,
// settings or play data written there).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/system_conf.h"
#include "game/replay_format.h"
#include "menus/replay_slot_fixtures.h"
#include "support/checker_process.h"
#include "support/file_failures.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

using testsupport::RunChecker;

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytesOrEmpty(path);
    return std::string(bytes.begin(), bytes.end());
}

// The checker's arguments from a line of options, split at spaces as the tables write them.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Every file and folder under the folder with its size, sorted.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.push_back(entry.path().string() + " " +
                        std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    std::sort(files.begin(), files.end());
    return files;
}

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

class ReplayCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!fs::is_directory(fs::path(TOVRA_RUN_DIR) / "data")) return;
        s_Folder = new testsupport::cTempFolder;
        s_Recording = RunChecker(s_Folder->Path(), {"record", "good.vorn", "--updates", "150"});
        s_Replay = testsupport::ReadFileBytesOrEmpty(s_Folder->File("good.vorn"));
    }
    static void TearDownTestSuite() {
        delete s_Folder;
        s_Folder = nullptr;
    }
    void SetUp() override {
        if (!s_Folder) GTEST_SKIP() << "no game folder";
        ASSERT_EQ(s_Recording.status, 0) << s_Recording.err;
        ASSERT_GT(s_Replay.size(), 600u);
    }

    // Offsets in a practice replay: the play parameters after the name and the date, then one
    // section record, then the one log block; the trailer last.
    static size_t ParamsAt(const std::vector<uint8_t>& bytes) {
        return 12 + (bytes[8] | bytes[9] << 8) + 24;
    }
    static size_t LogAt(const std::vector<uint8_t>& bytes) { return ParamsAt(bytes) + 508 + 56; }

    static inline testsupport::cTempFolder* s_Folder = nullptr;
    static inline testsupport::CheckerRun s_Recording;
    static inline std::vector<uint8_t> s_Replay;
};

TEST_F(ReplayCheckTest, PlayingItsOwnRecordingPrintsTheRecordingsReport) {
    const testsupport::CheckerRun played =
        RunChecker(s_Folder->Path(), {"play", "good.vorn", "--updates", "150"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, s_Recording.out);
    EXPECT_NE(played.out.find("update 120 hash "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("\nend update 150 hash "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find(" score "), std::string::npos) << played.out;
}

struct BadReplay {
    const char* what;
    // Makes the file from a good replay's bytes; null leaves no file at all.
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> make;
    const char* message;
};

TEST_F(ReplayCheckTest, AReplayItCannotUseEndsWithAMessageAndStatusOne) {
    const char* const kInvalid = "is not a valid replay";
    const std::vector<BadReplay> cases = {
        {"missing", nullptr, "cannot open the replay"},
        {"empty", [](auto) { return std::vector<uint8_t>{}; }, kInvalid},
        {"wrong tag",
         [](auto b) {
             b[0] ^= 0xFF;
             return b;
         },
         kInvalid},
        {"section out of range",
         [](auto b) {
             PutLe32(b, ParamsAt(b) + 8, 42);
             return b;
         },
         kInvalid},
        {"cut inside its log",
         [](auto b) {
             b.resize(LogAt(b) + 12);
             return b;
         },
         kInvalid},
        {"log of another section",
         [](auto b) {
             PutLe32(b, LogAt(b), 3);
             return b;
         },
         kInvalid},
        {"log count far past the end",
         [](auto b) {
             PutLe32(b, LogAt(b) + 4, 0xFFFFFFFFu);
             return b;
         },
         kInvalid},
        {"damaged trailer",
         [](auto b) {
             b.back() ^= 0xFF;
             return b;
         },
         kInvalid},
    };
    for (const BadReplay& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = s_Folder->File("bad.vorn");
        fs::remove(file);
        if (c.make) ASSERT_TRUE(testsupport::WriteFileBytes(file, c.make(s_Replay)));
        const testsupport::CheckerRun run =
            RunChecker(s_Folder->Path(), {"play", "bad.vorn", "--updates", "150"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("hash"), std::string::npos) << "nothing was played";
    }
    const testsupport::CheckerRun folder =
        RunChecker(s_Folder->Path(), {"play", ".", "--updates", "150"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("cannot open the replay"), std::string::npos) << folder.err;
}

// One rule with the replay list: what the list shows as "Error File." the checker refuses, and a
// game the list offers it plays.
TEST_F(ReplayCheckTest, ItRefusesTheReplaysTheReplayListRefuses) {
    const std::string file = s_Folder->File("list.vorn");
    for (const replayslots::UnplayableGame& game : replayslots::UnplayableGames()) {
        SCOPED_TRACE(game.what);
        ASSERT_TRUE(testsupport::WriteFileBytes(file, replayslots::Bytes(game.image)));
        const testsupport::CheckerRun run =
            RunChecker(s_Folder->Path(), {"play", "list.vorn", "--updates", "30"});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("is not a valid replay"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("hash"), std::string::npos) << "nothing was played";
    }
    ASSERT_TRUE(testsupport::WriteFileBytes(
        file, replayslots::Bytes(replayslots::Game("BOB", PlayMode::FullGame, 2, 2))));
    const testsupport::CheckerRun run =
        RunChecker(s_Folder->Path(), {"play", "list.vorn", "--updates", "30"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("end update "), std::string::npos) << run.out;
}

// A full game recorded by an earlier build (7206ced), in which spell is held from Session1's frame
// 7800 through the move into Boss1's first 100 updates: the counts ran on into Boss1 there, and
// the replay plays back as it was recorded only if they still do (with counts started again at
// the section change it leaves the recorded game at Boss1's first update). Its report, line for
// line, runs both result screens with the game under them. Of the report of the checker that ended
// a section where its result came up (bdf8aea), the game's line and its sections' ends are kept
// beside it, which today's report must hold: that checker played the same game, and its sections
// ended as they end today. Its hashes, of the objects alone, are not kept: no build prints them.
TEST_F(ReplayCheckTest, AnEarlierBuildsReplayWithSpellHeldIntoTheNextSectionPlaysAsRecorded) {
    const std::string data = TOVRA_SOURCE_DIR "/tests/data/spell_held_into_boss1";
    const testsupport::CheckerRun played = RunChecker(s_Folder->Path(), {"play", data + ".vorn"});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<std::string> playedLines = Lines(played.out);
    const std::vector<std::string> recordedLines = Lines(ReadText(data + ".report"));
    ASSERT_GT(recordedLines.size(), 500u);
    // A hash changed on purpose (a new thing it takes) changes every hash line from some update
    // on, and nothing else.
    const std::string kDeriveAgain =
        "\nIf the state hash was changed on purpose, derive the stored report again: check that "
        "only the hashes differ (the game's line, each section's and result screen's end, and the "
        "end line's update and score stand as stored), then write this build's report over "
        "it: " TOVRA_REPLAYCHECK_EXE " play " TOVRA_SOURCE_DIR
        "/tests/data/spell_held_into_boss1.vorn > " TOVRA_SOURCE_DIR
        "/tests/data/spell_held_into_boss1.report. Otherwise the game plays otherwise than it did.";
    for (size_t i = 0; i < recordedLines.size(); ++i) {
        ASSERT_LT(i, playedLines.size()) << "the report ends early" << kDeriveAgain;
        ASSERT_EQ(playedLines[i], recordedLines[i]) << "report line " << i + 1 << kDeriveAgain;
    }
    EXPECT_EQ(playedLines.size(), recordedLines.size()) << kDeriveAgain;

    // In order, among the lines of today's report: the game's line, then the sections' ends with
    // their scores, kills and misses.
    const std::vector<std::string> earlier = Lines(ReadText(data + ".without_results.report"));
    ASSERT_EQ(earlier.size(), 3u);
    auto next = playedLines.begin();
    for (const std::string& line : earlier) {
        next = std::find(next, playedLines.end(), line);
        ASSERT_NE(next, playedLines.end()) << "another game at: " << line;
    }
}

// The checker records only a game a start screen starts, by the rule the replay screens accept
// a replay with and the stock the start screens give: what it writes, it plays; what it refuses, it
// refuses before writing anything. A recorded game keeps the lives and cap code its screen gives,
// and where a cap was chosen, the setting under which the player select offers the choice.
TEST_F(ReplayCheckTest, ItRecordsOnlyAGameTheStartScreensStart) {
    struct Choice {
        const char* options;
        bool recorded;
        int lives = 2;
        int lifeCapCode = 4;
        bool lifeCapOffered = false;
    };
    const Choice choices[] = {
        {"--mode 1 --section 1 --level 0", true},
        {"--mode 1 --section 7 --level 2 --shot 2 --spell 2 --speed 4", true},
        {"--mode 1 --section 3 --lives 9", true, 9},
        {"--mode 1 --section 3 --lives 0", true, 0},
        {"--mode 0 --section 1 --sections 7", true},
        {"--mode 0 --section 1 --cap 0", true, 1, 0, true},
        {"--mode 0 --section 1 --cap 2 --sections 2", true, 2, 2, true},
        {"--mode 0 --section 1 --cap 4", true, 2, 4, true},
        {"--mode 2 --section 8 --level 3", true, 2, 5},
        {"--mode 2 --section 1", false},
        {"--mode 2 --section 8 --level 2", false},
        {"--mode 0 --section 3", false},
        {"--mode 0 --section 1 --sections 8", false},
        {"--mode 1 --section 9", false},
        {"--mode 1 --section 0", false},
        {"--mode 1 --section 3 --sections 2", false},
        {"--mode 1 --section 3 --level 3", false},
        {"--mode 3 --section 1", false},
        {"--mode 1 --section 1 --shot 3", false},
        {"--mode 1 --section 1 --speed 5", false},
        {"--mode 1 --section 2147483647 --sections 2", false},
        // Stock no screen gives: the player select offers no lives, the practice screen no cap,
        // the Extra's player select neither.
        {"--mode 0 --section 1 --lives 9", false},
        {"--mode 0 --section 1 --lives 2", false},
        {"--mode 0 --section 1 --cap 5", false},
        {"--mode 0 --section 1 --cap -1", false},
        {"--mode 1 --section 1 --lives 10", false},
        {"--mode 1 --section 1 --lives -1", false},
        {"--mode 1 --section 1 --cap 4", false},
        {"--mode 2 --section 8 --level 3 --lives 7", false},
        {"--mode 2 --section 8 --level 3 --cap 4", false},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.options);
        const std::string file = s_Folder->File("choice.vorn");
        fs::remove(file);
        const testsupport::CheckerRun recording =
            RunChecker(s_Folder->Path(),
                       Words(std::string("record choice.vorn --updates 30 ") + choice.options));
        if (!choice.recorded) {
            EXPECT_EQ(recording.status, 2) << recording.err;
            EXPECT_NE(recording.err.find("no start screen starts that game"), std::string::npos)
                << recording.err;
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        ASSERT_EQ(recording.status, 0) << recording.err;
        ReplayImage image;
        ASSERT_EQ(DecodeReplay(testsupport::ReadFileBytesOrEmpty(file), kReplayReadHeader, &image),
                  kReplayOk);
        EXPECT_EQ(image.params.lives, choice.lives);
        EXPECT_EQ(image.params.lifeCapCode, choice.lifeCapCode);
        EXPECT_EQ(image.params.settings.values[kSettingLifeCapSetting] != 0, choice.lifeCapOffered);
        const testsupport::CheckerRun played =
            RunChecker(s_Folder->Path(), {"play", "choice.vorn", "--updates", "30"});
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(played.out, recording.out);
    }
}

TEST_F(ReplayCheckTest, ARunWritesNothingIntoTheFolderItStartsIn) {
    // A game folder with a player's files: the checker's games must not count in its play data
    // or touch its settings and replays.
    testsupport::cTempFolder game;
    game.MakeFolder("Save");
    game.MakeFolder("Replay");
    ASSERT_TRUE(testsupport::WriteFileBytes(game.File("good.vorn"), s_Replay));
    const auto listing = [&] {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(game.Path()))
            files.push_back(entry.path().string() + " " +
                            std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::vector<std::string> before = listing();
    ASSERT_EQ(RunChecker(game.Path(), {"play", "good.vorn", "--updates", "30"}).status, 0);
    ASSERT_EQ(RunChecker(game.Path(), {"record", "new.vorn", "--updates", "30"}).status, 0);
    EXPECT_TRUE(fs::remove(game.File("new.vorn"))) << "the recording, where it was asked for";
    EXPECT_EQ(listing(), before);
}

// A relative TMPDIR is taken from the folder the checker starts in: its scratch folder lies there
// while it works, whatever folder it makes current, and is gone after.
TEST_F(ReplayCheckTest, ARelativeTemporaryFolderServesAsAnAbsoluteOne) {
    testsupport::cTempFolder run;
    run.MakeFolder("t");
    run.MakeFolder("o");
    const testsupport::CheckerRun recorded =
        RunChecker(run.Path(), {"record", "o/a.vorn", "--updates", "150"}, {"TMPDIR=t"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(recorded.out, s_Recording.out);
    const testsupport::CheckerRun played =
        RunChecker(run.Path(), {"play", "o/a.vorn", "--updates", "150"}, {"TMPDIR=t"});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, s_Recording.out);
    EXPECT_TRUE(fs::is_empty(run.File("t"))) << "the scratch folder stayed";

    // Where the recording cannot go, the message says where it was to go.
    const testsupport::CheckerRun refused =
        RunChecker(run.Path(), {"record", "missing/a.vorn", "--updates", "30"}, {"TMPDIR=t"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(run.File("missing/a.vorn")), std::string::npos) << refused.err;
    EXPECT_TRUE(fs::is_empty(run.File("t"))) << "the scratch folder stayed";
}

// An output the recording cannot go to is found before the game is played, not after it: the
// message names it and why, and nothing is left behind. The checkers run from a child that gave up
// passing permission bits, so that a closed folder and a read-only file bind root too.
TEST_F(ReplayCheckTest, AnOutputItCannotWriteIsRefusedBeforeTheGameIsPlayed) {
    testsupport::cTempFolder run;
    run.MakeFolder("t");
    const std::vector<testsupport::UnwritablePath> outputs = testsupport::MakeUnwritablePaths(run);
    const std::vector<std::string> before = Listing(run.Path());
    const child::ChildWord end = child::RunInChildSaying([&] {
        std::string wrong = testsupport::GiveUpPermissionOverride();
        for (const testsupport::UnwritablePath& output : outputs) {
            const testsupport::CheckerRun refused =
                RunChecker(run.Path(), {"record", output.name, "--updates", "3000"}, {"TMPDIR=t"});
            if (refused.status != 1 ||
                refused.err.find(run.File(output.name)) == std::string::npos ||
                refused.err.find(output.why) == std::string::npos)
                wrong += output.name + ": status " + std::to_string(refused.status) + ", " +
                         refused.err + "; ";
            if (refused.out.find("hash") != std::string::npos)
                wrong += output.name + ": the game was played; ";
        }
        return wrong;
    });
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_EQ(Listing(run.Path()), before);
}

// A recording that does not fit on its disk leaves the recording before it byte for byte, nothing
// beside it, says why, and takes its scratch folder away. The disk is mounted in a child of the
// test's, which starts the checker.
TEST_F(ReplayCheckTest, ARecordingThatDoesNotFitLeavesTheOneBefore) {
    testsupport::cTempFolder run;
    run.MakeFolder("t");
    const std::string disk = run.MakeFolder("o");
    const std::vector<uint8_t> earlier(s_Replay.begin(), s_Replay.begin() + 600);
    const child::ChildWord end = child::RunInChildSaying([&]() -> std::string {
        const std::string mounted = testsupport::MountSmallDisk(disk, 8192);
        if (!mounted.empty()) return "skip: " + mounted;
        // The earlier recording and as much more as the disk takes.
        if (!testsupport::WriteFileBytes(run.File("o/a.vorn"), earlier) ||
            testsupport::WriteFileBytes(run.File("o/filler"), std::vector<uint8_t>(8192)))
            return "the disk is not as small as asked";
        const testsupport::CheckerRun recorded =
            RunChecker(run.Path(), {"record", "o/a.vorn", "--updates", "150"}, {"TMPDIR=t"});
        std::string wrong;
        if (recorded.status != 1) wrong += "status " + std::to_string(recorded.status) + "; ";
        if (recorded.err.find("No space left on device; " + run.File("o/a.vorn") +
                              " is as it was") == std::string::npos)
            wrong += "the message does not say: " + recorded.err + "; ";
        if (testsupport::ReadFileBytesOrEmpty(run.File("o/a.vorn")) != earlier)
            wrong += "the earlier recording changed; ";
        if (testsupport::FolderNames(disk) != std::vector<std::string>{"a.vorn", "filler"})
            wrong += "something was left beside it; ";
        return wrong;
    });
    if (end.said.rfind("skip: ", 0) == 0) GTEST_SKIP() << end.said.substr(6);
    EXPECT_TRUE(end.Returned()) << end.Describe();
    EXPECT_EQ(end.said, "");
    EXPECT_TRUE(fs::is_empty(run.File("t"))) << "the scratch folder stayed";
}

// A recording to a symlink that leads to no file yet makes that file and keeps the link.
TEST_F(ReplayCheckTest, ARecordingThroughADanglingLinkMakesTheFileItLeadsTo) {
    testsupport::cTempFolder run;
    run.MakeFolder("t");
    run.MakeFolder("kept");
    fs::create_symlink("kept/a.vorn", run.File("link.vorn"));
    const testsupport::CheckerRun recorded =
        RunChecker(run.Path(), {"record", "link.vorn", "--updates", "150"}, {"TMPDIR=t"});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(recorded.out, s_Recording.out);
    EXPECT_TRUE(fs::is_symlink(run.File("link.vorn")));
    const testsupport::CheckerRun played =
        RunChecker(run.Path(), {"play", "kept/a.vorn", "--updates", "150"}, {"TMPDIR=t"});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, s_Recording.out);
}

// A run ended from outside (Ctrl-C, a kill, a closed terminal, a reader gone) stops at its next
// frame, removes its scratch folder and ends by that very signal; a recording it was to write over
// stays as it was, with nothing beside it. The checkers run side by side, each sent its signal
// once its report has begun, with a whole game still ahead of it.
TEST_F(ReplayCheckTest, ASignalEndsARunAsThatSignalWithNothingLeftBehind) {
    const std::string wholeGame =
        "--mode 0 --section 1 --level 0 --shot 0 --spell 1 --speed 2 --pilot 3 --sections 7";
    testsupport::cTempFolder game;
    const testsupport::CheckerRun recorded =
        RunChecker(game.Path(), Words("record whole.vorn --updates 25000 " + wholeGame));
    ASSERT_EQ(recorded.status, 0) << recorded.err;

    struct Case {
        bool record;
        int signal;
    };
    const Case cases[] = {{false, SIGINT},  {false, SIGTERM}, {false, SIGHUP},
                          {false, SIGPIPE}, {true, SIGINT},   {true, SIGTERM}};
    const std::vector<uint8_t> earlier(s_Replay.begin(), s_Replay.begin() + 600);
    struct Run {
        testsupport::cTempFolder folder;
        std::unique_ptr<testsupport::cStartedChecker> checker;
    };
    std::vector<std::unique_ptr<Run>> runs;
    const auto trace = [&](size_t i) {
        return std::string(cases[i].record ? "record, " : "play, ") + strsignal(cases[i].signal);
    };
    for (const Case& c : cases) {
        auto run = std::make_unique<Run>();
        const std::string temporary = run->folder.MakeFolder("t");
        run->folder.MakeFolder("o");
        std::vector<std::string> arguments = {"play", game.File("whole.vorn"), "--updates",
                                              "25000"};
        if (c.record) {
            ASSERT_TRUE(testsupport::WriteFileBytes(run->folder.File("o/a.vorn"), earlier));
            arguments = {"record", "o/a.vorn", "--updates", "100000"};
            for (const std::string& word : Words(wholeGame)) arguments.push_back(word);
        }
        run->checker = std::make_unique<testsupport::cStartedChecker>(run->folder.Path(), arguments,
                                                                      temporary);
        ASSERT_GT(run->checker->Pid(), 0);
        runs.push_back(std::move(run));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(trace(i));
        testsupport::cStartedChecker& checker = *runs[i]->checker;
        ASSERT_TRUE(checker.WaitForOutput(" hash ", std::chrono::minutes(2)))
            << "no report while it ran: " << checker.Err();
        ASSERT_TRUE(checker.Send(cases[i].signal));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(trace(i));
        const Run& run = *runs[i];
        const std::optional<int> status = run.checker->WaitForEnd(std::chrono::minutes(2));
        ASSERT_TRUE(status.has_value()) << "it did not end";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == cases[i].signal)
            << "wait status " << *status << "; " << run.checker->Err();
        EXPECT_NE(run.checker->Out().find("interrupted"), std::string::npos)
            << "the run did not stop at a frame";
        EXPECT_TRUE(fs::is_empty(run.folder.File("t"))) << "the scratch folder stayed";
        if (cases[i].record) {
            EXPECT_TRUE(testsupport::ReadFileBytesOrEmpty(run.folder.File("o/a.vorn")) == earlier)
                << "the file it was to write over changed";
            EXPECT_EQ(Listing(run.folder.File("o")).size(), 1u) << "left beside it";
        }
    }
}

// A temporary folder that will not do is named, with its variable and why, before anything is
// made.
TEST_F(ReplayCheckTest, ATemporaryFolderThatWillNotDoIsNamedWithWhy) {
    testsupport::cTempFolder run;
    run.MakeFolder("o");
    ASSERT_TRUE(testsupport::WriteFileText(run.File("file"), "a file"));
    struct Case {
        const char* what;
        std::string value;
        std::string message;
    };
    const Case cases[] = {
        {"missing", run.File("nowhere"),
         "TMPDIR is " + run.File("nowhere") + ", which does not exist"},
        {"a regular file", run.File("file"),
         "TMPDIR is " + run.File("file") + ", which is not a folder"},
        {"empty", "", "TMPDIR is set but empty"},
    };
    const std::vector<std::string> before = Listing(run.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::CheckerRun refused = RunChecker(
            run.Path(), {"record", "o/a.vorn", "--updates", "30"}, {"TMPDIR=" + c.value});
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out.find("hash"), std::string::npos) << "the game was played";
        EXPECT_EQ(Listing(run.Path()), before);
    }
}

}  // namespace
