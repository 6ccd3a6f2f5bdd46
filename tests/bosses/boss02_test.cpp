// The second boss through its whole section on Easy, Normal and Lunatic: its phases and spells on
// the stage frame, when it can be hit, the space backdrop and the erase windows, the banners and
// the opening events, where spell 0's blasts land, the cores of spell 2 fading after it, the route
// gate's two ways out, its death, and the section script's extend and request after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss2_script.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_02.h"
#include "enemies/boss_state.h"
#include "enemies/zako02_types.h"
#include "events/event_boss2_start.h"
#include "events/event_boss_end.h"
#include "events/event_boss_spell.h"
#include "objects/bullet.h"
#include "objects/bullet_kinds.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/laser_beam.h"

namespace {

// The phase index after the update that saw frame f, on a route through the gate; 0 once dead.
int ExpectedPhase(int f) {
    static constexpr int kEnds[] = {1745, 1999, 3060,  5040,  6350, 6360,
                                    7009, 9320, 11210, 12600, 13420};
    for (int i = 0; i < 11; ++i)
        if (f < kEnds[i]) return i + 1;
    return 0;
}

// The spell running after the update that saw frame f, or -1; spell 3 is closed by the script
// in the update after the boss's 13600.
int ExpectedSpell(int f) {
    if (f >= 3060 && f < 4950) return 0;
    if (f >= 5040 && f < 6350) return 1;
    if (f >= 7009 && f < 9320) return 2;
    if (f >= 11210 && f <= 13600) return 3;
    return -1;
}

bool Within(int f, std::initializer_list<std::pair<int, int>> windows) {
    for (const auto& [from, to] : windows)
        if (f >= from && f < to) return true;
    return false;
}

template <class Event>
int CountEvents() {
    int n = 0;
    for (const auto& e : cGameEvent::GetInstance().events)
        if (dynamic_cast<const Event*>(e.get()) != nullptr) ++n;
    return n;
}

// Nuclear bullets made in the update that saw the frame: live from its end, not yet aged.
int NewNuclearBullets() {
    int n = 0;
    for (const auto& obj : cBullet::GetInstance().live) {
        if (dynamic_cast<const cBulletNuclear*>(obj.get()) != nullptr && obj->age.Get() == 0) ++n;
    }
    return n;
}

// Where spell 0's lasers start (land 0) or its blasts land: aimed sets A and C 75 frames after
// their lasers on Easy, 45 on Normal and Lunatic; the sweeps B and D 45 frames after theirs.
// Outside the three levels the aimed sets' step is 0 and they fire nothing.
std::vector<int> BlastFrames(int level, bool lasers = false) {
    std::vector<int> frames;
    const int step = level == 0 ? 120 : 90;
    const int land = lasers ? 0 : level == 0 ? 75 : 45;
    const int sweepLand = lasers ? 0 : 45;
    const bool aimed = level <= 2;
    for (int t = 0; aimed && t < 540; t += step) frames.push_back(3240 + t + land);
    for (int k = 0; k <= 18; ++k) frames.push_back(3860 + 10 * k + sweepLand);
    for (int t = 0; aimed && t <= 450; t += step) frames.push_back(4120 + t + land);
    for (int k = 0; k <= 18; ++k) frames.push_back(4670 + 10 * k + sweepLand);
    return frames;
}

class Boss2Test : public BossFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Boss2Test, ThroughTheGateTheFightRunsItsPhasesAndSpellsOnTheStageFrame) {
    const int level = GetParam();
    StartSection(SectionBoss2, level);
    ForceGates(1);
    std::weak_ptr<cZakoObjBase> boss;
    std::vector<int> wrongPhase, wrongSpell, wrongSpace, wrongErase, wrongHit, blasts;
    std::map<int, int> extendsAt;
    std::vector<int> bannersAt, namesAt, endsAt;
    int startLife = 0, nameLife = 0, lastBanners = 0, lastNames = 0, lastEnds = 0;
    std::map<int, int> cores;
    const int extendsBefore = cScoreSystem::GetInstance().current->extends;
    int lastExtends = extendsBefore;
    RunUntil(14000, [&](int f) {
        startLife += CountEvents<cEventBoss2Start>();
        nameLife += CountEvents<cEventBoss2Name>();
        const int banners = CountEvents<cEventBoss2Spell>();
        if (banners > lastBanners) bannersAt.push_back(f);
        lastBanners = banners;
        const int names = CountEvents<cEventBoss2Name>();
        if (names > lastNames) namesAt.push_back(f);
        lastNames = names;
        const int ends = CountEvents<cEventBossEnd>();
        if (ends > lastEnds) endsAt.push_back(f);
        lastEnds = ends;
        // Made by the script in the update that saw 480, live from its end, updated from 482.
        if (f == 481) boss = FindBoss<cBossObj_02>();
        if (f < 482) return;
        const BossState state = ReadBoss(boss);
        if ((state.present ? state.phase : 0) != ExpectedPhase(f)) wrongPhase.push_back(f);
        const cScoreSystem& score = cScoreSystem::GetInstance();
        const int spell = score.spellActive ? score.spellIndex : -1;
        if (spell != ExpectedSpell(f)) wrongSpell.push_back(f);
        const bool space = Within(f, {{3060, 4950}, {5040, 6350}, {7009, 9320}, {11210, 12600}});
        if (g_SpaceBackdrop != space) wrongSpace.push_back(f);
        const bool erase =
            Within(f, {{4950, 5040}, {6350, 6360}, {7009, 7010}, {9320, 9330}, {12600, 12610}});
        if (cBullet::GetInstance().IsErasing() != erase) wrongErase.push_back(f);
        if (const auto body = boss.lock()) {
            // Out of reach through the core's crossing, age 0 to 209.
            if ((body->collidable != 0) != (f >= 692)) wrongHit.push_back(f);
        }
        if (f > 3060 && f < 5040 && NewNuclearBullets() > 0) blasts.push_back(f);
        int n = 0;
        for (const auto& obj : cZako::GetInstance().live)
            if (dynamic_cast<const cZakoObj18*>(obj.get()) != nullptr) ++n;
        cores[f] = n;
        if (score.current->extends != lastExtends) extendsAt[f] = score.current->extends;
        lastExtends = score.current->extends;
    });
    ASSERT_TRUE(wrongPhase.empty()) << "first wrong phase after frame " << wrongPhase.front();
    ASSERT_TRUE(wrongSpell.empty()) << "first wrong spell after frame " << wrongSpell.front();
    EXPECT_TRUE(wrongSpace.empty()) << "first wrong backdrop after frame " << wrongSpace.front();
    EXPECT_TRUE(wrongErase.empty()) << "first wrong erase after frame " << wrongErase.front();
    EXPECT_TRUE(wrongHit.empty()) << "first wrong collidable after frame " << wrongHit.front();
    // The opening disc lives 91 updates, the name 261: each leaves in its last one.
    EXPECT_EQ(startLife, 90);
    EXPECT_EQ(nameLife, 260);
    EXPECT_EQ(namesAt, (std::vector<int>{1745}));
    EXPECT_EQ(bannersAt, (std::vector<int>{3060, 5040, 7009, 11210}));
    EXPECT_EQ(endsAt, (std::vector<int>{13420}));
    EXPECT_EQ(blasts, BlastFrames(level));
    // One extend as each spell ends, the last one from the script once the boss has gone.
    EXPECT_EQ(extendsAt, (std::map<int, int>{{4950, extendsBefore + 1},
                                             {6350, extendsBefore + 2},
                                             {9320, extendsBefore + 3},
                                             {13601, extendsBefore + 4}}));
    // The cores of spell 2 fade once it is over: gone within 17 frames.
    EXPECT_GT(cores.at(9320), 0);
    EXPECT_EQ(cores.at(9340), 0);
    EXPECT_TRUE(boss.expired());
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 13801);
    EXPECT_EQ(m_Requests[0].section, SectionBoss2);
    EXPECT_EQ(m_Requests[0].flag, 1);
}

