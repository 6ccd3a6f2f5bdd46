// The Session1 opening on its stage frames: every piece's course at the frames where it turns,
// the stripes and the fever word's jitter drawn from the generator in order, the shakes handed
// to the screen system, the end at frame 740, and the layout of a drawn frame.
#include "events/event_stage1_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "core/font_system.h"
#include "event_fixture.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

class EventStage1StartTest : public EventFixture {
protected:
    // Runs the opening from the current frame up to and including last, reseeding before every
    // update as a game update does; false once it has ended.
    bool RunTo(int last) {
        for (; frame <= last; ++frame) {
            SeedRandom(1000 + frame);
            if (!opening.Update()) {
                ++frame;
                return false;
            }
        }
        return true;
    }

    int frame = 0;
    cEventStage1Start opening{&frame};
};

TEST_F(EventStage1StartTest, PiecesFollowTheirCourses) {
    struct Check {
        int frame;
        int element;
        int x, y, band, alpha;
        double scale;
        int lightX;
    };
    Check checks[] = {
        // Title: grows every second frame, then lands, opens its band and fades in.
        {118, 0, 0, 0, 0, 0, 2.0, 0},
        {138, 0, 0, 0, 290, 5, 4.5, 0},
        {142, 0, 0, 0, -30, 25, 2.5, 0},
        {187, 0, 0, 0, -30, 250, 0.0, 0},
        {363, 0, 0, 0, 20, 0, 0.0, 0},
        // Captions: fly in with their lights, creep, leave at 354.
        {207, 1, 345, 150, 1, 50, 6.0, 355},
        {222, 1, 353, 150, 1, 125, 0.0, 625},
        {363, 1, 619, 150, 101, 0, 5.0, 225},
        {297, 2, 425, 480, 1, 50, 5.0, 445},
        {317, 2, 415, 480, 1, 150, 0.0, 85},
        // Marquee: band closes in, then the scroll falls back by 500 past 749.
        {447, 3, 200, 0, 15, 255, 0.0, 0},
        {500, 3, 740, 0, 15, 255, 0.0, 0},
        {502, 3, 260, 0, 15, 255, 0.0, 0},
        // Heroine: shrinks in, then rises 3 and 2 pixels on even and odd frames.
        {447, 4, 0, 500, 0, 205, 1.0, 0},
        {491, 4, 0, 495, 0, 205, 1.0, 0},
        {690, 4, 0, -3, 0, 205, 1.0, 0},
        // Ready lines: from alternating sides, gone at 690.
        {597, 5, 425, 200, 0, 255, 2.0, 445},
        {617, 5, 415, 200, 0, 255, 0.0, 85},
        {603, 6, 41, 300, 0, 255, 0.2, 93},
        {618, 7, 879, 400, 0, 255, 0.2, 757},
        {690, 7, 483, 400, 0, 0, 0.0, 235},
        // Fever word: shrinks in from six times its size.
        {699, 9, -999, 0, 0, 205, 1.0, 0},
    };
    // One run through the opening, looking at each piece as its frame passes.
    std::stable_sort(std::begin(checks), std::end(checks),
                     [](const Check& a, const Check& b) { return a.frame < b.frame; });
    for (const Check& c : checks) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " element " << c.element);
        if (frame <= c.frame) ASSERT_TRUE(RunTo(c.frame));
        const Stage1Element& e = opening.elements[static_cast<size_t>(c.element)];
        if (c.x != -999) EXPECT_EQ(e.x, c.x);
        EXPECT_EQ(e.y, c.y);
        EXPECT_EQ(e.band, c.band);
        EXPECT_EQ(e.alpha, c.alpha);
        EXPECT_NEAR(e.scale, c.scale, 1e-9);
        EXPECT_EQ(e.lightX, c.lightX);
    }
}

TEST_F(EventStage1StartTest, HeroineWipeHueCountsDownWhileSheRisesAndHerLightComesAt690) {
    ASSERT_TRUE(RunTo(489));
    EXPECT_EQ(opening.countdown, 200);
    ASSERT_TRUE(RunTo(490));
    EXPECT_EQ(opening.countdown, 199);
    ASSERT_TRUE(RunTo(689));
    EXPECT_EQ(opening.countdown, 0);
    EXPECT_EQ(opening.elements[4].lightAlpha, 0);
    ASSERT_TRUE(RunTo(690));
    EXPECT_EQ(opening.countdown, 0);
    EXPECT_EQ(opening.elements[4].lightAlpha, 255);
}

TEST_F(EventStage1StartTest, StripesAndJitterDrawFromTheGeneratorInOrder) {
    // Stripes every sixth frame up to 696, each narrowing for 20 updates.
    ASSERT_TRUE(RunTo(0));
    ASSERT_EQ(opening.stripes.size(), 1u);
    SeedRandom(1000);
    EXPECT_EQ(opening.stripes[0].x, 175 + GetRandomInt(450));
    EXPECT_EQ(opening.stripes[0].countdown, 20);
    ASSERT_TRUE(RunTo(18));
    ASSERT_EQ(opening.stripes.size(), 4u);
    EXPECT_EQ(opening.stripes[0].countdown, 2);
    ASSERT_TRUE(RunTo(20));
    ASSERT_EQ(opening.stripes.size(), 3u);  // the first one is gone
    EXPECT_EQ(opening.stripes[0].countdown, 6);

    // At 696 the last stripe takes the first number and the fever word's jitter the next.
    ASSERT_TRUE(RunTo(696));
    SeedRandom(1000 + 696);
    const int stripeX = 175 + GetRandomInt(450);
    const int jitter = GetRandomInt(30) - 15;
    EXPECT_EQ(opening.stripes.back().x, stripeX);
    EXPECT_EQ(opening.stripes.back().countdown, 20);
    EXPECT_EQ(opening.elements[9].x, jitter);
    ASSERT_TRUE(RunTo(697));
    SeedRandom(1000 + 697);
    EXPECT_EQ(opening.elements[9].x, GetRandomInt(30) - 15);
    ASSERT_TRUE(RunTo(715));
    EXPECT_EQ(opening.stripes.size(), 1u);
    ASSERT_TRUE(RunTo(716));
    EXPECT_TRUE(opening.stripes.empty());
}

