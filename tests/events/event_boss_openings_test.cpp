// The extra and the final openings on their own counters: their lives, the generator draws they
// take, their timelines at the frames that matter, the final opening's own picture, its shakes,
// and what each draws where pieces meet.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/system_conf.h"
#include "event_fixture.h"
#include "events/event_boss_ex_start.h"
#include "events/event_boss_f_start.h"
#include "game/event_factories.h"

namespace {

using EventBossOpeningsTest = EventFixture;

// Key frames use the counter before the update. The bar appears at 440 as 600 thick with zero
// length. It narrows to 110 while stretching to 750 by 447, and settles at 40 by 800 from 454.
// Alpha holds until 590, is 23 at 600, and 0 at 619, and the 621st update removes the opening.
TEST_F(EventBossOpeningsTest, ExtraOpeningTremblesSweepsItsBarFadesAndEndsAfter621Updates) {
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventBossExStart());
    auto& opening = dynamic_cast<cEventBossExStart&>(*list.events[0]);
    struct Step {
        int c, thickness, halfLength, alpha;
    };
    const Step steps[] = {{439, 0, 0, 255},    {440, 600, 0, 255},  {447, 110, 750, 255},
                          {454, 40, 800, 255}, {590, 40, 800, 255}, {600, 40, 800, 23},
                          {619, 40, 800, 0}};
    size_t next = 0;
    int updates = 0;
    while (!list.events.empty()) {
        const int c = opening.counter;
        RecordDraws();
        list.Update();
        ++updates;
        // A fresh tremble every update, also while it fades.
        EXPECT_EQ(TakeDraws(), (std::vector<int>{4, 4})) << c;
        if (list.events.empty()) break;
        // The jitter stays within 2 pixels either way on every update.
        EXPECT_GE(opening.jitterX, -2);
        EXPECT_LE(opening.jitterX, 2);
        if (next < std::size(steps) && steps[next].c == c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(opening.barThickness, steps[next].thickness);
            EXPECT_EQ(opening.barHalfLength, steps[next].halfLength);
            EXPECT_EQ(opening.alpha, steps[next].alpha);
            ++next;
        }
        ASSERT_LT(updates, 1000);
    }
    EXPECT_EQ(next, std::size(steps));
    EXPECT_EQ(updates, 621);
}

TEST_F(EventBossOpeningsTest, ExtraOpeningsPiecesGatherIntoAColumnWithTheSameTremble) {
    cEventBossExStart opening;
    // Rows are found by comparing each draw's handle with row 0 to 7 of BossEx_Str1, so one row
    // can yield several draws in a single frame.
    auto piecesAt = [&](int shown) {
        while (opening.counter < shown) opening.Update();
        headless::ClearDrawCalls();
        opening.Draw();
        std::map<int, std::vector<kit::DrawRecord>> byRow;
        for (int row = 0; row < 8; ++row) {
            const ImageHandle cell =
                cGameEvent::GetInstance().GetHandleAt("BossEx_Str1", 0, row, 0);
            for (const kit::DrawRecord& r : headless::DrawCalls())
                if (r.handle == cell) byRow[row].push_back(r);
        }
        return byRow;
    };
    auto rows = piecesAt(245);
    EXPECT_EQ(rows.count(7), 0u);
    rows = piecesAt(246);
    ASSERT_EQ(rows[7].size(), 1u);  // 21 frames after row 6
    // Row 7's scattered place is 350 right of row 0's x of 225 and 20 below its y of 300. It takes
    // the same jitter as every other piece.
    EXPECT_EQ(rows[7][0].x, 225 + 350 + opening.jitterX);
    EXPECT_EQ(rows[7][0].y, 320 + opening.jitterY);
    rows = piecesAt(267);
    ASSERT_EQ(rows[0].size(), 2u);  // its scattered place and the column, this frame both
    EXPECT_EQ(rows[0][0].x, 225 + opening.jitterX);
    EXPECT_EQ(rows[0][0].y, 300 + opening.jitterY);
    EXPECT_EQ(rows[0][1].x, 400 + opening.jitterX);
    // The column starts at x 400, y 160. Row 7's place at 160 + 280 gives 40 pixels per row.
    EXPECT_EQ(rows[0][1].y, 160 + opening.jitterY);
    rows = piecesAt(393);  // rows 6 and 7 join the column together
    ASSERT_EQ(rows[6].size(), 2u);
    ASSERT_EQ(rows[7].size(), 2u);
    EXPECT_EQ(rows[7][1].y, 160 + 280 + opening.jitterY);
    rows = piecesAt(446);
    // By 446 no piece of BossEx_Str1 is drawn. What remains is one black bar on the centre line at
    // y 300 (plus jitter) and one BossEx_Str2 draw.
    EXPECT_TRUE(rows.empty());
    const auto bar = DrawsByOp("DrawLineThick");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].color, MakeColor(0, 0, 0));
    EXPECT_EQ(bar[0].y, 300 + opening.jitterY);
    EXPECT_EQ(DrawsOf("BossEx_Str2").size(), 1u);
}

