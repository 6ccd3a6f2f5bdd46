// Whole runs as a player makes them: from the title through the set-up, the game played by the
// scripted pilot (or left alone to lose its lives), and every screen that follows, with keys held
// on the devices and frames run as the main loop runs them. What a run leaves behind is checked:
// the play data, the ranking, the replay file, and the saved replay played back through the replay
// list to the same state after every game update.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_01.h"
#include "bosses/boss_obj_f.h"
#include "enemies/section_scripts.h"
#include "game/menu_factories.h"
#include "game/replay_file.h"
#include "game/state_hash.h"
#include "menu_fixture.h"
#include "menus/menu_continue.h"
#include "menus/menu_ending.h"
#include "menus/menu_name_entry.h"
#include "menus/menu_one_point.h"
#include "menus/menu_pause.h"
#include "menus/menu_pause_ask.h"
#include "menus/menu_player_select.h"
#include "menus/menu_replay_save_ask.h"
#include "menus/menu_stage_clear.h"
#include "menus/menu_title.h"
#include "menus/menu_title_menu.h"
#include "menus/menu_title_practice.h"
#include "menus/menu_title_ranking.h"
#include "menus/menu_title_replay_select.h"
#include "section_pilot.h"
#include "support/section_tables.h"

namespace {

constexpr int kEasy = 0;
constexpr int kNormal = 1;
constexpr int kLunatic = 2;
constexpr int kLevelExtra = 3;
constexpr const char* kKeptName = "ACE";
// progress[10 + level]: the best section cleared on the level.
constexpr int kBestStage = 10;
// Two entries already in the ranking of every level: a run lands between them, in place 2.
constexpr int64_t kHighScore = 1000000000000LL;
constexpr int64_t kLowScore = 1;

constexpr uint32_t Bit(int action) {
    return 1u << action;
}

// The state after every game update of the running game (the keys the game reads and their counts
// among it), taken as the section's script is entered, by section.
using SectionHashes = std::map<int, std::vector<uint64_t>>;
SectionHashes* g_Hashes = nullptr;
// The counts each section's first update read, by section, beside the hashes.
using HoldCounts = std::array<int, kActionCount>;
std::map<int, HoldCounts> g_FirstUpdateCounts;
cStageSystem::Script g_SectionScript = nullptr;
void HashingScript(cStageSystem& stage) {
    if (g_Hashes != nullptr) {
        const cInputSystem& input = cInputSystem::GetInstance();
        const int section = cGameSystem::GetInstance().params.section;
        std::vector<uint64_t>& hashes = (*g_Hashes)[section];
        if (hashes.empty())
            std::copy(std::begin(input.hold), std::end(input.hold),
                      g_FirstUpdateCounts[section].begin());
        hashes.push_back(HashGameState());
    }
    if (g_SectionScript != nullptr) g_SectionScript(stage);
}

// Frames in which a black or white cover had spread over the whole screen and no screen drew it
// back: the next picture would flash up uncovered instead of being revealed.
int g_UncoveredHandOvers = 0;
bool g_CoverComplete = false;

class GameFlowTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        LoadSectionTables();
        m_Conf = cSystemConf::GetInstance();
        m_PlayData = cPlayData::GetInstance().Image();
        m_Folder.MakeFolder("Replay");

        cSystemConf& conf = cSystemConf::GetInstance();
        std::memset(conf.name, 0, sizeof conf.name);
        std::strcpy(conf.name, kKeptName);
        conf.values[kSettingTutorial] = 0;
        conf.values[kSettingPlayerDefault] = 0;
        conf.values[kSettingLifeCapSetting] = 0;
        conf.values[kSettingQuickRestart] = 0;

        cPlayData& data = cPlayData::GetInstance();
        for (int i = 0; i <= 4; ++i) data.progress[static_cast<size_t>(i)] = 0;
        for (int level = 0; level <= 3; ++level)
            data.progress[static_cast<size_t>(kBestStage + level)] = 0;
        for (auto& table : data.rankings) {
            table[0].score = kHighScore;
            std::strcpy(table[0].name, "HIGH");
            table[1].score = kLowScore;
            std::strcpy(table[1].name, "LOW");
        }

