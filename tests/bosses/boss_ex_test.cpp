// The extra boss: its ring of life (the awards by rings broken, one break a frame, the damage that
// carries over) as a table; the whole section played through, with when it can be seen and hit,
// the play area widened to the whole screen, the 47 rings, the maze's columns, the bonus phase's
// counters, the Lissajous figure, the ending and its stage-clear request; and the phases' own
// rules taken one at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_ex.h"
#include "bosses/zako_obj_ex.h"
#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "enemies/boss_state.h"
#include "events/event_boss_end.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"

namespace {

constexpr int kExtraLevel = 3;

class BossExTest : public BossFixture {
protected:
    // A practice of the Extra with only the boss under test, resting in a phase that runs nothing.
    void MakeLoneBoss() {
        StartSection(SectionExtra, kExtraLevel);
        cStageSystem::GetInstance().script = nullptr;
        m_Boss = cZako::AddBossEx(&m_Frame, nullptr);
        m_Boss->phase = cBossObj_Ex::kPhaseCount + 1;
        m_Boss->collidable = 1;
        cZako::GetInstance().Flush();
        cEffect::GetInstance().Clear();
    }

    // The boss in phase from frame first to last, one update a frame, the managers flushed.
    void RunPhase(int phase, int first, int last, const std::function<void(int)>& after = {}) {
        m_Boss->phase = phase;
        for (int f = first; f <= last && m_Boss->phase == phase; ++f) {
            m_Frame = f;
            m_Boss->Update();
            cZako::GetInstance().Flush();
            if (after) after(f);
        }
    }