class EventBossFStartTest : public EventFixture {
protected:
    // The rotation setting is saved when the fixture is built and restored before the base
    // teardown, so the rotations set in a test do not carry into the next one.
    void TearDown() override {
        cSystemConf::GetInstance().values[kSettingScreenRotation] = m_SavedRotation;
        EventFixture::TearDown();
    }

    int m_SavedRotation = cSystemConf::GetInstance().values[kSettingScreenRotation];
};

TEST_F(EventBossFStartTest, RunsItsTimelineWithItsShakesAndDrawsAndEndsAfter2401Updates) {
    // Adding the opening creates one 800 by 600 picture, counted as a live texture, and the count
    // is back to its start once the opening ends.
    const int before = headless::LiveTextureCount();
    cScreenSystem& screen = cScreenSystem::GetInstance();
    cGameEvent& list = cGameEvent::GetInstance();
    list.AddBossFStart();
    auto& opening = dynamic_cast<cEventBossFStart&>(*list.events[0]);
    EXPECT_EQ(headless::LiveTextureCount(), before + 1);
    int w = 0, h = 0;
    GetImageSize(opening.image, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::map<int, std::vector<int>> draws;
    // Shakes are keyed, like draws, by the counter before the update.
    std::map<int, int> shakes;  // amplitude while on, 0 off
    auto& o = opening;
    struct Check {
        int c;
        std::function<void()> expect;
    };
    // Checks must be listed in counter order, because only the next one is compared against each
    // counter.
    const Check checks[] = {
        {0,
         [&] {
             EXPECT_EQ(o.bandHalfHeight, 300);
             EXPECT_EQ(o.bandAlpha, 255);
             EXPECT_EQ(o.textAlpha, 10);
             EXPECT_EQ(o.textScroll, 1);
         }},
        {199,
         [&] {
             EXPECT_EQ(o.captionRow, 0);
             EXPECT_EQ(o.captionY, 100);
             EXPECT_EQ(o.captionAlpha, 255);
         }},
        {1400,
         [&] {
             EXPECT_EQ(o.captionRow, 4);
             EXPECT_EQ(o.captionY, 300);
             EXPECT_EQ(o.textAlpha, 5);
         }},
        {1599, [&] { EXPECT_EQ(o.bandAlpha, 0); }},
        {1615,
         [&] {
             EXPECT_EQ(o.burstAlpha, 255);
             EXPECT_EQ(o.titleAlpha, 255);
             EXPECT_EQ(o.bandAlpha, 255);
         }},
        {1654, [&] { EXPECT_DOUBLE_EQ(o.echoScale, 10.0); }},
        {1789, [&] { EXPECT_EQ(o.bandHalfHeight, 0); }},
        {1819,
         [&] {
             EXPECT_EQ(o.boss.x, 400);
             EXPECT_EQ(o.boss.alpha, 255);
         }},
        {1959,
         [&] {
             EXPECT_EQ(o.boss.x, 1000);
             EXPECT_EQ(o.boss.alpha, 0);
             EXPECT_EQ(o.bandHalfHeight, 300);
         }},
        {2114, [&] { EXPECT_EQ(o.heroine.x, 200); }},
        {2159,
         [&] {
             EXPECT_EQ(o.boss.x, 580);
             EXPECT_EQ(o.heroine.x, 250);
             EXPECT_EQ(o.barAlpha, 255);
             EXPECT_DOUBLE_EQ(o.barAngle, -90.0);
             EXPECT_EQ(o.barThickness, 60);
         }},
        {2305,
         [&] {
             EXPECT_EQ(o.emblemAlpha, 0);
             EXPECT_DOUBLE_EQ(o.barAngle, 0.0);
         }},
        {2319,
         [&] {
             EXPECT_DOUBLE_EQ(o.barAngle, 90.0);
             EXPECT_EQ(o.barThickness, 100);
         }},
        {2364,
         [&] {
             EXPECT_EQ(o.barThickness, 800);
             EXPECT_EQ(o.barColour, 0xFFFFFF);
             EXPECT_NEAR(o.wordScales[0].x, 1.0 + 15 * 0.04, 1e-9);
         }},
        {2399, [&] { EXPECT_EQ(o.overallAlpha, 0); }},
    };
    size_t next = 0;
    int updates = 0;
    while (!list.events.empty()) {
        const int c = opening.counter;
        RecordDraws();
        list.Update();
        draws[c] = TakeDraws();
        ++updates;
        if (list.events.empty()) break;
        shakes[c] = screen.shakeOn ? screen.shakeAmpX : 0;
        if (next < std::size(checks) && checks[next].c == c) {
            SCOPED_TRACE(c);
            checks[next++].expect();
        }
        // On every update, each line is younger than its life and at most 30 wide.
        for (const BossFLine& line : opening.lines) {
            ASSERT_LT(line.age, line.life);
            ASSERT_LE(line.width, 30);
        }
        ASSERT_LT(updates, 3000);
    }
    EXPECT_EQ(next, std::size(checks));
    EXPECT_EQ(updates, 2401);
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_EQ(headless::LiveTextureCount(), before);
    // The shake is on at amplitude 10 from 1615 through 1789 and off at 1790. From 2320 it is on
    // again, rising 3, 6, 9 in steps 15 counters apart, and stays at 9 to the end.
    EXPECT_EQ(shakes[1614], 0);
    EXPECT_EQ(shakes[1615], 10);
    EXPECT_EQ(shakes[1789], 10);
    EXPECT_EQ(shakes[1790], 0);
    EXPECT_EQ(shakes[2320], 3);
    EXPECT_EQ(shakes[2335], 6);
    EXPECT_EQ(shakes[2350], 9);
    EXPECT_EQ(shakes[2399], 9);
    EXPECT_TRUE(draws[1789].empty());
    // At 1790 and 1960, two generator draws with bound 150 are taken. At 2130 there is one with
    // bound 800 and at 2240 one with bound 600. At 2386 there are none.
    EXPECT_EQ(draws[1790], (std::vector<int>{150, 150}));
    EXPECT_EQ(draws[1960], (std::vector<int>{150, 150}));
    EXPECT_EQ(draws[2130], (std::vector<int>{800}));
    EXPECT_EQ(draws[2240], (std::vector<int>{600}));
    EXPECT_TRUE(draws[2386].empty());
}

TEST_F(EventBossFStartTest, PaintsItsPictureThenLaysItOnTheGameScreenNarrowerUpright) {
    cEventBossFStart opening;
    while (opening.counter <= 1700) opening.Update();
    for (int rotation : {0, 90}) {
        SCOPED_TRACE(rotation);
        cSystemConf::GetInstance().values[kSettingScreenRotation] = rotation;
        headless::ClearDrawCalls();
        opening.Draw();
        const ImageHandle title = cGameEvent::GetInstance().GetHandleAt("BossF_Str1", 0, 6, 0);
        std::vector<kit::DrawRecord> titles;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (r.handle == title) titles.push_back(r);
        // The title and its three echoes, taller and taller.
        ASSERT_EQ(titles.size(), 4u);
        // With the screen turned 90 degrees the title is drawn at 0.55, and upright at 1.0. The
        // picture it lands on is laid the same way in both cases.
        const double k = rotation == 90 ? 0.55 : 1.0;
        for (const kit::DrawRecord& r : titles) {
            EXPECT_DOUBLE_EQ(r.scale, k);
            EXPECT_EQ(r.pivotX, 1024);
            EXPECT_EQ(r.target, opening.image);
        }
        // The third echo is the tallest, with a vertical scale of echoScale times 1.4.
        EXPECT_DOUBLE_EQ(titles[3].scaleY, opening.echoScale * 1.4);
        const auto laid = DrawsByOp("DrawImage");
        ASSERT_EQ(laid.size(), 1u);
        EXPECT_EQ(laid[0].handle, opening.image);
        EXPECT_EQ(laid[0].target, cScreenSystem::GetInstance().GetGameTarget());
        // The painted picture is laid once onto the game target, with transparency off.
        EXPECT_EQ(laid[0].transparent, 0);
    }
    // The stripes: at 2135 the first three, each at the centre and both edges, the third on top.
    while (opening.counter < 2135) opening.Update();
    headless::ClearDrawCalls();
    opening.Draw();
    std::vector<kit::DrawRecord> stripes;
    for (const kit::DrawRecord& r : DrawsByOp("DrawLineThick"))
        if (r.x == r.x2 && r.param >= 190) stripes.push_back(r);
    ASSERT_EQ(stripes.size(), 9u);
    // Three stripes, each at x 400, 40 and 760, give nine draws in that order. The last one drawn,
    // the third stripe at 760, is black at param 190, and the second stripe is white.
    EXPECT_EQ(stripes[0].x, 400);
    EXPECT_EQ(stripes[1].x, 40);
    EXPECT_EQ(stripes[2].x, 760);
    EXPECT_EQ(stripes[8].param, 190);
    EXPECT_EQ(stripes[8].color, MakeColor(0, 0, 0));
    EXPECT_EQ(stripes[3].color, MakeColor(255, 255, 255));
}

}  // namespace
