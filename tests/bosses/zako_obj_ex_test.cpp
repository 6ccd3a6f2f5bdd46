// The extra boss's familiars: what each class sets up, the bonus, kill score and popup of each
// shot down, the turret that comes back whenever it is shot down, the gunners' and turrets' stage
// frame schedules, the rows' jumps, and the draws in their order.
#include "bosses/zako_obj_ex.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/game_math.h"
#include "enemies/zako.h"
#include "enemies/zako_types_fixture.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

std::vector<int> g_Draws;

void RecordDraw(int max, int) {
    g_Draws.push_back(max);
}

class ZakoObjExTest : public ZakoTypesFixture {
protected:
    void SetUp() override {
        ZakoTypesFixture::SetUp();
        SeedRandom(77);
        cScoreSystem::GetInstance().SetBossSection(true, 0);
        g_Draws.clear();
    }

    // A familiar as the boss makes it, with its self reference as AddObj gives it, but in no
    // list: the test runs its updates.
    template <class T, class... Args>
    static std::shared_ptr<T> Make(Args&&... args) {
        auto familiar = std::make_shared<T>(std::forward<Args>(args)...);
        familiar->self = familiar;
        return familiar;
    }

    static void ClearPending() {
        cBullet::GetInstance().pending.clear();
        cLaser::GetInstance().pending.clear();
        cEffect::GetInstance().pending.clear();
        cZako::GetInstance().pending.clear();
    }

    template <class T>
    static std::vector<std::shared_ptr<T>> PendingOf(cMasterBase& manager) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& obj : manager.pending)
            if (auto t = std::dynamic_pointer_cast<T>(obj)) out.push_back(t);
        return out;
    }

    int frame = 0;
};

TEST_F(ZakoObjExTest, EachClassIsSetUpByItsRowOfTheTable) {
    struct Case {
        const char* name;
        std::shared_ptr<cZakoObjBase> familiar;
        int layer, row, alpha, minLife, life, explosion, killScore;
        double angle, speed;
    };
    const cVec2 at{300.0, 200.0};
    const Case cases[] = {
        {"swarm", Make<cZakoObjEx_01>(at, 30.0, -2.0), 7, 1, 255, 60, 9999, 2, 1000, 30.0, 5.0},
        {"gunner", Make<cZakoObjEx_02>(&frame, at), 7, 1, 255, 60, 100, 4, 10000, 0.0, 0.0},
        {"diver", Make<cZakoObjEx_03>(at, 120.0, 15.0), 7, 1, 255, 50, 55, 4, 50000, 120.0, 15.0},
        {"marcher", Make<cZakoObjEx_04>(&frame, at, 180.0), 7, 0, 255, 150, 100, 4, 100000, 180.0,
         0.0},
        {"turret", Make<cZakoObjEx_05>(&frame, 2, false, at), 7, 2, 255, 300, 300, 4, 1000000, 0.0,
         0.0},
        {"reborn turret", Make<cZakoObjEx_05>(&frame, 2, true, at), 7, 2, 0, 300, 300, 4, 1000000,
         0.0, 0.0},
        {"streamer", Make<cZakoObjEx_06>(&frame, 0, at, 180.0), 15, 0, 255, 150, 10, 3, 50000,
         180.0, 5.0},
    };
    cImgData* saucer = cZako::GetInstance().GetImgData("Boss_UFO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cZakoObjBase& f = *c.familiar;
        EXPECT_EQ(f.image, saucer);
        EXPECT_EQ(f.blendMode, BlendAlpha);
        EXPECT_EQ(std::make_pair(f.x, f.y), std::make_pair(at.x, at.y));
        EXPECT_EQ(f.layer, c.layer);
        EXPECT_EQ(f.row, c.row);
        EXPECT_EQ(f.alpha, c.alpha);
        EXPECT_EQ(f.minLife, c.minLife);
        EXPECT_EQ(f.life, c.life);
        EXPECT_EQ(f.lastLife, c.life);  // no damage counted in the first frame
        EXPECT_EQ(f.explosionKind, c.explosion);
        EXPECT_EQ(f.killScore, c.killScore);
        EXPECT_EQ(f.angle, c.angle);
        EXPECT_EQ(f.speed, c.speed);
        EXPECT_EQ(f.age.Get(), 0);
        // Bound to no boss: whatever becomes of it, they never reach it.
        EXPECT_EQ(f.wave, nullptr);
        EXPECT_EQ(f.owner, nullptr);
        EXPECT_TRUE(f.parent.expired());
        EXPECT_EQ(f.itemDrops, 0);
        EXPECT_TRUE(f.collidable);
    }
    EXPECT_EQ(cases[0].familiar->angularSpeed, -2.0);
    // The marchers are wide and stand still between their jumps.
    EXPECT_EQ(cases[3].familiar->hitSizeX, 32.0);
    EXPECT_EQ(std::make_pair(cases[3].familiar->vx, cases[3].familiar->vy),
              std::make_pair(0.0, 0.0));
    // A new turret glides to its slot of the row; a reborn one stays where it is.
    EXPECT_EQ(cases[4].familiar->moveFrames, 90);
    EXPECT_EQ(cases[5].familiar->moveFrames, 0);
}

