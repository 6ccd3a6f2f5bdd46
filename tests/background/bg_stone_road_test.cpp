// The third stage's stone road: how the road and its trees scroll, and how it paints its picture
// and lays it, turned, on the play centre whatever its own position, scale and draw point say.
#include "background/bg_stone_road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "background_fixture.h"
#include "core/game_math.h"

namespace {

using StoneRoadTest = BackGroundFixture;

// The road moves by vy, and the trees by 1.5·vy. Each value wraps by 512 into −512..512.
TEST_F(StoneRoadTest, RoadAndTreesScrollAndWrapWithinATileOfZero) {
    struct Case {
        double vy;
        int moves;
        double y, treePhase;
    };
    const Case cases[] = {
        // Down a pixel a frame: 513 moves bring the road past 512 and back to 1; the trees, at
        // 1.5 a frame, wrapped once already at their 342nd move.
        {1.0, 512, 512.0, 256.0},
        {1.0, 513, 1.0, 257.5},
        {1.0, 342, 342.0, 1.0},
        // Up three pixels a frame wraps at -512.
        {-3.0, 170, -510.0, -253.0},
        {-3.0, 171, -1.0, -257.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vy << " x " << c.moves);
        // Each case starts from a fresh manager, so earlier phases don't carry over.
        Clean();
        cBGObj_StoneTailLoad* road = Mgr().AddStoneTailLoad(-1.0, 25.0);
        // Velocities are set after this Step so they replace whatever the first update gives. Each
        // later Step makes one move.
        Step();
        road->vx = 4.0;  // the road never moves sideways
        road->vy = c.vy;
        for (int i = 0; i < c.moves; ++i) Step();
        EXPECT_NEAR(road->y, c.y, 1e-9);
        EXPECT_NEAR(road->treePhase, c.treePhase, 1e-9);
        EXPECT_EQ(road->x, 0.0);
        EXPECT_TRUE(road->alive);
    }
}

TEST_F(StoneRoadTest, TheCreatorsRoadRunsDownAPixelAFrameForTheWholeSection) {
    cBGObj_StoneTailLoad* road = Mgr().AddStoneTailLoad(-1.0, 25.0);
    Step();
    EXPECT_NEAR(road->vy, 1.0, 1e-6);
    for (int i = 0; i < 10000; ++i) {
        Step();
        ASSERT_GE(road->y, -512.0);
        ASSERT_LE(road->y, 512.0);
        ASSERT_LE(std::fabs(road->treePhase), 512.0);
    }
    // 10000 moves at 1: 10000 − 19·512 = 272.
    EXPECT_NEAR(road->y, std::fmod(10000 * road->vy, 512.0), 1e-6);
    EXPECT_TRUE(road->alive);
}

TEST_F(StoneRoadTest, PaintsTwelveTilesAndTwoTreeRowsAtTheirOffsetsThenLaysThePictureOnTheCentre) {
    cBGObj_StoneTailLoad* road = Mgr().AddStoneTailLoad(-1.0, 25.0);
    ASSERT_NE(road->picture, -1);
    int width = 0, height = 0;
    GetImageSize(road->picture, &width, &height);
    EXPECT_EQ(width, 1500);
    EXPECT_EQ(height, 1500);
    EXPECT_EQ(road->roadImage, Mgr().FindImgData("StoneTail"));
    EXPECT_EQ(road->treeImage, Mgr().FindImgData("ForestTree"));
    Step();
    // After 37 moves y is 37 and treePhase is 55.5, so ty is 37 and tp is 55.
    for (int i = 0; i < 37; ++i) Step();

    struct Case {
        int left, right;  // tree offsets, as the script writes them
        double rotation;
        double scale;  // and a draw point: both ignored
        cVec2 point;
        bool overrideOn;
    };
    // Scale, draw point and x (set to 33 below) all vary but leave every draw unchanged.
    const Case cases[] = {
        {50, 200, 25.0, 1.0, {0, 0}, false},
        {75, 75, 0.0, 2.0, {100, 500}, true},
        {62, 137, 12.5, 0.5, {700, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        road->leftTreeOffset = c.left;
        road->rightTreeOffset = c.right;
        road->drawRotation = c.rotation;
        road->scale = c.scale;
        road->SetDrawPos(c.point);
        road->x = 33.0;
        g_ColorOverrideOn = c.overrideOn;
        g_ColorOverride = 0x000000;
        const auto draws = DrawsOf(*road, "DrawImage");
        const auto clears = Filter("ClearDrawTarget");
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(clears[0].target, road->picture);

        std::map<ImageHandle, std::vector<kit::DrawRecord>> own;
        std::vector<kit::DrawRecord> laid;
        // Draws into the picture are grouped by image, and every other draw counts as laid.
        for (const auto& d : draws) (d.target == road->picture ? own[d.handle] : laid).push_back(d);
        const auto& tiles = own[Cell("StoneTail")];
        const auto& trees = own[Cell("ForestTree")];
        ASSERT_EQ(tiles.size(), 12u);
        ASSERT_EQ(trees.size(), 8u);
        EXPECT_EQ(own.size(), 2u);

        const int ty = static_cast<int>(road->y), tp = static_cast<int>(road->treePhase);
        std::map<std::pair<int, int>, int> grid;
        for (const auto& t : tiles) {
            ++grid[{static_cast<int>(t.x), static_cast<int>(t.y)}];
            EXPECT_EQ(t.scale, 1.0);
            EXPECT_EQ(t.angle, 0.0);
            EXPECT_EQ(t.transparent, 1);
            EXPECT_EQ(t.colorG, c.overrideOn ? 0 : 255);
        }
        for (int dx : {-512, 0, 512})
            for (int dy : {-1024, -512, 0, 512}) EXPECT_EQ((grid[{750 + dx, 750 + ty + dy}]), 1);

        for (int k = 0; k < 4; ++k) {
            const kit::DrawRecord& leftTree = trees[static_cast<size_t>(k)];
            const kit::DrawRecord& rightTree = trees[static_cast<size_t>(4 + k)];
            EXPECT_EQ(leftTree.x, 750 - c.left);
            EXPECT_EQ(rightTree.x, 750 + c.right);
            // With tp = 55 the rows are at −219, 293, 805 and 1317. The left row sits at 750 −
            // left and the right row, flipped, at 750 + right.
            EXPECT_EQ(leftTree.y, 750 + tp - 1024 + 512 * k);
            EXPECT_EQ(rightTree.y, leftTree.y);
            EXPECT_EQ(leftTree.angle, 0.0);
            EXPECT_EQ(rightTree.angle, 3.1415);
        }

        ASSERT_EQ(laid.size(), 1u);
        EXPECT_EQ(laid[0].target, cScreenSystem::GetInstance().GetGameTarget());
        EXPECT_EQ(laid[0].handle, road->picture);
        // The picture is always laid at (400, 300) with scale 1, and turns only by drawRotation.
        EXPECT_EQ(laid[0].x, 400);
        EXPECT_EQ(laid[0].y, 300);
        EXPECT_EQ(laid[0].scale, 1.0);
        EXPECT_DOUBLE_EQ(laid[0].angle, c.rotation * kDegToRad);
        EXPECT_EQ(laid[0].transparent, 0);
    }
}

TEST_F(StoneRoadTest, ThePictureIsFreedWithTheRoad) {
    const ImageHandle picture = Mgr().AddStoneTailLoad(-1.0, 25.0)->picture;
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(picture, &w, &h), 0);
    Mgr().Clear();
    EXPECT_EQ(GetImageSize(picture, &w, &h), -1);
}

}  // namespace
