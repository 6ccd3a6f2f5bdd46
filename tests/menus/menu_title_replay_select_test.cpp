// The replay list over a folder of fixture files (valid games of each mode, damaged, missing, of
// another version, and files that read but name no playable game), its paging, the detail screen
// that starts a playback, and the save mode that names a slot for the finished game.
#include "menus/menu_title_replay_select.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "game/menu_factories.h"
#include "game/replay_file.h"
#include "menus/menu_fixture.h"
#include "menus/menu_name_entry.h"
#include "menus/menu_title_practice.h"
#include "menus/replay_slot_fixtures.h"

namespace {

using replayslots::Game;

enum Slot : int {
    kPractice = 0,  // "ALICE", Normal, Session2
    kDamaged = 1,   // ends inside its header
    kMissing = 2,
    kOtherVersion = 3,
    kFull = 4,         // "BOB", Lunatic, reached Session2's boss (section 4)
    kExtra = 5,        // "CAROL"
    kUnplayable = 6,   // reads, but names the Extra on Easy in Session2
    kRecordsCut = 7,   // a whole header, but the file ends inside the section records
    kSecondPage = 25,  // "EVE", Easy, Session1
};

class ReplaySelectTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        m_SavedConf = cSystemConf::GetInstance();
        g_ReplayListPosition = ReplayListPosition{};
        m_Folder.MakeFolder("Replay");
        using namespace replayslots;
        WriteSlot(m_Folder, kPractice, Bytes(Game("ALICE", PlayMode::Practice, 1, 3)));
        std::vector<uint8_t> damaged = Bytes(Game("ZED", PlayMode::Practice, 1, 3));
        damaged.resize(100);
        WriteSlot(m_Folder, kDamaged, damaged);
        WriteSlot(m_Folder, kOtherVersion, OtherVersion(Game("OLD", PlayMode::Practice, 1, 3)));
        WriteSlot(m_Folder, kFull, Bytes(Game("BOB", PlayMode::FullGame, 2, 4)));
        WriteSlot(m_Folder, kExtra, Bytes(Game("CAROL", PlayMode::Extra, 3, 8)));
        WriteSlot(m_Folder, kUnplayable, Bytes(Game("MALLORY", PlayMode::Extra, 0, 3)));
        WriteSlot(m_Folder, kRecordsCut,
                  CutAfterParams(Game("DAVE", PlayMode::FullGame, 0, 7), 56 * 2));
        WriteSlot(m_Folder, kSecondPage, Bytes(Game("EVE", PlayMode::Practice, 0, 1)));
    }

    // The list on top of another screen, as the main menu leaves it.
    static cMenu_TitleReplaySelect* OpenList(bool forPlayback) {
        g_pMenuMgr->PushTask(std::make_unique<cMenuTask>());
        g_pMenuMgr->PushTask(MakeMenuTitleReplaySelect(forPlayback));
        return Top<cMenu_TitleReplaySelect>();
    }

    // What the screen draws at (x, y): the texts there, joined.
    static std::map<std::pair<int, int>, std::string> DrawnTexts(cMenuTask& screen) {
        headless::ClearDrawCalls();
        screen.Draw();
        std::map<std::pair<int, int>, std::string> at;
        for (const kit::DrawRecord& r : TextDraws())
            at[{static_cast<int>(r.x), static_cast<int>(r.y)}] += r.text;
        return at;
    }

    // Frames until the predicate holds; false when it does not within the limit.
    template <class Pred>
    static bool FramesUntil(Pred done, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    void TearDown() override {
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_SavedConf;
        MenuFixture::TearDown();
    }

    SystemConfImage m_SavedConf;
    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Current{m_Folder.Path()};
};