        g_PracticeChoices = PracticeChoices{};
        g_ReplayListPosition = ReplayListPosition{};
        g_Hashes = nullptr;
        g_FirstUpdateCounts.clear();
        g_UncoveredHandOvers = 0;
        g_CoverComplete = false;
        SeedRandom(20240);
    }

    void TearDown() override {
        EXPECT_EQ(g_UncoveredHandOvers, 0) << "a hand-over left its cover without drawing it back";
        g_Hashes = nullptr;
        headless::ResetInput();
        cScreenSystem::GetInstance().ClearEffect();
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_Conf;
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = m_PlayData;
        g_PracticeChoices = PracticeChoices{};
        g_ReplayListPosition = ReplayListPosition{};
        MenuFixture::TearDown();
    }

    // One displayed frame as the main loop runs it, with the keys of these actions held on the
    // devices: input, menus and game, the menus drawn, the presentation's step, the sound step.
    static void DisplayFrame(uint32_t actions) {
        pilot::HoldActions(actions);
        cInputSystem::GetInstance().Poll();
        WrapSectionScript();
        RunFrame();
        cMenuSystem& menu = cMenuSystem::GetInstance();
        if (!menu.IsEmpty()) {
            menu.Draw();
            headless::ClearDrawCalls();
        }
        PresentWatchingTheCover();
        cSoundSystem::GetInstance().Step();
    }

    // Every hand-over under a cover starts drawing it back in the frame after the cover is
    // complete; only the game over stays dark, drawing its own black.
    static void PresentWatchingTheCover() {
        cScreenSystem& screen = cScreenSystem::GetInstance();
        const bool drawnBack = screen.patternImage != nullptr && screen.borderTarget == 255;
        const cMenu_Continue* gameOver = Top<cMenu_Continue>();
        if (g_CoverComplete && !drawnBack &&
            !(gameOver != nullptr && gameOver->state == cMenu_Continue::kGameOver))
            ++g_UncoveredHandOvers;
        const bool covering = screen.patternImage != nullptr && screen.borderTarget == 0 &&
                              screen.transitionHold == 0;
        screen.Present();
        g_CoverComplete = covering && screen.patternImage == nullptr;
    }

    // The running section reports its state to the hash list before each of its updates.
    static void WrapSectionScript() {
        cStageSystem& stage = cStageSystem::GetInstance();
        if (!cGameSystem::GetInstance().playing || stage.script == &HashingScript) return;
        g_SectionScript = stage.script;
        stage.script = &HashingScript;
    }

    // A press: the key down for one frame, then up for one.
    static void Press(int action, int times = 1) {
        for (int i = 0; i < times; ++i) {
            DisplayFrame(Bit(action));
            DisplayFrame(0);
        }
    }

    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i) DisplayFrame(0);
    }

    // Frames until the condition holds, with the keys the given choice holds whenever the game
    // runs with no screen over it and nothing held otherwise; the frames it took, -1 when the
    // condition never held within the limit.
    static int PlayUntil(const std::function<bool()>& done, int limit,
                         const std::function<uint32_t()>& keys) {
        for (int frame = 1; frame <= limit; ++frame) {
            const bool inPlay = Tasks().empty() && cGameSystem::GetInstance().playing;
            DisplayFrame(inPlay ? keys() : 0u);
            if (done()) return frame;
        }
        return -1;
    }

    static int IdleUntil(const std::function<bool()>& done, int limit) {
        return PlayUntil(done, limit, [] { return 0u; });
    }

    // The pilot flies: it shoots and dodges.
    int FlyUntil(const std::function<bool()>& done, int limit) {
        return PlayUntil(done, limit, [this] { return m_Pilot.ChooseActions(); });
    }

    template <class T>
    static bool TopIs() {
        return Top<T>() != nullptr;
    }

    // The screen the flow rests on comes into full view: the cover withdrawn, no effect over
    // it, full alpha, the title's picture behind it at the given alpha.
    static void ExpectInView(int backdropAlpha) {
        cScreenSystem& screen = cScreenSystem::GetInstance();
        EXPECT_GT(IdleUntil([&screen] { return screen.patternImage == nullptr; }, 100), 0);
        EXPECT_EQ(screen.transitionHold, 0);
        EXPECT_EQ(screen.effect, cScreenSystem::kEffectNone);
        EXPECT_EQ(screen.screenAlpha, 255);
        EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), backdropAlpha);
    }

    static bool CoverDone() { return cScreenSystem::GetInstance().IsTransitionDone(); }

    static bool Playing() { return cGameSystem::GetInstance().playing != 0; }

    // Picks the name on the grid of the name entry on top: the name it starts with removed, each
    // character reached by right and down presses (the grid wraps), then the end cell.
    template <class Entry>
    static void EnterName(const std::string& name) {
        const char* const rows[4] = {"0123456789", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ._  "};
        ASSERT_TRUE(TopIs<Entry>());
        const size_t kept = Top<Entry>()->grid.name.size();
        Press(kActionCancel, static_cast<int>(kept));
        ASSERT_EQ(Top<Entry>()->grid.name, "");
        auto moveTo = [](int column, int row) {
            const cNameEntryGrid& grid = Top<Entry>()->grid;
            Press(kActionRight, (column - grid.column + 10) % 10);
            Press(kActionDown, (row - grid.row + 4) % 4);
        };
        for (char c : name) {
            int column = -1, row = -1;
            for (int r = 0; r < 4 && row < 0; ++r) {
                const char* at = std::strchr(rows[r], c);
                if (at != nullptr) {
                    row = r;
                    column = static_cast<int>(at - rows[r]);
                }
            }
            ASSERT_GE(row, 0) << "no cell for " << c;
            moveTo(column, row);
            Press(kActionOk);
        }
        ASSERT_EQ(Top<Entry>()->grid.name, name);
        moveTo(cNameEntryGrid::kEndColumn, cNameEntryGrid::kEndRow);
        Press(kActionOk);
    }

    // From the title to the main menu.
    static void OpenMainMenu() {
        g_pMenuMgr->PushTask(MakeMenuTitle());
        g_pMenuMgr->SetBackdropAlpha(255);
        Idle(2);
        Press(kActionOk);
        ASSERT_TRUE(TopIs<cMenu_TitleMenu>());
    }

    // From the main menu through the player select (level as the level row's down presses) to
    // the first frame of Session1.
    static void StartFullGame(int level) {
        ASSERT_TRUE(TopIs<cMenu_TitleMenu>());
        Press(kActionOk);  // Game Start
        ASSERT_GT(IdleUntil([] { return TopIs<cMenu_PlayerSelect>() && CoverDone(); }, 200), 0);
        Press(kActionDown, level);
        Press(kActionOk, 4);  // level, speed, shot, spell
        ASSERT_GT(IdleUntil(Playing, 200), 0);
        const PlayParams& params = cGameSystem::GetInstance().params;
        ASSERT_EQ(params.mode, PlayMode::FullGame);
        ASSERT_EQ(params.section, SectionSession1);
        ASSERT_EQ(params.level, level);
        ASSERT_TRUE(Tasks().empty());
    }

    // The ship shoots without ever moving until the last life is gone and the continue screen is
    // up; the game stands still under it.
    static void LoseAllLives() {
        ASSERT_GT(PlayUntil(TopIs<cMenu_Continue>, 30000, [] { return Bit(kActionShot); }), 0)
            << "the player outlived the limit: section "
            << cGameSystem::GetInstance().params.section << ", frame " << StageFrame() << ", lives "
            << cScoreSystem::GetInstance().lives << ", tasks " << Tasks().size() << ", playing "
            << Playing();
        const int frame = StageFrame();
        Idle(3);
        EXPECT_EQ(StageFrame(), frame);
    }

    // The advice after a run: it stays up for its guard, then a button leads to the scene of
    // the finished run, the replay save question.
    static void LeaveAdvice(int kind = cMenu_OnePoint::kGeneral) {
        ASSERT_TRUE(TopIs<cMenu_OnePoint>());
        EXPECT_EQ(Top<cMenu_OnePoint>()->kind, kind);
        EXPECT_FALSE(Playing());
        Press(kActionShot);  // too early: the advice stays
        ASSERT_TRUE(TopIs<cMenu_OnePoint>());
        Idle(cMenu_OnePoint::kGuardFrames);
        Press(kActionShot);
        ASSERT_GT(IdleUntil(TopIs<cMenu_ReplaySaveAsk>, 200), 0);
        ExpectInView(25);
        EXPECT_EQ(Tasks().size(), 1u);
    }

    // Into the save list from the question's "Yes.", a slot picked by down presses, a name
    // entered; back in the list once written, and the slot's file holds the game played.
    static void SaveReplay(int slot, const std::string& name, const PlayParams& played,
                           const std::array<StageRecord, 11>& records) {
        ASSERT_TRUE(TopIs<cMenu_ReplaySaveAsk>());
        ASSERT_EQ(Top<cMenu_ReplaySaveAsk>()->threeChoice, 0);
        Press(kActionOk);  // "Yes."
        ASSERT_TRUE(TopIs<cMenu_TitleReplaySelect>());
        EXPECT_FALSE(Top<cMenu_TitleReplaySelect>()->forPlayback);
        Press(kActionDown, slot);
        Press(kActionOk);
        ASSERT_TRUE(TopIs<cMenu_ReplayNameEntry>());
        EXPECT_EQ(Top<cMenu_ReplayNameEntry>()->slot, slot);
        EXPECT_EQ(Top<cMenu_ReplayNameEntry>()->grid.name, kKeptName);
        EnterName<cMenu_ReplayNameEntry>(name);
        ASSERT_TRUE(TopIs<cMenu_TitleReplaySelect>());
        Idle(1);
        EXPECT_EQ(Top<cMenu_TitleReplaySelect>()->rows[static_cast<size_t>(slot)].name, name);
        // The replay's name never becomes the kept one.
        EXPECT_STREQ(cSystemConf::GetInstance().name, kKeptName);
        ExpectReplayFile(slot, name, played, records);
    }

    // From the main menu into the replay list, the slot's detail and its playback (a game from
    // Session1 unless said). Runs with nothing held until the playback is over and the replay list
    // is back; the playback's hashes are the recorded game's.
    static void PlayBack(int slot, const SectionHashes& recorded,
                         int lastSection = SectionSession1) {
        SectionHashes playedBack;
        // No hashes go to the list once it is gone, also when a failure leaves early.
        struct cHashesOff {
            ~cHashesOff() { g_Hashes = nullptr; }
        } hashesOff;
        ASSERT_TRUE(TopIs<cMenu_TitleMenu>());
        Press(kActionDown, cMenu_TitleMenu::kReplay - Top<cMenu_TitleMenu>()->cursor);
        Press(kActionOk);
        ASSERT_TRUE(TopIs<cMenu_TitleReplaySelect>());
        EXPECT_TRUE(Top<cMenu_TitleReplaySelect>()->forPlayback);
        EXPECT_EQ(g_ReplayListPosition.row, slot);  // the list reopens where it was left
        Press(kActionOk);
        ASSERT_TRUE(TopIs<cMenu_TitleReplayDetail>());
        g_Hashes = &playedBack;
        Press(kActionOk);
        ASSERT_GT(IdleUntil(Playing, 200), 0);
        ASSERT_TRUE(cGameSystem::GetInstance().IsReplay());
        ASSERT_GT(IdleUntil([] { return !Playing(); }, 30000), 0);
        g_Hashes = nullptr;
        ExpectSameHashes(playedBack, recorded, lastSection);
        ASSERT_GT(IdleUntil(TopIs<cMenu_TitleReplaySelect>, 1000), 0);
        ExpectInView(100);
        EXPECT_TRUE(Top<cMenu_TitleReplaySelect>()->forPlayback);
        ASSERT_EQ(Tasks().size(), 3u);
        EXPECT_NE(dynamic_cast<cMenu_Title*>(Tasks()[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<cMenu_TitleMenu*>(Tasks()[1].get()), nullptr);
    }

    // The slot's file read back whole: header, records and logs.
    static void ExpectReplayFile(int slot, const std::string& name, const PlayParams& played,
                                 const std::array<StageRecord, 11>& records) {
        char stored[kReplayNameSize] = {};
        PlayParams params;
        StageRecord read[11];
        ASSERT_EQ(ReadReplay(slot, kReplayReadRecords, stored, nullptr, &params, read), kReplayOk);
        EXPECT_EQ(std::string(stored), name);
        EXPECT_EQ(params.mode, played.mode);
        EXPECT_EQ(params.level, played.level);
        EXPECT_EQ(params.firstSection, played.firstSection);
        EXPECT_EQ(params.section, played.section);
        EXPECT_EQ(params.seed, played.seed);
        EXPECT_EQ(params.lives, played.lives);
        EXPECT_EQ(params.speedCode, played.speedCode);
        for (int s = played.firstSection; s <= played.section; ++s) {
            EXPECT_EQ(std::memcmp(&read[s], &records[static_cast<size_t>(s)], sizeof(StageRecord)),
                      0)
                << "section " << s;
        }
        cInputSystem::GetInstance().ClearReplayLog();
        EXPECT_EQ(ReadReplay(slot, kReplayReadAll, nullptr, nullptr, nullptr, nullptr), kReplayOk);
        cInputSystem::GetInstance().ClearReplayLog();
    }

    // The playback's hashes are the game's, section by section. A section that the game left
    // through an advice ran on under it, which the playback skips: there the playback's updates
    // are the first of the game's.
    static void ExpectSameHashes(const SectionHashes& played, const SectionHashes& recorded,
                                 int lastSection) {
        ASSERT_EQ(played.size(), recorded.size());
        for (const auto& [section, hashes] : recorded) {
            ASSERT_EQ(played.count(section), 1u) << "section " << section;
            const std::vector<uint64_t>& back = played.at(section);
            ASSERT_GT(hashes.size(), 300u) << "section " << section;
            if (section == lastSection) {
                ASSERT_EQ(back.size(), hashes.size()) << "section " << section;
            } else {
                ASSERT_LE(back.size(), hashes.size()) << "section " << section;
            }
            for (size_t i = 0; i < back.size(); ++i)
                ASSERT_EQ(back[i], hashes[i])
                    << "section " << section << ", state before game update " << i;
        }
    }

    static const RankingEntry& RankingAt(int level, int place) {
        return cPlayData::GetInstance()
            .rankings[static_cast<size_t>(level)][static_cast<size_t>(place - 1)];
    }

    // The ranking name entry of a finished full game: the name typed, the ranking screen with
    // the new place; the entry, the neighbours and the kept name checked.
    static void EnterRanking(int level, const std::string& name) {
        ASSERT_GT(IdleUntil(TopIs<cMenu_NameEntry>, 200), 0);
        ExpectInView(100);
        const int64_t total = cScoreSystem::GetInstance().GetTotalScore();
        ASSERT_GT(total, kLowScore);
        EXPECT_EQ(Top<cMenu_NameEntry>()->place, 2);
        EXPECT_EQ(Top<cMenu_NameEntry>()->grid.name, kKeptName);
        EnterName<cMenu_NameEntry>(name);
        ASSERT_GT(IdleUntil(TopIs<cMenu_TitleRanking>, 200), 0);
        ExpectInView(100);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->cursor, level);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->highlightLevel, level);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->highlightPlace, 2);
        EXPECT_STREQ(cSystemConf::GetInstance().name, name.c_str());

        EXPECT_EQ(RankingAt(level, 1).score, kHighScore);
        EXPECT_EQ(RankingAt(level, 3).score, kLowScore);
        EXPECT_STREQ(RankingAt(level, 3).name, "LOW");
        const RankingEntry& entry = RankingAt(level, 2);
        EXPECT_STREQ(entry.name, name.c_str());
        EXPECT_EQ(entry.score, total);
        EXPECT_EQ(entry.params.mode, PlayMode::FullGame);
        EXPECT_EQ(entry.params.level, level);
        int64_t sum = 0;
        for (const StageRecord& r : entry.records) sum += r.score;
        EXPECT_EQ(sum, total);
    }

    // Cancel on the ranking ends the run's scene: the title alone, and from it the main menu.
    static void LeaveRankingForTheMainMenu() {
        ASSERT_TRUE(TopIs<cMenu_TitleRanking>());
        Press(kActionCancel);
        ASSERT_EQ(Tasks().size(), 1u);
        ASSERT_TRUE(TopIs<cMenu_Title>());
        ExpectInView(255);
        EXPECT_FALSE(Playing());
        Press(kActionOk);
        ASSERT_TRUE(TopIs<cMenu_TitleMenu>());
    }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Current{m_Folder.Path()};
    pilot::cSectionPilot m_Pilot;
    SystemConfImage m_Conf;
    PlayDataImage m_PlayData;
};

