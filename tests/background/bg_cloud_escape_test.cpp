// The skies of the last fights: the puff stream's timing, draws, flight and fading, the switches
// the final boss writes, the glow's climb and layouts, and the extra sky's one picture and its
// never glowing.
#include "background/bg_cloud_escape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "background_fixture.h"
#include "core/game_math.h"
#include "platform/kit_math.h"

namespace {

// The random-draw observer is global, so TearDown removes it; otherwise it would outlive the test.
class CloudEscapeTest : public BackGroundFixture {
protected:
    void TearDown() override {
        SetRandomDrawObserver(nullptr);
        BackGroundFixture::TearDown();
    }

    // The vector is static because the observer lambda captures nothing. It keeps only each draw's
    // first argument, the bound, in call order.
    static inline std::vector<int> s_Draws;
    static void RecordDraws() {
        s_Draws.clear();
        SetRandomDrawObserver([](int max, int) { s_Draws.push_back(max); });
    }
};

// The two skies differ only in colour and puff period, 15 for the normal sky and 30 for the extra
// one. Each loads one texture that Clean releases.
TEST_F(CloudEscapeTest, BothSkiesAreMadeWithTheirColourPeriodAndOnePictureEach) {
    struct Case {
        bool extra;
        int colour, period;
    };
    for (const Case& k : {Case{false, 0x2965AD, 15}, Case{true, 0x0E0032, 30}}) {
        SCOPED_TRACE(k.extra);
        const int before = headless::LiveTextureCount();
        cBGObj_CloudEscape* sky = k.extra ? Mgr().AddCloudEscapeEx() : Mgr().AddCloudEscape();
        EXPECT_EQ(headless::LiveTextureCount(), before + 1);
        EXPECT_EQ(sky->colour, k.colour);
        EXPECT_EQ(sky->puffPeriod, k.period);
        EXPECT_EQ(sky->puffSpeed, 10.0);
        EXPECT_EQ(sky->minLife, 999999);
        EXPECT_EQ(sky->image, Mgr().FindImgData("CloudCircle"));
        EXPECT_EQ(sky->glowImage, Mgr().FindImgData("SaraiCircle"));
        Clean();
        EXPECT_EQ(headless::LiveTextureCount(), before);
    }
}

// At age 0 the first update makes one puff. It draws the angle with bound 90000, then the picture
// with bound 1, which picks Cloud2 or Cloud3. The puff starts at 512,0 and has already moved once
// by its own velocity.
TEST_F(CloudEscapeTest, APuffEveryPeriodFromTheFirstUpdateDrawingAngleThenPicture) {
    cBGObj_CloudEscape* sky = Mgr().AddCloudEscape();
    Step();
    RecordDraws();
    Step();  // age 0
    ASSERT_EQ(sky->puffs.size(), 1u);
    EXPECT_EQ(s_Draws, (std::vector<int>{90000, 1}));
    const CloudPuff& first = sky->puffs[0];
    EXPECT_NEAR(first.x, 512.0 + first.vx, 1e-9);
    EXPECT_NEAR(first.y, first.vy, 1e-9);
    EXPECT_NEAR(std::hypot(first.vx, first.vy), 10.0, 1e-9);
    // A speed of 10 with vy above 10·sin(44.9°) shows that the direction points downward, past
    // 44.9 degrees.
    EXPECT_GT(first.vy, 10.0 * KitSin(44.9 * kDegToRad));  // downward, 45 to 135 degrees
    EXPECT_NEAR(first.scale, 0.13, 1e-12);
    EXPECT_EQ(first.alpha, 200);
    EXPECT_TRUE(first.image == Mgr().FindImgData("Cloud2") ||
                first.image == Mgr().FindImgData("Cloud3"));
    // Ages 1 to 14 add nothing, and age 15 adds the second puff: one puff every period frames.
    for (int age = 1; age < 15; ++age) Step();
    EXPECT_EQ(sky->puffs.size(), 1u);
    Step();  // age 15
    EXPECT_EQ(sky->puffs.size(), 2u);
    // The ending's stream: emptied, then a puff every frame, faster.
    sky->ClearPuffs();
    // SetPuffStream replaces both the period and the speed, so the stream now adds one puff each
    // frame at 25.
    sky->SetPuffStream(1, 25.0);
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_EQ(sky->puffs.size(), 5u);
    EXPECT_NEAR(std::hypot(sky->puffs[4].vx, sky->puffs[4].vy), 25.0, 1e-9);
    // A period of 0 makes no puffs (and divides nothing by it).
    sky->SetPuffStream(0, 25.0);
    const size_t puffs = sky->puffs.size();
    for (int i = 0; i < 5; ++i) Step();
    // With no new puffs the count can only stay the same or drop as puffs leave, hence the LE.
    EXPECT_LE(sky->puffs.size(), puffs);
}

TEST_F(CloudEscapeTest, NoPuffAfterAge99999AndALeavingPuffFadesOutOverTwentyFrames) {
    cBGObj_CloudEscape* sky = Mgr().AddCloudEscape();
    Step();
    sky->SetPuffStream(1, 10.0);
    sky->age.Set(99999);
    // A puff is still made at age 99999 itself, and none in the five frames after it.
    Step();
    EXPECT_EQ(sky->puffs.size(), 1u);
    sky->puffs.clear();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(sky->puffs.empty());

    // MakePuff takes the angle, then the speed. The staying puff has speed 0, so it never leaves
    // and keeps alpha 200.
    CloudPuff leaving = sky->MakePuff(0.0, 10.0);
    leaving.x = 2040.0;
    CloudPuff staying = sky->MakePuff(90.0, 0.0);
    sky->puffs = {leaving, staying};
    Step();  // x 2050: outside
    ASSERT_EQ(sky->puffs.size(), 2u);
    // Once outside, a puff loses 10 alpha each frame: 200 becomes 190 on this frame and 10 after
    // 18 more.
    EXPECT_EQ(sky->puffs[0].alpha, 190);
    for (int i = 0; i < 18; ++i) Step();
    ASSERT_EQ(sky->puffs.size(), 2u);
    EXPECT_EQ(sky->puffs[0].alpha, 10);
    Step();
    // The leaving puff is erased on the frame its alpha reaches 0, and the order of the remaining
    // puffs is kept.
    ASSERT_EQ(sky->puffs.size(), 1u);  // gone the frame it reached 0; the other moves up
    EXPECT_EQ(sky->puffs[0].alpha, 200);
}

// glowAlpha rises 5 a frame and stops at 255: 50 frames reach 250, and the 51st reaches 255.
// glowAngle turns 0.5 a frame, reaching 26 over 52 frames. StopGlow resets glowMode to 0 and halts
// the angle, but the alpha keeps falling 5 a frame. StartGlow does not reset the alpha.
TEST_F(CloudEscapeTest, TheGlowClimbsAndFallsByFiveAndDrawsOnlyWhileSwitchedOn) {
    cBGObj_CloudEscape* sky = Mgr().AddCloudEscape();
    Step();
    sky->StartGlow(2);
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_EQ(sky->glowAlpha, 250);
    Step();
    EXPECT_EQ(sky->glowAlpha, 255);
    Step();
    EXPECT_EQ(sky->glowAlpha, 255);
    EXPECT_NEAR(sky->glowAngle, 26.0, 1e-9);
    sky->StopGlow();
    EXPECT_EQ(sky->glowMode, 0);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(sky->glowAlpha, 205);
    EXPECT_NEAR(sky->glowAngle, 26.0, 1e-9);
    // Still fading, but nothing of the glow is drawn while it is off.
    EXPECT_EQ(DrawsOf(*sky, "DrawImageRotated").size(), sky->puffs.size());
    EXPECT_EQ(Filter("DrawRect").size(), 1u);  // the colour behind the ceiling
    sky->StartGlow(4);
    Step();
    EXPECT_EQ(sky->glowAlpha, 210);  // on again from where it was
}

TEST_F(CloudEscapeTest, GlowLayoutsStandWhereTheirTableSaysAndDarkenTheScreen) {
    cBGObj_CloudEscape* sky = Mgr().AddCloudEscape();
    sky->StartGlow(2);
    sky->glowAlpha = 200;
    // No Step runs in this test, so glowAngle stays 0. r is then the fixed 15-degree turn of the
    // circles drawn turned.
    const double r = 0.2617916666666667;
    struct Circle {
        int x, y;
        double scale, angle;
    };
    struct Case {
        int mode;
        std::vector<Circle> circles;
    };
    const Case cases[] = {
        {0, {{0, -100, 1.0, r}, {0, -100, 1.3, 0}, {800, 700, 1.3, r}, {800, 700, 1.0, 0}}},
        {1, {{0, 700, 1.0, r}, {0, 700, 1.3, 0}, {800, -100, 1.3, r}, {800, -100, 1.0, 0}}},
        // At glow angle 0: the centre unturned, the corners turned by 15 degrees.
        {2,
         {{400, 300, 0.5, 0},
          {100, 0, 0.5, r},
          {700, 0, 0.5, r},
          {100, 600, 0.5, r},
          {700, 600, 0.5, r}}},
        {3,
         {{100, 0, 0.74, 0},
          {100, 0, 0.5, r},
          {700, 0, 0.5, 0},
          {700, 0, 0.74, r},
          {100, 600, 0.5, 0},
          {100, 600, 0.74, r},
          {700, 600, 0.74, 0},
          {700, 600, 0.5, r}}},
        {4, {{400, 300, 0.9, 0}, {400, 300, 0.75, r}}},
        {5, {}},
    };
    const ImageHandle circle = Cell("SaraiCircle");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        sky->glowMode = k.mode;
        headless::ClearDrawCalls();
        sky->Draw();
        std::vector<kit::DrawRecord> drawn;
        for (const kit::DrawRecord& d : Filter("DrawImageRotated"))
            if (d.handle == circle) drawn.push_back(d);
        ASSERT_EQ(drawn.size(), k.circles.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, k.circles[i].x) << i;
            EXPECT_EQ(drawn[i].y, k.circles[i].y) << i;
            EXPECT_DOUBLE_EQ(drawn[i].scale, k.circles[i].scale) << i;
            // Only the magnitude of the angle is checked, so the direction of the turn is not
            // pinned.
            EXPECT_DOUBLE_EQ(std::fabs(drawn[i].angle), k.circles[i].angle) << i;
            EXPECT_EQ(drawn[i].blendMode, BlendAdd);
            EXPECT_EQ(drawn[i].blendParam, 100);
        }
        const auto dark = Filter("DrawRect");
        ASSERT_EQ(dark.size(), 3u);
        // With glowAlpha 200 the darkening rectangle blends at 66; the next test gets 30 from
        // alpha 90, a third rounded down in both cases. The third rectangle spans x 175 to 625.
        // Mode 5 draws no circles but still draws these rectangles.
        EXPECT_EQ(dark[1].blendParam, 66);
        EXPECT_EQ(dark[2].x, 175);
        EXPECT_EQ(dark[2].x2, 625);
    }
}