// A failed gate: the boss stops colliding, the short music plays from the gate frame, the player
// is held; at 6480 the boss drifts up and asks for the short route's clear. It is never removed,
// and the script gives no last spell's extend and makes no second request.
TEST_P(Boss2Test, AFailedGateSendsTheBossAwayOnTheShortRoute) {
    StartSection(SectionBoss2, GetParam());
    ForceGates(0);
    RunUntil(6359);
    const std::shared_ptr<cBossObj_02> boss = FindBoss<cBossObj_02>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->collidable, 1);
    RunUntil(6360);
    const cSoundSystem& sound = cSoundSystem::GetInstance();
    EXPECT_EQ(boss->collidable, 0);
    EXPECT_EQ(sound.currentMusic, sound.music.at(9).handle);
    EXPECT_NE(sound.currentMusic, 0);
    EXPECT_EQ(sound.followStage, 1);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
    EXPECT_EQ(cScoreSystem::GetInstance().feverOn, 0);
    EXPECT_FALSE(cBullet::GetInstance().IsErasing());
    RunUntil(6479);
    EXPECT_TRUE(m_Requests.empty());
    EXPECT_DOUBLE_EQ(boss->vy, 0.0);
    RunUntil(6480);
    EXPECT_NEAR(boss->vy, -2.0, 1e-6);
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 6480);
    EXPECT_EQ(m_Requests[0].flag, 0);

    const int extends = cScoreSystem::GetInstance().current->extends;
    RunUntil(14000, [&](int) {
        ASSERT_EQ(boss->phase, 6);
        ASSERT_EQ(boss->collidable, 0);
    });
    EXPECT_EQ(FindBoss<cBossObj_02>(), boss);  // far above the play area, still there
    EXPECT_LT(boss->y, -5000.0);
    EXPECT_EQ(cScoreSystem::GetInstance().current->extends, extends);
    EXPECT_EQ(m_Requests.size(), 1u);
}

