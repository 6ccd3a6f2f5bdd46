// The replay checker's verdict is the program's own. A game recorded as the program records it (a
// pass of the main loop each displayed frame, a section's real result screen and advice) plays
// back in the checker as it plays back in the program; a game the checker recorded plays back in
// the program as it was recorded; and two games started one after another in one process each
// keep a log of their own. The program starts once in each process of this test program, as the
// checker starts it: in a scratch folder with the generated data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "app/program.h"
#include "core/input_system.h"
#include "game/game_system.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "game/replay_file.h"
#include "game/replay_format.h"
#include "game/stage_system.h"
#include "game/stage_work.h"
#include "game/state_hash.h"
#include "headless_program.h"
#include "menus/menu_one_point.h"
#include "menus/menu_stage_clear.h"
#include "menus/menu_title_replay_select.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "replay_run.h"
#include "scratch_game_folder.h"
#include "section_pilot.h"
#include "support/checker_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEasy = 0;
constexpr int kNormal = 1;
constexpr int kSlot = 7;
// The pilot's Session1 on Easy ends here, at its short route's end.
constexpr int kSession1End = 7902;
// Boss1's updates compared after the change into it, where the counts carried over tell.
constexpr int kBoss1Frames = 300;
// The checker's bound on a section: Session1 whole; a playback's Boss1 stops there.
constexpr int kCheckerUpdates = 8000;

// State hashes by section and stage frame.
using FrameHashes = std::map<std::pair<int, int>, uint64_t>;

constexpr uint32_t Bit(int action) {
    return 1u << action;
}

int Section() {
    return cGameSystem::GetInstance().params.section;
}

int StageFrame() {
    return cStageSystem::GetInstance().frame.Get();
}

template <class T>
const T* Top() {
    return dynamic_cast<const T*>(cMenuSystem::GetInstance().GetTop());
}

// The state hash wherever the checker reports one.
class cHashTaker {
public:
    void Take() {
        if (m_Clock.Due(Section(), StageFrame()))
            hashes[{Section(), StageFrame()}] = HashGameState();
    }
    FrameHashes hashes;

private:
    cSectionFrameClock m_Clock;
};

// One displayed frame of the program, with the actions held on the devices.
void Pass(uint32_t actions, cHashTaker* taker) {
    pilot::HoldActions(actions);
    RunMainLoopPass();
    taker->Take();
}

// The lines "section S frame F hash H" of a checker's report.
FrameHashes ReadReport(const std::string& report) {
    FrameHashes hashes;
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        int section = 0, frame = 0;
        uint64_t hash = 0;
        if (std::sscanf(line.c_str(), "section %d frame %d hash %" SCNx64, &section, &frame,
                        &hash) == 3)
            hashes[{section, frame}] = hash;
    }
    return hashes;
}

// Every hash the program's playback took stands, the same, in the other game: the recording or
// a checker's report. Boss1's are there too, so the change of section is what is compared.
void ExpectTheProgramsPlayback(const FrameHashes& played, const FrameHashes& other,
                               const char* other_name) {
    int boss1 = 0;
    for (const auto& [at, hash] : played) {
        const auto found = other.find(at);
        ASSERT_NE(found, other.end())
            << other_name << " has no hash at section " << at.first << " frame " << at.second;
        ASSERT_EQ(found->second, hash) << other_name << " plays another game from section "
                                       << at.first << " frame " << at.second;
        boss1 += at.first == SectionBoss1 ? 1 : 0;
    }
    EXPECT_GE(boss1, kBoss1Frames / cSectionFrameClock::kEvery);
}