TEST_F(ZakoObjExTest, TurretsGlideToTheirSlotsAlongTheTop) {
    constexpr double kSlotX[6] = {25, 175, 325, 475, 625, 775};
    // The outer slots lie beyond the standard play area; the minimum life of 300 keeps them.
    std::vector<std::shared_ptr<cZakoObjEx_05>> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(Make<cZakoObjEx_05>(&frame, i, false, cVec2{400, 120}));
    for (int n = 0; n < 95; ++n)
        for (auto& t : row) t->Update();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(row[i]->x, kSlotX[i]) << i;
        EXPECT_EQ(row[i]->y, 150.0) << i;
    }
    // An index outside the row has no slot to go to.
    EXPECT_EQ(Make<cZakoObjEx_05>(&frame, 6, false, cVec2{400, 120})->moveFrames, 0);
}

TEST_F(ZakoObjExTest, ShotDownEachRaisesItsCountThenPaysItsKillScoreAtTheNewRate) {
    struct Case {
        const char* name;
        std::shared_ptr<cZakoObjBase> familiar;
        int damageRise, erasedRise, picture;
    };
    const cVec2 at{400.0, 300.0};
    frame = 100;  // no scheduled step falls here
    const Case cases[] = {
        {"swarm", Make<cZakoObjEx_01>(at, 0.0, 2.0), 0, 0, -1},
        {"gunner", Make<cZakoObjEx_02>(&frame, at), 50000, 0, 3},
        {"diver", Make<cZakoObjEx_03>(at, 90.0, 15.0), 0, 100000, 4},
        {"marcher", Make<cZakoObjEx_04>(&frame, at, 0.0), 0, 50000, 3},
        {"turret", Make<cZakoObjEx_05>(&frame, 0, true, at), 0, 1000000, 6},
        {"streamer", Make<cZakoObjEx_06>(&frame, 0, at, 0.0), 0, 10000, 2},
    };
    cScoreSystem& score = cScoreSystem::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.familiar->age.Set(1);  // past the first frame's own steps
        StageRecord& record = *score.current;
        record = StageRecord{};
        record.damage = 300;
        record.erased = 200;
        score.UpdateRate();
        ClearPending();
        // The killing hit of the last frame took 40 from the 20 left.
        c.familiar->lastLife = 20;
        c.familiar->life = -20;
        EXPECT_FALSE(c.familiar->Update());
        // The bonus first; then the 20 left count as damage, and the kill pays at that rate.
        EXPECT_EQ(record.damage, 300 + c.damageRise + 20);
        EXPECT_EQ(record.erased, 200 + c.erasedRise);
        const int rate = 520 + c.damageRise + c.erasedRise;
        EXPECT_EQ(record.rate, rate);
        EXPECT_EQ(record.score, int64_t{20} * 10 * rate + int64_t{c.familiar->killScore} * rate);
        EXPECT_EQ(record.kills, 1);
        const auto popups = PendingOf<cEffectObj_UfoScore>(cEffect::GetInstance());
        if (c.picture < 0) {
            EXPECT_TRUE(popups.empty());
        } else {
            ASSERT_EQ(popups.size(), 1u);
            EXPECT_EQ(popups[0]->ufoRow, c.picture);
            EXPECT_EQ(std::make_pair(popups[0]->x, popups[0]->y), std::make_pair(at.x, at.y));
        }
    }
}