// The pass plays no short music, sprays 25 KinMomo and moves the boss on.
TEST_P(Boss2Test, APassedGateLeadsToTheTrackingLasers) {
    StartSection(SectionBoss2, GetParam());
    ForceGates(1);
    RunUntil(6359);
    cItem::GetInstance().Clear();
    RunUntil(6360);
    const cSoundSystem& sound = cSoundSystem::GetInstance();
    EXPECT_NE(sound.currentMusic, sound.music.at(9).handle);
    const std::shared_ptr<cBossObj_02> boss = FindBoss<cBossObj_02>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->phase, 7);
    EXPECT_EQ(boss->collidable, 1);
    EXPECT_EQ(boss->moveFrames, 30);  // gliding to (400, 150)
    EXPECT_EQ(cItem::GetInstance().live.size(), 25u);
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Easy", "Normal", "Lunatic", "Extra"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Levels, Boss2Test, ::testing::Values(0, 1, 2), LevelName);

// The boss by itself, made by its adder, its phase and stage frame set by the test.
class Boss2AloneTest : public BossFixture {
protected:
    std::shared_ptr<cBossObj_02> MakeBoss(int level, int phase, int frame) {
        StartSection(SectionBoss2, level);
        cStageSystem::GetInstance().script = nullptr;
        m_Frame = frame;
        std::shared_ptr<cBossObj_02> boss = cZako::AddBoss02();
        boss->AttachStage(&m_Frame, nullptr);
        boss->phase = phase;
        cZako::GetInstance().Flush();
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
        cItem::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        return boss;
    }
    static void PlacePlayer(double x, double y) {
        const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
        player->x = x;
        player->y = y;
    }
    static size_t NewEnemies() { return cZako::GetInstance().pending.size(); }

    int m_Frame = 0;
};

