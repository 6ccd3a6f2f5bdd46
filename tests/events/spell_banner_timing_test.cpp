// The timeline the boss spell banners share, frame by frame, and the screen shake it hands to
// the screen system.
#include "events/spell_banner_timing.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/screen_system.h"

namespace {

// Every test starts and ends with the shake stopped, because the shake lives in the screen-system
// singleton and would otherwise carry from one test into the next.
class SpellBannerTimingTest : public ::testing::Test {
protected:
    void SetUp() override { cScreenSystem::GetInstance().StopShake(); }
    void TearDown() override { cScreenSystem::GetInstance().StopShake(); }

    // Only the three inputs are set; every other field, the counter among them, keeps its default,
    // which the tests expect to be a fresh banner at counter 0.
    static SpellBannerTiming Banner(int showFrames, int target, double restScale) {
        SpellBannerTiming b;
        b.showFrames = showFrames;
        b.target = target;
        b.restScale = restScale;
        return b;
    }
};

TEST_F(SpellBannerTimingTest, ComesInRestsLeavesAndEndsAfterShowFramesPlusSixteenUpdates) {
    struct Step {
        int c;  // the counter the update ran with
        int x;
        double scaleX, scaleY;
        int alpha;
    };
    // T 450, s 0.6, S 20: in over c 0..9, rest, out over c 20..29, gone until c 35.
    const Step steps[] = {
        {0, -100, 50.0, 0.0, 0},
        {1, -38, 50.0 - 49.4 / 9, 0.6 / 9, 28},
        {5, 205, 50.0 - 49.4 * 5 / 9, 0.6 * 5 / 9, 141},
        {9, 450, 0.6, 0.6, 255},
        {15, 450, 0.6, 0.6, 255},
        {20, -100, 0.6, 0.6, 255},
        {21, -33, 0.6 + 99.4 / 9, 0.6 - 0.6 / 9, 226},
        {29, 500, 100.0, 0.0, 0},
        {34, 500, 100.0, 0.0, 0},
    };
    cScreenSystem& screen = cScreenSystem::GetInstance();
    SpellBannerTiming b = Banner(20, 450, 0.6);
    int updates = 0;
    const Step* next = steps;
    // updates counts only the steps that return true, so the step that ran with counter c is
    // update c + 1; this is why a step is matched by updates - 1.
    while (StepSpellBanner(b)) {
        ++updates;
        EXPECT_EQ(screen.shakeOn, 1);
        if (next != std::end(steps) && next->c == updates - 1) {
            SCOPED_TRACE(next->c);
            EXPECT_EQ(b.x, next->x);
            EXPECT_NEAR(b.scaleX, next->scaleX, 1e-9);
            EXPECT_NEAR(b.scaleY, next->scaleY, 1e-9);
            EXPECT_EQ(b.alpha, next->alpha);
            ++next;
        }
        // This stops a banner that never ends after 100 updates, so the loop cannot run forever.
        ASSERT_LT(updates, 100);
    }
    EXPECT_EQ(next, std::end(steps));
    // There are 35 true steps for c 0 to 34, plus the step that returns false: 36, which is 20
    // show frames plus 16.
    EXPECT_EQ(updates + 1, 20 + 16);
    EXPECT_EQ(b.counter, 0);
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_EQ(screen.shakeX, 0);
    EXPECT_EQ(screen.shakeY, 0);
}

TEST_F(SpellBannerTimingTest, FirstUpdateStartsALightShakeThatIsNotFrozen) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    // A frozen shake and large amplitudes are set beforehand, so the assertions below prove that
    // the first step overrides them.
    screen.shakeFrozen = 1;
    screen.shakeAmpX = 7;
    screen.shakeAmpY = 9;
    SpellBannerTiming b = Banner(75, 450, 0.6);
    ASSERT_TRUE(StepSpellBanner(b));
    EXPECT_EQ(screen.shakeOn, 1);
    EXPECT_EQ(screen.shakeFrozen, 0);
    EXPECT_EQ(screen.shakeAmpX, 1);
    EXPECT_EQ(screen.shakeAmpY, 1);
}

TEST_F(SpellBannerTimingTest, ShortBannerLeavesOnTimeBecauseTheOutroWins) {
    SpellBannerTiming b = Banner(5, 450, 0.6);
    for (int c = 0; c <= 5; ++c) ASSERT_TRUE(StepSpellBanner(b));
    // c 5: the intro would stand at 5/9 of the way; the outro starts instead.
    EXPECT_EQ(b.x, -100);
    EXPECT_EQ(b.alpha, 255);
    EXPECT_DOUBLE_EQ(b.scaleX, 0.6);
    for (int c = 6; c <= 9; ++c) ASSERT_TRUE(StepSpellBanner(b));
    EXPECT_EQ(b.x, 166);  // d 4: 600 x 4 / 9 - 100
    // This alpha equals the intro's at c 5: 255 x 5/9 = 141.67, truncated.
    EXPECT_EQ(b.alpha, 141);
    // The ten steps for c 0 to 9 have already returned true.
    int updates = 10;
    while (StepSpellBanner(b)) ++updates;
    EXPECT_EQ(updates + 1, 5 + 16);
}

TEST_F(SpellBannerTimingTest, TheFirstBannerToEndStopsTheShakeForBoth) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    SpellBannerTiming shortOne = Banner(10, 450, 0.6);
    SpellBannerTiming longOne = Banner(150, 600, 0.55);
    // The long banner is stepped first so that both are running before the short one ends; the
    // short one's end then stops the shared shake although the long one still runs.
    ASSERT_TRUE(StepSpellBanner(longOne));
    ASSERT_TRUE(StepSpellBanner(shortOne));
    while (StepSpellBanner(shortOne)) {
        ASSERT_TRUE(StepSpellBanner(longOne));
        EXPECT_EQ(screen.shakeOn, 1);
    }
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_TRUE(StepSpellBanner(longOne));
    EXPECT_EQ(screen.shakeOn, 0);
}

// Show frames no caller passes: a banner still ends, and no window overflows.
TEST_F(SpellBannerTimingTest, OutOfRangeShowFramesEndOrRunWithoutOverflow) {
    SpellBannerTiming negative = Banner(-100, 450, 0.6);
    // With negative show frames, the very first step ends the banner and leaves no shake running.
    EXPECT_FALSE(StepSpellBanner(negative));
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);

    SpellBannerTiming huge = Banner(INT_MAX, 450, 0.6);
    // Twelve steps pass the 0 to 9 intro and reach rest at the target, fully opaque, so the outro
    // window built from INT_MAX has not wrapped round to start early.
    for (int c = 0; c < 12; ++c) ASSERT_TRUE(StepSpellBanner(huge));
    EXPECT_EQ(huge.x, 450);
    EXPECT_EQ(huge.alpha, 255);
}

}  // namespace