TEST_F(ZakoObjExTest, ATurretShotDownComesBackInItsPlace) {
    const cVec2 slot{175.0, 150.0};
    auto turret = Make<cZakoObjEx_05>(&frame, 1, false, slot);
    turret->Stop();  // already in its slot
    frame = 8000;
    turret->life = 0;
    turret->Update();
    EXPECT_FALSE(turret->alive);
    auto reborn = PendingOf<cZakoObjEx_05>(cZako::GetInstance());
    ASSERT_EQ(reborn.size(), 1u);
    const cZakoObjEx_05& next = *reborn[0];
    EXPECT_EQ(next.stageFrame, &frame);
    EXPECT_EQ(next.index, 1);
    EXPECT_EQ(std::make_pair(next.x, next.y), std::make_pair(slot.x, slot.y));
    EXPECT_EQ(next.alpha, 0);
    EXPECT_EQ(next.moveFrames, 0);
    EXPECT_EQ(next.self.lock(), reborn[0]);  // live from the end of the frame, by AddObj
    // Shot down in the frame in which all turrets go, or later, it comes back all the same.
    for (int f : {9500, 9501, 12000}) {
        SCOPED_TRACE(f);
        ClearPending();
        auto late = Make<cZakoObjEx_05>(&frame, 1, true, slot);
        frame = f;
        late->life = 0;
        late->Update();
        EXPECT_FALSE(late->alive);
        reborn = PendingOf<cZakoObjEx_05>(cZako::GetInstance());
        ASSERT_EQ(reborn.size(), 1u);
        EXPECT_EQ(reborn[0]->index, 1);
        EXPECT_EQ(reborn[0]->alpha, 0);
    }
}

TEST_F(ZakoObjExTest, ARebornTurretFiresAtOnceButSparklesOnlyOnceFadedIn) {
    auto turret = Make<cZakoObjEx_05>(&frame, 0, true, cVec2{25.0, 150.0});
    std::vector<int> flashFrames;
    int lasersAt7470 = 0;
    for (frame = 7400; frame < 7600; ++frame) {
        ClearPending();
        turret->Pattern();
        if (!cEffect::GetInstance().pending.empty()) flashFrames.push_back(frame);
        if (frame == 7470) lasersAt7470 = static_cast<int>(cLaser::GetInstance().pending.size());
    }
    EXPECT_EQ(lasersAt7470, 1);  // its scheduled laser, though unseen
    // alpha 0 + 2 a frame reaches 256 in the 128th Pattern (frame 7527); the flashes keep to
    // every third frame from 7100.
    EXPECT_EQ(turret->alpha, 256);
    ASSERT_FALSE(flashFrames.empty());
    EXPECT_EQ(flashFrames.front(), 7529);
    EXPECT_EQ(flashFrames.size(), 24u);  // 7529 to 7598
}

// What one turret's schedule fired in one frame.
struct Shot {
    int lasers = 0;
    double laserAngle = 0.0;
    int laserDuration = 0;
    int laserDelay = 0;
    int rings = 0;  // of 36
    double ringSpeed = 0.0;
    bool operator==(const Shot&) const = default;
};

