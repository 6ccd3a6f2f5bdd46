// The fever banner: its timeline frame by frame, its sound on the first update, its removal
// from the event list after its shown frames, and where its lines are drawn.
#include "events/event_stage1_keep.h"

#include <gtest/gtest.h>

#include <memory>

#include "event_fixture.h"
#include "game/event_factories.h"

namespace {

using EventStage1KeepTest = EventFixture;

// Each row holds what the banner has after the update run with that counter. In the slide-in the
// band grows 8 per update, so c=14 gives 8×15=120, while the text offset falls 50 per update, from
// 750 to 50.
TEST_F(EventStage1KeepTest, SlidesInCreepsPulsesAndCrossesOut) {
    struct Step {
        int c;  // the counter the update ran with
        int band, textAlpha, textOffset, glowAlpha;
    };
    // Shown 130 frames: in over c 0..14, out over c 110..119.
    const Step steps[] = {
        {0, 8, 66, 750, 255},    {14, 120, 290, 50, 255},  {15, 120, 290, 49, 255},
        {18, 120, 290, 49, 255}, {19, 120, 290, 48, 255},  {30, 120, 290, 46, 249},
        {45, 120, 290, 42, 125}, {60, 120, 290, 38, 0},    {75, 120, 290, 34, 124},
        {109, 120, 290, 26, 74}, {110, 108, 266, -54, 62}, {119, 0, 50, -777, 0},
        {130, 0, 50, -779, 62},
    };
    cEventStage1Keep banner(130, 0x00FFFF);
    // Rows must be listed in rising c, since next only moves forward when the counter matches its
    // row.
    const Step* next = std::begin(steps);
    for (int c = 0; c <= 130; ++c) {
        const bool keep = banner.Update();
        // 131 updates in all: the banner keeps itself for counters 0 to 129, and the update at 130
        // reports that it is done.
        EXPECT_EQ(keep, c < 130) << c;
        if (next == std::end(steps) || next->c != c) continue;
        SCOPED_TRACE(c);
        EXPECT_EQ(banner.band, next->band);
        EXPECT_EQ(banner.textAlpha, next->textAlpha);
        EXPECT_EQ(banner.textOffset, next->textOffset);
        EXPECT_EQ(banner.glowAlpha, next->glowAlpha);
        ++next;
    }
    // Every row must have been reached, so a row with a mistyped c fails here instead of being
    // passed over.
    EXPECT_EQ(next, std::end(steps));
    // The ending update leaves the counter back at 0.
    EXPECT_EQ(banner.counter, 0);
}

TEST_F(EventStage1KeepTest, RequestsItsSoundOnceAndLeavesTheListAfterItsShownFrames) {
    cGameEvent& list = cGameEvent::GetInstance();
    // Slot 19 counts how often the banner's sound has been asked for.
    SoundSlot& se = cSoundSystem::GetInstance().effects[19];
    list.Add(MakeEventStage1Keep(280, 0xFFFF00));
    ASSERT_NE(dynamic_cast<cEventStage1Keep*>(list.events.at(0).get()), nullptr);
    EXPECT_EQ(se.requested, 0);  // made, not yet run
    list.Update();
    EXPECT_EQ(se.requested, 1);
    // Cleared so that any repeat request in the following updates would show up.
    se.requested = 0;
    for (int update = 2; update <= 280; ++update) list.Update();
    EXPECT_EQ(se.requested, 0);
    // The list drops the event on the update that returns false, the 281st.
    ASSERT_EQ(list.events.size(), 1u);  // 280 updates: still shown
    list.Update();
    EXPECT_TRUE(list.events.empty());
}

TEST_F(EventStage1KeepTest, DrawsTheBandAndBothLinesWithTheirGlowInTheBannersColour) {
    cEventStage1Keep banner(130, 0xFFFF00);
    // 21 updates, c 0 to 20, leave the text 48 pixels from the centre, and the line positions
    // below add this to 400 or take it away.
    for (int c = 0; c <= 20; ++c) banner.Update();
    ASSERT_EQ(banner.textOffset, 48);
    headless::ClearDrawCalls();
    banner.Draw();
    // Each Draw issues one full set of calls, so every op below is counted twice.
    banner.Draw();  // drawing twice moves nothing on
    EXPECT_EQ(banner.counter, 21);

    const auto rects = DrawsByOp("DrawRect");
    ASSERT_EQ(rects.size(), 2u);
    // The band spans the play area from 175 to 625, and 120 pixels either side of the middle row
    // 300. It is black and drawn at blend 150.
    EXPECT_EQ(rects[0].x, 175);
    EXPECT_EQ(rects[0].y, 300 - 120);
    EXPECT_EQ(rects[0].x2, 625);
    EXPECT_EQ(rects[0].y2, 300 + 120);
    EXPECT_EQ(rects[0].blendParam, 150);
    EXPECT_EQ(rects[0].color, 0u);

    struct Line {
        const char* key;
        int x, y;
        int blendMode;
        int green, blue;  // the tint: white, or the banner's yellow
    };
    // The two lines slide in opposite directions, and their -1 copies are added on top. The copies
    // are tinted by 0xFFFF00, so their blue drops to 0, while the lines themselves stay white.
    const Line lines[] = {
        {"KeepTheFever", 400 - 48, 240, BlendAlpha, 255, 255},
        {"NeverEnd", 400 + 48, 330, BlendAlpha, 255, 255},
        {"KeepTheFever-1", 400 - 48, 240, BlendAdd, 255, 0},
        {"NeverEnd-1", 400 + 48, 330, BlendAdd, 255, 0},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.key);
        const auto draws = DrawsOf(line.key);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].x, line.x);
        EXPECT_EQ(draws[0].y, line.y);
        EXPECT_EQ(draws[0].blendMode, line.blendMode);
        EXPECT_EQ(draws[0].colorR, 255);
        EXPECT_EQ(draws[0].colorG, line.green);
        EXPECT_EQ(draws[0].colorB, line.blue);
        EXPECT_EQ(draws[0].clipX1, 175);
        EXPECT_EQ(draws[0].clipX2, 625);
    }
    EXPECT_EQ(DrawsOf("KeepTheFever-1")[0].blendParam, 255);
}

}  // namespace