TEST_F(ReplaySelectTest, RowsShowTheStatusAndTheHeaderOfEachSlot) {
    struct Case {
        int row;
        int status;
        const char *name, *order, *date;  // at x 240, 400 and 500; nullptr: nothing drawn there
    };
    const Case cases[] = {
        {kPractice, kReplayOk, "ALICE", "Session2", "2026/03/04"},
        {kDamaged, kReplayInvalid, "Error File.", nullptr, nullptr},
        {kMissing, kReplayCannotOpen, "----------", "-----", "----/--/--"},
        {kOtherVersion, kReplayInvalid, "Error File.", nullptr, nullptr},
        {kFull, kReplayOk, "BOB", "Full", "2026/03/04"},
        {kExtra, kReplayOk, "CAROL", "Extra", "2026/03/04"},
        {kUnplayable, kReplayInvalid, "Error File.", nullptr, nullptr},
        {kRecordsCut, kReplayOk, "DAVE", "Full", "2026/03/04"},
    };
    for (const bool forPlayback : {true, false}) {
        cMenu_TitleReplaySelect list(forPlayback);
        const auto at = DrawnTexts(list);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            const int y = 90 + 20 * c.row;
            EXPECT_EQ(list.rows[static_cast<size_t>(c.row)].status, c.status);
            EXPECT_EQ(at.at({200, y}), std::to_string(c.row));
            EXPECT_EQ(at.at({240, y}), c.name);
            EXPECT_EQ(at.count({400, y}) ? at.at({400, y}) : "", c.order ? c.order : "");
            EXPECT_EQ(at.count({500, y}) ? at.at({500, y}) : "", c.date ? c.date : "");
        }
        EXPECT_EQ(at.at({200, 20}), "Replay Select");
        EXPECT_EQ(at.at({200, 505}),
                  forPlayback ? "リプレイを選択します。" : "リプレイの保存先を選択します。");
    }
}

// Left and right turn the page and reread it; both wrap over the five pages, the rows over
// twenty, and the list reopens where it was left.
TEST_F(ReplaySelectTest, PagesRereadTheirSlotsAndThePositionOutlivesTheScreen) {
    cMenu_TitleReplaySelect* list = OpenList(true);
    Frame({kActionRight});
    EXPECT_EQ(g_ReplayListPosition.page, 1);
    auto at = DrawnTexts(*list);
    EXPECT_EQ(at.at({200, 90}), "20");
    EXPECT_EQ(at.at({240, 90 + 20 * (kSecondPage - 20)}), "EVE");
    EXPECT_EQ(at.at({240, 90 + 20 * kPractice}), "----------");

    Frame({kActionLeft});
    Frame({kActionLeft});
    EXPECT_EQ(g_ReplayListPosition.page, 4);
    Frame({kActionUp});
    EXPECT_EQ(g_ReplayListPosition.row, 19);
    at = DrawnTexts(*list);
    EXPECT_EQ(at.at({200, 90 + 20 * 19}), "99");
    bool cursorOnLastRow = false;
    for (const kit::DrawRecord& r : headless::DrawCalls())
        cursorOnLastRow |= std::string(r.op) == "DrawRect" && r.y == 19 * 20 + 88;
    EXPECT_TRUE(cursorOnLastRow);

    Frame({kActionCancel});
    ASSERT_EQ(Tasks().size(), 1u);
    cMenu_TitleReplaySelect again(true);
    EXPECT_EQ(g_ReplayListPosition.page, 4);
    EXPECT_EQ(g_ReplayListPosition.row, 19);
    EXPECT_EQ(DrawnTexts(again).at({200, 90}), "80");
}

TEST_F(ReplaySelectTest, EveryGameThatCannotBePlayedBackShowsAsErrorFile) {
    for (const replayslots::UnplayableGame& game : replayslots::UnplayableGames()) {
        SCOPED_TRACE(game.what);
        replayslots::WriteSlot(m_Folder, kUnplayable, replayslots::Bytes(game.image));
        cMenu_TitleReplaySelect list(true);
        EXPECT_EQ(list.rows[kUnplayable].status, kReplayInvalid);
        EXPECT_EQ(DrawnTexts(list).at({240, 90 + 20 * kUnplayable}), "Error File.");
    }
}