TEST_F(ZakoObjExTest, TheTurretsFollowTheLaserScheduleByTheirIndex) {
    playerX = 400.0;
    playerY = 500.0;
    std::vector<std::map<int, Shot>> fired(6);
    std::vector<std::shared_ptr<cZakoObjEx_05>> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(Make<cZakoObjEx_05>(&frame, i, true, cVec2{25.0 + 150 * i, 150.0}));
    for (frame = 7440; frame <= 8760; ++frame) {
        for (int i = 0; i < 6; ++i) {
            ClearPending();
            row[i]->Pattern();
            Shot s;
            for (const auto& laser : cLaser::GetInstance().pending) {
                auto head = std::dynamic_pointer_cast<cLaserObj_Mother>(laser);
                ASSERT_NE(head, nullptr);
                ++s.lasers;
                s.laserAngle = head->angle;
                s.laserDuration = head->minLife;
                s.laserDelay = head->delay;
            }
            // Rings come 36 bullets at a time; the sprays one or two.
            const auto& bullets = cBullet::GetInstance().pending;
            if (bullets.size() >= 36) {
                s.rings = static_cast<int>(bullets.size()) / 36;
                s.ringSpeed = bullets[0]->speed;
            }
            if (s.lasers || s.rings) fired[i][frame] = s;
        }
    }
    const double aimAt = [&](double x) {
        return KitAtan2(500.0 - 150.0, 400.0 - x) * kRadToDeg;
    }(25.0);
    // Turret 0: its aimed and straight lasers, each ring as the beam starts, a second faster
    // ring a frame later from 8080 on, and the long beam at 8760.
    const std::map<int, Shot> expected0 = {
        {7470, {1, aimAt, 90, 40, 0, 0.0}}, {7510, {0, 0.0, 0, 0, 1, 10.0}},
        {7685, {1, 90.0, 40, 25, 0, 0.0}},  {7710, {0, 0.0, 0, 0, 1, 10.0}},
        {7730, {1, aimAt, 90, 40, 0, 0.0}}, {7770, {0, 0.0, 0, 0, 1, 10.0}},
        {7955, {1, 90.0, 110, 75, 0, 0.0}}, {8030, {0, 0.0, 0, 0, 1, 10.0}},
        {8080, {1, aimAt, 90, 40, 0, 0.0}}, {8120, {0, 0.0, 0, 0, 1, 10.0}},
        {8121, {0, 0.0, 0, 0, 1, 15.0}},    {8355, {1, aimAt, 80, 40, 0, 0.0}},
        {8395, {0, 0.0, 0, 0, 1, 10.0}},    {8396, {0, 0.0, 0, 0, 1, 15.0}},
        {8425, {1, aimAt, 75, 40, 0, 0.0}}, {8465, {0, 0.0, 0, 0, 1, 10.0}},
        {8466, {0, 0.0, 0, 0, 1, 15.0}},    {8557, {1, aimAt, 75, 40, 0, 0.0}},
        {8597, {0, 0.0, 0, 0, 1, 10.0}},    {8598, {0, 0.0, 0, 0, 1, 15.0}},
        {8760, {1, 90.0, 740, 60, 0, 0.0}},
    };
    EXPECT_EQ(fired[0], expected0);
    // At 7955 all six fire straight down, and their rings follow together at 8030.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fired[i].at(7955), (Shot{1, 90.0, 110, 75, 0, 0.0}));
        EXPECT_EQ(fired[i].at(8030), (Shot{0, 0.0, 0, 0, 1, 10.0}));
        EXPECT_EQ(fired[i].count(8031), 0u);
        // The straight run: 7685 + 2i, each turret its own frame.
        EXPECT_EQ(fired[i].at(7685 + 2 * i).laserDelay, 25);
        // Every turret twice in the round of twelve.
        EXPECT_EQ(fired[i].count(8425 + 22 * i), 1u);
        EXPECT_EQ(fired[i].count(8425 + 22 * (i + 6)), 1u);
    }
}

TEST_F(ZakoObjExTest, TheTurretsSpraysAndVolleysDrawSpeedBeforeAngle) {
    auto odd = Make<cZakoObjEx_05>(&frame, 1, true, cVec2{175.0, 150.0});
    auto even = Make<cZakoObjEx_05>(&frame, 2, true, cVec2{325.0, 150.0});
    odd->alpha = even->alpha = 0;  // keeps the flashes' draws out of the way
    const auto sprayed = [&](cZakoObjEx_05& t, int f) {
        frame = f;
        ClearPending();
        g_Draws.clear();
        t.alpha = 0;
        t.Pattern();
        std::vector<std::string> keys;
        for (const auto& b : cBullet::GetInstance().pending)
            keys.push_back(b->image == cBullet::GetInstance().GetBulletImage("Bullet_L2") ? "L2"
                                                                                          : "L2-1");
        return std::make_pair(keys, g_Draws);
    };
    SetRandomDrawObserver(RecordDraw);
    using Volley = std::pair<std::vector<std::string>, std::vector<int>>;
    // The shaking volley: twice an angle each for "Bullet_L2" and "Bullet_L2-1", at speed 20.
    EXPECT_EQ(sprayed(*odd, 7400),
              (Volley{{"L2", "L2-1", "L2", "L2-1"}, {360000, 360000, 360000, 360000}}));
    // Sprays: the speed, then the angle.
    EXPECT_EQ(sprayed(*odd, 8040), (Volley{{"L2-1"}, {5000, 360000}}));
    EXPECT_EQ(sprayed(*odd, 8380), (Volley{{"L2-1"}, {5000, 360000}}));
    EXPECT_EQ(sprayed(*even, 8380), (Volley{{}, {}}));  // the even slots join at 8395
    EXPECT_EQ(sprayed(*even, 8400), (Volley{{"L2-1"}, {5000, 360000}}));
    EXPECT_EQ(sprayed(*even, 9000), (Volley{{"L2", "L2-1"}, {5000, 360000, 5000, 360000}}));
    const auto bullet = cBullet::GetInstance().pending.at(0);
    EXPECT_GE(bullet->speed, 15.0);
    EXPECT_LE(bullet->speed, 20.0);
    // All turrets leave at 9500.
    sprayed(*even, 9500);
    EXPECT_FALSE(even->alive);
}

