#include "app/frame_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

// 1000 i / 60 ms into a second, in whole milliseconds.
uint32_t GridPoint(int slot) {
    return static_cast<uint32_t>(1000 * slot / 60);
}

class FramePacingTest : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }

    cFramePacer pacer;
    int seconds = 0;
};

TEST_F(FramePacingTest, FramesLandOnTheSixtiethGridOfEachSecond) {
    headless::SetClock(5000);
    pacer.Pace(&seconds);
    EXPECT_EQ(headless::NowMs(), 5000u);  // no previous frame: no wait

    for (int second = 0; second < 3; ++second) {
        const uint32_t start = 5000 + 1000 * second;
        for (int slot = second == 0 ? 1 : 0; slot < 60; ++slot) {
            headless::AdvanceClock(3);  // the frame's own work, well inside its slot
            pacer.Pace(&seconds);
            ASSERT_EQ(headless::NowMs(), start + GridPoint(slot)) << second << "/" << slot;
        }
        EXPECT_EQ(seconds, second + 1);
    }
}

TEST_F(FramePacingTest, AverageCoversTheLastSixtyFrames) {
    headless::SetClock(5000);
    for (int i = 0; i < 59; ++i) pacer.Pace(&seconds);
    EXPECT_EQ(pacer.GetAverage(), 0.0);
    EXPECT_EQ(seconds, 0);

    pacer.Pace(&seconds);
    // The first frame is measured from tick 0; the other 59 add up to 983 ms.
    EXPECT_EQ(pacer.GetAverage(), (5000.0 + 983.0) / 60.0);
    EXPECT_EQ(seconds, 1);

    for (int i = 0; i < 60; ++i) pacer.Pace(&seconds);
    EXPECT_EQ(pacer.GetAverage(), 1000.0 / 60.0);
    EXPECT_EQ(seconds, 2);

    // A second in which every frame ran 30 ms: nothing waits, the average shows it.
    for (int i = 0; i < 60; ++i) {
        headless::AdvanceClock(30);
        pacer.Pace(&seconds);
    }
    EXPECT_EQ(pacer.GetAverage(), 30.0);
    EXPECT_EQ(seconds, 3);

    pacer.Pace(nullptr);  // no counter to feed is fine
}

TEST_F(FramePacingTest, LateFrameIsNotMadeUp) {
    headless::SetClock(5000);
    for (int slot = 0; slot <= 10; ++slot) pacer.Pace(&seconds);
    ASSERT_EQ(headless::NowMs(), 5000 + GridPoint(10));

    headless::AdvanceClock(100);  // frame 11 overruns its slot by far
    const uint32_t late = headless::NowMs();
    for (int slot = 11; slot <= 16; ++slot) {
        pacer.Pace(&seconds);
        EXPECT_EQ(headless::NowMs(), late) << slot;  // behind the grid: no sleeping
    }
    pacer.Pace(&seconds);  // slot 17 is ahead again
    EXPECT_EQ(headless::NowMs(), 5000 + GridPoint(17));

    // A last frame that runs past the second's end starts the next second at once.
    for (int slot = 18; slot <= 58; ++slot) pacer.Pace(&seconds);
    headless::AdvanceClock(200);
    pacer.Pace(&seconds);  // slot 59
    const uint32_t overrun = headless::NowMs();
    ASSERT_GT(overrun, 6000u);
    pacer.Pace(&seconds);  // slot 0 of the next second
    EXPECT_EQ(headless::NowMs(), overrun);
    pacer.Pace(&seconds);
    EXPECT_EQ(headless::NowMs(), overrun + GridPoint(1));
}

TEST_F(FramePacingTest, GridHoldsAcrossTheTickCounterWrap) {
    // The tick counter passes INT_MAX and wraps to negative values within the second.
    const uint32_t start = 0x7FFFFF00u;
    headless::SetClock(start);
    for (int slot = 0; slot < 60; ++slot) {
        pacer.Pace(&seconds);
        ASSERT_EQ(headless::NowMs(), start + GridPoint(slot)) << slot;
    }
    pacer.Pace(&seconds);
    EXPECT_EQ(headless::NowMs(), start + 1000u);
    EXPECT_EQ(pacer.GetAverage(), (static_cast<double>(static_cast<int32_t>(start)) + 983.0) / 60);
}

TEST_F(FramePacingTest, DrawFpsShowsTheRateFromTheSecondAverageOn) {
    cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int savedHeight = geometry.screenHeight;
    geometry.screenHeight = 600;

    auto fpsDraws = [] {
        int n = 0;
        for (const auto& call : headless::DrawCalls())
            if (std::string(call.op) == "DrawFormattedTextWithFont") ++n;
        return n;
    };

    headless::SetClock(5000);
    pacer.DrawFps();
    for (int i = 0; i < 60; ++i) pacer.Pace(&seconds);
    pacer.DrawFps();  // this average still holds the unmeasured first frame
    EXPECT_EQ(fpsDraws(), 0);

    for (int i = 0; i < 60; ++i) pacer.Pace(&seconds);
    headless::ClearDrawCalls();
    pacer.DrawFps();
    ASSERT_EQ(fpsDraws(), 1);
    const auto& call = headless::DrawCalls().back();
    EXPECT_EQ(call.text, "60");
    EXPECT_EQ(call.x, 2);
    EXPECT_EQ(call.y, 586);
    EXPECT_EQ(call.color, 0xFFFFFFu);
    EXPECT_EQ(call.handle, cFontSystem::GetInstance().Get(7));
    EXPECT_EQ(call.blendMode, BlendAlpha);
    EXPECT_EQ(call.blendParam, 255);
    EXPECT_EQ(call.colorR + call.colorG + call.colorB, 3 * 255);

    geometry.screenHeight = savedHeight;
}

}  // namespace
