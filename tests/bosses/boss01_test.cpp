// The first boss through its whole section on Easy, Normal and Lunatic: its phases and spells on
// the stage frame, the forest road's stars, the route gate's two ways out with their music and
// requests, its death, and the section script's extend and request after it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "background/bg_forest.h"
#include "bosses/boss1_script.h"
#include "bosses/boss_fixture.h"
#include "bosses/boss_obj_01.h"
#include "enemies/boss_state.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"

namespace {

// The phase index after the update that saw frame f, on a route through the gate; 0 once dead.
int ExpectedPhase(int f) {
    static constexpr int kEnds[] = {1830, 1999, 3305, 4660, 6600, 7950, 11420, 11640};
    for (int i = 0; i < 8; ++i)
        if (f < kEnds[i]) return i + 1;
    return 0;
}

// The spell running after the update that saw frame f, or -1; spell 2 is closed by the script
// in the update after the boss's 11780.
int ExpectedSpell(int f) {
    if (f >= 3305 && f < 4600) return 0;
    if (f >= 6600 && f < 7890) return 1;
    if (f >= 8080 && f <= 11780) return 2;
    return -1;
}

class Boss1Test : public BossFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Boss1Test, ThroughTheGateTheFightRunsItsPhasesAndSpellsOnTheStageFrame) {
    StartSection(SectionBoss1, GetParam());
    ForceGates(1);
    std::weak_ptr<cZakoObjBase> boss;
    std::vector<int> wrongPhase, wrongSpell;
    std::map<int, int> stars;
    const int extendsBefore = cScoreSystem::GetInstance().current->extends;
    std::map<int, int> extendsAt;
    int lastExtends = extendsBefore;
    RunUntil(12000, [&](int f) {
        // Made by the script in the update that saw 1141, live from its end, updated from 1142.
        if (f == 1140) EXPECT_EQ(FindBoss<cBossObj_01>(), nullptr);
        if (f == 1141) boss = FindBoss<cBossObj_01>();
        if (f < 1142) return;
        const BossState state = ReadBoss(boss);
        if ((state.present ? state.phase : 0) != ExpectedPhase(f)) wrongPhase.push_back(f);
        if (state.present) EXPECT_EQ(state.stageFrame, f);
        const cScoreSystem& score = cScoreSystem::GetInstance();
        const int spell = score.spellActive ? score.spellIndex : -1;
        if (spell != ExpectedSpell(f)) wrongSpell.push_back(f);
        stars[f] = g_Boss1ForestLoad->starOn;
        if (score.current->extends != lastExtends) extendsAt[f] = score.current->extends;
        lastExtends = score.current->extends;
    });
    ASSERT_TRUE(wrongPhase.empty()) << "first wrong phase after frame " << wrongPhase.front();
    ASSERT_TRUE(wrongSpell.empty()) << "first wrong spell after frame " << wrongSpell.front();
    // One extend as each spell ends, the last one from the script once the boss has gone.
    EXPECT_EQ(extendsAt, (std::map<int, int>{{4600, extendsBefore + 1},
                                             {7890, extendsBefore + 2},
                                             {11781, extendsBefore + 3}}));
    // The road's stars shine through the spells and blink with the last spell's dashes.
    const std::map<int, int> starsExpected = {
        {3304, 0},  {3305, 1},  {4599, 1},  {4600, 0},  {6599, 0},  {6600, 1},  {7889, 1},
        {7890, 0},  {8194, 0},  {8195, 1},  {8244, 1},  {8245, 0},  {9580, 1},  {9630, 0},
        {10270, 1}, {10320, 0}, {10695, 1}, {10769, 1}, {11419, 1}, {11420, 0}, {11900, 0},
    };
    for (const auto& [f, on] : starsExpected) EXPECT_EQ(stars.at(f), on) << "frame " << f;
    EXPECT_TRUE(boss.expired());
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 11921);
    EXPECT_EQ(m_Requests[0].section, SectionBoss1);
    EXPECT_EQ(m_Requests[0].flag, 1);
}