std::string ReadText(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// The checker's playback of the replay in the slot, in a process of its own.
testsupport::CheckerRun PlayInTheChecker(int slot, int updates,
                                         int startSection = SectionSession1) {
    // The game names its files the way its kit did, with backslashes.
    std::string path = GetReplayPath(slot);
    std::replace(path.begin(), path.end(), '\\', '/');
    return testsupport::RunChecker(
        fs::current_path().string(),
        {"play", fs::absolute(path).string(), "--updates", std::to_string(updates), "--section",
         std::to_string(startSection)});
}

class ReplayFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The program lives to the process's end, as it does in the checker.
        static cScratchGameFolder folder;
        static const bool started = StartHeadlessProgram(TOVRA_RUN_DIR, &folder, &s_Error);
        s_Started = started;
    }

    void SetUp() override {
        ASSERT_TRUE(s_Started) << s_Error;
        ToTheMenus();
    }
    void TearDown() override { ToTheMenus(); }

    // No game and no screen, nothing held: as between two games.
    static void ToTheMenus() {
        cGameSystem::GetInstance().End();
        cMenuSystem::GetInstance().ResetStack();
        headless::ReleaseAllKeys();
        cInputSystem::GetInstance().Poll();
    }

    // A full game on Easy, started as the player select starts it, at the speed the pilot is tuned
    // for.
    static void StartEasyGame() {
        MenuGameStart start;
        start.mode = PlayMode::FullGame;
        start.section = SectionSession1;
        start.level = kEasy;
        start.speedCode = 2;
        ASSERT_TRUE(StartAsStartScreenDoes(start));
    }

    // The replay in the slot played back as a player starts it, a pass a frame: the replay list
    // opened on its row, OK there, the detail screen's cursor moved down to the section to start
    // from and OK, then the game to Boss1's frame kBoss1Frames once the screen's cover has closed.
    // Nothing when the screen does not start it.
    static FrameHashes PlayBackInTheProgram(int slot, int startSection = SectionSession1) {
        ToTheMenus();
        constexpr int kRows = cMenu_TitleReplaySelect::kRowsPerPage;
        g_ReplayListPosition = {slot / kRows, slot % kRows};
        cMenuSystem::GetInstance().PushTask(MakeMenuTitleReplaySelect(true));
        const auto menuPass = [](uint32_t actions) {
            pilot::HoldActions(actions);
            RunMainLoopPass();
        };
        menuPass(0);
        menuPass(Bit(kActionOk));
        menuPass(0);
        const cMenu_TitleReplayDetail* detail = Top<cMenu_TitleReplayDetail>();
        EXPECT_NE(detail, nullptr) << "the detail screen did not open";
        if (detail == nullptr) return {};
        for (int i = SectionSession1; i < startSection; ++i) {
            menuPass(Bit(kActionDown));
            menuPass(0);
        }
        EXPECT_EQ(detail->cursor, startSection);
        menuPass(Bit(kActionOk));
        const cGameSystem& game = cGameSystem::GetInstance();
        for (int i = 0; i < 600 && game.playing == 0 && detail->leaving != 0; ++i) menuPass(0);
        if (game.playing == 0) return {};
        EXPECT_NE(game.replay, 0);
        cHashTaker played;
        for (int i = 0; i < 30000 && game.playing != 0; ++i) {
            if (Section() == SectionBoss1 && StageFrame() >= kBoss1Frames) break;
            Pass(0, &played);
        }
        return played.hashes;
    }

    static inline bool s_Started = false;
    static inline std::string s_Error;
    pilot::cSectionPilot m_Pilot;
};

// A key through Session1's end into Boss1, in a full game the program records: the pilot flies
// Session1 on Easy to its short route's end, the result runs with the game under it, the advice
// comes up (the game still under it) and shot leaves it; Boss1's first updates are kept. The
// program's playback goes straight from the result to Boss1, with the counts the result left.
struct AcrossCase {
    const char* what;
    int action;
    int heldFrom;                  // Session1's stage frame the key is held from
    int letGoAt = -1;              // and the one it is let go at, if it is
    bool pressedInAdvice = false;  // pressed again 10 frames into the advice, and held
};

void PrintTo(const AcrossCase& c, std::ostream* os) {
    *os << c.what;
}