// Session1 alone as a practice game, flown by the pilot to its clear; the result, the advice,
// the replay saved into slot 3 under a new name, back to the practice menu; then the replay
// played from the replay list gives the same game, update for update.
TEST_F(GameFlowTest, PracticeSession1IsClearedSavedAndPlayedBackToTheSameHashes) {
    OpenMainMenu();
    Press(kActionDown, cMenu_TitleMenu::kPractice);
    Press(kActionOk);
    ASSERT_TRUE(TopIs<cMenu_TitlePractice>());
    Press(kActionDown, cMenu_TitlePractice::kRowLives);
    Press(kActionRight, 3);  // 5 lives
    Press(kActionDown);
    Press(kActionRight, 2);  // the speed the pilot is tuned for
    Press(kActionDown, cMenu_TitlePractice::kRowStart - cMenu_TitlePractice::kRowSpeed);
    SectionHashes recorded;
    g_Hashes = &recorded;
    Press(kActionOk);
    ASSERT_GT(IdleUntil(Playing, 200), 0);
    const PlayParams played = cGameSystem::GetInstance().params;
    EXPECT_EQ(played.mode, PlayMode::Practice);
    EXPECT_EQ(played.section, SectionSession1);
    EXPECT_EQ(played.level, kEasy);
    EXPECT_EQ(played.lives, 5);
    EXPECT_EQ(played.speedCode, 2);
    EXPECT_TRUE(Tasks().empty());

    ASSERT_GT(FlyUntil(TopIs<cMenu_StageClear>, 20000), 0) << "no clear at " << StageFrame();
    EXPECT_EQ(Top<cMenu_StageClear>()->section, SectionSession1);
    // The game runs on under the result, the ship gliding home.
    const int frame = StageFrame();
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_StageClear::kLeaveFrame + 200), 0);
    EXPECT_GT(StageFrame(), frame + cMenu_StageClear::kLeaveFrame);
    g_Hashes = nullptr;
    const StageRecord record = cScoreSystem::GetInstance().records[SectionSession1];
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;
    EXPECT_GT(record.score, 0);
    EXPECT_EQ(record.creditsUsed, 0);

    // A practice clear counts a practice play, no clear and no reached section.
    const cPlayData& data = cPlayData::GetInstance();
    EXPECT_EQ(data.stats[kEasy].playCount, 1);
    EXPECT_EQ(data.stats[kEasy].practiceCount, 1);
    EXPECT_EQ(data.stats[kEasy].fullSequenceCount, 0);
    EXPECT_EQ(data.stats[kEasy].clearCount, 0);
    EXPECT_EQ(data.progress[kBestStage + kEasy], 0);
    EXPECT_EQ(data.progress[0], 1);  // one general advice seen

    LeaveAdvice();
    SaveReplay(3, "S1PILOT", played, records);

    // Leaving the list ends the practice run in the practice menu, with no ranking on the way.
    Press(kActionCancel);
    ASSERT_GT(IdleUntil(TopIs<cMenu_TitlePractice>, 200), 0);
    ExpectInView(100);
    ASSERT_EQ(Tasks().size(), 3u);
    EXPECT_EQ(cPlayData::GetInstance().rankings[kEasy][1].score, kLowScore);

    Press(kActionCancel);
    PlayBack(3, recorded);
    EXPECT_EQ(cScoreSystem::GetInstance().records[SectionSession1].score, record.score);
    EXPECT_EQ(
        std::memcmp(&cScoreSystem::GetInstance().records[SectionSession1], &record, sizeof record),
        0);
    // A playback awards nothing and counts nothing.
    EXPECT_EQ(data.stats[kEasy].playCount, 1);
    EXPECT_EQ(data.progress[0], 1);
}