// Each sky draws its puff into its own picture at alpha 200: white for the normal sky, tinted
// 100,0,150 for the extra one. The fill uses the sky's current colour. The ceiling quad has its
// second corner to the left of its first, which mirrors the picture.
TEST_F(CloudEscapeTest, TheCeilingIsLaidMirroredOverTheColourAndTheExtraOneIsPurpleWithoutGlow) {
    for (bool extra : {false, true}) {
        SCOPED_TRACE(extra);
        Clean();
        cBGObj_CloudEscape* sky = extra ? Mgr().AddCloudEscapeEx() : Mgr().AddCloudEscape();
        Step();
        Step();
        ASSERT_EQ(sky->puffs.size(), 1u);
        sky->StartGlow(0);  // the extra boss never does; even so, no circles
        sky->glowAlpha = 90;
        // The normal sky's fill reads colour at draw time, so a write here shows up in the fill.
        if (!extra) sky->colour = 0x405060;  // the final boss turns it by dusk and night
        headless::ClearDrawCalls();
        sky->Draw();
        const auto puffs = Filter("DrawImageRotated");
        ASSERT_GE(puffs.size(), 1u);
        EXPECT_EQ(puffs[0].target, sky->picture);
        EXPECT_EQ(puffs[0].blendParam, 200);
        EXPECT_EQ(puffs[0].colorR, extra ? 100 : 255);
        EXPECT_EQ(puffs[0].colorG, extra ? 0 : 255);
        EXPECT_EQ(puffs[0].colorB, extra ? 150 : 255);
        // The normal sky draws its one puff plus the four circles of glow mode 0, while the extra
        // sky draws only the puff. Both still draw three rectangles.
        EXPECT_EQ(puffs.size(), extra ? 1u : 5u);
        const auto rects = Filter("DrawRect");
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[0].color, static_cast<ColorValue>(extra ? 0x0E0032 : 0x405060));
        EXPECT_EQ(rects[0].colorR, 255);
        EXPECT_EQ(rects[0].blendMode, BlendNone);
        // glowAlpha 90 gives the darkening rectangle 30, even for the extra sky that draws no
        // circles.
        EXPECT_EQ(rects[1].blendParam, 30);
        const auto ceiling = Filter("DrawImageQuad");
        ASSERT_EQ(ceiling.size(), 1u);
        EXPECT_EQ(ceiling[0].handle, sky->picture);
        EXPECT_EQ(ceiling[0].x, 2300);
        EXPECT_EQ(ceiling[0].y, -100);
        EXPECT_EQ(ceiling[0].x2, 0);  // the bottom right corner: mirrored
        EXPECT_EQ(ceiling[0].y2, 600);
        EXPECT_EQ(ceiling[0].transparent, 1);
        EXPECT_EQ(ceiling[0].target, cScreenSystem::GetInstance().GetGameTarget());
    }
}

}  // namespace
