// The achievements screen over fixture play-data files: the unlock count, the icon of each medal,
// the title and conditions of the selected entry (the secret ones hidden until earned), the
// cursor's wrap, the blink of the selected icon, and leaving.
#include "menus/menu_title_achieve.h"

#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/menu_factories.h"
#include "game/play_data.h"
#include "game/play_data_format.h"
#include "game/score_system.h"
#include "menu_fixture.h"
#include "menus/menu_title_menu.h"

namespace {

using Medals = std::vector<std::pair<int, int>>;  // (entry, stored medal); the rest 0

struct Shown {
    std::string name;
    std::vector<std::string> conditions;
};

const std::vector<std::string> kStageLines = {"銅：クリア", "銀：裏ステージクリア",
                                              "金：クリアランク「Ｓ＋＋」"};
const std::vector<std::string> kAllClearLines = {"銅：クリア", "銀：ノーコンティニュークリア",
                                                 "金：全裏ステージ制覇クリア"};
const std::vector<std::string> kHiddenLines = {"？？？"};
const std::vector<std::string> kExtraFeverLines = {"銅：フィーバー時間を５秒以上残してクリア",
                                                   "銀：フィーバー時間を１０秒以上残してクリア",
                                                   "金：フィーバー時間を２０秒以上残してクリア"};

class MenuTitleAchieveTest : public MenuFixture {
protected:
    static void SetUpTestSuite() {
        MenuFixture::SetUpTestSuite();
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
    }

    void SetUp() override {
        MenuFixture::SetUp();
        m_Saved = std::make_unique<PlayDataImage>(cPlayData::GetInstance().Image());
    }

    void TearDown() override {
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = *m_Saved;
        MenuFixture::TearDown();
    }

    // Loads a play-data file holding these medals, as the game loads it at start-up.
    static void LoadPlayData(const Medals& medals) {
        auto image = std::make_unique<PlayDataImage>();
        image->sentinel = kPlayDataSentinel;
        for (const auto& [entry, medal] : medals) image->achievements[entry] = medal;
        const std::vector<uint8_t> bytes = EncodePlayData(*image, 1234);
        testsupport::cTempFolder folder;
        const std::string path = folder.File("PlayData.vorn");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(cPlayData::GetInstance().Load(path.c_str()));
    }

    // The screen as the Chronicle menu opens it over the title screens.
    static cMenu_TitleAchieve* Open() {
        g_pMenuMgr->PushTask(MakeMenuTitle());
        g_pMenuMgr->PushTask(MakeMenuTitleMenu());
        g_pMenuMgr->PushTask(MakeMenuTitleAchieve());
        return Top<cMenu_TitleAchieve>();
    }

    static void DrawScreen() {
        headless::ClearDrawCalls();
        cMenuSystem::GetInstance().Draw();
    }

    static std::string TextAt(int x, int y) {
        for (const kit::DrawRecord& r : TextDraws())
            if (r.x == x && r.y == y) return r.text;
        return "";
    }

    static Shown ShownNow() {
        Shown shown;
        for (const kit::DrawRecord& r : TextDraws()) {
            if (r.y == 463) shown.name = r.text;
            if (r.x == 230 && r.y >= 503) shown.conditions.push_back(r.text);
        }
        return shown;
    }

    // The selection box: its top left corner.
    static std::pair<int, int> BoxCorner() {
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (std::string_view(r.op) == "DrawRect" && r.color == 0x7D7D00)
                return {static_cast<int>(r.x), static_cast<int>(r.y)};
        return {-1, -1};
    }