// A full game on Easy (free play) left alone: the last life goes, a credit is taken with the
// pause key, the last life goes again and the offer is hurried out with OK; game over, advice,
// the refused replay save, the ranking name entry and the ranking.
TEST_F(GameFlowTest, FullGameWithAContinueEndsInGameOverAndTheRanking) {
    OpenMainMenu();
    StartFullGame(kEasy);
    LoseAllLives();
    ASSERT_TRUE(TopIs<cMenu_Continue>());
    EXPECT_EQ(Top<cMenu_Continue>()->state, cMenu_Continue::kOffer);
    Press(kActionPause);
    EXPECT_TRUE(Tasks().empty());
    EXPECT_EQ(cScreenSystem::GetInstance().patternImage, nullptr);  // no cover over the game
    cScoreSystem& score = cScoreSystem::GetInstance();
    EXPECT_EQ(score.records[SectionSession1].creditsUsed, 1);
    EXPECT_GT(score.lives, 0);
    const int resumed = StageFrame();
    Idle(10);
    EXPECT_GT(StageFrame(), resumed);  // the game runs again, not under a cover

    LoseAllLives();
    // OK does nothing until the count is down to 8, then each press hurries it.
    Press(kActionOk);
    EXPECT_EQ(Top<cMenu_Continue>()->countDown, cMenu_Continue::kCountDownStart);
    ASSERT_GT(
        IdleUntil([] { return Top<cMenu_Continue>()->countDown <= cMenu_Continue::kHurryFrom; },
                  200),
        0);
    Press(kActionOk, cMenu_Continue::kHurryFrom);
    ASSERT_GT(
        IdleUntil([] { return Top<cMenu_Continue>()->state == cMenu_Continue::kGameOver; }, 100),
        0);
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_Continue::kGameOverFrames + 100), 0);
    EXPECT_EQ(score.records[SectionSession1].creditsUsed, 1);

    LeaveAdvice();
    // A run that used a credit shows the refusal; any button goes on to the ranking.
    ASSERT_TRUE(TopIs<cMenu_ReplaySaveAsk>());
    EXPECT_EQ(score.GetTotalCreditsUsed(), 1);
    Press(kActionOk);
    EnterRanking(kEasy, "CONTINUED");
    LeaveRankingForTheMainMenu();
    EXPECT_EQ(RankingAt(kEasy, 2).records[SectionSession1].creditsUsed, 1);
    EXPECT_EQ(RankingAt(kEasy, 2).params.firstSection, SectionSession1);

    const PlayStats& stats = cPlayData::GetInstance().stats[kEasy];
    EXPECT_EQ(stats.playCount, 1);
    EXPECT_EQ(stats.fullSequenceCount, 1);
    EXPECT_EQ(stats.continueCount, 1);
    EXPECT_EQ(stats.clearCount, 0);
    EXPECT_EQ(cPlayData::GetInstance().progress[0], 1);
    // Nothing was saved.
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_EQ(ReadReplay(slot, kReplayReadHeader, nullptr, nullptr, nullptr, nullptr),
                  kReplayCannotOpen);
}

