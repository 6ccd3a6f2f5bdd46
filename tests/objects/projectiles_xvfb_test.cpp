// Enemy projectiles drawn by the real backend through the game's managers and draw layers: a
// ring of 200 bullets, a fan, a beam laser and a laser wall, read back from a render target and
// compared with a checked reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <memory>

#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "game/play_draw.h"
#include "objects/bullet.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

class ProjectilesXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            if (!cBullet::GetInstance().FindImgData("Bullet_M"))
                cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
            if (!cLaser::GetInstance().FindImgData("LaserBase"))
                cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        Clean();
        m_Frame = CreateRenderTargetImage(testsupport::kFrameWidth, testsupport::kFrameHeight, 0);
        ASSERT_GT(m_Frame, 0);
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        Clean();
        if (m_Frame > 0) DeleteHandle(m_Frame);
        SetDrawTarget(kBackBuffer);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    static void Clean() {
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        ClearDrawLayers();
        cBullet::GetInstance().StopErase();
        cLaser::GetInstance().StopErase();
        g_LaserFlicker = 1.0;
    }

    // The bullets' and lasers' share of one game update, in the game's order.
    static void RunUpdate(int seed) {
        SeedRandom(seed);
        ResetDrawLayerCounts();
        cBullet::GetInstance().UpdateAll();
        cLaser::GetInstance().UpdateAll();
        cBullet::GetInstance().Flush();
        cLaser::GetInstance().Flush();
    }

    ImageHandle m_Frame = 0;
    cScreenGeometry m_SavedGeometry;
};

TEST_F(ProjectilesXvfbTest, RingFanBeamAndWallLookAsChecked) {
    cBullet& bullets = cBullet::GetInstance();
    SeedRandom(2024);
    bullets.AddRing(-1, "Bullet_M", 5, 30, 400, 300, 200, 0, 2.5);
    bullets.AddFan(-1, "Bullet_M", 1, 30, 400, 60, 9, 90, 4.0, 8);
    cLaser::AddMother(-1, 3, 600, 0, false, false, false, 220, 80, 50);
    auto owner = std::make_shared<cObjBase>();
    owner->x = 430;
    owner->y = 500;
    cLaser::GetInstance().AddObj(std::make_shared<cLaserObj_Wall>(8, 4, owner, -15.0, 1.5));
    cBullet::GetInstance().Flush();
    cLaser::GetInstance().Flush();
    for (int update = 0; update < 30; ++update) RunUpdate(100 + update);

    SeedRandom(7);  // the head's flicker
    testsupport::BeginCleanDraw(m_Frame);
    DrawLayers(true);
    const Picture actual = testsupport::ReadImage(m_Frame);
    EXPECT_EQ(GetDrawLayerCount(13), 209);
    EXPECT_GT(GetDrawLayerCount(11), 20);  // head, wall root and pieces, beam pieces in flight

    // Filtered, rotated and additively blended sprites: their share.
    testsupport::ExpectFramesLikeReference({actual}, "projectiles",
                                           testsupport::kSpriteChangedShare);
}

}  // namespace
