// A clean bullet manager with the generated bullet table, no modifier lists, no erase flag, a
// fresh score record and a player position the test owns; and the game's update step for the
// bullets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/bullet_kinds.h"
#include "objects/bullet_obj.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/headless/headless.h"
#include "support/test_support.h"

class BulletFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        static const bool loaded = [] {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
            cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
            return true;
        }();
        (void)loaded;
        Clean();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.playLeft = 175;
        g.playTop = 0;
        g.playRight = 625;
        g.playBottom = 600;
        g.playCenterX = 400;
        g.playCenterY = 300;
        m_SavedPlayerX = g_pPlayerX;
        m_SavedPlayerY = g_pPlayerY;
        g_pPlayerX = &playerX;
        g_pPlayerY = &playerY;
    }
    void TearDown() override {
        cScreenGeometry::GetInstance() = m_SavedGeometry;
        g_pPlayerX = m_SavedPlayerX;
        g_pPlayerY = m_SavedPlayerY;
        SetRandomDrawObserver(nullptr);
        Clean();
    }

    static void Clean() {
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        ClearObjExtra();
        ClearDrawLayers();
        cBullet::GetInstance().StopErase();
        g_Difficulty = 1;
        cScoreSystem::GetInstance().ResetRecords();
    }

    // One game update of the bullet manager: its pass, then its flush.
    static void Step(int updates = 1) {
        cBullet& bullets = cBullet::GetInstance();
        for (int i = 0; i < updates; ++i) {
            ResetDrawLayerCounts();
            bullets.UpdateAll();
            bullets.Flush();
        }
    }

    // The bullets waiting on pending (made since the last flush), in order.
    static std::vector<std::shared_ptr<cBulletObj>> Pending() {
        std::vector<std::shared_ptr<cBulletObj>> out;
        for (const auto& o : cBullet::GetInstance().pending)
            out.push_back(std::dynamic_pointer_cast<cBulletObj>(o));
        return out;
    }
    static std::vector<std::shared_ptr<cBulletObj>> Live() {
        std::vector<std::shared_ptr<cBulletObj>> out;
        for (const auto& o : cBullet::GetInstance().live)
            out.push_back(std::dynamic_pointer_cast<cBulletObj>(o));
        return out;
    }
    // The one bullet a spawner just made, made live.
    static std::shared_ptr<cBulletObj> FlushOne() {
        auto made = Pending();
        EXPECT_EQ(made.size(), 1u);
        cBullet::GetInstance().Flush();
        return made.empty() ? nullptr : made[0];
    }

    double playerX = 400.0;
    double playerY = 500.0;

private:
    cScreenGeometry m_SavedGeometry;
    double* m_SavedPlayerX = nullptr;
    double* m_SavedPlayerY = nullptr;
};
