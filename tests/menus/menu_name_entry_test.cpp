// Key scripts through both name entries: each ends in a replay file that reads back whole and in
// a ranking entry of the play data.
#include "menus/menu_name_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "finished_run_fixture.h"
#include "game/replay_file.h"
#include "menus/menu_title.h"
#include "menus/menu_title_ranking.h"
#include "platform/kit.h"
#include "support/test_support.h"

namespace {

constexpr int kSlot = 37;
constexpr int kOk = kActionOk;
constexpr int kCancel = kActionCancel;
constexpr int kUp = kActionUp;
constexpr int kDown = kActionDown;
constexpr int kLeft = kActionLeft;
constexpr int kRight = kActionRight;

// A total of 5500 places sixth in Normal's 10000 .. 1000.
constexpr int64_t kPlacingTotal = 5500;
constexpr int kPlace = 6;

class NameEntryTest : public FinishedRunFixture {
protected:
    // Something for the replay name entry to return to.
    void PushListBelow() { g_pMenuMgr->PushTask(std::make_unique<cMenuTask>()); }

    static void Press(const std::vector<int>& script) {
        for (int action : script) Frame({action});
    }

    // The replay in the slot, read to its end; its name, or "" when it did not read back whole.
    std::string ReadBackWhole(PlayParams* params, StageRecord* records) {
        cInputSystem::GetInstance().ClearReplayLog();
        char name[kReplayNameSize] = {};
        DateRecord date{};
        if (ReadReplay(kSlot, kReplayReadAll, name, &date, params, records) != kReplayOk) return "";
        return name;
    }

    static const RankingEntry& PlaceOf(int place) {
        return cPlayData::GetInstance().rankings[1][static_cast<size_t>(place - 1)];
    }

    // The ranking name entry finished with the script: covered, entered, the ranking on top.
    void FinishRanking(const std::vector<int>& script) {
        FinishRun(PlayMode::FullGame, kPlacingTotal);
        g_pMenuMgr->PushTask(MakeMenuNameEntry());
        Press(script);
        ASSERT_EQ(Top<cMenu_NameEntry>()->leaving, 1);
        FramesUntilTransitionDone();
        Frame();
    }
};

// To the end cell from the first cell: both keys wrap.
const std::vector<int> kToEnd = {kLeft, kUp};

TEST_F(NameEntryTest, KeyScriptsGiveTheNameInTheReplayAndInTheRanking) {
    struct Case {
        const char* what;
        const char* stored;  // the settings' name when the screen opens
        std::vector<int> script;
        const char* name;
    };
    const Case cases[] = {
        {"the stored name kept", "KEEP", {kLeft, kUp, kOk}, "KEEP"},
        {"letters appended",
         "",
         {kDown, kOk, kRight, kOk, kDown, kDown, kOk, kLeft, kLeft, kOk},
         "ABV"},
        {"a blank and the dot from the last row",
         "X",
         {kUp, kLeft, kLeft, kOk, kLeft, kLeft, kOk, kRight, kRight, kRight, kOk},
         "X ."},
        {"the eleventh character ignored",
         "0123456789",
         {kDown, kOk, kLeft, kDown, kDown, kOk},
         "0123456789"},
        {"cancel removes the last character", "ABCD", {kCancel, kCancel, kLeft, kUp, kOk}, "AB"},
        {"everything removed, then typed", "AB", {kCancel, kCancel, kOk, kLeft, kUp, kOk}, "0"},
        {"an empty name finished", "", {kLeft, kUp, kOk}, "TOVRAK"},
        {"the cursor wraps back",
         "",
         {kRight, kRight, kLeft, kLeft, kLeft, kDown, kDown, kDown, kDown, kDown, kOk, kDown, kDown,
          kOk},
         "J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The replay name entry writes the slot and returns to the list; the settings keep their
        // name.
        Clean();
        Quiet();
        SetStoredName(c.stored);
        FinishRun(PlayMode::FullGame, kPlacingTotal);
        PushListBelow();
        g_pMenuMgr->PushTask(MakeMenuReplayNameEntry(kSlot));
        const std::vector<int> body(c.script.begin(), c.script.end() - 1);
        Press(body);
        EXPECT_EQ(Tasks().size(), 2u) << "still typing";
        Frame({kOk});
        EXPECT_TRUE(SeRequested(1)) << "the save is heard";
        EXPECT_FALSE(SeRequested(0));
        EXPECT_EQ(Tasks().size(), 1u) << "back to the list";
        PlayParams params;
        StageRecord records[11];
        EXPECT_EQ(ReadBackWhole(&params, records), c.name);
        EXPECT_EQ(std::memcmp(&params, &cGameSystem::GetInstance().params, sizeof(params)), 0);
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(records[s].kills, 10 * s);
        EXPECT_EQ(cInputSystem::GetInstance().logs[3].size(), 3u);  // the log and its end entry
        EXPECT_STREQ(cSystemConf::GetInstance().name, c.stored);

        // The ranking name entry enters the same name at its place and keeps it for next time.
        Clean();
        Quiet();
        SetStoredName(c.stored);
        FinishRanking(c.script);
        ASSERT_NE(Top<cMenu_TitleRanking>(), nullptr);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->cursor, 1);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->highlightPlace, kPlace);
        EXPECT_EQ(Top<cMenu_TitleRanking>()->selectedEntry, kPlace - 1);
        EXPECT_EQ(PlaceOf(kPlace).score, kPlacingTotal);
        EXPECT_STREQ(PlaceOf(kPlace).name, c.name);
        EXPECT_EQ(PlaceOf(kPlace).records[2].kills, 20);
        EXPECT_STREQ(PlaceOf(kPlace + 1).name, "OLD");
        EXPECT_STREQ(cSystemConf::GetInstance().name, c.name);
    }
}

