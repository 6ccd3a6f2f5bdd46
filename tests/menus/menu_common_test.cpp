// The pieces every screen shares: the cursor bar's pulse, the help lines and the separators, as
// the kit sees them drawn.
#include "menus/menu_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menu_fixture.h"
#include "menus/menu_title_ranking.h"
#include "platform/kit_math.h"

namespace {

using MenuCommonTest = MenuFixture;

std::vector<kit::DrawRecord> DrawsOf(const char* op) {
    std::vector<kit::DrawRecord> found;
    for (const kit::DrawRecord& r : headless::DrawCalls())
        if (std::string(r.op) == op) found.push_back(r);
    return found;
}

// The bar's alpha swings with the phase, which starts at 255 and falls 10 a draw; the draw that
// uses 5 turns it to 360, after which the pulse repeats every 36 draws.
TEST_F(MenuCommonTest, CursorBarPulsesFromItsStartAngleAndRepeatsEvery36Draws) {
    cMenuTask task;
    std::vector<int> phases;
    for (int draw = 0; draw < 26 + 36 + 1; ++draw) {
        headless::ClearDrawCalls();
        const int phase = task.phase;
        phases.push_back(phase);
        task.DrawCursorBar(129, 255, 30);
        const auto rects = DrawsOf("DrawRect");
        ASSERT_EQ(rects.size(), 1u);
        const kit::DrawRecord& bar = rects[0];
        const int expected = 255 + static_cast<int>(55.0 * KitSin(phase * 3.1415 / 180.0)) - 55;
        EXPECT_EQ(bar.blendParam, std::clamp(expected, 0, 255)) << "phase " << phase;
        EXPECT_EQ(bar.blendMode, BlendAlpha);
        EXPECT_EQ(std::make_pair(bar.x, bar.y), std::make_pair(0.0, 129.0));
        EXPECT_EQ(std::make_pair(bar.x2, bar.y2), std::make_pair(800.0, 159.0));
        EXPECT_EQ(bar.color, 0x7D7D00u);
        EXPECT_EQ(bar.transparent, 1);  // filled
    }
    EXPECT_EQ(phases[0], 255);
    EXPECT_EQ(phases[25], 5);
    EXPECT_EQ(phases[26], 360);
    EXPECT_EQ(phases[26 + 36], 360);
    // After the bar the alpha is the one asked for again.
    headless::ClearDrawCalls();
    task.DrawCursorBar(0, 40, 10);
    DrawRect(0, 0, 1, 1, 0, 1);
    EXPECT_EQ(DrawsOf("DrawRect").back().blendParam, 40);
}

TEST_F(MenuCommonTest, HelpLinesAndSeparatorsSitWhereTheScreensFrameThem) {
    headless::ClearDrawCalls();
    DrawMenuHelp("one", "two", "three");
    const auto texts = TextDraws();
    ASSERT_EQ(texts.size(), 3u);
    const char* const lines[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].text, lines[i]);
        EXPECT_EQ(texts[i].x, 200);
        EXPECT_EQ(texts[i].y, 505 + 25 * i);
        EXPECT_EQ(texts[i].color, 0xFFFFFFu);
        EXPECT_EQ(texts[i].handle, cFontSystem::GetInstance().Get(3));
    }

    headless::ClearDrawCalls();
    DrawMenuSeparators(60);
    const auto lines2 = DrawsOf("DrawLineThick");
    ASSERT_EQ(lines2.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines2[i].y, 500 + 60 * i);
        EXPECT_EQ(lines2[i].y2, 500 + 60 * i);
        EXPECT_EQ(std::make_pair(lines2[i].x, lines2[i].x2), std::make_pair(0.0, 800.0));
        EXPECT_EQ(lines2[i].color, 0x7D7D7Du);
        EXPECT_EQ(lines2[i].param, 2);
    }
}

// The ranking opens on the level it is made with and selects place - 1; a place outside the ten
// (none is -1) highlights nothing and selects the first row rather than a row that does not
// exist, and a level outside the four shows the nearest one.
TEST_F(MenuCommonTest, RankingFactoryOpensOnItsLevelAndPicksOutItsPlace) {
    struct Case {
        int level, place, shownLevel, highlight, row;
    };
    const Case cases[] = {{0, 1, 0, 1, 0},   {2, 10, 2, 10, 9}, {3, 5, 3, 5, 4},
                          {1, -1, 1, -1, 0}, {1, 0, 1, -1, 0},  {1, 11, 1, -1, 0},
                          {1, -7, 1, -1, 0}, {4, 2, 3, 2, 1},   {-1, -1, 0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const std::unique_ptr<cMenuTask> task = MakeMenuTitleRanking(c.level, c.place);
        auto* ranking = dynamic_cast<cMenu_TitleRanking*>(task.get());
        ASSERT_NE(ranking, nullptr);
        EXPECT_EQ(ranking->cursor, c.shownLevel);
        EXPECT_EQ(ranking->highlightLevel, c.shownLevel);
        EXPECT_EQ(ranking->highlightPlace, c.highlight);
        EXPECT_EQ(ranking->selectedEntry, c.row);
    }
}

}  // namespace