class KeysAcrossASectionTest : public ReplayFlowTest,
                               public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(KeysAcrossASectionTest, TheCheckerPlaysTheProgramsRecordingAsTheProgramDoes) {
    const AcrossCase& c = GetParam();
    StartEasyGame();
    cHashTaker recorded;
    bool held = false;
    int pushedAt = -1;
    int resultUpdates = 0;  // run in passes that begin and end on the result
    bool adviceSeen = false;
    for (int i = 0; i < 20000 && !(Section() == SectionBoss1 && StageFrame() >= kBoss1Frames);
         ++i) {
        ASSERT_NE(cGameSystem::GetInstance().playing, 0) << "the game ended in " << Section();
        const cMenu_OnePoint* advice = Top<cMenu_OnePoint>();
        if (pushedAt < 0 && Top<cMenu_StageClear>() != nullptr) pushedAt = StageFrame();
        adviceSeen |= advice != nullptr;
        if (Section() == SectionSession1) {
            if (advice == nullptr) {
                held = StageFrame() >= c.heldFrom && (c.letGoAt < 0 || StageFrame() < c.letGoAt);
            } else if (c.pressedInAdvice && advice->counter >= 10) {
                held = true;
            }
        }
        const bool leave = advice != nullptr && advice->counter > cMenu_OnePoint::kGuardFrames;
        const bool onResult = Top<cMenu_StageClear>() != nullptr;
        const int frame = StageFrame();
        Pass(
            m_Pilot.ChooseActions() | (held ? Bit(c.action) : 0u) | (leave ? Bit(kActionShot) : 0u),
            &recorded);
        if (onResult && Top<cMenu_StageClear>() != nullptr) resultUpdates += StageFrame() - frame;
    }
    ASSERT_EQ(Section(), SectionBoss1);
    ASSERT_EQ(pushedAt, kSession1End) << "Session1 ends elsewhere now: the keys miss their moments";
    ASSERT_EQ(resultUpdates, cMenu_StageClear::kUpdates)
        << "the result runs another count of updates: the keys miss their moments in it";
    ASSERT_TRUE(adviceSeen) << "Session1 ended on its full route, with no advice";
    const std::vector<InputLogEntry>& boss1 = cInputSystem::GetInstance().logs[SectionBoss1];
    ASSERT_FALSE(boss1.empty());
    ASSERT_NE(boss1.front().mask & Bit(c.action), 0u) << "the key was not held into Boss1";
    ASSERT_EQ(WriteReplay(kSlot, "FLOW"), kReplayOk);

    const FrameHashes played = PlayBackInTheProgram(kSlot);
    ExpectTheProgramsPlayback(played, recorded.hashes, "the recorded game");
    const testsupport::CheckerRun checker = PlayInTheChecker(kSlot, kCheckerUpdates);
    ASSERT_EQ(checker.status, 0) << checker.err;
    ExpectTheProgramsPlayback(played, ReadReport(checker.out), "the checker");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysAcrossASectionTest,
    ::testing::Values(AcrossCase{.what = "SpellPressedThreeHundredFramesIntoTheResult",
                                 .action = kActionSpell,
                                 .heldFrom = kSession1End + 300},
                      AcrossCase{.what = "SpellPressedFiveFramesBeforeTheResultCloses",
                                 .action = kActionSpell,
                                 .heldFrom = kSession1End + cMenu_StageClear::kUpdates - 5},
                      AcrossCase{.what = "SpellHeldAtTheEndLetGoInTheResultPressedInTheAdvice",
                                 .action = kActionSpell,
                                 .heldFrom = kSession1End - 30,
                                 .letGoAt = kSession1End + 100,
                                 .pressedInAdvice = true},
                      AcrossCase{.what = "FeverPressedThreeHundredFramesIntoTheResult",
                                 .action = kActionFever,
                                 .heldFrom = kSession1End + 300}),
    [](const ::testing::TestParamInfo<AcrossCase>& info) { return info.param.what; });

// The checker records a game with spell pressed four updates before Session1 ends and held into
// Boss1: the program plays the replay back as the checker recorded it, Boss1 starting with the
// count the result screen left.
TEST_F(ReplayFlowTest, TheProgramPlaysTheCheckersRecordingAsRecorded) {
    StartEasyGame();
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    cReplayRun run(kCheckerUpdates, report);
    run.Run(
        [this](int) {
            const bool spell = Section() == SectionBoss1 || StageFrame() >= kSession1End - 4;
            pilot::HoldActions(m_Pilot.ChooseActions() | (spell ? Bit(kActionSpell) : 0u));
        },
        [](int section) { return section == SectionSession1; });
    const std::string text = ReadText(report);
    std::fclose(report);
    ASSERT_NE(text.find("section 1: " + std::to_string(kSession1End) + " updates, stage clear"),
              std::string::npos)
        << text;
    ASSERT_EQ(WriteReplay(kSlot, "CHECKER"), kReplayOk);

    ExpectTheProgramsPlayback(PlayBackInTheProgram(kSlot), ReadReport(text), "the checker");
}