// A full game on Lunatic, where a new player has no credit: the last life lost goes straight to
// the game over; the replay is saved, the ranking entered, and the saved game played back from
// the list loses its lives at the same updates.
TEST_F(GameFlowTest, FullGameWithoutCreditIsSavedRankedAndPlayedBack) {
    OpenMainMenu();
    SectionHashes recorded;
    g_Hashes = &recorded;
    StartFullGame(kLunatic);
    ASSERT_EQ(cGameSystem::GetInstance().GetCredits(), 0);
    const PlayParams played = cGameSystem::GetInstance().params;
    LoseAllLives();
    EXPECT_EQ(Top<cMenu_Continue>()->countDown, 0);  // nothing to offer
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_Continue::kGameOverFrames + 200), 0);
    g_Hashes = nullptr;
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;

    LeaveAdvice();
    SaveReplay(0, "NOCREDIT", played, records);
    // Leaving the list goes on to the ranking name entry of the full game.
    Press(kActionCancel);
    EnterRanking(kLunatic, "LUNA");
    const PlayStats& stats = cPlayData::GetInstance().stats[kLunatic];
    EXPECT_EQ(stats.playCount, 1);
    EXPECT_EQ(stats.fullSequenceCount, 1);
    EXPECT_EQ(stats.continueCount, 0);

    // Back to the title as the run ends, and on to the playback from Session1.
    LeaveRankingForTheMainMenu();
    PlayBack(0, recorded);
    EXPECT_EQ(cScoreSystem::GetInstance().GetTotalScore(), RankingAt(kLunatic, 2).score);
}

// A full game on Normal: the pilot clears Session1, the result and (after a short route) the
// section advice hand over to Boss1 with a fresh ship; the pilot fights the boss to the section's
// end, and its result and advice hand over to Session2; there the game is ended from the pause
// menu, which leads to the title without a replay question or a ranking entry.
TEST_F(GameFlowTest, FullGameFightsBoss1GoesOnToSession2AndEndsFromThePause) {
    OpenMainMenu();
    StartFullGame(kNormal);
    const cGameSystem& game = cGameSystem::GetInstance();
    const cPlayData& data = cPlayData::GetInstance();
    for (int section : {SectionSession1, SectionBoss1}) {
        SCOPED_TRACE(testing::Message() << "section " << section);
        ASSERT_EQ(game.params.section, section);
        bool bossFought = false;
        ASSERT_GT(FlyUntil(
                      [&bossFought] {
                          for (const auto& obj : cZako::GetInstance().live)
                              bossFought |= dynamic_cast<const cBossObj_01*>(obj.get()) != nullptr;
                          return TopIs<cMenu_StageClear>();
                      },
                      20000),
                  0)
            << "no clear at " << StageFrame();
        EXPECT_EQ(bossFought, section == SectionBoss1);
        const bool shortRoute = Top<cMenu_StageClear>()->flag == 0;
        const int lives = cScoreSystem::GetInstance().lives;
        ASSERT_GT(lives, 0);
        ASSERT_GT(IdleUntil([] { return !TopIs<cMenu_StageClear>(); },
                            cMenu_StageClear::kLeaveFrame + 200),
                  0);
        if (shortRoute) {
            ASSERT_TRUE(TopIs<cMenu_OnePoint>());
            EXPECT_EQ(Top<cMenu_OnePoint>()->kind, cMenu_OnePoint::kSection);
            EXPECT_TRUE(Playing());  // the game goes on after the advice
            Idle(cMenu_OnePoint::kGuardFrames + 1);
            Press(kActionShot);
        }
        ASSERT_GT(IdleUntil([] { return Tasks().empty() && Playing(); }, 200), 0);
        EXPECT_EQ(game.params.section, section + 1);
        EXPECT_EQ(game.params.firstSection, SectionSession1);
        const int start = StageFrame();
        EXPECT_LT(start, 5);
        ExpectInView(0);
        EXPECT_GT(StageFrame(), start + 30);  // the next section runs, in view
        EXPECT_EQ(cScoreSystem::GetInstance().lives, lives);
        EXPECT_GT(cScoreSystem::GetInstance().records[static_cast<size_t>(section)].score, 0);
        EXPECT_EQ(data.progress[kBestStage + kNormal], section);
    }
    EXPECT_GT(cScoreSystem::GetInstance().records[SectionBoss1].damage, 0);
    EXPECT_EQ(data.stats[kNormal].clearCount, 0);

    // Pause, "End Game.", "Yes.": the title, and the game over.
    Press(kActionPause);
    ASSERT_TRUE(TopIs<cMenu_Pause>());
    ASSERT_GT(IdleUntil([] { return Top<cMenu_Pause>()->state == cMenu_Pause::kActive; }, 100), 0);
    Press(kActionDown, cMenu_Pause::kEndGame);
    Press(kActionOk);
    ASSERT_TRUE(TopIs<cMenu_ReturnAsk>());
    Press(kActionOk);  // "Yes."
    ASSERT_GT(IdleUntil(TopIs<cMenu_Title>, 200), 0);
    ExpectInView(255);
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(RankingAt(kNormal, 2).score, kLowScore);
    EXPECT_EQ(data.stats[kNormal].playCount, 1);
    EXPECT_EQ(data.stats[kNormal].fullSequenceCount, 1);
}

// A whole game on Normal from the title: the pilot flies every section, nine lives given at each
// start so that no credit is used, and the final boss's gates find their spells captured, so that
// the final section ends on the full route. The ending roll, the replay question ("No."), the
// ranking name entry and the title follow; the Extra is open from then on.
TEST_F(GameFlowTest, AWholeGameReachesTheEndingRollAndOpensTheExtra) {
    const cPlayData& data = cPlayData::GetInstance();
    ASSERT_FALSE(data.IsExtraUnlocked());
    OpenMainMenu();
    StartFullGame(kNormal);
    const cGameSystem& game = cGameSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    bool finalBossFought = false;
    // Before the update in which the boss reaches a gate, the gate's spells are captured.
    const auto captureAtGates = [&] {
        for (int i = 0; const RouteGate* gate = FindRouteGate(SectionFinal, i); ++i) {
            if (game.params.section != SectionFinal || StageFrame() != gate->gateFrame - 1)
                continue;
            for (int spell = gate->firstSpell; spell <= gate->lastSpell; ++spell)
                score.spellOutcome.at(static_cast<size_t>(spell)) = 1;
        }
        for (const auto& obj : cZako::GetInstance().live)
            finalBossFought |= dynamic_cast<const cBossObj_F*>(obj.get()) != nullptr;
        return TopIs<cMenu_StageClear>();
    };
    for (int section = SectionSession1; section <= SectionFinal; ++section) {
        SCOPED_TRACE(testing::Message() << "section " << section);
        ASSERT_EQ(game.params.section, section);
        score.lives = 9;
        ASSERT_GT(FlyUntil(captureAtGates, 26000), 0) << "no clear at " << StageFrame();
        if (section == SectionFinal) break;
        const bool shortRoute = Top<cMenu_StageClear>()->flag == 0;
        ASSERT_GT(IdleUntil([] { return !TopIs<cMenu_StageClear>(); },
                            cMenu_StageClear::kLeaveFrame + 200),
                  0);
        if (shortRoute) {
            ASSERT_TRUE(TopIs<cMenu_OnePoint>());
            Idle(cMenu_OnePoint::kGuardFrames + 1);
            Press(kActionShot);
        }
        ASSERT_GT(IdleUntil([] { return Tasks().empty() && Playing(); }, 200), 0);
    }
    EXPECT_TRUE(finalBossFought);
    EXPECT_EQ(Top<cMenu_StageClear>()->flag, 1);
    EXPECT_EQ(score.GetTotalCreditsUsed(), 0);
    ASSERT_GT(IdleUntil(TopIs<cMenu_Ending>, cMenu_StageClear::kLeaveFrame + 200), 0);
    EXPECT_EQ(data.progress[kBestStage + kNormal], SectionFinal);
    ASSERT_GT(IdleUntil(TopIs<cMenu_ReplaySaveAsk>, cMenu_Ending::kLastFrame + 600), 0);
    Press(kActionDown);
    Press(kActionOk);  // "No."
    // The whole game outscores the ranking's top entry.
    ASSERT_GT(IdleUntil(TopIs<cMenu_NameEntry>, 200), 0);
    EXPECT_EQ(Top<cMenu_NameEntry>()->place, 1);
    EnterName<cMenu_NameEntry>("FINAL");
    ASSERT_GT(IdleUntil(TopIs<cMenu_TitleRanking>, 200), 0);
    EXPECT_STREQ(RankingAt(kNormal, 1).name, "FINAL");
    EXPECT_EQ(RankingAt(kNormal, 1).score, score.GetTotalScore());
    EXPECT_EQ(RankingAt(kNormal, 2).score, kHighScore);
    LeaveRankingForTheMainMenu();
    EXPECT_TRUE(data.IsExtraUnlocked());
    EXPECT_EQ(data.stats[kNormal].clearCount, 1);
}