TEST_F(ZakoObjExTest, AGunnerOfTheLastWaveRoamsFiresThenSpraysAndLeavesWithItsWave) {
    playerX = 400.0;
    playerY = 500.0;
    auto gunner = Make<cZakoObjEx_02>(&frame, cVec2{250.0, -50.0});
    SetRandomDrawObserver(RecordDraw);
    std::map<int, std::vector<int>> draws;
    std::map<int, std::vector<std::pair<double, double>>> lasers;  // angle, speed
    std::map<int, cVec2> laserFrom;
    std::set<int> moves, sprays, charges;
    // Made at 4100; its first update sees 4101.
    for (frame = 4101; frame <= 4240 && gunner->alive; ++frame) {
        ClearPending();
        g_Draws.clear();
        gunner->Update();
        if (gunner->moveStep == 1 && gunner->moveFrames == 30) moves.insert(frame);
        if (!g_Draws.empty()) draws[frame] = g_Draws;
        for (const auto& l : cLaser::GetInstance().pending) {
            lasers[frame].push_back({l->angle, l->speed});
            laserFrom[frame] = {l->x, l->y};
        }
        if (!cBullet::GetInstance().pending.empty()) sprays.insert(frame);
        if (!cEffect::GetInstance().pending.empty()) charges.insert(frame);
    }
    EXPECT_EQ(moves, (std::set<int>{4101, 4161}));
    ASSERT_EQ(lasers.size(), 2u);
    ASSERT_EQ(lasers.at(4131).size(), 1u);
    EXPECT_EQ(lasers.at(4131)[0].second, 12.0);
    EXPECT_EQ(lasers.at(4161), (std::vector<std::pair<double, double>>{{90.0, 10.0}}));
    // Its first move: y drawn before x; at 4161 the move's draws again y first.
    EXPECT_EQ(draws.at(4101), (std::vector<int>{100, 400}));
    EXPECT_EQ(draws.at(4161), (std::vector<int>{250, 440}));
    // From 4170 a bullet every 3 frames, a charge at 4175, and at 4230 it is gone without an
    // explosion (the charge of 4175 is the only effect it made).
    EXPECT_EQ(*sprays.begin(), 4170);
    EXPECT_EQ(*sprays.rbegin(), 4230);
    EXPECT_EQ(sprays.size(), 21u);
    EXPECT_EQ(charges, (std::set<int>{4175}));
    EXPECT_FALSE(gunner->alive);
    EXPECT_EQ(frame, 4231);
}

TEST_F(ZakoObjExTest, RowsJumpTogetherOnTheWavesFramesWhateverTheirAge) {
    const cVec2 start{130.0, 25.0};
    auto right = Make<cZakoObjEx_04>(&frame, start, 0.0);
    auto left = Make<cZakoObjEx_04>(&frame, cVec2{670.0, 75.0}, 180.0);
    std::vector<int> jumps;
    int across = 0, down = 0;
    for (frame = 5679; frame <= 9300; ++frame) {
        const cVec2 before{right->x, right->y};
        right->Pattern();
        left->Pattern();
        if (right->x != before.x || right->y != before.y) jumps.push_back(frame);
        if (right->y - before.y > 49.0)
            ++down;
        else if (right->x - before.x > 59.0)
            ++across;
    }
    // The first of them, one frame after each of the boss's waves.
    const std::vector<int> first(jumps.begin(), jumps.begin() + 12);
    EXPECT_EQ(first, (std::vector<int>{5680, 5725, 5770, 5815, 5860, 5905, 5925, 5945, 5965, 5985,
                                       6030, 6075}));
    // Six of 120 and 72 of 60 across, 72 of 50 down; the last at 9227.
    EXPECT_EQ(jumps.back(), 9227);
    EXPECT_EQ(across, 6 + 72);
    EXPECT_EQ(down, 72);
    // The down step turns 90 degrees with the game's own factor: a hair to the right.
    const double downX = 50.0 * KitCos(1.57075), downY = 50.0 * KitSin(1.57075);
    EXPECT_GT(downX, 0.0);
    EXPECT_NEAR(right->x, start.x + 6 * 120 + 72 * 60 + 72 * downX, 1e-9);
    EXPECT_NEAR(right->y, start.y + 72 * downY, 1e-9);
    // The other way round for the row that faces left.
    EXPECT_NEAR(left->x, 670.0 - 6 * 120 - 72 * 60 + 72 * downX, 1e-3);
}

