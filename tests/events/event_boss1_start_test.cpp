// The first boss's entrance on the stage frame: its life from the script's frame 790 to 1141, the
// bars and the generator draws they take, the cut-in's unfolding and folding, and what is drawn
// at the frames where the name plates and the cut-in meet.
#include "events/event_boss1_start.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "event_fixture.h"
#include "game/event_factories.h"

namespace {

using EventBoss1StartTest = EventFixture;

// The cells of a picture's rows 0 to 5.
std::set<ImageHandle> Rows(const char* key) {
    std::set<ImageHandle> rows;
    for (int row = 0; row < 6; ++row)
        rows.insert(cGameEvent::GetInstance().GetHandleAt(key, 0, row, 0));
    return rows;
}

TEST_F(EventBoss1StartTest, LivesFromTheScriptsFrameTo1141WithBarsDrawnFromTheGenerator) {
    int frame = 790;
    cGameEvent& list = cGameEvent::GetInstance();
    list.AddBoss1Start(&frame);  // the script sees 790; the stage then moves on
    auto& entrance = dynamic_cast<cEventBoss1Start&>(*list.events[0]);
    std::vector<std::vector<int>> draws(1200);
    int updates = 0;
    size_t mostBars = 0;
    while (!list.events.empty()) {
        ++frame;
        RecordDraws();
        list.Update();
        draws[static_cast<size_t>(frame)] = TakeDraws();
        ++updates;
        if (list.events.empty()) break;
        mostBars = std::max(mostBars, entrance.bars.size());
        for (const Boss1Bar& bar : entrance.bars) {
            ASSERT_GE(bar.halfHeight, 1);
            ASSERT_LE(bar.halfHeight, 20);
            EXPECT_EQ(bar.halfWidth, 400);
            EXPECT_EQ(bar.colour, 0x000000);
        }
        if (frame == 969) {
            EXPECT_NEAR(entrance.scaleX, 0.6, 1e-9);
            EXPECT_NEAR(entrance.scaleY, 0.6, 1e-9);
        }
        if (frame == 1129) EXPECT_NEAR(entrance.scaleX, 0.6, 1e-9);
        if (frame == 1139) {
            EXPECT_NEAR(entrance.scaleX, 50.6, 1e-9);
            EXPECT_NEAR(entrance.scaleY, 0.0, 1e-9);
        }
        ASSERT_LT(updates, 1000);
    }
    EXPECT_EQ(frame, 1141);
    EXPECT_EQ(updates, 351);
    // Near the centre every sixth frame from 796, anywhere in the play area every second frame
    // from 960; at 960 only the second kind, as (960 - 790) is no multiple of 6.
    EXPECT_TRUE(draws[795].empty());
    EXPECT_EQ(draws[796], std::vector<int>{80});
    EXPECT_EQ(draws[958], std::vector<int>{80});
    EXPECT_EQ(draws[960], std::vector<int>{600});
    EXPECT_TRUE(draws[961].empty());
    EXPECT_EQ(draws[1120], std::vector<int>{600});
    EXPECT_TRUE(draws[1122].empty());
    EXPECT_EQ(mostBars, 10u);  // 20 updates of life, a new one every second frame
}

TEST_F(EventBoss1StartTest, ABarIsDrawnTwentyTimesFromItsFullHeightDownToOne) {
    int frame = 796;
    cEventBoss1Start entrance(&frame);
    entrance.Update();
    ASSERT_EQ(entrance.bars.size(), 1u);
    const int y = entrance.bars[0].y;
    EXPECT_GE(y, 260);
    EXPECT_LE(y, 340);
    for (int k = 0; k < 20; ++k) {
        headless::ClearDrawCalls();
        entrance.Draw();
        const auto rects = DrawsByOp("DrawRect");
        ASSERT_FALSE(rects.empty());
        // The oldest bar first, from x 0 to 800.
        EXPECT_EQ(rects[0].x, 0);
        EXPECT_EQ(rects[0].x2, 800);
        EXPECT_EQ(rects[0].y, y - (20 - k));
        EXPECT_EQ(rects[0].y2, y + (20 - k));
        ++frame;
        entrance.Update();
    }
    // Gone: the bar of 802 leads now, 14 updates old.
    EXPECT_EQ(entrance.bars.front().halfHeight, 6);
}

TEST_F(EventBoss1StartTest, NamePlatesFlickerInThenTheCutInStandsBesideThem) {
    int frame = 791;
    cEventBoss1Start entrance(&frame);
    for (; frame <= 880; ++frame) entrance.Update();
    --frame;
    const std::set<ImageHandle> names = Rows("Belika_Name"), titles = Rows("Belika_Name2");
    auto drawnOf = [](const std::set<ImageHandle>& cells) {
        std::vector<kit::DrawRecord> found;
        for (const kit::DrawRecord& r : headless::DrawCalls())
            if (cells.count(r.handle)) found.push_back(r);
        return found;
    };
    SeedRandom(5);
    headless::ClearDrawCalls();
    entrance.Draw();
    EXPECT_EQ(drawnOf(titles).size(), 1u);  // 880: both plates
    ASSERT_EQ(drawnOf(names).size(), 1u);
    const kit::DrawRecord name = drawnOf(names)[0];
    EXPECT_LE(std::abs(name.x - 400), 5);
    EXPECT_LE(std::abs(name.y - 300), 5);
    EXPECT_GE(name.scale, 0.9);
    EXPECT_LE(name.scale, 1.1);
    EXPECT_TRUE(DrawsOf("Belika").empty());

    for (++frame; frame <= 960; ++frame) entrance.Update();
    --frame;
    headless::ClearDrawCalls();
    entrance.Draw();
    const auto cutIn = DrawsOf("Belika");
    ASSERT_EQ(cutIn.size(), 1u);
    EXPECT_LE(std::abs(cutIn[0].x - 500), 5);
    EXPECT_EQ(cutIn[0].pivotY, 500);
    EXPECT_NEAR(cutIn[0].scale, 45.6, 1e-9);
    // The centre plate of 880..960 and the two beside the cut-in.
    const auto plates = drawnOf(names);
    ASSERT_EQ(plates.size(), 2u);
    EXPECT_LE(std::abs(plates[1].x - 450), 5);
    EXPECT_LE(std::abs(plates[1].y - 540), 5);
    EXPECT_EQ(plates[1].scale, 1.0);
    const auto subtitles = drawnOf(titles);
    ASSERT_EQ(subtitles.size(), 1u);
    EXPECT_LE(std::abs(subtitles[0].y - 500), 5);
}

}  // namespace