// Set-up off the left edge, out of reach; the core slides in shrinking, swells out fading, and
// comes back at age 210 at the level's size, hittable.
TEST_F(Boss2AloneTest, TheCoreCrossesUnhittableAndComesBackAtItsLevelsSize) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        const auto boss = MakeBoss(level, 1, 500);
        EXPECT_DOUBLE_EQ(boss->x, 0.0);
        EXPECT_DOUBLE_EQ(boss->y, 350.0);
        EXPECT_EQ(boss->life, cBossObj_02::kLife);
        EXPECT_EQ(boss->collidable, 0);
        EXPECT_FALSE(boss->circleShown);
        std::map<int, std::pair<double, int>> looks;  // age: scale, alpha
        for (int age = 0; age <= 210; ++age) {
            boss->Update();
            looks[age] = {boss->scale, boss->alpha};
            if (age < 210) ASSERT_EQ(boss->collidable, 0) << age;
        }
        EXPECT_DOUBLE_EQ(looks[0].first, 5.0);
        EXPECT_NEAR(looks[59].first, 0.1, 1e-12);
        EXPECT_NEAR(looks[179].first, 10.0, 1e-12);
        EXPECT_EQ(looks[120].second, 255);
        EXPECT_EQ(looks[179].second, 0);
        EXPECT_EQ(boss->collidable, 1);
        EXPECT_EQ(boss->alpha, 255);
        const double size = level == 0 ? 0.5 : level == 1 ? 1.0 : 2.0;
        EXPECT_DOUBLE_EQ(boss->scale, size);
        EXPECT_DOUBLE_EQ(boss->hitSizeX, boss->image->hitSizeX * size);
    }
}

// A vertical dash runs down the column where the player stood at its start age, however the
// player moves during the warning; it crosses 1500 pixels in its last 20 frames.
TEST_F(Boss2AloneTest, AVerticalDashRunsWhereThePlayerStoodAtItsStart) {
    const auto boss = MakeBoss(1, 1, 500);
    boss->age.Set(570);
    PlacePlayer(250.0, 500.0);
    boss->Update();
    EXPECT_DOUBLE_EQ(boss->param, 250.0);
    // The game's degrees are a little off a true quarter turn: x strays by hundredths.
    EXPECT_NEAR(boss->x, 250.0, 0.1);
    EXPECT_NEAR(boss->y, 300.0 - 750.0, 1e-3);
    PlacePlayer(500.0, 500.0);
    std::vector<double> ys;
    while (boss->age.Get() <= 570 + 45 + 19) {
        boss->Update();
        if (boss->age.Get() > 570 + 45) {
            EXPECT_NEAR(boss->x, 250.0, 0.1);
            ys.push_back(boss->y);
        }
    }
    ASSERT_EQ(ys.size(), 20u);
    EXPECT_NEAR(ys.front(), 300.0 - 750.0, 1e-3);
    EXPECT_NEAR(ys.back(), 300.0 + 750.0, 1e-3);
}

// At 1745 the name shows, the true shape and its circle come, the player is held; at 1999 the
// player is free again.
TEST_F(Boss2AloneTest, TheTrueShapeComesWithItsName) {
    const auto boss = MakeBoss(1, 1, 1745);
    boss->Update();
    EXPECT_EQ(boss->phase, 2);
    EXPECT_EQ(boss->image, cZako::GetInstance().GetImgData("Boss_Pyrra"));
    EXPECT_TRUE(boss->circleShown);
    EXPECT_EQ(CountEvents<cEventBoss2Name>(), 1);
    EXPECT_EQ(cEffect::GetInstance().pending.size(), 9u);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
    m_Frame = 1999;
    boss->Update();
    EXPECT_EQ(boss->phase, 3);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 0);
}

