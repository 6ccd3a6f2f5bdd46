// The enemy-type tests' ground: the enemy, projectile, effect and item tables loaded once, every
// manager and the modifier registry empty, the standard screen and play area, an endless section
// without a script on score section 2, and the player's published position at
// (playerX, playerY).
#pragma once

#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "support/test_support.h"

// Shared ground for the enemy-type tests. The tables are loaded once per process; each test clears
// every manager before and after it runs, and saves the screen geometry and the player position
// pointers in SetUp, then restores them in TearDown.
class ZakoTypesFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A function-local static is initialised only once, so later SetUps skip the loading, and
        // the tables persist across tests.
        static const bool loaded = [] {
            const testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            cZako::GetInstance().LoadCsv("data/img/Enemy/Obj_Zako.csv");
            cBullet::GetInstance().LoadCsv("data/img/Shot/Obj_Bullet.csv");
            cLaser::GetInstance().LoadCsv("data/img/Shot/Obj_Laser.csv");
            cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
            cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
            return true;
        }();
        (void)loaded;
        ClearAll();
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        // Saved before the standard screen is set, so TearDown restores whatever geometry was in
        // place before the test.
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        cStageSystem::GetInstance().Start(SectionEndless);
        cStageSystem::GetInstance().script = nullptr;
        cScoreSystem::GetInstance().StartSection(2);
        m_SavedPlayerX = g_pPlayerX;
        m_SavedPlayerY = g_pPlayerY;
        // The globals point at this fixture's fields, so a test moves the player by writing
        // playerX and playerY.
        g_pPlayerX = &playerX;
        g_pPlayerY = &playerY;
    }

    void TearDown() override {
        // Removed in case a test left a random-draw observer installed.
        SetRandomDrawObserver(nullptr);
        ClearAll();
        // Restored before the fixture is destroyed, so the globals do not keep pointing at its
        // fields.
        g_pPlayerX = m_SavedPlayerX;
        g_pPlayerY = m_SavedPlayerY;
        cScreenGeometry::GetInstance() = m_SavedGeometry;
        cStageSystem::GetInstance().Start(SectionEndless);
        GameFixture::TearDown();
    }

    static void ClearAll() {
        cZako::GetInstance().Clear();
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        cItem::GetInstance().Clear();
        // Extra objects are emptied along with the managers, so each test starts with none.
        ClearObjExtra();
    }

    double playerX = 400.0;
    double playerY = 500.0;

private:
    cScreenGeometry m_SavedGeometry;
    double* m_SavedPlayerX = nullptr;
    double* m_SavedPlayerY = nullptr;
};
