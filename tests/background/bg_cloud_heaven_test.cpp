// The second boss's sky: what each kind of layer shows, how the layers scroll and wrap, the sun
// lights' flicker drawn from the generator, the turn to space and back, and the drawn copies.
#include "background/bg_cloud_heaven.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "background_fixture.h"
#include "core/game_math.h"
#include "platform/kit_math.h"

namespace {

class CloudHeavenTest : public BackGroundFixture {
protected:
    void SetUp() override {
        BackGroundFixture::SetUp();
        g_SpaceBackdrop = false;
    }
    void TearDown() override {
        g_SpaceBackdrop = false;
        BackGroundFixture::TearDown();
    }

    // A layer made by the creator and admitted, so that each Step moves it once.
    static cBGObj_CloudHeaven* MakeLive(int kind, cVec2 pos, double speed, int alpha = 255) {
        cBGObj_CloudHeaven* layer = Mgr().AddCloudHeaven(kind, 1, alpha, pos, speed);
        Step();
        return layer;
    }

    static int WidthOf(const char* key) {
        int w = 0, h = 0;
        GetImageSize(Cell(key), &w, &h);
        return w;
    }
    static int HeightOf(const char* key) {
        int w = 0, h = 0;
        GetImageSize(Cell(key), &w, &h);
        return h;
    }
};

TEST_F(CloudHeavenTest, EachKindPicksItsPicturesSizeScaleAndBlend) {
    struct Case {
        int kind;
        const char* image;   // null: no picture
        bool widthIsHeight;  // the band is turned upright
        double turn;
        double scale;
        int blendMode;
        const char* backdrop;
    };
    const Case cases[] = {
        {0, "Boss2Cloud", false, 0.0, 1.0, BlendAlpha, "Space"},
        {1, "Cloud_Scroll", true, 90.0, 1.0, BlendAlpha, nullptr},
        {2, "SunLight", false, 0.0, 0.8, BlendAdd, nullptr},
        {3, nullptr, false, 0.0, 0.0, BlendAlpha, nullptr},
        {-1, nullptr, false, 0.0, 0.0, BlendAlpha, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Clean();
        cBGObj_CloudHeaven* layer = Mgr().AddCloudHeaven(c.kind, 17, 200, {400, 300}, 1.0);
        EXPECT_EQ(layer->kind, c.kind);
        EXPECT_EQ(layer->image, c.image ? Mgr().FindImgData(c.image) : nullptr);
        if (c.image) ASSERT_NE(layer->image, nullptr);
        const int width = c.image ? WidthOf(c.image) : 0;
        const int height = c.image ? HeightOf(c.image) : 0;
        EXPECT_EQ(layer->imageWidth, c.widthIsHeight ? height : width);
        EXPECT_EQ(layer->imageHeight, height);
        EXPECT_EQ(layer->turn, c.turn);
        EXPECT_EQ(layer->scale, c.scale);
        EXPECT_EQ(layer->blendMode, c.blendMode);
        EXPECT_EQ(layer->backdropImage, c.backdrop ? Mgr().FindImgData(c.backdrop) : nullptr);
        EXPECT_EQ(layer->alpha, 200);
        EXPECT_EQ(layer->layer, 17);
    }
    // The band really is turned: it repeats at the picture's height, which is not its width.
    EXPECT_NE(WidthOf("Cloud_Scroll"), HeightOf("Cloud_Scroll"));
}

TEST_F(CloudHeavenTest, OneMoveScrollsSidewaysAndWrapsWithinAWidthOfTheCentre) {
    // The band repeats every 256 pixels about the play centre 400.
    struct Case {
        double x, vx;
        double expected;
    };
    const Case cases[] = {
        {147, -2, 145},                                // still inside
        {146, -2, 400},                                // reached 400 - 256: jumps back a width
        {145, -2, 399}, {653, 2, 655}, {654, 2, 400},  // reached 400 + 256
        {400, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Clean();
        cBGObj_CloudHeaven* band = MakeLive(1, {c.x, 590}, 2.0);
        ASSERT_EQ(band->imageWidth, 256);
        band->vx = c.vx;
        band->vy = 7.0;  // the sky never moves vertically
        Step();
        EXPECT_DOUBLE_EQ(band->x, c.expected);
        EXPECT_EQ(band->y, 590.0);
    }
}

TEST_F(CloudHeavenTest, LayersScrollLeftAtTheirSpeedForAsLongAsTheSectionRuns) {
    struct Case {
        int kind;
        double speed;
    };
    for (const Case& c : {Case{0, 1.0}, Case{1, 2.5}, Case{2, 0.5}}) {
        SCOPED_TRACE(c.kind);
        Clean();
        cBGObj_CloudHeaven* layer = MakeLive(c.kind, {400, 150}, c.speed);
        const double width = layer->imageWidth;
        ASSERT_GT(width, 0.0);
        EXPECT_NEAR(layer->vx, -c.speed, 1e-6);
        constexpr int kUpdates = 3000;
        for (int i = 0; i < kUpdates; ++i) {
            Step();
            ASSERT_GT(layer->x, 400 - width);
            ASSERT_LT(layer->x, 400 + width);
        }
        // Wherever the wraps fell, the layer stands where its travel puts it, a whole number of
        // widths away.
        const double travelled = 400 + kUpdates * layer->vx - layer->x;
        EXPECT_NEAR(travelled / width, std::round(travelled / width), 1e-6);
        EXPECT_EQ(layer->y, 150.0);
        EXPECT_TRUE(layer->alive);
        ASSERT_EQ(Mgr().live.size(), 1u);
    }
}

TEST_F(CloudHeavenTest, SunLightFlickersWithOneDrawAnUpdateAndTurnsSlowly) {
    cBGObj_CloudHeaven* band = MakeLive(1, {400, 590}, 2.0);  // draws nothing
    cBGObj_CloudHeaven* sun = MakeLive(2, {300, 100}, 0.5);
    for (int update = 0; update < 500; ++update) {
        SeedRandom(5000 + update);
        const int expected = GetRandomInt(20);
        SeedRandom(5000 + update);
        testsupport::cRandomDrawRecorder recorder;
        Step();
        ASSERT_EQ(recorder.Bounds(), std::vector<int>{20});
        ASSERT_DOUBLE_EQ(sun->scale, (expected + 790) / 1000.0);
        ASSERT_GE(sun->scale, 0.790);
        ASSERT_LE(sun->scale, 0.810);
    }
    EXPECT_NEAR(sun->turn, 5.0, 1e-9);
    EXPECT_EQ(band->scale, 1.0);
}

TEST_F(CloudHeavenTest, SpaceClearsTheBandDimsTheCloudAndCirclesTheBackdrop) {
    cBGObj_CloudHeaven* cloud = MakeLive(0, {400, 300}, 1.0, 255);
    cBGObj_CloudHeaven* band = MakeLive(1, {400, 590}, 2.0, 150);
    Step();
    EXPECT_EQ(cloud->alpha, 255);
    EXPECT_EQ(band->alpha, 255);

    g_SpaceBackdrop = true;
    Step();
    EXPECT_EQ(band->alpha, 0);
    EXPECT_EQ(cloud->alpha, 220);
    // One degree a frame round the play centre at radius 50, from 0.
    EXPECT_NEAR(cloud->backdropPoint.x, 450.0, 1e-9);
    EXPECT_NEAR(cloud->backdropPoint.y, 300.0, 1e-9);
    EXPECT_EQ(cloud->backdropAngle, 1);
    for (int i = 0; i < 89; ++i) Step();
    EXPECT_EQ(cloud->backdropAngle, 90);
    EXPECT_NEAR(cloud->backdropPoint.x, 400 + 50 * KitCos(89 * kDegToRad), 1e-9);
    EXPECT_NEAR(cloud->backdropPoint.y, 300 + 50 * KitSin(89 * kDegToRad), 1e-9);
    // The angle runs up to 360 and then starts again at 0.
    cloud->backdropAngle = 359;
    Step();
    EXPECT_EQ(cloud->backdropAngle, 360);
    Step();
    EXPECT_EQ(cloud->backdropAngle, 0);
    EXPECT_NEAR(cloud->backdropPoint.x, 400 + 50 * KitCos(360 * kDegToRad), 1e-9);
    // The game's degree factor leaves a hair below the axis after a whole turn.
    EXPECT_LT(cloud->backdropPoint.y, 300.0);

    // Back at once; the angle waits where it stood.
    g_SpaceBackdrop = false;
    Step();
    EXPECT_EQ(band->alpha, 255);
    EXPECT_EQ(cloud->alpha, 255);
    EXPECT_EQ(cloud->backdropAngle, 0);
}

TEST_F(CloudHeavenTest, DrawsThreeCopiesAWidthApartAndTheBackdropOnlyInSpace) {
    cBGObj_CloudHeaven* cloud = MakeLive(0, {431.7, 299.6}, 1.0);
    cloud->colour = 0x8090A0;
    const int width = cloud->imageWidth;
    struct Case {
        bool space;
        bool overrideOn;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "space " << c.space << " override " << c.overrideOn);
        g_SpaceBackdrop = c.space;
        g_ColorOverrideOn = c.overrideOn;
        g_ColorOverride = 0x000000;
        Step();
        const int x = static_cast<int>(cloud->x), y = static_cast<int>(cloud->y);
        const auto draws = DrawsOf(*cloud, "DrawImage");
        ASSERT_EQ(draws.size(), c.space ? 4u : 3u);
        const int copies[] = {x, x - width, x + width};
        for (int k = 0; k < 3; ++k) {
            const kit::DrawRecord& d = draws[static_cast<size_t>(k)];
            EXPECT_EQ(d.handle, Cell("Boss2Cloud"));
            EXPECT_EQ(d.x, copies[k]);
            EXPECT_EQ(d.y, y);
            EXPECT_EQ(d.scale, 1.0);
            EXPECT_EQ(d.angle, 0.0);
            EXPECT_EQ(d.transparent, 1);
            EXPECT_EQ(d.blendMode, BlendAlpha);
            EXPECT_EQ(d.blendParam, c.space ? 220 : 255);
            EXPECT_EQ(d.colorR, c.overrideOn ? 0 : 0x80);
            EXPECT_EQ(d.colorB, c.overrideOn ? 0 : 0xA0);
        }
        if (!c.space) continue;
        const kit::DrawRecord& space = draws[3];
        EXPECT_EQ(space.handle, Cell("Space"));
        EXPECT_EQ(space.x, static_cast<int>(cloud->backdropPoint.x));
        EXPECT_EQ(space.y, static_cast<int>(cloud->backdropPoint.y));
        EXPECT_EQ(space.scale, 1.5);
        EXPECT_EQ(space.blendMode, BlendAlpha);
        EXPECT_EQ(space.blendParam, 150);
        EXPECT_EQ(space.colorG, 255);  // untinted, override or not
    }

    // The band is drawn upright, the sun light additively at its flicker.
    g_SpaceBackdrop = false;
    g_ColorOverrideOn = 0;
    cBGObj_CloudHeaven* band = MakeLive(1, {400, 590}, 2.0, 150);
    cBGObj_CloudHeaven* sun = MakeLive(2, {300, 100}, 0.5);
    Step();
    const auto bandDraws = DrawsOf(*band, "DrawImage");
    ASSERT_EQ(bandDraws.size(), 3u);
    EXPECT_DOUBLE_EQ(bandDraws[0].angle, 90 * kDegToRad);
    EXPECT_EQ(bandDraws[2].x, static_cast<int>(band->x) + 256);
    EXPECT_EQ(bandDraws[0].blendParam, 255);  // its own 150 gives way to the space switch's 255
    const auto sunDraws = DrawsOf(*sun, "DrawImage");
    ASSERT_EQ(sunDraws.size(), 3u);
    EXPECT_EQ(sunDraws[1].handle, Cell("SunLight"));
    EXPECT_EQ(sunDraws[1].blendMode, BlendAdd);
    EXPECT_EQ(sunDraws[1].scale, sun->scale);
    EXPECT_DOUBLE_EQ(sunDraws[1].angle, sun->turn * kDegToRad);
    // A layer without a picture draws nothing, in space or not.
    cBGObj_CloudHeaven* bare = MakeLive(7, {400, 300}, 1.0);
    g_SpaceBackdrop = true;
    EXPECT_TRUE(DrawsOf(*bare, "DrawImage").empty());
}

TEST_F(CloudHeavenTest, AnyLayerThatGoesEndsTheSpace) {
    cBGObj_CloudHeaven* sun = MakeLive(2, {300, 100}, 0.5);
    MakeLive(0, {400, 300}, 1.0);
    g_SpaceBackdrop = true;
    sun->alive = false;  // the script may end a layer itself
    Step();
    EXPECT_EQ(Mgr().live.size(), 1u);
    EXPECT_FALSE(g_SpaceBackdrop);

    g_SpaceBackdrop = true;
    Mgr().Clear();  // the reset after the section
    EXPECT_FALSE(g_SpaceBackdrop);
}

}  // namespace