// The Extra, open once an ending was seen, started from the main menu: its player select begins
// at the speed, the level is the Extra's and no spare ship is given, so the pilot flies carefully
// through the whole section on its one ship to the clear its boss asks for. Her advice, the replay
// saved, the Extra's ranking entry and the title follow; played back from the replay list it is
// the same game, update for update.
TEST_F(GameFlowTest, TheExtraFromTheMainMenuIsClearedSavedRankedAndPlayedBack) {
    cPlayData& data = cPlayData::GetInstance();
    data.progress[kBestStage + kEasy] = SectionFinal;
    ASSERT_TRUE(data.IsExtraUnlocked());
    OpenMainMenu();
    Press(kActionDown, cMenu_TitleMenu::kExtraSession);
    Press(kActionOk);
    ASSERT_GT(IdleUntil([] { return TopIs<cMenu_PlayerSelect>() && CoverDone(); }, 200), 0);
    EXPECT_EQ(Top<cMenu_PlayerSelect>()->row, cMenu_PlayerSelect::kRowSpeed);
    Press(kActionDown, 2);  // the speed the pilot is tuned for
    SectionHashes recorded;
    g_Hashes = &recorded;
    Press(kActionOk, 3);  // speed, shot, spell
    ASSERT_GT(IdleUntil(Playing, 200), 0);
    const PlayParams played = cGameSystem::GetInstance().params;
    EXPECT_EQ(played.mode, PlayMode::Extra);
    EXPECT_EQ(played.section, SectionExtra);
    EXPECT_EQ(played.level, kLevelExtra);
    EXPECT_EQ(played.speedCode, 2);
    EXPECT_EQ(cScoreSystem::GetInstance().lives, 0);
    ASSERT_TRUE(Tasks().empty());

    m_Pilot.PlayCarefully();
    ASSERT_GT(FlyUntil(TopIs<cMenu_StageClear>, 17000), 0) << "no clear at " << StageFrame();
    // Its boss names the section after it in its request; the result is the Extra's record.
    EXPECT_EQ(Top<cMenu_StageClear>()->section, SectionEndless);
    EXPECT_EQ(cScoreSystem::GetInstance().current,
              &cScoreSystem::GetInstance().records[SectionExtra]);
    const StageRecord record = cScoreSystem::GetInstance().records[SectionExtra];
    EXPECT_EQ(record.misses, 0);
    EXPECT_EQ(record.creditsUsed, 0);
    EXPECT_GT(record.score, kHighScore);
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_StageClear::kLeaveFrame + 200), 0);
    g_Hashes = nullptr;
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;
    // An Extra clear counts a clear of the Extra level and marks the Extra cleared.
    EXPECT_EQ(data.stats[kLevelExtra].playCount, 1);
    EXPECT_EQ(data.stats[kLevelExtra].clearCount, 1);
    EXPECT_EQ(data.progress[kBestStage + kLevelExtra], 1);

    LeaveAdvice(cMenu_OnePoint::kExtraLament);
    SaveReplay(7, "EXPILOT", played, records);
    // Leaving the list goes on to the Extra's ranking, which the run tops.
    Press(kActionCancel);
    ASSERT_GT(IdleUntil(TopIs<cMenu_NameEntry>, 200), 0);
    EXPECT_EQ(Top<cMenu_NameEntry>()->place, 1);
    EnterName<cMenu_NameEntry>("EXTRA");
    ASSERT_GT(IdleUntil(TopIs<cMenu_TitleRanking>, 200), 0);
    EXPECT_EQ(Top<cMenu_TitleRanking>()->cursor, kLevelExtra);
    EXPECT_EQ(Top<cMenu_TitleRanking>()->highlightPlace, 1);
    const RankingEntry& entry = RankingAt(kLevelExtra, 1);
    EXPECT_STREQ(entry.name, "EXTRA");
    EXPECT_EQ(entry.score, record.score);
    EXPECT_EQ(entry.params.mode, PlayMode::Extra);
    EXPECT_EQ(RankingAt(kLevelExtra, 2).score, kHighScore);
    EXPECT_EQ(RankingAt(kEasy, 1).score, kHighScore);  // no other level's ranking moves
    LeaveRankingForTheMainMenu();

    PlayBack(7, recorded, SectionExtra);
    EXPECT_EQ(
        std::memcmp(&cScoreSystem::GetInstance().records[SectionExtra], &record, sizeof record), 0);
    EXPECT_EQ(data.stats[kLevelExtra].playCount, 1);
}

