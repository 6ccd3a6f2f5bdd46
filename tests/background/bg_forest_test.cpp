// The first stage's landscapes: how the forest and the forest road scroll, and how they paint
// their own pictures and lay them on the game screen.
#include "background/bg_forest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "background_fixture.h"
#include "core/game_math.h"
#include "platform/kit_math.h"

namespace {

// The draws of one Draw split by where they went: into the object's own picture, or onto the
// game screen.
struct SplitDraws {
    std::vector<kit::DrawRecord> own;
    std::vector<kit::DrawRecord> screen;
};

class ForestTest : public BackGroundFixture {
protected:
    static SplitDraws DrawSplit(cObjBase& obj, ImageHandle picture) {
        SplitDraws out;
        for (const auto& d : DrawsOf(obj, "DrawImage"))
            (d.target == picture ? out.own : out.screen).push_back(d);
        return out;
    }
};

// Each Step moves the forest 3 pixels down, and y is kept above 512 and no higher than 1024. The
// worked values 515 to 524 come after one Step that the test does not check.
TEST_F(ForestTest, ForestTilePhaseStaysWithinItsWindow) {
    cBGObj_Forest* forest = Mgr().AddForest(0, {400, 300}, 0.0, 3.0);
    // This Step leaves y where the next four Steps, at 3 a frame, reach 515, 518, 521 and 524.
    Step();
    const double expected[] = {515, 518, 521, 524};
    for (double y : expected) {
        Step();
        EXPECT_NEAR(forest->y, y, 1e-6);
    }
    for (int i = 0; i < 500; ++i) {
        Step();
        ASSERT_GT(forest->y, 512.0);
        ASSERT_LE(forest->y, 1024.0);
    }
    // Its heading is straight down; x only gathers the rounding of the game's angle.
    EXPECT_NEAR(forest->x, 504 * 3 * KitCos(1.57075), 1e-9);
    EXPECT_TRUE(forest->alive);

    // The script may turn it round: the phase is pulled back up above 512 all the same.
    forest->vy = -3.0;
    // Moving up from inside the window, one Step must still leave the phase above 512.
    Step();
    EXPECT_GT(forest->y, 512.0);
}

// The picture is cleared once and holds five Forest cells in a column. Only the laying onto the
// game target carries the scale, the turn and the draw point.
TEST_F(ForestTest, ForestPaintsFiveTilesAndLaysItsPictureTurnedAndScaled) {
    cBGObj_Forest* forest = Mgr().AddForest(0, {400, 300}, 0.0, 3.0);
    ASSERT_NE(forest->picture, -1);
    int width = 0, height = 0;
    GetImageSize(forest->picture, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    Step();
    for (int i = 0; i < 10; ++i) Step();
    // Tiles sit at tx + 400 and at ty + 300 + 512·(k − 2). For k = 0 to 4 that is ty − 724 up to
    // ty + 1324, one tile apart.
    const int tx = static_cast<int>(forest->x), ty = static_cast<int>(forest->y);

    struct Case {
        double scale;
        double turn;  // added by the script
        cVec2 point;
        bool overrideOn;
    };
    // The first case lays the picture plain. The second adds 90 degrees, a 1.4 scale, a fractional
    // draw point and the black colour override.
    for (const Case& c : {Case{1.0, 0.0, {400, 300}, false}, Case{1.4, 90.0, {500, 280.6}, true}}) {
        SCOPED_TRACE(c.scale);
        forest->scale = c.scale;
        forest->AddRotation(c.turn);
        forest->SetDrawPos(c.point);
        // Under the override the cells are painted with green 0 instead of 255, while the laid
        // picture is unaffected.
        g_ColorOverrideOn = c.overrideOn;
        g_ColorOverride = 0x000000;
        const SplitDraws draws = DrawSplit(*forest, forest->picture);
        const auto clears = Filter("ClearDrawTarget");
        ASSERT_EQ(clears.size(), 1u);
        EXPECT_EQ(clears[0].target, forest->picture);

        ASSERT_EQ(draws.own.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const kit::DrawRecord& d = draws.own[static_cast<size_t>(k)];
            EXPECT_EQ(d.handle, Cell("Forest"));
            EXPECT_EQ(d.x, tx + 400);
            // Worked: with k = 0 the cell lands at ty − 724, and with k = 4 at ty + 1324.
            EXPECT_EQ(d.y, ty + 300 + 512 * (k - 2));
            EXPECT_EQ(d.scale, 1.0);
            EXPECT_EQ(d.angle, 0.0);
            EXPECT_EQ(d.transparent, 1);
            EXPECT_EQ(d.colorG, c.overrideOn ? 0 : 255);
        }
        ASSERT_EQ(draws.screen.size(), 1u);
        const kit::DrawRecord& laid = draws.screen[0];
        EXPECT_EQ(laid.target, cScreenSystem::GetInstance().GetGameTarget());
        EXPECT_EQ(laid.handle, forest->picture);
        // The draw point is truncated: 280.6 is laid at 280.
        EXPECT_EQ(laid.x, static_cast<int>(c.point.x));
        EXPECT_EQ(laid.y, static_cast<int>(c.point.y));
        EXPECT_EQ(laid.scale, c.scale);
        // drawRotation is kept in degrees and turned into radians only when the picture is laid.
        EXPECT_DOUBLE_EQ(laid.angle, forest->drawRotation * kDegToRad);
        EXPECT_EQ(laid.transparent, 0);
    }
    // AddRotation accumulates: 0 from the first case plus 90 from the second.
    EXPECT_EQ(forest->drawRotation, 90.0);
}

// Layer k moves 5 + 2k pixels a frame, and each offset is wrapped into 0..512. The object's own
// position never moves.
TEST_F(ForestTest, RoadLayersScrollFasterByDepth) {
    cBGObj_ForestLoad* road = Mgr().AddForestLoad(0, {400, 300}, 0.0, 5.0);
    Step();
    Step();
    for (int k = 0; k < cBGObj_ForestLoad::kLayers; ++k)
        EXPECT_NEAR(road->layerOffsets[k].y, 5.0 + 2 * k, 1e-6) << k;
    for (int i = 1; i < 100; ++i) Step();
    // 100 frames at 5, 7, 9, 11 and 13 pixels, each kept within 0..512.
    const double expected[] = {500, 188, 388, 76, 276};
    for (int k = 0; k < cBGObj_ForestLoad::kLayers; ++k) {
        EXPECT_NEAR(road->layerOffsets[k].y, expected[k], 1e-5) << k;
        // Every layer drifts sideways at the base speed of 5, not at its own depth speed.
        EXPECT_NEAR(road->layerOffsets[k].x, 100 * 5 * KitCos(1.57075), 1e-9) << k;
    }
    // The object itself stays put.
    EXPECT_EQ(road->x, 0.0);
    EXPECT_EQ(road->y, 0.0);
    EXPECT_TRUE(road->alive);

    // A road scrolling up wraps at the top instead.
    road->vy = -20.0;
    Step();
    // Layer 0 goes from 500, one Step at −20, to 480.
    EXPECT_NEAR(road->layerOffsets[0].y, 480.0, 1e-5);
}

// The road's alpha is 220 while starOn is set and 255 otherwise. The third case checks that it
// comes back after the stars go off.
TEST_F(ForestTest, RoadDimsUnderTheStarsAndPaintsItsLayers) {
    cBGObj_ForestLoad* road = Mgr().AddForestLoad(0, {400, 300}, 0.0, 5.0);
    ASSERT_NE(road->picture, -1);
    int width = 0, height = 0;
    GetImageSize(road->picture, &width, &height);
    EXPECT_EQ(width, 1500);
    Step();

    struct Case {
        bool starOn;
        int alpha;
    };
    for (const Case& c : {Case{false, 255}, Case{true, 220}, Case{false, 255}}) {
        SCOPED_TRACE(c.starOn);
        road->starOn = c.starOn;
        // alpha follows starOn only through an update, so the Step must come before it is read.
        Step();
        EXPECT_EQ(road->alpha, c.alpha);
        road->scale = 1.2;
        road->drawRotation = 30.0;
        road->SetDrawPos({420, 310});

        const SplitDraws draws = DrawSplit(*road, road->picture);
        // operator[] creates empty lists, so a missing StarBack draw reads as size 0.
        std::map<ImageHandle, std::vector<kit::DrawRecord>> byPicture;
        for (const auto& d : draws.own) byPicture[d.handle].push_back(d);
        const auto& ground = byPicture[Cell("Tuti")];
        const auto& trees = byPicture[Cell("ForestLoad")];
        const auto& stars = byPicture[Cell("StarBack")];
        ASSERT_EQ(ground.size(), 5u);
        // There are ten near trees (indices 0 to 9, on layer 1) and fifty far trees (10 to 59, on
        // layer 2).
        ASSERT_EQ(trees.size(), 60u);
        ASSERT_EQ(stars.size(), c.starOn ? 15u : 0u);
        EXPECT_EQ(draws.own.size(), ground.size() + trees.size() + stars.size());

        // Ground under the road's centre, a little see-through.
        const double* off0 = &road->layerOffsets[0].x;
        // 750 is the centre of the 1500-pixel-wide picture.
        EXPECT_EQ(ground[0].x, static_cast<int>(off0[0] + 750));
        EXPECT_EQ(ground[2].y, static_cast<int>(off0[1] + 750));
        // The ground blends 100 below the road's alpha: 155 normally, 120 under the stars.
        EXPECT_EQ(ground[0].blendParam, c.alpha - 100);
        // The near trees in shadow, facing each other across the road.
        EXPECT_EQ(trees[0].x, static_cast<int>(road->layerOffsets[1].x + 850));
        EXPECT_EQ(trees[0].angle, 0.0);
        EXPECT_EQ(trees[0].colorR, 150);
        // The near trees stand 100 pixels either side of the centre. The right-hand one is flipped
        // by 3.1415 radians.
        EXPECT_EQ(trees[5].x, static_cast<int>(road->layerOffsets[1].x + 650));
        EXPECT_EQ(trees[5].angle, 3.1415);
        // Then the far trees in full colour, from the road outwards.
        EXPECT_EQ(trees[10].x, static_cast<int>(road->layerOffsets[2].x + 950));
        EXPECT_EQ(trees[15].x, static_cast<int>(road->layerOffsets[2].x + 550));
        EXPECT_EQ(trees[55].x, static_cast<int>(road->layerOffsets[2].x + 150));
        // The last far tree is two tiles below the layer's centre row.
        EXPECT_EQ(trees[59].y, static_cast<int>(road->layerOffsets[2].y + 750 + 512 * 2));
        EXPECT_EQ(trees[10].colorR, 255);
        EXPECT_EQ(trees[10].blendParam, c.alpha);
        if (c.starOn) {
            // The stars use layer 3's offsets and start one tile left of centre.
            EXPECT_EQ(stars[0].x, static_cast<int>(road->layerOffsets[3].x + 750 - 512));
            EXPECT_EQ(stars[0].blendMode, BlendAdd);
            EXPECT_EQ(stars[0].blendParam, 220);
        }

        ASSERT_EQ(draws.screen.size(), 1u);
        const kit::DrawRecord& laid = draws.screen[0];
        EXPECT_EQ(laid.handle, road->picture);
        EXPECT_EQ(laid.x, 420);
        EXPECT_EQ(laid.y, 310);
        EXPECT_EQ(laid.scale, 1.2);
        EXPECT_DOUBLE_EQ(laid.angle, 30.0 * kDegToRad);
        EXPECT_EQ(laid.transparent, 0);
        // The last layer's blend carries over to the picture.
        EXPECT_EQ(laid.blendMode, c.starOn ? BlendAdd : BlendAlpha);
    }
}

// GetImageSize returns 0 while a picture exists and −1 once it is freed.
TEST_F(ForestTest, PicturesAreFreedWithTheirObjects) {
    const ImageHandle forest = Mgr().AddForest(0, {400, 300}, 0.0, 3.0)->picture;
    const ImageHandle road = Mgr().AddForestLoad(0, {400, 300}, 0.0, 5.0)->picture;
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(forest, &w, &h), 0);
    ASSERT_EQ(GetImageSize(road, &w, &h), 0);
    // Clearing the manager frees each object's picture along with the object.
    Mgr().Clear();
    EXPECT_EQ(GetImageSize(forest, &w, &h), -1);
    EXPECT_EQ(GetImageSize(road, &w, &h), -1);
}

}  // namespace