// OK opens the detail screen only on a valid row; a replay whose records are cut off opens and
// closes again in the same frame.
TEST_F(ReplaySelectTest, OkOnAValidRowOpensItsDetail) {
    struct Case {
        int row;
        bool opens;
        bool stays;
    };
    const Case cases[] = {
        {kPractice, true, true},       {kFull, true, true},         {kExtra, true, true},
        {kRecordsCut, true, false},    {kDamaged, false, false},    {kMissing, false, false},
        {kOtherVersion, false, false}, {kUnplayable, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        cMenuSystem::GetInstance().ResetStack();
        g_ReplayListPosition.row = c.row;
        OpenList(true);
        Frame({kActionOk});
        EXPECT_EQ(SeRequested(0), c.opens);
        auto* detail = Top<cMenu_TitleReplayDetail>();
        ASSERT_EQ(detail != nullptr, c.stays);
        if (detail) {
            EXPECT_EQ(detail->replay.slot, c.row);
            EXPECT_EQ(detail->cursor, 1);
        } else {
            EXPECT_NE(Top<cMenu_TitleReplaySelect>(), nullptr);
        }
    }
}

// A detail screen opened on a slot that cannot be played closes at once, keeps none of the file's
// values, and starts nothing even if it were left standing.
TEST_F(ReplaySelectTest, DetailOfAnUnplayableSlotClosesAtOnceAndStartsNothing) {
    for (int slot : {kDamaged, kMissing, kOtherVersion, kUnplayable, kRecordsCut}) {
        SCOPED_TRACE(slot);
        cMenuSystem::GetInstance().ResetStack();
        OpenList(true);  // the pop takes the detail once the list has pushed it
        auto detail = MakeMenuTitleReplayDetail(slot);
        EXPECT_EQ(g_pMenuMgr->GetRequests().pop, 1);
        auto& d = static_cast<cMenu_TitleReplayDetail&>(*detail);
        EXPECT_EQ(d.replay.name, "");
        EXPECT_EQ(d.replay.params.mode, PlayMode::FullGame);
        EXPECT_EQ(d.replay.params.section, 0);
        cInputSystem::GetInstance().deviceHold[kActionOk] = 1;
        d.Update();
        EXPECT_EQ(d.leaving, 0);
    }
}

// What the playback is started with, from the detail screen: the replay's parameters, level and
// records, from the chosen (full game) or the stored starting section, with its logs loaded.
TEST_F(ReplaySelectTest, DetailStartsThePlaybackFromItsStartingSection) {
    struct Case {
        const char* what;
        int slot;
        int downs;  // cursor steps down from section 1
        bool portrait;
        bool starts;
        int section;  // where the playback starts
        int level;
    };
    const Case cases[] = {
        {"practice", kPractice, 0, false, true, 3, 1},
        {"full from the start", kFull, 0, false, true, 1, 2},
        {"full from the last reached", kFull, 3, false, true, 4, 2},
        {"full beyond the reached", kFull, 4, false, false, 0, 0},
        {"full, the cursor wrapped to 1", kFull, 7, false, true, 1, 2},
        {"extra", kExtra, 0, false, true, 8, 3},
        {"extra, turned screen", kExtra, 0, true, false, 0, 0},
    };
    const ReplayImage fullGame = Game("BOB", PlayMode::FullGame, 2, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        Quiet();
        cSystemConf::GetInstance().values[kSettingScreenRotation] = c.portrait ? 90 : 0;
        g_ReplayListPosition.row = c.slot;
        OpenList(true);
        Frame({kActionOk});
        ASSERT_NE(Top<cMenu_TitleReplayDetail>(), nullptr);
        for (int i = 0; i < c.downs; ++i) Frame({kActionDown});
        // Cancel in the frame of OK is not heard, whether the OK starts or is refused.
        Frame({kActionOk, kActionCancel});
        cMenu_TitleReplayDetail* detail = Top<cMenu_TitleReplayDetail>();
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->leaving, c.starts ? 1 : 0);
        EXPECT_EQ(SeRequested(1), c.starts);
        EXPECT_EQ(SeRequested(0), false);
        if (!c.starts) {
            EXPECT_EQ(cGameSystem::GetInstance().playing, 0);
            continue;
        }
        ASSERT_TRUE(FramesUntil([] { return Tasks().empty(); }));
        const cGameSystem& game = cGameSystem::GetInstance();
        EXPECT_EQ(game.playing, 1);
        EXPECT_EQ(game.replay, 1);
        EXPECT_EQ(game.params.section, c.section);
        EXPECT_EQ(game.replayFirstSection, c.section);
        EXPECT_EQ(game.params.level, c.level);
        EXPECT_EQ(g_Difficulty, c.level);
        EXPECT_EQ(game.params.seed, 4242);
        EXPECT_EQ(cMenuSystem::GetInstance().GetBackdropAlpha(), 0);
        // The logs of the replay, as it stores them.
        const auto& log = cInputSystem::GetInstance().logs[static_cast<size_t>(c.section)];
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[1].frame, 30u + c.section);
        // A full game started later carries the records of the sections before it.
        const auto& records = cScoreSystem::GetInstance().records;
        if (c.slot != kFull) continue;
        for (int s = 1; s < c.section; ++s) EXPECT_EQ(records[s].score, fullGame.records[s].score);
        if (c.section > 1) EXPECT_EQ(game.params.lives, fullGame.records[c.section].livesAtStart);
    }
}

