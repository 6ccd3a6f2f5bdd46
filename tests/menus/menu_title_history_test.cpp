// The Chronicle and the screens it opens, over a play-data file written for the test: the texts
// and their formats, the levels the ranking reaches by unlock, the blinking new place and the
// ranking after a game.
#include "menus/menu_title_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chronicle_fixture.h"
#include "core/system_conf.h"
#include "finished_run_fixture.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "menus/menu_labels.h"
#include "menus/menu_name_entry.h"
#include "menus/menu_title.h"
#include "menus/menu_title_achieve.h"
#include "menus/menu_title_play_data.h"
#include "menus/menu_title_ranking.h"

namespace {

using chronicle::ChronicleFixture;
using chronicle::FixtureImage;

constexpr ColorValue kWhite = 0xFFFFFF;
constexpr ColorValue kLevelColour[] = {0x00FF00, 0x007FFF, 0xFF0000, 0xFF00FF};

class ChronicleTest : public ChronicleFixture {
protected:
    // The main menu's stand-in under the Chronicle, then the given screen on top.
    static void Open(std::unique_ptr<cMenuTask> screen) {
        g_pMenuMgr->PushTask(std::make_unique<cMenuTask>());
        g_pMenuMgr->PushTask(std::move(screen));
    }
};

// Each row opens its screen (the ranking on the level last played, nothing picked out) with its
// help line; cancel goes back.
TEST_F(ChronicleTest, EachRowOpensItsScreen) {
    struct Case {
        int downs;
        const char* help;
        bool (*opened)();
    };
    const Case cases[] = {
        {0, "ランキングを閲覧します。",
         [] {
             const auto* r = Top<cMenu_TitleRanking>();
             return r != nullptr && r->cursor == 2 && r->highlightPlace == -1 &&
                    r->selectedEntry == 0;
         }},
        {1, "プレイ状況を閲覧します。", [] { return Top<cMenu_TitlePlayData>() != nullptr; }},
        {2, "実績を確認します。", [] { return Top<cMenu_TitleAchieve>() != nullptr; }},
        {5, "実績を確認します。", [] { return Top<cMenu_TitleAchieve>() != nullptr; }},  // wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.downs);
        Clean();
        g_Difficulty = 2;
        Open(MakeMenuTitleHistory());
        for (int i = 0; i < c.downs; ++i) Frame({kActionDown});
        const auto draws = DrawTop();
        ASSERT_NE(TextAt(draws, 200, 505), nullptr);
        EXPECT_EQ(TextAt(draws, 200, 505)->text, c.help);
        Frame({kActionOk});
        EXPECT_TRUE(SeRequested(0));
        EXPECT_TRUE(c.opened());
        Frame({kActionCancel});  // the opened screen goes back
        Frame({kActionCancel});
        EXPECT_TRUE(SeRequested(0));
        EXPECT_EQ(Tasks().size(), 1u) << "back to the main menu";
    }
}

// Before any game the ranking opens on Normal.
TEST_F(ChronicleTest, TheRankingOpensOnNormalBeforeAnyGame) {
    Open(MakeMenuTitleHistory());
    Frame({kActionOk});
    ASSERT_NE(Top<cMenu_TitleRanking>(), nullptr);
    EXPECT_EQ(Top<cMenu_TitleRanking>()->cursor, 1);
}

// The places of a level from the file: number and score edged in the level's colour, the name in
// white; the details of the selected place, section scores or the Extra's result.
TEST_F(ChronicleTest, RankingShowsTheFilesPlacesAndTheSelectedOnesDetails) {
    Load(FixtureImage());
    SetExtraUnlocked(true);
    struct Text {
        int x, y;
        bool right;
        const char* text;
        ColorValue edge;  // 0: the level's colour
    };
    struct Case {
        int level, downs;
        std::vector<Text> texts;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {0,
         0,
         {{200, 20, false, "RANKING", kWhite},
          {200, 70, false, "Easy", 0},
          {180, 110, false, "1.", 0},
          {220, 110, false, "L0P1", kWhite},
          {612, 110, true, "9999,9999", 0},
          {180, 380, false, "10.", 0},
          {220, 380, false, "L0P10", kWhite},
          {612, 380, true, "9999,9990", 0},
          {190, 410, false, "Speed.", kWhite},
          {205, 430, false, "> >", kWhite},
          {205, 480, false, "Wide", kWhite},
          {205, 530, false, "Kaihou", kWhite},
          {190, 560, false, "Life Cap.", kWhite},
          {205, 580, false, "-3-", kWhite},
          {300, 430, false, "Session1", kWhite},
          {615, 430, true, "1001", kWhite},
          {300, 550, false, "Final", kWhite},
          {615, 550, true, "7001", kWhite}},
         {"Rank."}},
        {1,
         4,  // the fifth place
         {{200, 70, false, "Normal", 0},
          {612, 110, true, "1,9999,9999", 0},
          {205, 430, false, ">", kWhite},
          {205, 580, false, "1", kWhite},
          {615, 490, true, "4005", kWhite}},
         {}},
        {3,
         1,
         {{200, 70, false, "Extra", 0},
          {220, 140, false, "L3P2", kWhite},
          {612, 140, true, "3,9999,9998", 0},
          {320, 410, false, "Rank.", kWhite},
          {335, 430, false, "AA", kWhite},
          {320, 460, false, "Rate.", kWhite},
          {335, 480, false, "123.45%", kWhite},
          {320, 510, false, "Remaining Fever Time.", kWhite},
          {335, 530, false, "02:05", kWhite}},
         {"Session1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        cMenuSystem::GetInstance().ResetStack();
        Open(MakeMenuTitleRanking(c.level));
        for (int i = 0; i < c.downs; ++i) Frame({kActionDown});
        const auto draws = DrawTop();
        for (const Text& t : c.texts) {
            SCOPED_TRACE(t.text);
            const kit::DrawRecord* r =
                t.right ? TextRightAt(draws, t.x, t.y) : TextAt(draws, t.x, t.y);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->text, t.text);
            EXPECT_EQ(r->color, 0u);
            EXPECT_EQ(r->edgeColor, t.edge != 0 ? t.edge : kLevelColour[c.level]);
        }
        for (const char* text : c.absent) EXPECT_FALSE(Shows(draws, text)) << text;
        // The Extra's life-cap code names no cap: its label is left empty.
        EXPECT_EQ(TextAt(draws, 205, 580) == nullptr, c.level == 3);
    }
}

// A damaged place shows the nearest labels and plain numbers instead of reading past its tables;
// a name without its end is cut at the field's size. The file itself is left as it was.
TEST_F(ChronicleTest, RankingHoldsDamagedValuesWithinTheirTables) {
    PlayDataImage image = FixtureImage();
    struct Case {
        int speed, shot, spell, lifeCap, rank, rate, fever;
        std::vector<const char*> texts;
    };
    const Case cases[] = {
        {9, -1, 7, 99, 42, -5, -1, {"> > > > >", "Straight", "Kaihou", "E", "0.00%", "00:00"}},
        {-3, 5, -2, -1, -9, 7, 599, {">", "Rolling", "Bomb", "SS", "0.07%", "00:98"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        RankingEntry& entry = image.rankings[3][0];
        std::memset(entry.name, 'A', sizeof entry.name);
        entry.params.speedCode = c.speed;
        entry.params.shotType = c.shot;
        entry.params.spellType = c.spell;
        entry.params.lifeCapCode = c.lifeCap;
        entry.records[8].clearRank = c.rank;
        entry.records[8].rate = c.rate;
        entry.feverTime = c.fever;
        Load(image);
        cMenuSystem::GetInstance().ResetStack();
        Open(MakeMenuTitleRanking(3));
        Frame();
        const auto draws = DrawTop();
        for (const char* text : c.texts) EXPECT_TRUE(Shows(draws, text)) << text;
        EXPECT_TRUE(Shows(draws, std::string(64, 'A')));
        const int expectedLifeCapDraw = c.lifeCap == -1 ? 1 : 0;  // clamped to "1"
        EXPECT_EQ(TextAt(draws, 205, 580) != nullptr, expectedLifeCapDraw == 1);
        EXPECT_EQ(cPlayData::GetInstance().rankings[3][0].params.speedCode, c.speed);
    }
}

// Left and right step through the levels, reaching Extra only once the final boss has fallen on
// some difficulty; up and down wrap through the ten places.
TEST_F(ChronicleTest, RankingLevelsAreBoundByTheUnlock) {
    Load(FixtureImage());
    struct Case {
        bool unlocked;
        int level;
        int key;
        std::vector<int> levels;  // after each press
    };
    const Case cases[] = {
        {false, 0, kActionRight, {1, 2, 0, 1}}, {false, 0, kActionLeft, {2, 1, 0, 2}},
        {true, 0, kActionRight, {1, 2, 3, 0}},  {true, 0, kActionLeft, {3, 2, 1, 0}},
        {false, 3, kActionRight, {0, 1, 2}},  // an Extra game's level with Extra locked again
        {false, 3, kActionLeft, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " " << c.level << " " << c.key);
        SetExtraUnlocked(c.unlocked);
        cMenuSystem::GetInstance().ResetStack();
        Open(MakeMenuTitleRanking(c.level));
        for (int expected : c.levels) {
            Frame({c.key});
            ASSERT_EQ(Top<cMenu_TitleRanking>()->cursor, expected);
            EXPECT_EQ(TextAt(DrawTop(), 200, 70)->text, LevelLabels[expected]);
        }
    }
    auto* ranking = Top<cMenu_TitleRanking>();
    Frame({kActionUp});
    EXPECT_EQ(ranking->selectedEntry, 9);
    Frame({kActionDown});
    EXPECT_EQ(ranking->selectedEntry, 0);
}

// The new place of the level played is hidden for 11 frames and shown for 10, over and over;
// the other places, and the same place of another level, stay.
TEST_F(ChronicleTest, TheNewPlaceBlinks) {
    Load(FixtureImage());
    Open(MakeMenuTitleRanking(2, 4));
    EXPECT_EQ(Top<cMenu_TitleRanking>()->selectedEntry, 3) << "the cursor starts on it";
    for (int frame = 1; frame <= 63; ++frame) {
        Frame();
        const int counter = frame % 21;
        ASSERT_EQ(Top<cMenu_TitleRanking>()->counter, counter);
        const auto draws = DrawTop();
        EXPECT_EQ(TextAt(draws, 220, 200) != nullptr, counter > 10) << frame;
        EXPECT_EQ(TextAt(draws, 180, 200) != nullptr, counter > 10) << frame;
        EXPECT_NE(TextAt(draws, 220, 170), nullptr);
        EXPECT_NE(TextAt(draws, 220, 230), nullptr);
    }
    Frame({kActionLeft});  // Normal's fourth place was not the new one
    for (int frame = 0; frame < 21; ++frame) {
        EXPECT_NE(TextAt(DrawTop(), 220, 200), nullptr) << frame;
        Frame();
    }
}

// Leaving the ranking: opened from the Chronicle it pops; opened after a game it ends the game's
// scene, back to the title after a full game or the Extra.
TEST_F(ChronicleTest, LeavingTheRankingAfterAGameEndsTheScene) {
    Load(FixtureImage());
    struct Case {
        int place;
        PlayMode mode;
        size_t tasksAfter;
        bool title;
    };
    const Case cases[] = {{-1, PlayMode::FullGame, 1, false},
                          {3, PlayMode::FullGame, 1, true},
                          {10, PlayMode::Extra, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        cMenuSystem::GetInstance().ResetStack();
        GetGameControl().GetPlayParams().mode = c.mode;
        Open(MakeMenuTitleRanking(1, c.place));
        Frame();
        EXPECT_FALSE(SeRequested(0));
        Frame({kActionCancel});
        EXPECT_TRUE(SeRequested(0));
        ASSERT_EQ(Tasks().size(), c.tasksAfter);
        EXPECT_EQ(Top<cMenu_Title>() != nullptr, c.title);
    }
}

class RankingAfterGameTest : public FinishedRunFixture {};

// A full game entered at sixth place on Normal: the ranking comes up on Normal with the new
// name blinking at the sixth place under the cursor, and cancel returns to the title.
TEST_F(RankingAfterGameTest, TheEnteredPlaceIsPickedOutAndCancelEndsTheScene) {
    FinishRun(PlayMode::FullGame, 5500);
    g_pMenuMgr->PushTask(MakeMenuNameEntry());
    Frame({kActionLeft});
    Frame({kActionUp});
    Frame({kActionOk});  // the end cell: the stored name
    FramesUntilTransitionDone();
    Frame();
    auto* ranking = Top<cMenu_TitleRanking>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->cursor, 1);
    EXPECT_EQ(ranking->highlightPlace, 6);
    EXPECT_EQ(ranking->selectedEntry, 5);
    const char* name = cSystemConf::GetInstance().name;
    bool hidden = false, shown = false;
    for (int frame = 0; frame < 21; ++frame) {
        Frame();
        headless::ClearDrawCalls();
        ranking->Draw();
        const auto draws = TextDraws();
        bool found = false;
        for (const kit::DrawRecord& r : draws) found |= r.x == 220 && r.y == 260 && r.text == name;
        (found ? shown : hidden) = true;
    }
    EXPECT_TRUE(hidden && shown) << "the sixth place blinks";
    Frame({kActionCancel});
    EXPECT_NE(Top<cMenu_Title>(), nullptr);
    EXPECT_EQ(Tasks().size(), 1u);
    EXPECT_FALSE(cGameSystem::GetInstance().playing);
}

// Each level's counts in its column under its header, right-aligned and edged in the level's
// colour; the play time as hours, minutes and seconds, hours growing past two digits.
TEST_F(ChronicleTest, PlayDataShowsTheFilesCountsAndPlayTime) {
    Load(FixtureImage());
    Open(MakeMenuTitlePlayData());
    Frame();
    auto draws = DrawTop();
    const char* const headers[] = {"Easy", "Normal", "Lunatic", "Extra"};
    // Rows in the order shown: play, full sequence, practice, clear, retry, continue.
    const int counts[4][6] = {{11, 12, 13, 14, 16, 15},
                              {21, 22, 23, 24, 26, 25},
                              {31, 32, 33, 34, 36, 35},
                              {41, 0, 0, 44, 46, 45}};
    const char* const labels[] = {"Play Count.", "Full Sequence.", "Practice.",
                                  "Clear.",      "Retry.",         "Continue."};
    for (int level = 0; level < 4; ++level) {
        const int right = 400 + 70 * level;
        const kit::DrawRecord* header = TextRightAt(draws, right, 115);
        ASSERT_NE(header, nullptr) << level;
        EXPECT_EQ(header->text, headers[level]);
        EXPECT_EQ(header->edgeColor, kLevelColour[level]);
        for (int row = 0; row < 6; ++row) {
            const kit::DrawRecord* count = TextRightAt(draws, right, 150 + 50 * row);
            ASSERT_NE(count, nullptr) << level << " " << row;
            EXPECT_EQ(count->text, std::to_string(counts[level][row]));
            EXPECT_EQ(count->edgeColor, kLevelColour[level]);
        }
    }
    for (int row = 0; row < 6; ++row) {
        ASSERT_NE(TextAt(draws, 190, 150 + 50 * row), nullptr);
        EXPECT_EQ(TextAt(draws, 190, 150 + 50 * row)->text, labels[row]);
    }
    EXPECT_EQ(TextAt(draws, 200, 20)->text, "Play Data");
    EXPECT_EQ(TextAt(draws, 190, 500)->text, "Play Time.");
    EXPECT_EQ(TextAt(draws, 355, 500)->text, "03:25:07");

    struct Time {
        int32_t seconds;
        const char* text;
    };
    const Time times[] = {{0, "00:00:00"},
                          {59, "00:00:59"},
                          {3600 * 99 + 3599, "99:59:59"},
                          {3600 * 100, "100:00:00"},
                          {3600 * 1234 + 61, "1234:01:01"},
                          {-5, "00:00:00"}};  // a damaged record
    PlayDataImage image = FixtureImage();
    for (const Time& t : times) {
        image.playTime = t.seconds;
        image.stats[0].playCount = -t.seconds;
        Load(image);
        cMenuSystem::GetInstance().ResetStack();
        Open(MakeMenuTitlePlayData());
        draws = DrawTop();
        EXPECT_EQ(TextAt(draws, 355, 500)->text, t.text);
        EXPECT_EQ(TextRightAt(draws, 400, 150)->text,
                  t.seconds < 0 ? std::to_string(-t.seconds) : "0");
    }
    Frame({kActionCancel});
    EXPECT_TRUE(SeRequested(0));
    EXPECT_EQ(Tasks().size(), 1u);
}

}  // namespace