// A full game's playback from a later section starts where the detail screen starts it, or is
// refused where the screen refuses it: a game of Session1 and Boss1, each stopped after 600
// updates, played from Boss1 in the program (the cursor moved down once) and in the checker
// (--section 2), and from Session2, which it never reached, in neither.
TEST_F(ReplayFlowTest, TheCheckerStartsAFullGameWhereTheDetailScreenStartsIt) {
    constexpr int kUpdates = 600;
    StartEasyGame();
    std::FILE* report = std::tmpfile();
    ASSERT_NE(report, nullptr);
    cReplayRun run(kUpdates, report);
    run.Run([this](int) { pilot::HoldActions(m_Pilot.ChooseActions()); },
            [](int section) { return section == SectionSession1; });
    std::fclose(report);
    ASSERT_EQ(Section(), SectionBoss1);
    ASSERT_EQ(WriteReplay(kSlot, "LATER"), kReplayOk);

    const FrameHashes played = PlayBackInTheProgram(kSlot, SectionBoss1);
    ASSERT_FALSE(played.empty()) << "the detail screen did not start it from Boss1";
    EXPECT_EQ(played.begin()->first.first, SectionBoss1);
    const testsupport::CheckerRun checker = PlayInTheChecker(kSlot, kUpdates, SectionBoss1);
    ASSERT_EQ(checker.status, 0) << checker.err;
    EXPECT_NE(checker.out.find("game mode 0 level 0 section 2 "), std::string::npos) << checker.out;
    ExpectTheProgramsPlayback(played, ReadReport(checker.out), "the checker");

    EXPECT_TRUE(PlayBackInTheProgram(kSlot, SectionSession2).empty());
    const testsupport::CheckerRun refused = PlayInTheChecker(kSlot, kUpdates, SectionSession2);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the replay screen does not start"), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out.find("hash"), std::string::npos) << "nothing was played";
}

// Two games recorded one after the other in one process, started as the benches and tests start
// them, the first ending with fever held and the second starting with it held: each log begins at
// its frame 0, and the second game plays back in a fresh process (the checker's) as recorded.
TEST_F(ReplayFlowTest, TheSecondOfTwoGamesInOneProcessPlaysBackAsRecorded) {
    constexpr int kUpdates = 300;
    cGameSystem& game = cGameSystem::GetInstance();
    const cInputSystem& input = cInputSystem::GetInstance();
    std::string second;
    for (int played = 0; played < 2; ++played) {
        SCOPED_TRACE(played == 0 ? "the first game" : "the second game");
        game.SetLevel(kNormal);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession1, nullptr, nullptr));
        std::FILE* report = std::tmpfile();
        ASSERT_NE(report, nullptr);
        cReplayRun run(kUpdates, report);
        run.Run(
            [played](int frame) {
                const bool fever = played == 1 || frame >= 200;
                pilot::HoldActions(Bit(kActionShot) | (fever ? Bit(kActionFever) : 0u));
            },
            nullptr);
        second = ReadText(report);
        std::fclose(report);
        const std::vector<InputLogEntry>& log = input.logs[SectionSession1];
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front().frame, 0u);
        EXPECT_EQ(log.front().mask & (Bit(kActionShot) | Bit(kActionFever)),
                  Bit(kActionShot) | (played == 1 ? Bit(kActionFever) : 0u));
    }
    ASSERT_EQ(WriteReplay(kSlot, "SECOND"), kReplayOk);

    const testsupport::CheckerRun checker = PlayInTheChecker(kSlot, kUpdates);
    ASSERT_EQ(checker.status, 0) << checker.err;
    EXPECT_EQ(checker.out, second);
}

}  // namespace
