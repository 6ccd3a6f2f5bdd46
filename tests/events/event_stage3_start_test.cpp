// The Session3 opening on its own counter: the caption's glide in, drift and exit with the band
// opening and closing, the end after 101 updates, and a drawn frame.
#include "events/event_stage3_start.h"

#include <gtest/gtest.h>

#include "event_fixture.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

using EventStage3StartTest = EventFixture;

TEST_F(EventStage3StartTest, CaptionAndBandFollowTheirCourseFrameByFrame) {
    struct Step {
        int c;  // the counter the update ran with
        int captionX, captionAlpha, band;
    };
    const Step steps[] = {
        {0, 800, 0, 0},     {1, 773, 8, 9},     {14, 518, 123, 43}, {28, 415, 246, 44},
        {29, 415, 255, 45}, {30, 415, 255, 45}, {49, 400, 255, 45}, {69, 385, 255, 45},
        {70, 385, 255, 45}, {84, 295, 131, 43}, {98, 26, 8, 9},     {99, 0, 0, 0},
    };
    cEventStage3Start opening;
    EXPECT_EQ(opening.stageFrame, nullptr);
    size_t next = 0;
    for (int c = 0; c <= 99; ++c) {
        ASSERT_EQ(opening.counter, c);
        ASSERT_TRUE(opening.Update());
        if (next < std::size(steps) && steps[next].c == c) {
            const Step& s = steps[next++];
            SCOPED_TRACE(c);
            EXPECT_EQ(opening.captionX, s.captionX);
            EXPECT_EQ(opening.captionAlpha, s.captionAlpha);
            EXPECT_EQ(opening.band, s.band);
        }
        // The band stays fully open from 29 to 70.
        if (c >= 29 && c <= 70) ASSERT_EQ(opening.band, 45) << c;
    }
    EXPECT_EQ(next, std::size(steps));
    // The 101st update moves nothing and ends it, ready to run again.
    EXPECT_FALSE(opening.Update());
    EXPECT_EQ(opening.counter, 0);
    EXPECT_EQ(opening.captionX, 0);
    EXPECT_EQ(opening.band, 0);
}

TEST_F(EventStage3StartTest, MadeByItsCreatorAndRemovedFromTheListAfter101Updates) {
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventStage3Start());
    ASSERT_EQ(list.events.size(), 1u);
    ASSERT_NE(dynamic_cast<cEventStage3Start*>(list.events[0].get()), nullptr);
    for (int i = 0; i < 100; ++i) list.Update();
    ASSERT_EQ(list.events.size(), 1u);
    list.Update();
    EXPECT_TRUE(list.events.empty());
}

TEST_F(EventStage3StartTest, DrawsTheBandAndItsOwnCaptionClippedToThePlayArea) {
    cEventStage3Start opening;
    for (int i = 0; i <= 84; ++i) opening.Update();
    headless::ClearDrawCalls();
    opening.Draw();
    EXPECT_EQ(opening.counter, 85);  // drawing moves nothing on

    const auto rects = DrawsByOp("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 175);
    EXPECT_EQ(rects[0].y, 300 - 43);
    EXPECT_EQ(rects[0].x2, 625);
    EXPECT_EQ(rects[0].y2, 300 + 43);
    EXPECT_EQ(rects[0].color, MakeColor(0, 0, 0));
    EXPECT_EQ(rects[0].clipX1, 175);

    const auto caption = DrawsOf("St3_StartStr");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].x, 295);
    EXPECT_EQ(caption[0].y, 300);
    EXPECT_EQ(caption[0].blendMode, BlendAlpha);
    EXPECT_EQ(caption[0].blendParam, 131);
    EXPECT_EQ(caption[0].clipX2, 625);
    EXPECT_TRUE(DrawsOf("St2_StartStr").empty());
}

}  // namespace