// A practice of Session1 on Lunatic with no life in reserve: no credit, so the first miss is the
// game over; the advice, "No." to the replay question, and back to the practice menu with its
// choices kept, nothing saved and no ranking touched.
TEST_F(GameFlowTest, PracticeGameOverDeclinesTheReplayAndReturnsToThePracticeMenu) {
    OpenMainMenu();
    Press(kActionDown, cMenu_TitleMenu::kPractice);
    Press(kActionOk);
    ASSERT_TRUE(TopIs<cMenu_TitlePractice>());
    Press(kActionDown, cMenu_TitlePractice::kRowLevel);
    Press(kActionRight, kLunatic);
    Press(kActionDown);
    Press(kActionLeft, 2);  // no life in reserve
    Press(kActionDown, cMenu_TitlePractice::kRowStart - cMenu_TitlePractice::kRowLives);
    Press(kActionOk);
    ASSERT_GT(IdleUntil(Playing, 200), 0);
    EXPECT_EQ(cGameSystem::GetInstance().params.lives, 0);
    EXPECT_EQ(cGameSystem::GetInstance().GetCredits(), 0);

    LoseAllLives();
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_Continue::kGameOverFrames + 200), 0);
    LeaveAdvice();
    Press(kActionDown);
    Press(kActionOk);  // "No."
    ASSERT_GT(IdleUntil(TopIs<cMenu_TitlePractice>, 200), 0);
    ExpectInView(100);
    ASSERT_EQ(Tasks().size(), 3u);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(g_PracticeChoices.level, kLunatic);
    EXPECT_EQ(g_PracticeChoices.lives, 0);

    const cPlayData& data = cPlayData::GetInstance();
    EXPECT_EQ(data.stats[kLunatic].playCount, 1);
    EXPECT_EQ(data.stats[kLunatic].practiceCount, 1);
    EXPECT_EQ(data.stats[kLunatic].continueCount, 0);
    EXPECT_EQ(RankingAt(kLunatic, 2).score, kLowScore);
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_EQ(ReadReplay(slot, kReplayReadHeader, nullptr, nullptr, nullptr, nullptr),
                  kReplayCannotOpen);
}

// A full game on Lunatic restarted from the pause ("Retry.", "Yes."): a new seed and fresh
// logs, counted as a retry. The retried game loses its lives, its replay is saved and ranked, and
// played back it is the retried game, not the first attempt.
TEST_F(GameFlowTest, ARetriedGameIsTheOneSavedAndPlayedBack) {
    OpenMainMenu();
    StartFullGame(kLunatic);
    const int firstSeed = cGameSystem::GetInstance().params.seed;
    ASSERT_GT(PlayUntil([] { return StageFrame() >= 300; }, 400, [] { return Bit(kActionShot); }),
              0);
    Press(kActionPause);
    ASSERT_GT(IdleUntil([] { return Top<cMenu_Pause>()->state == cMenu_Pause::kActive; }, 100), 0);
    Press(kActionDown, cMenu_Pause::kRetry);
    Press(kActionOk);
    ASSERT_TRUE(TopIs<cMenu_RetryAsk>());
    Press(kActionOk);  // "Yes."
    ASSERT_GT(IdleUntil([] { return Tasks().empty() && Playing(); }, 200), 0);
    ASSERT_EQ(StageFrame(), 0);
    const PlayParams played = cGameSystem::GetInstance().params;
    EXPECT_NE(played.seed, firstSeed);
    EXPECT_EQ(played.section, SectionSession1);
    EXPECT_EQ(cScoreSystem::GetInstance().GetTotalScore(), 0);
    const PlayStats& stats = cPlayData::GetInstance().stats[kLunatic];
    EXPECT_EQ(stats.playCount, 2);
    EXPECT_EQ(stats.fullSequenceCount, 2);
    EXPECT_EQ(stats.retryCount, 1);

    SectionHashes recorded;
    g_Hashes = &recorded;
    LoseAllLives();
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_Continue::kGameOverFrames + 200), 0);
    g_Hashes = nullptr;
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;
    LeaveAdvice();
    SaveReplay(5, "RETRIED", played, records);
    Press(kActionCancel);
    EnterRanking(kLunatic, "AGAIN");

    LeaveRankingForTheMainMenu();
    PlayBack(5, recorded);
    EXPECT_EQ(std::memcmp(&cScoreSystem::GetInstance().records[SectionSession1],
                          &records[SectionSession1], sizeof(StageRecord)),
              0);
}

// Keys held where no game update runs - through a practice's start screen, through a pause and
// its closing dim, through the screens after a game - reach the game as the playback rebuilds them
// from the logs, so that a saved replay plays back the game that was played.
struct HeldKeysCase {
    const char* what;
    int section;
    uint32_t throughStart = 0;  // held from the start press to the game's update kStartHeldUntil
    uint32_t throughPause = 0;  // pressed with the pause, held through it to kPauseHeldUntil
    uint32_t toTheEnd = 0;      // held from the game's first update to its game over
};
constexpr int kStartHeldUntil = 150;
constexpr int kPauseAt = 200;
// Pressed with the pause: no update sees it before the pause closes.
constexpr int kPauseHeldFrom = kPauseAt;
constexpr int kPauseHeldUntil = 260;

void PrintTo(const HeldKeysCase& c, std::ostream* os) {
    *os << c.what;
}

class HeldKeysFlowTest : public GameFlowTest, public ::testing::WithParamInterface<HeldKeysCase> {
protected:
    // The keys the case holds before the game update about to run.
    static uint32_t KeysAt(const HeldKeysCase& c, int frame) {
        uint32_t keys = c.toTheEnd;
        if (frame < kStartHeldUntil) keys |= c.throughStart;
        if (frame >= kPauseHeldFrom && frame < kPauseHeldUntil) keys |= c.throughPause;
        return keys;
    }
};