    // The icon drawn at an entry's place: its medal row, -1 when none is drawn there.
    static int IconRowAt(int entry) {
        const int x = 290 + 60 * (entry / 7), y = 150 + 40 * (entry % 7);
        cScoreSystem& icons = cScoreSystem::GetInstance();
        for (const kit::DrawRecord& r : headless::DrawCalls()) {
            if (std::string_view(r.op) != "DrawImage" || r.x != x || r.y != y) continue;
            for (int row = 0; row <= 3; ++row)
                if (r.handle == icons.GetHandleAt("AchieveIcon", 0, row, 0)) return row;
            return -2;  // some other picture
        }
        return -1;
    }

private:
    std::unique_ptr<PlayDataImage> m_Saved;
};

// Per play-data file: the count, every icon's row, and what a few selected entries show.
TEST_F(MenuTitleAchieveTest, CountIconsTitlesAndConditionsFollowTheMedals) {
    struct Selected {
        int entry;
        Shown shown;
    };
    struct Case {
        const char* what;
        Medals medals;
        const char* count;
        std::vector<std::pair<int, int>> iconRows;  // (entry, row) beyond the 0 rows
        std::vector<Selected> selected;
    };
    const Case cases[] = {
        {"nothing earned",
         {},
         "Unlock : 00 / 28",
         {},
         {{0, {"Easy Session1 Clear.", kStageLines}},
          {20, {"Lunatic Final Boss Clear.", kStageLines}},
          {21, {"Easy ALL Clear.", kAllClearLines}},
          {24, {"Unknowun. ", kHiddenLines}},
          {25, {"Unknowun. ", kHiddenLines}},
          {26, {"Unknowun. ", kHiddenLines}},
          {27, {"Unknowun. ", kHiddenLines}}}},
        {"a player's medals",
         {{0, 3}, {1, 2}, {9, 1}, {13, 3}, {22, 2}, {25, 1}},
         "Unlock : 06 / 28",
         {{0, 3}, {1, 2}, {9, 1}, {13, 3}, {22, 2}, {25, 1}},
         {{1, {"Easy Boss1 Clear.", kStageLines}},
          {9, {"Normal Session2 Clear.", kStageLines}},
          {13, {"Normal Final Boss Clear.", kStageLines}},
          {17, {"Lunatic Boss2 Clear.", kStageLines}},
          {22, {"Normal ALL Clear.", kAllClearLines}},
          {23, {"Lunatic ALL Clear.", kAllClearLines}},
          {25,
           {"Border of Life. ",
            {"銅：最大残機「７」でクリア", "銀：最大残機「３・５」でクリア",
             "金：最大残機「１」でクリア"}}},
          {24, {"Unknowun. ", kHiddenLines}}}},
        {"every secret earned",
         {{24, 1}, {25, 2}, {26, 3}, {27, 1}},
         "Unlock : 04 / 28",
         {{24, 1}, {25, 2}, {26, 3}, {27, 1}},
         {{24,
           {"Excellent Rank. ",
            {"銅：Easyで「Ｓ＋＋＋」ランク取得", "銀：Normalで「Ｓ＋＋＋」ランク取得",
             "金：Lunaticで「Ｓ＋＋＋」ランク取得"}}},
          {26,
           {"Extra Clear. ", {"銅：クリア", "銀：クリアランク「Ｓ＋＋」", "金：最高ランクを取得"}}},
          {27, {"Extra Fever. ", kExtraFeverLines}}}},
        // A damaged file: out-of-range medals count and show as the nearest medal, negative ones
        // as none, so a secret stays hidden and no icon row past the sheet is asked for.
        {"a damaged file",
         {{3, 7}, {4, -1}, {26, -5}, {27, 1000000}, {24, INT_MIN}, {10, INT_MAX}, {28, 2}},
         "Unlock : 03 / 28",
         {{3, 3}, {27, 3}, {10, 3}},
         {{26, {"Unknowun. ", kHiddenLines}},
          {24, {"Unknowun. ", kHiddenLines}},
          {27, {"Extra Fever. ", kExtraFeverLines}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadPlayData(c.medals);
        cMenu_TitleAchieve* screen = Open();
        ASSERT_NE(screen, nullptr);
        screen->blink = 4;  // the selected icon shown
        DrawScreen();
        EXPECT_EQ(TextAt(200, 20), "Achievement");
        EXPECT_EQ(TextAt(242, 85), c.count);
        for (int entry = 0; entry < cMenu_TitleAchieve::kAchievements; ++entry) {
            int row = 0;
            for (const auto& [e, r] : c.iconRows)
                if (e == entry) row = r;
            EXPECT_EQ(IconRowAt(entry), row) << "entry " << entry;
        }
        for (const Selected& s : c.selected) {
            SCOPED_TRACE(s.entry);
            screen->column = s.entry / 7;
            screen->cursor = s.entry % 7;
            DrawScreen();
            const Shown shown = ShownNow();
            EXPECT_EQ(shown.name, s.shown.name);
            EXPECT_EQ(shown.conditions, s.shown.conditions);
        }
        cMenuSystem::GetInstance().ResetStack();
    }
}

// Left and right step the column, up and down the row, each wrapping at both ends; the box and
// the texts follow the selection.
TEST_F(MenuTitleAchieveTest, CursorStepsAndWrapsInBothDirections) {
    LoadPlayData({});
    cMenu_TitleAchieve* screen = Open();
    struct Step {
        int action;
        int column, row;
    };
    const Step steps[] = {
        {kActionLeft, 3, 0}, {kActionRight, 0, 0}, {kActionRight, 1, 0}, {kActionUp, 1, 6},
        {kActionDown, 1, 0}, {kActionDown, 1, 1},  {kActionLeft, 0, 1},  {kActionUp, 0, 0},
        {kActionUp, 0, 6},   {kActionLeft, 3, 6},  {kActionRight, 0, 6}, {kActionLeft, 3, 6},
    };
    for (const Step& s : steps) {
        Frame({s.action});
        SCOPED_TRACE(testing::Message() << "to column " << s.column << ", row " << s.row);
        ASSERT_EQ(screen->column, s.column);
        ASSERT_EQ(screen->cursor, s.row);
        EXPECT_EQ(screen->GetSelected(), s.column * 7 + s.row);
        DrawScreen();
        EXPECT_EQ(BoxCorner(), std::make_pair(286 + 60 * s.column, 146 + 40 * s.row));
    }
    // Column 3, row 6: the last secret, still hidden.
    EXPECT_EQ(ShownNow().name, "Unknowun. ");
    // A held key repeats after half a second, six frames apart.
    int moves = 0;
    for (int hold = 1; hold <= 48; ++hold) {
        cInputSystem::GetInstance().deviceHold[kActionDown] = hold;
        const int before = screen->cursor;
        screen->Update();
        if (screen->cursor != before) ++moves;
    }
    EXPECT_EQ(moves, 4);  // holds 1, 36, 42, 48
}

// The selected icon shows four frames and hides four while the others stay; the counter runs
// 0..60 and starts over.
TEST_F(MenuTitleAchieveTest, SelectedIconBlinksOnBitTwoOfItsCounter) {
    LoadPlayData({{8, 2}});
    cMenu_TitleAchieve* screen = Open();
    screen->column = 1;
    screen->cursor = 1;
    for (int frame = 1; frame <= 130; ++frame) {
        Frame();
        const int blink = frame % 61;
        ASSERT_EQ(screen->blink, blink) << frame;
        DrawScreen();
        EXPECT_EQ(IconRowAt(8), (blink & 4) ? 2 : -1) << frame;
        EXPECT_EQ(IconRowAt(9), 0) << frame;
    }
}

// Cancel pops the screen with the step sound, back to the screen under it.
TEST_F(MenuTitleAchieveTest, CancelLeavesWithTheStepSound) {
    LoadPlayData({});
    Open();
    const size_t depth = Tasks().size();
    Frame({kActionCancel});
    EXPECT_EQ(Tasks().size(), depth - 1);
    EXPECT_NE(Top<cMenu_TitleMenu>(), nullptr);
    EXPECT_TRUE(SeRequested(0));
}

}  // namespace