    int m_Frame = 0;
    std::shared_ptr<cBossObj_Ex> m_Boss;
};

// The award grows every ten rings; one ring at most breaks in a frame, the damage past it carries
// over, the refill is not damage, and a life of 1 holds.
TEST_F(BossExTest, TheRingBreaksPayByRingsBrokenAndCarryTheDamageOver) {
    struct Award {
        int ringsBroken;
        int64_t award;
        int picture;
    };
    const Award awards[] = {
        {0, 100000, 8},     {9, 100000, 8},      {10, 500000, 9},      {19, 500000, 9},
        {20, 1000000, 10},  {30, 5000000, 11},   {40, 10000000, 12},   {50, 50000000, 13},
        {59, 50000000, 13}, {60, 100000000, 14}, {500, 100000000, 14},
    };
    for (const Award& a : awards) {
        SCOPED_TRACE(a.ringsBroken);
        EXPECT_EQ(cBossObj_Ex::GetRingAward(a.ringsBroken).award, a.award);
        EXPECT_EQ(cBossObj_Ex::GetRingAward(a.ringsBroken).picture, a.picture);
    }

    struct Case {
        const char* what;
        int ringsBroken;
        int damage;  // taken from a full ring in one frame
        bool breaks;
        int lifeAfter;
    };
    const Case cases[] = {
        {"1 left holds", 0, 599, false, 1},
        {"0 breaks", 0, 600, true, 600},
        {"the tenth ring", 9, 600, true, 600},
        {"the eleventh", 10, 750, true, 450},
        {"1000 at once breaks one ring", 0, 1000, true, 200},
        {"1300 at once still one ring", 0, 1300, true, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeLoneBoss();
        StageRecord& record = *cScoreSystem::GetInstance().current;
        m_Boss->ringsBroken = c.ringsBroken;
        const int64_t scoreBefore = record.score;
        const int damageBefore = record.damage;
        m_Boss->life -= c.damage;
        m_Frame = 100;
        m_Boss->Update();
        EXPECT_EQ(record.damage, damageBefore + c.damage);
        const int64_t rate = record.rate;
        const int64_t award = c.breaks ? cBossObj_Ex::GetRingAward(c.ringsBroken).award : 0;
        EXPECT_EQ(record.score, scoreBefore + c.damage * 10 * rate + award * rate);
        EXPECT_EQ(m_Boss->life, c.lifeAfter);
        EXPECT_EQ(m_Boss->lastLife, c.lifeAfter);
        EXPECT_EQ(m_Boss->ringsBroken, c.ringsBroken + (c.breaks ? 1 : 0));
        std::vector<int> pictures;
        for (const auto& obj : cEffect::GetInstance().pending)
            if (const auto* popup = dynamic_cast<const cEffectObj_UfoScore*>(obj.get()))
                pictures.push_back(popup->ufoRow);
        if (c.breaks)
            EXPECT_EQ(pictures, std::vector<int>{cBossObj_Ex::GetRingAward(c.ringsBroken).picture});
        else
            EXPECT_TRUE(pictures.empty());

        // The next frame: no damage from the refill; a life still below 1 breaks the next ring.
        const int64_t after = record.score;
        m_Frame = 101;
        m_Boss->Update();
        EXPECT_EQ(record.damage, damageBefore + c.damage);
        if (c.lifeAfter >= 1) {
            EXPECT_EQ(record.score, after);
        } else {
            EXPECT_EQ(m_Boss->life, c.lifeAfter + 600);
        }
    }
}

// Phase 6 throws exactly 47 rings of 90, 10.0 to 19.2 fast; 8995 and 9170 once each.
TEST_F(BossExTest, ThePhaseOfRingsThrowsFortySevenRings) {
    MakeLoneBoss();
    m_Boss->param = 10.0;
    std::vector<int> ringFrames;
    std::vector<double> speeds;
    RunPhase(6, 8800, 9500, [&](int f) {
        const auto& bullets = cBullet::GetInstance().pending;
        if (bullets.empty()) return;
        ringFrames.push_back(f);
        EXPECT_EQ(bullets.size(), 90u) << f;
        speeds.push_back(bullets.front()->speed);
        cBullet::GetInstance().Clear();
    });
    ASSERT_EQ(ringFrames.size(), 47u);
    EXPECT_EQ(ringFrames.front(), 8820);
    EXPECT_EQ(ringFrames.back(), 9500);
    EXPECT_EQ(std::count(ringFrames.begin(), ringFrames.end(), 8995), 1);
    EXPECT_EQ(std::count(ringFrames.begin(), ringFrames.end(), 9170), 1);
    EXPECT_DOUBLE_EQ(speeds.front(), 10.0);
    EXPECT_NEAR(speeds.back(), 19.2, 1e-9);
    EXPECT_EQ(m_Boss->phase, 7);
    EXPECT_EQ(m_Boss->collidable, 0);
    EXPECT_EQ(m_Boss->alpha, 0);
}

// Each column move goes to a column other than the last, and the curtain of that tick leaves the
// column free; the four ticks of the gap lasers throw no curtain.
TEST_F(BossExTest, TheMazeColumnNeverRepeatsAndItsCurtainSparesIt) {
    MakeLoneBoss();
    std::vector<int> columns;
    RunPhase(7, 9950, 10799, [&](int f) {
        if ((f - 9960) % 60 != 0 || f < 9960) return;
        columns.push_back(m_Boss->workValue);
        std::vector<double> xs;
        for (const auto& obj : cLaser::GetInstance().pending) xs.push_back(obj->x);
        const bool gap = f == 10140 || f == 10320 || f == 10500 || f == 10680;
        EXPECT_EQ(xs.size(), gap ? 4u : 21u) << f;
        for (double lx : xs) {
            if (gap) continue;
            EXPECT_GT(std::abs(lx - m_Boss->workValue), 20.0) << f;
        }
        cLaser::GetInstance().Clear();
    });
    ASSERT_EQ(columns.size(), 14u);
    for (size_t i = 1; i < columns.size(); ++i) EXPECT_NE(columns[i], columns[i - 1]);
    for (int c : columns) EXPECT_EQ((c - 50) % 100, 0);
}

// The whole section from the title's Extra start to the boss's own stage-clear request.
TEST_F(BossExTest, TheSectionRunsItsTenPhasesToTheStageClear) {
    StartSection(SectionExtra, kExtraLevel);
    cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    std::weak_ptr<cZakoObjBase> link;
    std::shared_ptr<cBossObj_Ex> boss;
    std::map<int, std::pair<int, int>> seen;  // frame: collidable, alpha
    std::map<int, int> bonus;                 // frame: damage and erased added
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    int lastDamage = 0, lastErased = 0;
    bool endSeen = false;
    RunUntil(16300, [&](int f) {
        if (f == 620) EXPECT_EQ(FindBoss<cBossObj_Ex>(), nullptr);
        if (f == 621) {
            boss = FindBoss<cBossObj_Ex>();
            ASSERT_NE(boss, nullptr);
            link = boss;
        }
        const BossState state = ReadBoss(link);
        if (boss != nullptr && state.present) {
            seen[f] = {boss->collidable, boss->alpha};
            EXPECT_EQ(state.stageFrame, f);
        }
        if (f == 7414) EXPECT_EQ(geometry.GetPlayRight(), 625);
        if (f == 7415) {
            EXPECT_EQ(geometry.GetPlayLeft(), 0);
            EXPECT_EQ(geometry.GetPlayRight(), 800);
            EXPECT_EQ(geometry.GetPlayCenterX(), 400);
            EXPECT_EQ(g_ClipToPlayArea, 1);
        }
        if (f == 7425) {
            EXPECT_EQ(g_ClipToPlayArea, 0);
            EXPECT_EQ(score.sidePanelsShown, 0);
            EXPECT_EQ(score.sidePanelInfoShown, 0);
            EXPECT_EQ(boss->phase, 6);
        }
        if (f >= 12301 && f <= 14351) {
            bonus[f] = score.current->damage - lastDamage;
            EXPECT_EQ(score.current->erased - lastErased, bonus[f]) << f;
        }
        lastDamage = score.current->damage;
        lastErased = score.current->erased;
        if (f > 14381 && f <= 15790) {
            minX = std::min(minX, boss->x);
            maxX = std::max(maxX, boss->x);
            minY = std::min(minY, boss->y);
            maxY = std::max(maxY, boss->y);
        }
        if (f == 15955) {
            EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
            EXPECT_EQ(score.gaugesFrozen, 1);
            EXPECT_EQ(score.feverOn, 0);
            for (const auto& event : cGameEvent::GetInstance().events)
                endSeen = endSeen || dynamic_cast<const cEventBossEnd*>(event.get()) != nullptr;
        }
        if (f == 16249) EXPECT_TRUE(m_Requests.empty());
        if (f == 16250) boss.reset();
    });
    // Seen and hit only in the windows of its phases.
    const std::map<int, std::pair<int, int>> expected = {
        {621, {0, 0}},     {784, {0, 0}},    {785, {1, 0}},   {2189, {1, 0}},  {2190, {1, 255}},
        {2889, {1, 255}},  {2890, {1, 0}},   {3499, {1, 0}},  {3500, {0, 0}},  {7079, {0, 0}},
        {7080, {1, 255}},  {9499, {1, 255}}, {9500, {0, 0}},  {9929, {0, 0}},  {9930, {1, 255}},
        {14379, {1, 255}}, {14380, {1, 0}},  {15799, {1, 0}}, {15800, {0, 0}}, {16249, {0, 0}},
    };
    for (const auto& [f, state] : expected) EXPECT_EQ(seen.at(f), state) << "frame " << f;
    // The bonus: 100 to each counter a frame up to 12930, then 500, 1000, 5000, 10000.
    EXPECT_EQ(bonus.at(12301), 100);
    EXPECT_EQ(bonus.at(12930), 100);
    EXPECT_EQ(bonus.at(12931), 500);
    EXPECT_EQ(bonus.at(13321), 1000);
    EXPECT_EQ(bonus.at(13711), 5000);
    EXPECT_EQ(bonus.at(14061), 10000);
    EXPECT_EQ(bonus.at(14350), 10000);
    EXPECT_EQ(bonus.at(14351), 0);
    // The figure around (400, 150): x 50 to 750, y 75 to 225.
    EXPECT_NEAR(minX, 50.0, 0.5);
    EXPECT_NEAR(maxX, 750.0, 0.5);
    EXPECT_NEAR(minY, 75.0, 0.5);
    EXPECT_NEAR(maxY, 225.0, 0.5);
    EXPECT_TRUE(endSeen);
    // The clear names section 9 with flag 1, once; the boss is gone.
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 16250);
    EXPECT_EQ(m_Requests[0].section, 9);
    EXPECT_EQ(m_Requests[0].flag, 1);
    EXPECT_TRUE(link.expired());

    // A game reset gives the play area, the clip and the side panels back.
    cGameSystem::GetInstance().Reset();
    EXPECT_EQ(geometry.GetPlayLeft(), 175);
    EXPECT_EQ(geometry.GetPlayRight(), 625);
    EXPECT_EQ(g_ClipToPlayArea, 1);
}

// The ripple bursts: 19 at the arrival and as the boss shows, 29 at the widening, 61 at the end.
TEST_F(BossExTest, TheRippleBurstsHaveTheirRings) {
    struct Case {
        int phase;
        int frame;
        size_t ripples;
    };
    const Case cases[] = {{1, 785, 19}, {2, 2190, 19 + 3}, {5, 7415, 29}, {9, 15955, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        MakeLoneBoss();
        m_Boss->phase = c.phase;
        m_Frame = c.frame;
        m_Boss->Update();
        size_t ripples = 0;
        for (const auto& obj : cEffect::GetInstance().pending)
            ripples += dynamic_cast<const cEffectObj_Ripple*>(obj.get()) != nullptr ? 1 : 0;
        EXPECT_EQ(ripples, c.ripples);
    }
}

// ---- the turrets ----

// The turrets of the finale, the boss's own, live under the game's update with the section's frame.
class ExTurretTest : public BossFixture {
protected:
    // A practice of the Extra at frame, with one turret of the row, in its slot, and nothing else.
    std::shared_ptr<cZakoObjEx_05> MakeTurret(int frame, int index, cVec2 slot) {
        StartSection(SectionExtra, kExtraLevel);
        cStageSystem& stage = cStageSystem::GetInstance();
        stage.script = nullptr;
        stage.frame.Set(frame);
        auto turret = std::make_shared<cZakoObjEx_05>(&stage.frame.count, index, false, slot);
        cZako::GetInstance().AddObj(turret);
        cZako::GetInstance().Flush();
        return turret;
    }

    // The live turrets.
    static std::vector<std::shared_ptr<cZakoObjEx_05>> Turrets() {
        std::vector<std::shared_ptr<cZakoObjEx_05>> out;
        for (const auto& obj : cZako::GetInstance().live)
            if (auto t = std::dynamic_pointer_cast<cZakoObjEx_05>(obj)) out.push_back(t);
        return out;
    }

    // The green flashes made in the last update: new ones are still at full alpha.
    static std::vector<double> NewFlashAngles() {
        std::vector<double> angles;
        for (const auto& obj : cEffect::GetInstance().live) {
            const auto* flash = dynamic_cast<const cEffectObj_Flash*>(obj.get());
            if (flash != nullptr && flash->alpha == 255) angles.push_back(flash->angle);
        }
        return angles;
    }
};

// A turret shot down in the frame the row leaves (9500; the killing hit lands in 9499) comes back
// all the same, invisible and fading in where it fell. Never meeting 9500 again, it stays: once
// faded in it sparkles every third frame, each sparkle a draw of the generator; shot down again it
// pays its bonus again and comes back again; it is there still when the extra boss ends the
// section, and the end of the game after it removes it.
TEST_F(ExTurretTest, ATurretShotDownAsTheRowLeavesStaysForTheRestOfTheSection) {
    const cVec2 slot{325.0, 150.0};
    const std::shared_ptr<cZakoObjEx_05> first = MakeTurret(9490, 2, slot);
    const StageRecord& record = *cScoreSystem::GetInstance().current;
    RunUntil(9499);
    first->life = 0;
    const int64_t erased = record.erased;
    RunUntil(9500);
    EXPECT_FALSE(first->alive);
    EXPECT_EQ(record.erased, erased + 1000000);
    std::vector<std::shared_ptr<cZakoObjEx_05>> turrets = Turrets();
    ASSERT_EQ(turrets.size(), 1u);
    const std::shared_ptr<cZakoObjEx_05> reborn = turrets[0];
    EXPECT_NE(reborn, first);
    EXPECT_EQ(reborn->index, 2);
    EXPECT_EQ(std::make_pair(reborn->x, reborn->y), std::make_pair(slot.x, slot.y));
    EXPECT_EQ(reborn->alpha, 0);

    // Faded in (alpha 256) in its 128th update, 9628; then a flash every third frame from 7100
    // on, its angle the first draw of the update.
    std::vector<int> flashFrames;
    const int seed = cGameSystem::GetInstance().params.seed;
    bool drawn = true;
    RunUntil(9700, [&](int f) {
        const std::vector<double> angles = NewFlashAngles();
        if (angles.empty()) return;
        flashFrames.push_back(f);
        SeedRandom(seed + f - 1);  // as the update of the bosses' frame f was seeded
        drawn = drawn && angles.size() == 1 && angles[0] == GetRandomInt(360000) / 1000.0;
    });
    ASSERT_FALSE(flashFrames.empty());
    EXPECT_EQ(flashFrames.front(), 9629);
    EXPECT_EQ(flashFrames.back(), 9698);
    EXPECT_EQ(flashFrames.size(), 24u);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(reborn->alpha, 256);
    EXPECT_TRUE(reborn->alive);

    RunUntil(9999);
    reborn->life = 0;
    const int64_t erasedAgain = record.erased;
    RunUntil(10000);
    EXPECT_EQ(record.erased, erasedAgain + 1000000);
    turrets = Turrets();
    ASSERT_EQ(turrets.size(), 1u);
    EXPECT_NE(turrets[0], reborn);

    // The extra boss ends the section at 16250; the turret is still there under the result
    // screen, and goes with everything else when the game after the Extra ends.
    RunUntil(16200);
    cStageSystem& stage = cStageSystem::GetInstance();
    cZako::AddBossEx(&stage.frame.count, nullptr)->phase = 10;
    RunUntil(16300);
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 16250);
    EXPECT_EQ(Turrets(), turrets);
    cGameSystem::GetInstance().End();
    EXPECT_TRUE(Turrets().empty());
    EXPECT_TRUE(cZako::GetInstance().live.empty());
}

}  // namespace