TEST_F(EventStage1StartTest, HandsItsShakesToTheScreenSystemAndEndsAt740) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    // The shake after each frame's update: amplitude, or 0 while off.
    const std::map<int, int> shake = {
        {197, 0}, {198, 2}, {207, 2}, {208, 0}, {288, 2},  {297, 2},  {298, 0},
        {353, 0}, {354, 3}, {373, 3}, {374, 0}, {438, 2},  {448, 0},  {587, 0},
        {588, 1}, {603, 2}, {618, 3}, {689, 3}, {690, 10}, {739, 10},
    };
    for (const auto& [at, amplitude] : shake) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(RunTo(at));
        EXPECT_EQ(screen.shakeOn, amplitude != 0 ? 1 : 0);
        if (amplitude != 0) {
            EXPECT_EQ(screen.shakeAmpX, amplitude);
            EXPECT_EQ(screen.shakeAmpY, amplitude);
            EXPECT_EQ(screen.shakeFrozen, 0);
        }
    }
    screen.shakeX = 4;
    EXPECT_FALSE(RunTo(740));
    EXPECT_EQ(frame, 741);
    EXPECT_EQ(screen.shakeOn, 0);
    EXPECT_EQ(screen.shakeX, 0);
}

TEST_F(EventStage1StartTest, MadeByTheListsOperationAndEndsEvenWhenStartedLate) {
    cGameEvent& list = cGameEvent::GetInstance();
    int stageFrame = 739;
    list.AddStage1Start(&stageFrame);
    ASSERT_EQ(list.events.size(), 1u);
    auto* made = dynamic_cast<cEventStage1Start*>(list.events[0].get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->stageFrame, &stageFrame);
    list.Update();
    EXPECT_EQ(list.events.size(), 1u);

    // Past its last frame, or with no frame to read, it leaves at its next update.
    stageFrame = 900;
    list.Update();
    EXPECT_TRUE(list.events.empty());
    list.Add(MakeEventStage1Start(nullptr));
    list.events[0]->Draw();
    list.Update();
    EXPECT_TRUE(list.events.empty());
}

TEST_F(EventStage1StartTest, DrawnFrameShowsMarqueeHeroineAndStripesInsideThePlayArea) {
    ASSERT_TRUE(RunTo(460));
    const Stage1Element marquee = opening.elements[3];
    const Stage1Element heroine = opening.elements[4];
    headless::ClearDrawCalls();
    opening.Draw();
    EXPECT_EQ(opening.elements[3].x, marquee.x);  // drawing moves nothing on

    // The title runs right along the top band and left along the bottom one.
    const auto texts = DrawsByOp("DrawTextWithFont");
    ASSERT_EQ(texts.size(), 12u);
    const FontHandle font = cFontSystem::GetInstance().Get(10);
    for (size_t k = 0; k < texts.size(); ++k) {
        const int i = static_cast<int>(k / 2) * 250;
        const bool top = k % 2 == 0;
        SCOPED_TRACE(k);
        EXPECT_EQ(texts[k].text, "TOVRAAAAAAAK!");
        EXPECT_EQ(texts[k].handle, font);
        EXPECT_EQ(texts[k].x, top ? 400 - i + marquee.x : 400 + i - marquee.x);
        EXPECT_EQ(texts[k].y, top ? 21 : 561);
        EXPECT_EQ(texts[k].edgeColor, 0xFFFFFFu);
        EXPECT_EQ(texts[k].clipY2, 600);
        EXPECT_EQ(texts[k].clipX1, 175);
    }

    // The heroine, then her colour copy from row y down.
    const auto ora = DrawsOf("Stage1_Ora");
    ASSERT_EQ(ora.size(), 2u);
    EXPECT_STREQ(ora[0].op, "DrawImageRotated");
    EXPECT_EQ(ora[0].x, 400);
    EXPECT_EQ(ora[0].y, 300);
    EXPECT_DOUBLE_EQ(ora[0].scale, heroine.scale);
    EXPECT_STREQ(ora[1].op, "DrawImageRegion");
    EXPECT_EQ(ora[1].x, 150);
    EXPECT_EQ(ora[1].y, 50 + heroine.y);
    EXPECT_EQ(ora[1].y2, heroine.y);  // source row
    EXPECT_EQ(ora[1].pivotX, 500);
    EXPECT_EQ(ora[1].pivotY, 500);

    // Stripes: full height, as wide as twice their countdown.
    const auto rects = DrawsByOp("DrawRect");
    ASSERT_GE(rects.size(), opening.stripes.size());
    for (size_t k = 0; k < opening.stripes.size(); ++k) {
        EXPECT_EQ(rects[k].x, opening.stripes[k].x - opening.stripes[k].countdown);
        EXPECT_EQ(rects[k].x2, opening.stripes[k].x + opening.stripes[k].countdown);
        EXPECT_EQ(rects[k].y, 0);
        EXPECT_EQ(rects[k].y2, 600);
    }
}

}  // namespace
