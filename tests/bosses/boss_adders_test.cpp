// The enemy manager's boss adders: each admits its boss on its own entry and place, set up
// as the boss will be, in no spawn wave.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

#include "bosses/boss_obj_03.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "enemies/zako_types_fixture.h"

namespace {

using BossAddersTest = ZakoTypesFixture;

TEST_F(BossAddersTest, EachAdderPlacesItsBossOnItsEntry) {
    const double cx = cScreenGeometry::GetInstance().GetPlayCenterX();
    struct Case {
        const char* key;
        double x, y, angle;
        bool setUp;  // lastLife taken after Setup (the sisters': by their constructor)
    };
    const Case cases[] = {
        {"Boss_Belika", 300.0, 200.0, 0.0, true},
        // The second boss sets itself off the left edge.
        {"Boss_PyrraCore", 0.0, 350.0, 0.0, true},
        {"Boss_Kerris", cx, 150.0, 0.0, true},
        {"Boss_Odessa", cx + 150.0, 220.0, 120.0, true},
        {"Boss_Tamsin", cx - 150.0, 220.0, 240.0, true},
        {"Boss_Sarai", cx, 150.0, 0.0, true},
    };
    cZako& zako = cZako::GetInstance();
    int frame = 0;
    cZako::AddBoss01({300.0, 200.0}, 0.0, 0.0);
    cZako::AddBoss02();
    for (int sister = 0; sister < 3; ++sister) cZako::AddBoss03(sister);
    cZako::AddBossFinal(&frame);
    ASSERT_EQ(zako.pending.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.key);
        auto& boss = static_cast<cZakoObjBase&>(*zako.pending[i]);
        EXPECT_EQ(boss.image, zako.GetImgData(c.key));
        EXPECT_DOUBLE_EQ(boss.x, c.x);
        EXPECT_DOUBLE_EQ(boss.y, c.y);
        EXPECT_DOUBLE_EQ(boss.angle, c.angle);
        EXPECT_DOUBLE_EQ(boss.vx, 0.0);
        EXPECT_EQ(boss.layer, cZako::kLayer);
        EXPECT_EQ(boss.wave, nullptr);  // bosses belong to no formation
        EXPECT_EQ(boss.lastLife, c.setUp ? boss.life : 0);
    }
    // A sister number outside 0..2 still gives a boss that is set up.
    auto stray = cZako::AddBoss03(7);
    EXPECT_EQ(stray->image, zako.GetImgData("Boss_Tamsin"));
    EXPECT_EQ(stray->GetShared(), stray);
}

}  // namespace