// What a volley makes on each level, at the boss itself.
TEST_F(Boss2AloneTest, EachLevelFiresItsOwnVolleys) {
    struct Case {
        const char* what;
        int phase, frame;
        size_t bullets[3], lasers[3], enemies[3], items;
    };
    const Case cases[] = {
        {"a hop's ring", 3, 2210, {6, 18, 36}, {0, 0, 0}, {0, 0, 0}, 0},
        {"an aimed laser", 3, 2225, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, 0},
        {"the spray before spell 0", 3, 2950, {0, 5, 5}, {0, 0, 0}, {0, 0, 0}, 0},
        {"an aimed blast of spell 0", 4, 3285, {0, 51, 151}, {0, 0, 0}, {0, 0, 0}, 0},
        {"an aimed blast on Easy", 4, 3315, {31, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
        {"a sweep's blast", 4, 3905, {7, 16, 51}, {0, 0, 0}, {0, 0, 0}, 0},
        {"spell 1's rain", 5, 5200, {7, 13, 16}, {0, 0, 0}, {0, 0, 0}, 0},
        {"the spray behind the beams", 7, 6640, {3, 3, 3}, {0, 0, 0}, {0, 0, 0}, 0},
        {"a ring of cores", 8, 7160, {0, 0, 0}, {0, 0, 0}, {6, 6, 8}, 0},
        {"the spinning spray", 8, 7220, {1, 3, 6}, {0, 0, 0}, {0, 0, 0}, 0},
        {"a blast of the walk", 9, 10470, {11, 21, 41}, {0, 0, 0}, {0, 0, 0}, 0},
        {"the spray before spell 3", 9, 11000, {0, 5, 5}, {0, 0, 0}, {0, 0, 0}, 0},
        {"rings and a falling laser", 10, 11600, {8, 12, 24}, {1, 1, 1}, {0, 0, 0}, 0},
        {"a beam from the top", 10, 11780, {8, 12, 24}, {2, 2, 2}, {0, 0, 0}, 0},
        {"the end of spell 0", 4, 4950, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 25},
        {"the end of spell 1", 5, 6350, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0},
        {"the end of spell 2", 8, 9320, {1, 3, 6}, {0, 0, 0}, {0, 0, 0}, 50},
    };
    for (int level = 0; level < 3; ++level) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " on level " << level);
            const auto boss = MakeBoss(level, c.phase, c.frame);
            boss->Update();
            EXPECT_EQ(cBullet::GetInstance().pending.size(), c.bullets[level]);
            EXPECT_EQ(cLaser::GetInstance().pending.size(), c.lasers[level]);
            EXPECT_EQ(NewEnemies(), c.enemies[level]);
            EXPECT_EQ(cItem::GetInstance().pending.size(), c.items);
        }
    }
}

// The three beams of phase 7 sweep after the player half a degree a frame, the shorter way round;
// a difference of exactly 0 turns nothing.
TEST_F(Boss2AloneTest, TheBeamsTurnTowardsThePlayerTheShorterWay) {
    struct Case {
        const char* what;
        double playerX, playerY;
        bool fromAim;  // the work angle is the aim plus angle, else angle itself
        double angle;
        double turn;
    };
    const Case cases[] = {
        {"on the player", 300.0, 500.0, true, 0.0, 0.0},
        {"short of the player", 300.0, 500.0, true, -10.0, 0.5},
        {"past the player", 300.0, 500.0, true, 10.0, -0.5},
        {"on through 180", 100.0, 310.0, false, -175.0, -0.5},
        {"back through -180", 100.0, 290.0, false, 175.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto boss = MakeBoss(1, 7, 6640);
        boss->x = 400.0;
        boss->y = 300.0;
        PlacePlayer(c.playerX, c.playerY);
        const double start = (c.fromAim ? boss->GetAngleToPlayer() : 0.0) + c.angle;
        boss->workAngle = start;
        boss->Update();
        EXPECT_DOUBLE_EQ(boss->workAngle, start + c.turn);
    }
}

// The beams that follow the work angle take it every frame; once the boss has gone they keep
// the heading they had rather than reading it.
TEST_F(Boss2AloneTest, BeamsFollowTheWorkAngleAndOutliveTheBoss) {
    auto boss = MakeBoss(1, 7, 6580);
    boss->Update();
    cLaser& lasers = cLaser::GetInstance();
    ASSERT_EQ(lasers.pending.size(), 3u);
    lasers.Flush();
    boss->workAngle = 120.0;
    std::vector<std::shared_ptr<cLaserObj_Mother>> heads;
    for (const auto& obj : lasers.live)
        heads.push_back(std::dynamic_pointer_cast<cLaserObj_Mother>(obj));
    for (const auto& head : heads) {
        ASSERT_NE(head, nullptr);
        head->Update();
    }
    EXPECT_DOUBLE_EQ(heads[0]->angle, 120.0);
    EXPECT_DOUBLE_EQ(heads[1]->angle, 117.0);
    EXPECT_DOUBLE_EQ(heads[2]->angle, 123.0);
    boss.reset();
    cZako::GetInstance().Clear();
    for (const auto& head : heads) {
        EXPECT_EQ(head->angleRef, nullptr);
        head->Update();
    }
    EXPECT_DOUBLE_EQ(heads[1]->angle, 117.0);
}

// The swept beam of phase 9 rides with the boss and turns from -45 to 225 over 60 frames.
TEST_F(Boss2AloneTest, TheSweptBeamRidesWithTheBossThroughHalfATurn) {
    const auto boss = MakeBoss(1, 9, 10320);
    boss->Update();
    cLaser& lasers = cLaser::GetInstance();
    ASSERT_EQ(lasers.pending.size(), 1u);
    const auto head = std::dynamic_pointer_cast<cLaserObj_Mother>(lasers.pending[0]);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->owner, boss);
    EXPECT_EQ(head->angleRef, &boss->workAngle);
    m_Frame = 10459;
    boss->Update();
    EXPECT_DOUBLE_EQ(boss->workAngle, 225.0);
}