TEST_F(ReplaySelectTest, DetailShowsTheHeaderTheScoresAndTheHelpOfItsMode) {
    struct Case {
        int slot;
        bool portrait;
        const char *name, *difficulty, *order, *help;
        std::vector<const char*> sections;  // labels at x 220, from y 297 on
    };
    const Case cases[] = {
        {kPractice, false, "ALICE", "Normal", "Session2", "リプレイを再生します。", {"Session2"}},
        {kFull,
         false,
         "BOB",
         "Lunatic",
         "Full",
         "再生したい場面を選択します。",
         {"Session1", "Boss1", "Session2", "Boss2", "Session3", "Boss3", "Final"}},
        {kExtra, false, "CAROL", "Extra", "Extra", "リプレイを再生します。", {"Extra"}},
        {kExtra,
         true,
         "CAROL",
         "Extra",
         "Extra",
         "Extraは縦画面未対応のため再生できません。",
         {"Extra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        cSystemConf::GetInstance().values[kSettingScreenRotation] = c.portrait ? 270 : 0;
        cMenu_TitleReplayDetail detail(c.slot);
        const auto at = DrawnTexts(detail);
        EXPECT_EQ(at.at({200, 20}), "Replay Start");
        EXPECT_EQ(at.at({400, 110}), c.name);
        EXPECT_EQ(at.at({400, 140}), c.difficulty);
        EXPECT_EQ(at.at({400, 170}), c.order);
        EXPECT_EQ(at.at({400, 200}), "2026/03/04");
        EXPECT_EQ(at.at({200, 505}), c.help);
        EXPECT_EQ(at.at({200, 530}), "リプレイ再生中は、ショットキーで一時停止");
        for (size_t i = 0; i < c.sections.size(); ++i)
            EXPECT_EQ(at.at({220, 297 + 25 * static_cast<int>(i)}), c.sections[i]);
        EXPECT_EQ(at.count({220, 297 + 25 * static_cast<int>(c.sections.size())}), 0u);
        // Scores right-aligned at 590: the practised section's, or Session1's first.
        const int first = c.slot == kFull ? 1 : c.slot == kPractice ? 3 : 8;
        bool scoreShown = false;
        for (const kit::DrawRecord& r : TextDraws())
            scoreShown |= r.y == 295 && r.text == FormatNumber(1000000LL * first + 7);
        EXPECT_TRUE(scoreShown);
    }
}

// Save mode: OK on any slot hands it to the replay name entry, which writes the finished game
// there; the list shows it when it comes back. Leaving goes on to the ranking name entry, or a
// practice back to the practice set-up.
TEST_F(ReplaySelectTest, SaveModeNamesTheChosenSlotAndLeavesByTheGamesMode) {
    struct Case {
        PlayMode mode;
        int section;
        bool rankingEntry;  // else the practice scene
    };
    const Case cases[] = {
        {PlayMode::FullGame, 7, true}, {PlayMode::Extra, 8, true}, {PlayMode::Practice, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Clean();
        Quiet();
        g_ReplayListPosition = ReplayListPosition{};
        std::remove(m_Folder.File("Replay/ora_Rep02.vorn").c_str());
        // The game just finished.
        const ReplayImage finished = Game("", c.mode, c.mode == PlayMode::Extra ? 3 : 1, c.section);
        cGameSystem::GetInstance().params = finished.params;
        std::snprintf(cSystemConf::GetInstance().name, sizeof(cSystemConf::name), "NEW");
        cInputSystem::GetInstance().logs = finished.logs;
        for (auto& log : cInputSystem::GetInstance().logs) log.pop_back();  // still open

        const std::vector<uint8_t> damaged =
            testsupport::ReadFileBytesOrEmpty(m_Folder.File("Replay/ora_Rep01.vorn"));
        cMenu_TitleReplaySelect* list = OpenList(false);
        for (int row : {kDamaged, kMissing}) {
            Frame({kActionDown});
            ASSERT_EQ(g_ReplayListPosition.row, row);
            Frame({kActionOk});
            EXPECT_TRUE(SeRequested(0));
            auto* entry = Top<cMenu_ReplayNameEntry>();
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->slot, row);
            EXPECT_EQ(list->refresh, 1);
            if (row == kDamaged) {
                // Cancelled down to an empty name and out: nothing is written.
                const size_t presses = entry->grid.name.size() + 1;
                for (size_t i = 0; i < presses; ++i) Frame({kActionCancel});
                ASSERT_EQ(Top<cMenu_TitleReplaySelect>(), list);
                continue;
            }
            // The end cell (up and left wrap to it) finishes the stored name.
            Frame({kActionUp});
            Frame({kActionLeft});
            Frame({kActionOk});
            ASSERT_EQ(Top<cMenu_TitleReplaySelect>(), list);
        }
        EXPECT_EQ(testsupport::ReadFileBytesOrEmpty(m_Folder.File("Replay/ora_Rep01.vorn")),
                  damaged);
        cInputSystem::GetInstance().ClearReplayLog();
        ASSERT_EQ(ReadReplay(kMissing, kReplayReadAll, nullptr, nullptr, nullptr, nullptr),
                  kReplayOk);
        EXPECT_EQ(cInputSystem::GetInstance().logs[c.section].size(), 3u);
        Frame();
        EXPECT_EQ(list->rows[kMissing].status, kReplayOk);
        EXPECT_EQ(list->rows[kMissing].name, "NEW");
        EXPECT_EQ(list->rows[kMissing].params.mode, c.mode);
        EXPECT_EQ(list->rows[kDamaged].status, kReplayInvalid);  // left as it was
        EXPECT_EQ(list->rows[kPractice].name, "ALICE");

        Frame({kActionCancel});
        EXPECT_EQ(list->leaving, 1);
        EXPECT_NE(cScreenSystem::GetInstance().patternImage, nullptr);
        ASSERT_EQ(Top<cMenu_TitleReplaySelect>(), list);
        if (c.rankingEntry) {
            ASSERT_TRUE(FramesUntil([] { return Top<cMenu_NameEntry>() != nullptr; }));
            EXPECT_EQ(Tasks()[Tasks().size() - 2].get(), list);
        } else {
            ASSERT_TRUE(FramesUntil([] { return Top<cMenu_TitlePractice>() != nullptr; }));
            EXPECT_EQ(Tasks().size(), 3u);  // title, main menu, practice
        }
    }
}

}  // namespace
