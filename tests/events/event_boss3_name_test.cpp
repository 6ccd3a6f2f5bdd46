// The sisters' name cards on the stage frame: their life from the script's frame 1860 to 2715,
// the cards' own pictures made and freed, the generator draws in their order, the cards' steps
// where windows overlap, the portraits' unfolding, the shake, and the closing fade held at its
// end.
#include "events/event_boss3_name.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "event_fixture.h"
#include "events/event_easing.h"
#include "game/event_factories.h"

namespace {

class EventBoss3NameTest : public EventFixture {
protected:
    // Adds the cards as the script does when it sees 1860 and runs them to just after the
    // update that read frame last (or to their end); per frame, the bounds drawn.
    cEventBoss3Name& Start() {
        m_Frame = 1860;
        cGameEvent::GetInstance().AddBoss3Name(&m_Frame);
        return dynamic_cast<cEventBoss3Name&>(*cGameEvent::GetInstance().events[0]);
    }
    void RunTo(int last) {
        cGameEvent& list = cGameEvent::GetInstance();
        while (!list.events.empty() && m_Frame < last) {
            ++m_Frame;
            RecordDraws();
            list.Update();
            m_Draws[m_Frame] = TakeDraws();
        }
    }
    std::vector<int> Draws(int frame) { return m_Draws[frame]; }

    int m_Frame = 0;
    std::map<int, std::vector<int>> m_Draws;
};

std::vector<int> Repeat(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (const auto& [bound, times] : runs)
        out.insert(out.end(), static_cast<size_t>(times), bound);
    return out;
}

TEST_F(EventBoss3NameTest, LivesTo2715AndMakesItsFourPicturesThenFreesThem) {
    const int before = headless::LiveTextureCount();
    cEventBoss3Name& cards = Start();
    RunTo(1899);
    for (const Boss3Card& card : cards.cards) EXPECT_EQ(card.image, 0);
    RunTo(1900);
    EXPECT_GT(cards.cards[0].image, 0);
    EXPECT_EQ(cards.cards[1].image, 0);
    RunTo(1918);
    for (const Boss3Card& card : cards.cards) {
        ASSERT_GT(card.image, 0);
        int w = 0, h = 0;
        GetImageSize(card.image, &w, &h);
        EXPECT_EQ(w, 1024);
        EXPECT_EQ(h, 1024);
    }
    EXPECT_EQ(headless::LiveTextureCount(), before + 4);
    RunTo(2714);
    ASSERT_EQ(cGameEvent::GetInstance().events.size(), 1u);
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 1);
    RunTo(2715);
    EXPECT_TRUE(cGameEvent::GetInstance().events.empty());
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);
    EXPECT_EQ(headless::LiveTextureCount(), before);

    // Ended early by a reset: the pictures go too.
    Start();
    RunTo(2000);
    EXPECT_EQ(headless::LiveTextureCount(), before + 4);
    cGameEvent::GetInstance().Clear();
    EXPECT_EQ(headless::LiveTextureCount(), before);
}

TEST_F(EventBoss3NameTest, DrawsFromTheGeneratorInTheOrderOfItsSteps) {
    Start();
    RunTo(2720);
    EXPECT_EQ(Draws(1861), Repeat({{800, 1}}));
    EXPECT_EQ(Draws(1930), Repeat({{800, 3}}));
    // Rain, then card 0's, 1's and 2's lines.
    EXPECT_EQ(Draws(2300), Repeat({{800, 8}, {1024, 9}}));
    // Rain, then three streaks.
    EXPECT_EQ(Draws(2335), Repeat({{800, 8}, {200, 3}}));
    EXPECT_EQ(Draws(2343), Repeat({{800, 8}}));
    // Rain, then the family card's lines in three colours.
    EXPECT_EQ(Draws(2650), Repeat({{800, 8}, {1024, 9}}));
    EXPECT_EQ(Draws(2715), Repeat({{800, 8}, {1024, 9}}));
}

TEST_F(EventBoss3NameTest, TheNamesTiltStraightenAndSpinAwayWithLaterStepsWinning) {
    cEventBoss3Name& cards = Start();
    const Boss3Card& c0 = cards.cards[0];
    RunTo(2029);
    EXPECT_EQ(c0.alpha, 0);
    RunTo(2030);
    EXPECT_EQ(c0.alpha, 255);
    EXPECT_EQ(c0.glowAlpha, 255);
    EXPECT_DOUBLE_EQ(c0.glowScale, 0.0);
    RunTo(2144);
    EXPECT_DOUBLE_EQ(c0.angle, -30.0);
    EXPECT_EQ(c0.alpha, 150);
    // 2312: the straightening of 2295..2314 wins over the spin of 2310..2329.
    RunTo(2312);
    EXPECT_NEAR(c0.angle, -30.0 + 30.0 * EaseOutQuart(17.0 / 19.0), 1e-9);
    EXPECT_EQ(c0.alpha, 243);
    // From 2315 the spin shows, already far round.
    RunTo(2315);
    EXPECT_NEAR(c0.angle, 191.1, 0.1);
    EXPECT_EQ(c0.alpha, 187);
    RunTo(2329);
    EXPECT_EQ(c0.alpha, 0);
    // The rain runs at eight lines an update, each drawn nine times.
    EXPECT_EQ(cards.rain.size(), 72u);
    for (const Boss3Line& line : cards.rain) {
        EXPECT_EQ(line.life % 3, 0);
        EXPECT_LE(line.life, 27);
    }
}