// A failed gate: the boss stops colliding, the short music plays from the gate frame, the player
// is held; at 8100 the boss drifts up and asks for the short route's clear. It is never removed,
// and the script gives no last spell's extend and makes no second request while the game runs
// on under the result screens.
TEST_P(Boss1Test, AFailedGateSendsTheBossAwayOnTheShortRoute) {
    StartSection(SectionBoss1, GetParam());
    ForceGates(0);
    RunUntil(7949);
    const std::shared_ptr<cBossObj_01> boss = FindBoss<cBossObj_01>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->collidable, 1);
    RunUntil(7950);
    const cSoundSystem& sound = cSoundSystem::GetInstance();
    EXPECT_EQ(boss->collidable, 0);
    EXPECT_EQ(sound.currentMusic, sound.music.at(5).handle);
    EXPECT_NE(sound.currentMusic, 0);
    EXPECT_EQ(sound.musicPlayType, SoundPlayBackground);
    EXPECT_EQ(sound.followStage, 1);
    EXPECT_EQ(cPlayer::GetPlayerObj()->inputLocked, 1);
    EXPECT_EQ(cScoreSystem::GetInstance().feverOn, 0);
    RunUntil(8099);
    EXPECT_TRUE(m_Requests.empty());
    EXPECT_DOUBLE_EQ(boss->vy, 0.0);
    RunUntil(8100);
    EXPECT_NEAR(boss->vy, -2.0, 1e-6);
    ASSERT_EQ(m_Requests.size(), 1u);
    EXPECT_EQ(m_Requests[0].frame, 8100);
    EXPECT_EQ(m_Requests[0].flag, 0);

    const int extends = cScoreSystem::GetInstance().current->extends;
    RunUntil(12200, [&](int) {
        ASSERT_EQ(boss->phase, 6);
        ASSERT_EQ(boss->collidable, 0);
    });
    EXPECT_EQ(FindBoss<cBossObj_01>(), boss);  // far above the play area, still there
    EXPECT_LT(boss->y, -5000.0);
    EXPECT_EQ(cScoreSystem::GetInstance().current->extends, extends);
    EXPECT_EQ(m_Requests.size(), 1u);
}

// The pass plays no short music and moves the boss on to its last spell.
TEST_P(Boss1Test, APassedGateLeadsToTheLastSpell) {
    StartSection(SectionBoss1, GetParam());
    ForceGates(1);
    RunUntil(7950);
    const cSoundSystem& sound = cSoundSystem::GetInstance();
    EXPECT_NE(sound.currentMusic, sound.music.at(5).handle);
    const std::shared_ptr<cBossObj_01> boss = FindBoss<cBossObj_01>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->phase, 7);
    EXPECT_EQ(boss->collidable, 1);
    EXPECT_EQ(boss->moveFrames, 30);  // gliding to (400, 150)
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Easy", "Normal", "Lunatic", "Extra"};
    return kNames[info.param];
}

// The boss is never fought outside the three levels; should it be (Extra), every period and step
// that the three levels give is 0 there, and the fight still runs its course: no division by
// zero, no endless ring.
INSTANTIATE_TEST_SUITE_P(Levels, Boss1Test, ::testing::Values(0, 1, 2, 3), LevelName);

// The boss by itself, made by its adder, its phase and stage frame set by the test.
using Boss1AloneTest = BossFixture;

// Set-up, spell starts and the death: nine pale ripples when it is made; a banner appended at once
// as each spell starts, with the card running; the boss-end event as it dies.
TEST_F(Boss1AloneTest, SetUpAndSpellStartsAppendTheirEvents) {
    StartSection(SectionBoss1, 1);
    cEffect::GetInstance().Clear();
    const std::shared_ptr<cBossObj_01> boss = cZako::AddBoss01({400.0, 200.0}, 0.0, 0.0);
    EXPECT_EQ(boss->life, cBossObj_01::kLife);
    EXPECT_EQ(boss->lastLife, cBossObj_01::kLife);
    EXPECT_DOUBLE_EQ(boss->circleScale, 3.0);
    EXPECT_EQ(cEffect::GetInstance().pending.size(), 9u);
    int frame = 0;
    boss->AttachStage(&frame, nullptr);
    struct Case {
        int phase, frame, spell;
    };
    const Case cases[] = {{3, 3305, 0}, {5, 6600, 1}, {7, 8080, 2}, {8, 11640, -1}};
    cGameEvent& events = cGameEvent::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        boss->phase = c.phase;
        frame = c.frame;
        const size_t before = events.events.size();
        boss->Update();
        EXPECT_EQ(events.events.size(), before + 1);
        const cScoreSystem& score = cScoreSystem::GetInstance();
        if (c.spell >= 0) {
            EXPECT_EQ(score.spellActive, 1);
            EXPECT_EQ(score.spellIndex, c.spell);
            EXPECT_EQ(boss->phase, c.phase + (c.spell == 2 ? 0 : 1));
        } else {
            EXPECT_FALSE(boss->alive);
            EXPECT_EQ(boss->phase, 9);
        }
    }
}

