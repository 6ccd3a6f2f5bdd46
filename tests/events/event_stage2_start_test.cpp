// The Session2 opening on its own counter: the caption's glide in, drift and exit with the band
// opening and closing, the end after 181 updates, the list's operation, and a drawn frame.
#include "events/event_stage2_start.h"

#include <gtest/gtest.h>

#include "event_fixture.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

using EventStage2StartTest = EventFixture;

TEST_F(EventStage2StartTest, CaptionAndBandFollowTheirCourseFrameByFrame) {
    struct Step {
        int c;  // the counter the update ran with
        int captionX, captionAlpha, band;
    };
    const Step steps[] = {
        {0, 800, 0, 0},      {1, 775, 8, 9},      {14, 536, 123, 43}, {28, 440, 246, 44},
        {29, 440, 255, 45},  {30, 440, 255, 45},  {89, 400, 255, 45}, {149, 360, 255, 45},
        {150, 360, 255, 45}, {164, 276, 131, 43}, {178, 24, 8, 9},    {179, 0, 0, 0},
    };
    int stageFrame = 12345;
    cEventStage2Start opening(&stageFrame);
    size_t next = 0;
    for (int c = 0; c <= 179; ++c) {
        ASSERT_EQ(opening.counter, c);
        ASSERT_TRUE(opening.Update());
        stageFrame = -7;  // held, never read
        if (next < std::size(steps) && steps[next].c == c) {
            const Step& s = steps[next++];
            SCOPED_TRACE(c);
            EXPECT_EQ(opening.captionX, s.captionX);
            EXPECT_EQ(opening.captionAlpha, s.captionAlpha);
            EXPECT_EQ(opening.band, s.band);
        }
        // The band is fully open from 29 to 150.
        if (c >= 29 && c <= 150) ASSERT_EQ(opening.band, 45) << c;
    }
    EXPECT_EQ(next, std::size(steps));
    // The 181st update ends it.
    EXPECT_FALSE(opening.Update());
    EXPECT_EQ(opening.counter, 0);
}

TEST_F(EventStage2StartTest, MadeByTheListsOperationAndRemovedAfter181Updates) {
    cGameEvent& list = cGameEvent::GetInstance();
    int stageFrame = 60;
    list.AddStage2Start(&stageFrame);
    ASSERT_EQ(list.events.size(), 1u);
    auto* made = dynamic_cast<cEventStage2Start*>(list.events[0].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->stageFrame, &stageFrame);
    for (int i = 0; i < 180; ++i) list.Update();
    ASSERT_EQ(list.events.size(), 1u);
    list.Update();
    EXPECT_TRUE(list.events.empty());
    // Without a stage frame it runs all the same.
    list.Add(MakeEventStage2Start(nullptr));
    for (int i = 0; i < 181; ++i) list.Update();
    EXPECT_TRUE(list.events.empty());
}

TEST_F(EventStage2StartTest, DrawsTheBandAndTheCaptionClippedToThePlayArea) {
    cEventStage2Start opening(nullptr);
    for (int i = 0; i <= 14; ++i) opening.Update();
    headless::ClearDrawCalls();
    opening.Draw();
    EXPECT_EQ(opening.counter, 15);  // drawing moves nothing on

    const auto rects = DrawsByOp("DrawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 175);
    EXPECT_EQ(rects[0].y, 300 - 43);
    EXPECT_EQ(rects[0].x2, 625);
    EXPECT_EQ(rects[0].y2, 300 + 43);
    EXPECT_EQ(rects[0].color, MakeColor(0, 0, 0));
    EXPECT_EQ(rects[0].blendParam, 255);
    EXPECT_EQ(rects[0].clipX1, 175);
    EXPECT_EQ(rects[0].clipX2, 625);

    const auto caption = DrawsOf("St2_StartStr");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].x, 536);
    EXPECT_EQ(caption[0].y, 300);
    EXPECT_EQ(caption[0].scale, 1.0);
    EXPECT_EQ(caption[0].blendMode, BlendAlpha);
    EXPECT_EQ(caption[0].blendParam, 123);
    EXPECT_EQ(caption[0].clipX1, 175);
    // The clip goes with it: what is drawn next may cover the whole screen.
    headless::ClearDrawCalls();
    DrawRect(0, 0, 10, 10, 0, 1);
    EXPECT_EQ(DrawsByOp("DrawRect")[0].clipX1, 0);
    EXPECT_EQ(DrawsByOp("DrawRect")[0].clipX2, 800);
}

}  // namespace