TEST_P(HeldKeysFlowTest, TheSavedReplayPlaysBackTheGamePlayed) {
    const HeldKeysCase& c = GetParam();
    cPlayData& data = cPlayData::GetInstance();
    for (int level = 0; level <= 2; ++level)
        data.progress[static_cast<size_t>(kBestStage + level)] = SectionBoss3;
    OpenMainMenu();
    Press(kActionDown, cMenu_TitleMenu::kPractice);
    Press(kActionOk);
    ASSERT_TRUE(TopIs<cMenu_TitlePractice>());
    Press(kActionRight, c.section - SectionSession1);
    Press(kActionDown);
    Press(kActionRight, kLunatic);
    Press(kActionDown, cMenu_TitlePractice::kRowStart - cMenu_TitlePractice::kRowLevel);

    SectionHashes recorded;
    g_Hashes = &recorded;
    DisplayFrame(Bit(kActionOk) | c.throughStart);
    // Once the game has started, the frame after runs its first update.
    for (int frame = 0; frame < 300 && !(Playing() && StageFrame() > 0); ++frame)
        DisplayFrame(c.throughStart | (Playing() ? c.toTheEnd : 0u));
    ASSERT_TRUE(Playing());
    ASSERT_EQ(StageFrame(), 1);
    const uint32_t firstMask = cInputSystem::GetInstance().logs.at(c.section).at(0).mask;
    EXPECT_EQ(firstMask & (c.throughStart | c.toTheEnd), c.throughStart | c.toTheEnd);
    const PlayParams played = cGameSystem::GetInstance().params;
    ASSERT_EQ(played.section, c.section);
    ASSERT_EQ(played.level, kLunatic);
    ASSERT_EQ(cGameSystem::GetInstance().GetCredits(), 0);  // the third miss ends the game

    if (c.throughPause != 0) {
        ASSERT_GT(PlayUntil([] { return StageFrame() >= kPauseAt; }, 1000,
                            [&c] { return KeysAt(c, StageFrame()); }),
                  0)
            << "frame " << StageFrame() << ", screens " << Tasks().size();
        // The pause opens, stays up for a while and closes again, the keys held all along.
        const uint32_t pauseHeld = KeysAt(c, StageFrame());
        DisplayFrame(Bit(kActionPause) | pauseHeld);
        ASSERT_TRUE(TopIs<cMenu_Pause>());
        ASSERT_GT(PlayUntil([] { return Top<cMenu_Pause>()->state == cMenu_Pause::kActive; }, 200,
                            [pauseHeld] { return pauseHeld; }),
                  0);
        for (int i = 0; i < 40; ++i) DisplayFrame(pauseHeld);
        DisplayFrame(Bit(kActionOk) | pauseHeld);  // "Return Game."
        for (int i = 0; i < 300 && !Tasks().empty(); ++i) DisplayFrame(pauseHeld);
        ASSERT_TRUE(Tasks().empty());
    }

    // The ship stands still until its last life is gone.
    ASSERT_GT(PlayUntil(TopIs<cMenu_Continue>, 30000, [&c] { return KeysAt(c, StageFrame()); }), 0)
        << "no game over at " << StageFrame();
    ASSERT_GT(StageFrame(), c.throughPause != 0 ? kPauseHeldUntil : kStartHeldUntil)
        << "the game ended before all its keys were tried";
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, cMenu_Continue::kGameOverFrames + 200), 0);
    g_Hashes = nullptr;
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;
    LeaveAdvice();
    SaveReplay(4, "HELD", played, records);
    Press(kActionCancel);
    ASSERT_GT(IdleUntil(TopIs<cMenu_TitlePractice>, 200), 0);
    Press(kActionCancel);

    PlayBack(4, recorded, c.section);
    EXPECT_EQ(cScoreSystem::GetInstance().records[static_cast<size_t>(c.section)].score,
              records[static_cast<size_t>(c.section)].score);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeysFlowTest,
    ::testing::Values(HeldKeysCase{.what = "SpellThroughTheStartIntoBoss1",
                                   .section = SectionBoss1,
                                   .throughStart = Bit(kActionSpell)},
                      HeldKeysCase{.what = "SpellThroughTheStartIntoSession3",
                                   .section = SectionSession3,
                                   .throughStart = Bit(kActionSpell)},
                      HeldKeysCase{.what = "SpellThroughTheStartIntoBoss3",
                                   .section = SectionBoss3,
                                   .throughStart = Bit(kActionSpell)},
                      // The playback comes right after the game, which ended with the key held.
                      HeldKeysCase{.what = "SpellHeldFromTheFirstUpdateToTheEnd",
                                   .section = SectionBoss1,
                                   .toTheEnd = Bit(kActionSpell)},
                      HeldKeysCase{.what = "FeverThroughAPause",
                                   .section = SectionSession2,
                                   .throughPause = Bit(kActionFever)},
                      HeldKeysCase{.what = "SpellThroughAPause",
                                   .section = SectionBoss1,
                                   .throughPause = Bit(kActionSpell)},
                      // Held shot never depended on its count.
                      HeldKeysCase{.what = "ShotThroughTheStartAndAPause",
                                   .section = SectionBoss1,
                                   .throughStart = Bit(kActionShot),
                                   .throughPause = Bit(kActionShot)}),
    [](const ::testing::TestParamInfo<HeldKeysCase>& info) { return info.param.what; });

// Keys held from one section of a full game into the next go on counting there, as the game
// counts them update after update and a playback rebuilds them from the logs: spell held through
// Session1's result into Boss1 repeats from Boss1's first update, fever held across is no fresh
// press. The pilot does not pick up Session1's bonuses, so the section ends on the short route and
// its advice comes up, under which the game runs on while a playback goes straight on to Boss1:
// the counts Boss1 starts with are the ones the result left, in the game and in its playback.
struct HeldAcrossCase {
    const char* what;
    int action;
    int feverType;  // 0: a press toggles fever; 1: fever lasts while held
};

void PrintTo(const HeldAcrossCase& c, std::ostream* os) {
    *os << c.what;
}

class HeldAcrossASectionTest : public GameFlowTest,
                               public ::testing::WithParamInterface<HeldAcrossCase> {};

TEST_P(HeldAcrossASectionTest, KeysHeldIntoTheNextSectionCountOnAndPlayBack) {
    const HeldAcrossCase& c = GetParam();
    cSystemConf::GetInstance().values[kSettingFeverType] = c.feverType;
    OpenMainMenu();
    SectionHashes recorded;
    g_Hashes = &recorded;
    StartFullGame(kNormal);
    ASSERT_GT(FlyUntil(TopIs<cMenu_StageClear>, 20000), 0) << "no clear at " << StageFrame();

    // Held from the result on, through the advice, for Boss1's first 100 updates; shot leaves
    // the advice.
    const uint32_t key = Bit(c.action);
    const cGameSystem& game = cGameSystem::GetInstance();
    bool adviceSeen = false;
    for (int i = 0; i < 2000 && !(game.params.section == SectionBoss1 && StageFrame() >= 100);
         ++i) {
        const cMenu_OnePoint* advice = Top<cMenu_OnePoint>();
        adviceSeen |= advice != nullptr;
        const bool leave = advice != nullptr && advice->counter > cMenu_OnePoint::kGuardFrames;
        DisplayFrame(key | (leave ? Bit(kActionShot) : 0u));
    }
    ASSERT_EQ(game.params.section, SectionBoss1);
    EXPECT_TRUE(adviceSeen);
    ASSERT_EQ(g_FirstUpdateCounts.count(SectionBoss1), 1u);
    EXPECT_GT(g_FirstUpdateCounts[SectionBoss1][static_cast<size_t>(c.action)],
              cPlayerObj::kSpellRepeatHold)
        << "the count started again at the section change";

    // Let go; the ship stands still and shoots until its last life is gone, and the offered
    // credit is left to run out.
    LoseAllLives();
    ASSERT_GT(IdleUntil(TopIs<cMenu_OnePoint>, 3000), 0);
    g_Hashes = nullptr;
    const std::map<int, HoldCounts> countsPlayed = g_FirstUpdateCounts;
    const PlayParams played = game.params;
    const std::array<StageRecord, 11> records = cScoreSystem::GetInstance().records;
    LeaveAdvice();
    SaveReplay(6, "ACROSS", played, records);
    Press(kActionCancel);
    EnterRanking(kNormal, "ACROSS");
    LeaveRankingForTheMainMenu();

    g_FirstUpdateCounts.clear();
    PlayBack(6, recorded, SectionBoss1);
    EXPECT_EQ(g_FirstUpdateCounts, countsPlayed);
    for (int section : {SectionSession1, SectionBoss1})
        EXPECT_EQ(cScoreSystem::GetInstance().records[static_cast<size_t>(section)].score,
                  records[static_cast<size_t>(section)].score)
            << "section " << section;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldAcrossASectionTest,
    ::testing::Values(HeldAcrossCase{"Spell", kActionSpell, 0},
                      HeldAcrossCase{"FeverThatAPressToggles", kActionFever, 0},
                      HeldAcrossCase{"FeverThatLastsWhileHeld", kActionFever, 1}),
    [](const ::testing::TestParamInfo<HeldAcrossCase>& info) { return info.param.what; });

}  // namespace