// What a volley makes on each level, at the boss itself: the star rings of phase 3 (none on Easy,
// one of 18 on Normal, two of 72 on Lunatic fifteen frames apart), the laser wheels of phase 5
// (none on Easy, twenty heads on Normal, forty on Lunatic, then the large stars), the falling
// stars of spell 1 (none on Easy) beside its one-frame laser, and the 25 KinMomo at the end of each
// of the first two spells.
TEST_F(Boss1AloneTest, EachLevelFiresItsOwnVolleys) {
    struct Case {
        const char* what;
        int phase, frame;
        size_t bullets[3], lasers[3], items;
    };
    const Case cases[] = {
        {"first ring of a burst", 3, 2705, {0, 18, 72}, {0, 0, 0}, 0},
        {"second ring of a burst", 3, 2720, {0, 0, 72}, {0, 0, 0}, 0},
        {"laser wheel", 5, 4785, {10, 30, 60}, {0, 20, 40}, 0},
        {"falling stars", 6, 6870, {0, 2, 7}, {1, 1, 1}, 0},
        {"end of spell 0", 4, 4600, {0, 0, 0}, {0, 0, 0}, 25},
        {"end of spell 1", 6, 7890, {0, 0, 0}, {0, 0, 0}, 25},
    };
    for (int level = 0; level < 3; ++level) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " on level " << level);
            StartSection(SectionBoss1, level);
            SeedRandom(100);  // Lunatic: a large star and a row of six small ones
            const std::shared_ptr<cBossObj_01> boss = cZako::AddBoss01({400.0, 200.0}, 0.0, 0.0);
            int frame = c.frame;
            boss->AttachStage(&frame, nullptr);
            boss->phase = c.phase;
            boss->scatterWidth = 30.0;
            cBullet::GetInstance().Clear();
            cLaser::GetInstance().Clear();
            cItem::GetInstance().Clear();
            boss->Update();
            EXPECT_EQ(cBullet::GetInstance().pending.size(), c.bullets[level]);
            EXPECT_EQ(cLaser::GetInstance().pending.size(), c.lasers[level]);
            EXPECT_EQ(cItem::GetInstance().pending.size(), c.items);
        }
    }
}

// On Normal the wheels curve one way and then the other, from one wheel to the next, starting
// with the rightward turning list at 4785.
TEST_F(Boss1AloneTest, NormalWheelsAlternateTheirTurn) {
    StartSection(SectionBoss1, 1);
    const std::shared_ptr<cBossObj_01> boss = cZako::AddBoss01({400.0, 200.0}, 0.0, 0.0);
    int frame = 0;
    boss->AttachStage(&frame, nullptr);
    boss->phase = 5;
    for (const auto& [wheel, turn] : {std::pair{4785, 1.0}, {4957, -1.0}, {5129, 1.0}}) {
        SCOPED_TRACE(wheel);
        frame = wheel;
        cLaser::GetInstance().Clear();
        boss->Update();
        // A copy: a head's first step makes its trail, which joins the same waiting list.
        const std::vector<cMasterBase::ObjPtr> heads = cLaser::GetInstance().pending;
        ASSERT_EQ(heads.size(), 20u);
        for (const auto& head : heads) {
            head->Update();  // the list's first step takes hold
            EXPECT_DOUBLE_EQ(head->angularSpeed, turn);
        }
    }
}

}  // namespace