TEST_F(EventBoss3NameTest, PortraitsUnfoldAcrossOrDownAndDriftFromTheCentre) {
    cEventBoss3Name& cards = Start();
    RunTo(2376);
    const Boss3Card& c0 = cards.cards[0];
    EXPECT_EQ(c0.portrait, 1);
    EXPECT_EQ(c0.frameCount, 1);
    EXPECT_GT(c0.scaleX, 50.0);  // a wide line narrowing
    EXPECT_LT(c0.scaleY, 0.5);
    EXPECT_NEAR(c0.x, 425.0 - 50.0 * EaseOutQuart(1.0 / 119.0), 1e-9);
    RunTo(2546);
    const Boss3Card& c2 = cards.cards[2];
    EXPECT_LT(c2.scaleX, 0.5);  // a tall line narrowing
    EXPECT_GT(c2.scaleY, 50.0);
    EXPECT_NEAR(c2.y, 275.0 + 50.0 * EaseOutQuart(1.0 / 119.0), 1e-9);
    RunTo(2554);
    EXPECT_NEAR(c2.scaleX, 1.0, 1e-9);
    EXPECT_NEAR(c2.scaleY, 1.0, 1e-9);
    RunTo(2624);
    EXPECT_EQ(c2.alpha, 0);
    EXPECT_NEAR(c2.scaleY, 100.0, 1e-9);
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 0);
    RunTo(2625);
    EXPECT_EQ(cScreenSystem::GetInstance().shakeOn, 1);
    EXPECT_EQ(cScreenSystem::GetInstance().shakeAmpX, 5);
    EXPECT_EQ(cards.cards[3].portrait, 1);
}

// Run on past 2709, the fade's curves would bring the family card back faintly and take the
// rain's alpha below 0; they hold at their end instead.
TEST_F(EventBoss3NameTest, TheClosingFadeHoldsItsEndUntilTheLastUpdate) {
    cEventBoss3Name& cards = Start();
    RunTo(2699);
    const Boss3Card& c3 = cards.cards[3];
    EXPECT_EQ(c3.alpha, 255);
    EXPECT_EQ(cards.alpha, 255);
    int lastAlpha = 255;
    for (int f = 2700; f <= 2714; ++f) {
        RunTo(f);
        SCOPED_TRACE(f);
        EXPECT_LE(c3.alpha, lastAlpha);
        lastAlpha = c3.alpha;
        EXPECT_GE(cards.alpha, 0);
        if (f >= 2709) {
            EXPECT_EQ(c3.alpha, 0);
            EXPECT_EQ(c3.glowAlpha, 0);
            EXPECT_DOUBLE_EQ(c3.scaleX, 5.0);
            EXPECT_DOUBLE_EQ(c3.scaleY, 5.0);
            EXPECT_DOUBLE_EQ(c3.glowScale, 2.0);
            EXPECT_EQ(cards.alpha, 0);
        }
    }
}

TEST_F(EventBoss3NameTest, CardsPaintTheirOwnPicturesAndLayThemTurnedOnTheCentre) {
    cEventBoss3Name& cards = Start();
    RunTo(1899);
    headless::ClearDrawCalls();
    cards.Draw();
    EXPECT_TRUE(DrawsByOp("DrawImageRotatedPivotXY").empty());  // no card yet
    EXPECT_EQ(DrawsByOp("DrawLineThick").size(), cards.rain.size());

    RunTo(1950);
    headless::ClearDrawCalls();
    cards.Draw();
    auto laid = DrawsByOp("DrawImageRotatedPivotXY");
    ASSERT_EQ(laid.size(), 4u);
    for (const kit::DrawRecord& r : laid) EXPECT_EQ(r.blendParam, 0);

    RunTo(2385);
    headless::ClearDrawCalls();
    cards.Draw();
    const Boss3Card& c0 = cards.cards[0];
    const auto tamsin = DrawsOf("Cutin_Tamsin");
    ASSERT_EQ(tamsin.size(), 1u);
    EXPECT_EQ(tamsin[0].target, c0.image);
    EXPECT_EQ(tamsin[0].x, 450);
    EXPECT_EQ(tamsin[0].y, 512);
    EXPECT_DOUBLE_EQ(tamsin[0].scale, 0.5);
    // The glow: five copies, k = 1, 3, 5, 7, 9 times the glow scale, halved.
    const auto glow = DrawsOf("Cutin_TamsinF");
    ASSERT_EQ(glow.size(), 5u);
    EXPECT_DOUBLE_EQ(glow[1].scale, 3 * c0.glowScale * 0.5);
    EXPECT_EQ(glow[0].blendMode, BlendAdd);
    const ImageHandle name = cGameEvent::GetInstance().GetHandleAt("Boss3_VellstrandName", 0, 0, 0);
    int names = 0;
    for (const kit::DrawRecord& r : headless::DrawCalls())
        if (r.handle == name) {
            ++names;
            EXPECT_EQ(r.y, 650);
        }
    EXPECT_EQ(names, 1);
    laid = DrawsByOp("DrawImageRotatedPivotXY");
    ASSERT_EQ(laid.size(), 4u);
    EXPECT_EQ(laid[0].handle, c0.image);
    EXPECT_EQ(laid[0].x, static_cast<int>(c0.x));
    EXPECT_EQ(laid[0].pivotX, 512);
    EXPECT_EQ(laid[0].blendParam, 255);
    EXPECT_EQ(laid[0].target, cScreenSystem::GetInstance().GetGameTarget());
}

}  // namespace