// The death: explosions, the core swelling from 1.5 by 0.0005 a frame to 13300, the ring of 18
// at 13415, the boss-end event, the player held, fever off and the boss gone at 13420.
TEST_F(Boss2AloneTest, TheDeathEndsAt13420) {
    const auto boss = MakeBoss(1, 10, 11360);
    boss->Update();
    EXPECT_DOUBLE_EQ(boss->scale, 1.5);
    EXPECT_EQ(boss->image, cZako::GetInstance().GetImgData("Boss_PyrraCore"));
    EXPECT_FALSE(boss->circleShown);
    m_Frame = 12600;
    boss->Update();
    EXPECT_EQ(boss->phase, 11);
    EXPECT_EQ(boss->alpha, 200);
    EXPECT_TRUE(cBullet::GetInstance().IsErasing());
    EXPECT_FALSE(g_SpaceBackdrop);
    cScoreSystem::GetInstance().feverOn = 1;
    for (m_Frame = 12601; m_Frame <= 13420; ++m_Frame) {
        ASSERT_TRUE(boss->alive);
        boss->Update();
        if (m_Frame == 12610) EXPECT_FALSE(cBullet::GetInstance().IsErasing());
    }
    EXPECT_NEAR(boss->scale, 1.8305, 1e-9);
    EXPECT_FALSE(boss->alive);
    EXPECT_EQ(boss->phase, 12);
    EXPECT_EQ(CountEvents<cEventBossEnd>(), 1);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
    EXPECT_EQ(cScoreSystem::GetInstance().feverOn, 0);
}

// Spell 0 alone on each level: a laser for every blast, the blast where it lands. Outside the
// three levels the aimed sets' step is 0, and a loop of a step of 0 is not entered: no laser at
// 3240 or 4120 and no blast after them, only the sweeps'.
TEST_F(Boss2AloneTest, SpellZeroFiresItsAimedSetsByTheStepOfTheLevel) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        const auto boss = MakeBoss(level, 4, 3061);
        std::vector<int> lasers, blasts;
        for (m_Frame = 3061; m_Frame < 4950; ++m_Frame) {
            boss->Update();
            if (!cLaser::GetInstance().pending.empty()) lasers.push_back(m_Frame);
            for (const auto& obj : cBullet::GetInstance().pending) {
                if (dynamic_cast<const cBulletNuclear*>(obj.get()) != nullptr) {
                    blasts.push_back(m_Frame);
                    break;
                }
            }
            cBullet::GetInstance().Clear();
            cLaser::GetInstance().Clear();
        }
        std::vector<int> expectedLasers = BlastFrames(level, true);
        std::vector<int> expectedBlasts = BlastFrames(level);
        std::sort(expectedLasers.begin(), expectedLasers.end());
        std::sort(expectedBlasts.begin(), expectedBlasts.end());
        EXPECT_EQ(lasers, expectedLasers);
        EXPECT_EQ(blasts, expectedBlasts);
    }
}

// Outside the three levels every period and step is 0: the fight still runs its course, with no
// division by zero and no endless loop.
TEST_F(Boss2AloneTest, OutsideTheThreeLevelsTheFightRunsItsCourse) {
    const auto boss = MakeBoss(3, 1, 482);
    for (m_Frame = 482; m_Frame <= 13420; ++m_Frame) {
        if (m_Frame == 6360) cScoreSystem::GetInstance().spellOutcome.fill(1);  // through the gate
        boss->Update();
        cBullet::GetInstance().Clear();
        cLaser::GetInstance().Clear();
    }
    EXPECT_FALSE(boss->alive);
}

}  // namespace
