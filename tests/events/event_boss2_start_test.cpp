// The second boss's arrival: the red disc's growth, fade and clipping, and the name plate's
// course with its sounds, shake, breathing glow and caution bands.
#include "events/event_boss2_start.h"

#include <gtest/gtest.h>

#include "event_fixture.h"
#include "game/event_factories.h"

namespace {

using EventBoss2StartTest = EventFixture;

// The disc runs through the event list, so the update that ends it also removes it. Each key frame
// is matched on the counter read before the update, so the radius and alpha checked at step c are
// what update c leaves behind.
TEST_F(EventBoss2StartTest, TheDiscFloodsThePlayAreaFadesAndEndsAfter91Updates) {
    int frame = 420;
    cGameEvent& list = cGameEvent::GetInstance();
    list.AddBoss2Start(&frame);
    auto& disc = dynamic_cast<cEventBoss2Start&>(*list.events[0]);
    // The disc holds the pointer it was given, not a copy of the frame's value.
    EXPECT_EQ(disc.stageFrame, &frame);
    struct Step {
        int c, radius, alpha;
    };
    // Each entry gives the counter before the update, the radius, and the alpha. The radius grows
    // from 0 (24 at c = 10) to 600 by c = 19 and stays there. Alpha holds at 255 through c = 45,
    // is 123 at c = 60, and reaches 0 at c = 74.
    const Step steps[] = {{0, 0, 255},    {10, 24, 255},  {19, 600, 255},
                          {45, 600, 255}, {60, 600, 123}, {74, 600, 0}};
    size_t next = 0;
    int updates = 0;
    while (!list.events.empty()) {
        const int c = disc.counter;
        list.Update();
        ++frame;  // read by nothing
        ++updates;
        // Steps are matched in order and only once each. The final check that next reached the
        // table's size proves every key frame was met.
        if (next < std::size(steps) && steps[next].c == c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(disc.radius, steps[next].radius);
            EXPECT_EQ(disc.alpha, steps[next].alpha);
            ++next;
        }
        ASSERT_LT(updates, 1000);
    }
    EXPECT_EQ(next, std::size(steps));
    // The counter runs from 0 to 90, and the 91st update is the one that removes the disc.
    EXPECT_EQ(updates, 91);
}

TEST_F(EventBoss2StartTest, TheDiscIsDrawnRightOfCentreClippedToThePlayArea) {
    // The disc is built off the list with a null frame pointer, and both Update and Draw run with
    // it in these frames.
    cEventBoss2Start disc(nullptr);
    // Thirteen updates (counters 0 to 12) stop the disc mid-growth, still at full alpha.
    for (int c = 0; c <= 12; ++c) disc.Update();
    headless::ClearDrawCalls();
    disc.Draw();
    const auto circles = DrawsByOp("DrawCircleShape");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x, 550);
    EXPECT_EQ(circles[0].y, 250);
    EXPECT_EQ(circles[0].color, MakeColor(255, 0, 0));
    EXPECT_EQ(circles[0].blendParam, 255);
    // The clip box is x 175 to 625 down to y 600, which cuts the circle to the play area. The
    // circle's centre sits at 550, right of the screen's 400.
    EXPECT_EQ(circles[0].clipX1, 175);
    EXPECT_EQ(circles[0].clipX2, 625);
    EXPECT_EQ(circles[0].clipY2, 600);
}

// A sound is credited to the counter before the update in which the one-shot count grew. The shake
// stays on at amplitude 2 for every update the plate lives, and it is off once the list is empty.
TEST_F(EventBoss2StartTest, TheNamePlateShakesSoundsTwiceRestsAndLeavesAfter261Updates) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    int frame = 0;
    cGameEvent& list = cGameEvent::GetInstance();
    list.Add(MakeEventBoss2Name(&frame));
    auto& name = dynamic_cast<cEventBoss2Name&>(*list.events[0]);
    std::vector<int> soundsAt;
    int updates = 0;
    int previousAlpha = 0;
    while (!list.events.empty()) {
        const int c = name.counter;
        const size_t before = OneShots();
        list.Update();
        ++updates;
        if (OneShots() != before) soundsAt.push_back(c);
        if (list.events.empty()) break;
        EXPECT_EQ(screen.shakeOn, 1);
        EXPECT_EQ(screen.shakeAmpX, 2);
        if (c == 29) {
            EXPECT_NEAR(name.scaleX, 0.5, 1e-9);
            EXPECT_NEAR(name.scaleY, 0.5, 1e-9);
            EXPECT_EQ(name.alpha, 255);
        }
        if (c == 259) {
            EXPECT_NEAR(name.scaleX, 100.0, 1e-9);
            EXPECT_NEAR(name.scaleY, 0.0, 1e-9);
            EXPECT_EQ(name.alpha, 0);
        }
        // The glow follows the alpha as it stands when the glow is worked out, which is before
        // the leaving steps of the same update.
        if (c < 230 && name.alpha <= 1) EXPECT_EQ(name.pulse, 0) << c;
        EXPECT_LE(name.pulse, std::max(name.alpha, previousAlpha)) << c;
        previousAlpha = name.alpha;
        // Scroll gains 2 per update, so after the update at counter c it is 2 * (c + 1). For
        // example, it is 2 after the first update and 62 after c = 30.
        EXPECT_EQ(name.scroll, 2 * (c + 1));
        ASSERT_LT(updates, 1000);
    }
    EXPECT_EQ(updates, 261);
    EXPECT_EQ(soundsAt, (std::vector<int>{0, 35}));
    EXPECT_EQ(screen.shakeOn, 0);
}

TEST_F(EventBoss2StartTest, TheNamePlatesCutInGlowsOverTheBandsAndItsNameStandsBelow) {
    // The plate is built off the list, and 41 updates bring it to counter 40.
    cEventBoss2Name name(nullptr);
    for (int c = 0; c <= 40; ++c) name.Update();
    headless::ClearDrawCalls();
    name.Draw();
    const auto cutIn = DrawsOf("Boss2_FenCutin");
    ASSERT_EQ(cutIn.size(), 2u);
    // The cut-in is drawn twice: first alpha-blended at full strength, then additively, with the
    // glow's pulse as its strength.
    EXPECT_EQ(cutIn[0].blendMode, BlendAlpha);
    EXPECT_EQ(cutIn[0].blendParam, 255);
    EXPECT_EQ(cutIn[1].blendMode, BlendAdd);
    EXPECT_EQ(cutIn[1].blendParam, name.pulse);
    EXPECT_EQ(cutIn[0].x, 400);
    EXPECT_NEAR(cutIn[0].scale, 0.5, 1e-9);
    // Six caution bands and twenty marks are drawn at this counter.
    EXPECT_EQ(DrawsOf("Boss2_FenCaution").size(), 6u);
    EXPECT_EQ(DrawsOf("Boss2_FenCautionMarkB").size(), 20u);
    const auto plate = DrawsOf("Boss2_FenName");
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].y, 500);
}

}  // namespace