// A replay that could not be saved is not heard as saved: the screen still goes back to the list,
// and the log says why.
TEST_F(NameEntryTest, AReplayThatIsNotSavedIsNotHeardAsSaved) {
    SetLogFileEnabled(1);
    std::filesystem::create_directory(m_Folder.File("Replay/ora_Rep37.vorn"));
    FinishRun(PlayMode::FullGame, kPlacingTotal);
    PushListBelow();
    g_pMenuMgr->PushTask(MakeMenuReplayNameEntry(kSlot));
    Press(kToEnd);
    Frame({kOk});
    SetLogFileEnabled(0);
    EXPECT_FALSE(SeRequested(1)) << "heard as saved";
    EXPECT_EQ(Tasks().size(), 1u) << "back to the list";
    const std::vector<uint8_t> log = testsupport::ReadFileBytesOrEmpty(m_Folder.File("Log.txt"));
    EXPECT_NE(std::string(log.begin(), log.end())
                  .find("cannot write Replay/ora_Rep37.vorn: it is a folder"),
              std::string::npos);
}

// Presses that change nothing are still heard; the finishing press is heard too in the ranking.
TEST_F(NameEntryTest, EveryPressIsHeard) {
    SetStoredName("0123456789");
    FinishRun(PlayMode::FullGame, kPlacingTotal);
    g_pMenuMgr->PushTask(MakeMenuNameEntry());
    Frame({kOk});
    EXPECT_TRUE(SeRequested(0)) << "the eleventh character";
    Frame({kCancel});
    EXPECT_TRUE(SeRequested(0));
    Frame({kLeft});
    Frame({kUp});
    Frame({kOk});
    EXPECT_TRUE(SeRequested(0)) << "finishing the ranking name";
}

TEST_F(NameEntryTest, CancelOnAnEmptyNameLeavesTheReplayEntryWithoutWritingButNotTheRanking) {
    SetStoredName("");
    FinishRun(PlayMode::FullGame, kPlacingTotal);
    PushListBelow();
    g_pMenuMgr->PushTask(MakeMenuReplayNameEntry(kSlot));
    Frame({kCancel});
    EXPECT_TRUE(SeRequested(0));
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_EQ(ReadReplay(kSlot, kReplayReadHeader, nullptr, nullptr, nullptr, nullptr),
              kReplayCannotOpen);

    g_pMenuMgr->PushTask(MakeMenuNameEntry());
    Frame({kCancel});
    EXPECT_TRUE(SeRequested(0));
    ASSERT_NE(Top<cMenu_NameEntry>(), nullptr);
    EXPECT_EQ(Top<cMenu_NameEntry>()->leaving, 0);
    EXPECT_EQ(Top<cMenu_NameEntry>()->grid.name, "");
}