TEST_F(ZakoObjExTest, SwarmDiverAndStreamerMoveAndFireAsTheirOwnAgeSays) {
    // The swarm: faster by 0.15 and turned by its turn each frame.
    auto swarm = Make<cZakoObjEx_01>(cVec2{400.0, 300.0}, 30.0, 2.0);
    for (int i = 0; i < 10; ++i) swarm->Pattern();
    EXPECT_DOUBLE_EQ(swarm->speed, 6.5);
    EXPECT_DOUBLE_EQ(swarm->angle, 50.0);
    EXPECT_EQ(swarm->vx, KitCos(50.0 * kDegToRad) * swarm->speed);
    EXPECT_EQ(swarm->vy, KitSin(50.0 * kDegToRad) * swarm->speed);
    // The diver: at its first frame a laser pointing back, carried along.
    auto diver = Make<cZakoObjEx_03>(cVec2{300.0, -50.0}, 60.0, 15.0);
    ClearPending();
    diver->Pattern();
    ASSERT_EQ(cLaser::GetInstance().pending.size(), 1u);
    auto laser = std::dynamic_pointer_cast<cLaserObj_Mother>(cLaser::GetInstance().pending[0]);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->angle, 240.0);
    EXPECT_EQ(laser->owner, diver);
    EXPECT_EQ(laser->minLife, 60);
    EXPECT_EQ(laser->delay, 0);
    // The streamer: its row at random every frame (the draw first), two bullets at right angles
    // every 6 frames of its age.
    auto streamer = Make<cZakoObjEx_06>(&frame, 0, cVec2{-50.0, 50.0}, 0.0);
    SetRandomDrawObserver(RecordDraw);
    std::set<int> rows;
    for (int age = 0; age < 60; ++age) {
        ClearPending();
        g_Draws.clear();
        streamer->age.Set(age);
        streamer->Pattern();
        EXPECT_EQ(g_Draws, std::vector<int>{2});
        rows.insert(streamer->row);
        const auto& bullets = cBullet::GetInstance().pending;
        if (age % 6 != 0) {
            EXPECT_TRUE(bullets.empty()) << age;
            continue;
        }
        ASSERT_EQ(bullets.size(), 2u) << age;
        EXPECT_EQ(bullets[0]->angle, 90.0);
        EXPECT_EQ(bullets[1]->angle, -90.0);
        EXPECT_EQ(bullets[0]->speed, 10.0);
        EXPECT_EQ(bullets[0]->row, 1);
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2}));
}

TEST_F(ZakoObjExTest, WithoutAStageFrameTheTimedOnesKeepNoScheduleButStillPay) {
    const cVec2 at{400.0, 300.0};
    const std::shared_ptr<cZakoObjBase> familiars[] = {
        Make<cZakoObjEx_02>(nullptr, at),
        Make<cZakoObjEx_04>(nullptr, at, 0.0),
        Make<cZakoObjEx_05>(nullptr, 0, true, at),
        Make<cZakoObjEx_06>(nullptr, 0, at, 0.0),
    };
    for (const auto& f : familiars) {
        for (int i = 0; i < 200; ++i) f->Pattern();
        EXPECT_TRUE(f->alive);
    }
    // Only the streamer fires: by its age.
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
    ClearPending();
    familiars[0]->life = 0;
    familiars[0]->Pattern();
    EXPECT_EQ(PendingOf<cEffectObj_UfoScore>(cEffect::GetInstance()).size(), 1u);
}

}  // namespace