// A total that places nowhere, or only ties the tenth, shows "No Entry." and the total; the grid
// does not react; any button goes back to the title without touching the ranking.
TEST_F(NameEntryTest, AnUnrankedTotalShowsNoEntryAndLeavesTheRankingAlone) {
    for (int64_t total : {int64_t{999}, kTenthScore}) {
        SCOPED_TRACE(total);
        Clean();
        Quiet();
        SetStoredName("KEEP");
        FinishRun(PlayMode::FullGame, total);
        const auto before = cPlayData::GetInstance().rankings;
        g_pMenuMgr->PushTask(MakeMenuNameEntry());
        auto* screen = Top<cMenu_NameEntry>();
        ASSERT_EQ(screen->place, 0);
        EXPECT_EQ(g_pMenuMgr->GetBackdropAlpha(), 100);

        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
        std::vector<std::string> texts;
        for (const kit::DrawRecord& r : TextDraws()) texts.push_back(r.text);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], "Name Entry.");
        EXPECT_EQ(texts[1], "No Entry.");
        EXPECT_EQ(texts[2], total == 999 ? "999" : "1000");
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "KEEP"), 0) << "no name shown";

        Frame({kDown});
        Frame({kLeft});
        EXPECT_EQ(screen->grid.column, 0);
        EXPECT_EQ(screen->grid.row, 0);
        EXPECT_EQ(screen->leaving, 0) << "the cursor keys are not buttons";
        Frame({kActionShot});
        EXPECT_EQ(screen->leaving, 1);
        FramesUntilTransitionDone();
        Frame();
        ASSERT_EQ(Tasks().size(), 1u);
        EXPECT_NE(Top<cMenu_Title>(), nullptr);
        EXPECT_EQ(std::memcmp(&cPlayData::GetInstance().rankings, &before, sizeof(before)), 0);
        EXPECT_STREQ(cSystemConf::GetInstance().name, "KEEP");
    }
}

// A name stored longer than a name can be - from the settings file, or set in memory past the
// loader - is cut to ten characters before it reaches a replay or the ranking.
TEST_F(NameEntryTest, AStoredNameLongerThanTenIsCutBeforeItIsSaved) {
    const std::string longName = "ABCDEFGHIJKLMNOPQRST";
    m_Folder.MakeFolder("Save");
    {
        SystemConfImage image = DefaultSystemConf();
        std::memcpy(image.name, longName.data(), longName.size());
        std::vector<uint8_t> bytes(kSystemConfFileSize);
        EncodeSystemConf(image, bytes.data());
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("Save/System.vorn"), bytes));
    }
    struct Case {
        const char* what;
        bool fromFile;
    };
    for (const Case& c : {Case{"read from the file", true}, Case{"set in memory", false}}) {
        SCOPED_TRACE(c.what);
        Clean();
        Quiet();
        if (c.fromFile) {
            const cSystemConf loaded;
            static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = loaded;
        } else {
            SetStoredName(longName.c_str());
        }
        // The game took its copy of the settings, the name with them, when it started.
        FinishRun(PlayMode::FullGame, kPlacingTotal);
        PushListBelow();
        g_pMenuMgr->PushTask(MakeMenuReplayNameEntry(kSlot));
        Press(kToEnd);
        Frame({kOk});
        PlayParams params;
        StageRecord records[11];
        EXPECT_EQ(ReadBackWhole(&params, records), "ABCDEFGHIJ");
        if (c.fromFile) EXPECT_STREQ(params.settings.name, "ABCDEFGHIJ");

        Clean();
        Quiet();
        FinishRanking({kOk, kLeft, kUp, kOk});  // an eleventh character is refused
        EXPECT_STREQ(PlaceOf(kPlace).name, "ABCDEFGHIJ");
        EXPECT_STREQ(cSystemConf::GetInstance().name, "ABCDEFGHIJ");
    }
}

}  // namespace
