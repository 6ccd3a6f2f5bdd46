// The Session3 enemy types and the tutorial target: what each Setup sets, what each Pattern fires
// at which age on each difficulty (as the managers' pending lists receive it), the random draws
// in their order, the parts, links and satellites they make, and the guarded edges (a level
// outside the three, a satellite whose body is gone or was never there).
#include "enemies/zako03_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "enemies/zako.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"
#include "support/test_support.h"
#include "zako_types_fixture.h"

namespace {

// The x an enemy is placed at unless a test says otherwise; the firing cases put every enemy here,
// at y 100, so that, as their comment says, the player is straight below and every aim reads
// kAimDown.
constexpr double kCx = 400.0;
constexpr double kCy = 300.0;
// Straight down, as the game's own aim reads it (it turns radians back with 180/3.1415).
const double kAimDown = KitAtan2(1.0, 0.0) * kRadToDeg;

// Each test starts from a fixed random seed and ends back on Normal, because g_Difficulty is a
// global that almost every test changes.
class Zako03Test : public ZakoTypesFixture {
protected:
    void SetUp() override {
        ZakoTypesFixture::SetUp();
        // A fixed seed keeps the drawn values the same from run to run, though the tests read each
        // value back through a draw recorder rather than hard-coding it.
        SeedRandom(31);
    }
    void TearDown() override {
        ZakoTypesFixture::TearDown();
        // Restores Normal so a test that left Easy, Lunatic or an out-of-range level behind does
        // not change the next test's Setup.
        g_Difficulty = 1;
    }

    // An enemy at (x, y) made as the scripts make them, live at once; what its Setup made stays
    // on the pending lists.
    static std::shared_ptr<cZakoObjBase> Place(int type, int variant, double param, int minLife,
                                               double x = kCx, double y = 100.0,
                                               double angle = 90.0, double speed = 0.0,
                                               const char* key = "Zako_S") {
        // AddZako runs the type's Setup and puts the new enemy on the manager's pending list,
        // together with anything that Setup spawns.
        auto e = cZako::AddZako(0, type, {x, y}, angle, speed, key, 2, minLife, param, variant);
        auto& live = cZako::GetInstance().live;
        // Moving the enemy itself from pending to live leaves pending holding only the children
        // its Setup made, so tests can count them directly.
        live.push_back(e);
        auto& pending = cZako::GetInstance().pending;
        pending.erase(std::find(pending.begin(), pending.end(), e));
        return e;
    }
};

// What one update of an enemy made.
struct Made {
    // Counts are the sizes of the bullet, laser and enemy pending lists after one update; the
    // fields after them describe only the first bullet, or the first laser when there are no
    // bullets.
    int bullets = 0;
    int lasers = 0;
    int children = 0;
    std::string key;     // the first bullet's
    double angle = 0.0;  // the first bullet's or laser's heading
    double speed = 0.0;
    // Row and minimum life of that first bullet or laser, so the cases can check which image row a
    // shot draws from and how long it is kept.
    int row = 0;
    int minLife = 0;
    bool operator==(const Made&) const = default;
};

// Names a bullet by comparing its image pointer against the images of six known keys; any other
// image gives "?", so an unexpected bullet fails the key check rather than matching by accident.
std::string KeyOf(const cObjBase& bullet) {
    for (const char* key :
         {"Bullet_M", "Bullet_M3", "Bullet_L", "Bullet_L2", "Bullet_L2-1", "Bullet_StarS"})
        if (bullet.image == cBullet::GetInstance().GetBulletImage(key)) return key;
    return "?";
}

// Runs updates of the enemy alone; what each age made, taken off the pending lists.
std::map<int, Made> RunAges(cZakoObjBase& enemy, int ages) {
    // Keyed by the age each update ran at; ages that made nothing are left out, so the map's size
    // equals the number of firing ages.
    std::map<int, Made> out;
    auto& bullets = cBullet::GetInstance().pending;
    auto& lasers = cLaser::GetInstance().pending;
    auto& zako = cZako::GetInstance().pending;
    // Stops early once the enemy dies, so asking for more ages than it lives only runs it to its
    // death.
    for (int i = 0; i < ages && enemy.alive; ++i) {
        // Age is read before Update, so the first update is recorded under 0 and a shot fired at
        // fireStart 10 is recorded under 10.
        const int age = enemy.age.Get();
        enemy.Update();
        Made m;
        m.bullets = static_cast<int>(bullets.size());
        m.lasers = static_cast<int>(lasers.size());
        m.children = static_cast<int>(zako.size());
        // Bullets take precedence: when a ring and a laser come out on the same age, as with 306
        // on Lunatic at 120, the angle, speed, row and minimum life are the ring's.
        const cObjBase* first = !bullets.empty()  ? bullets[0].get()
                                : !lasers.empty() ? lasers[0].get()
                                                  : nullptr;
        if (first != nullptr) {
            // Lasers leave the key empty, so KeyOf is only ever asked about bullet images.
            m.key = bullets.empty() ? "" : KeyOf(*first);
            m.angle = first->angle;
            m.speed = first->speed;
            m.row = first->row;
            m.minLife = first->minLife;
        }
        if (m.bullets || m.lasers || m.children) out[age] = m;
        // Emptying all three lists after every update makes each count belong to that age alone;
        // children spawned along the way are dropped with them.
        bullets.clear();
        lasers.clear();
        zako.clear();
    }
    return out;
}

TEST_F(Zako03Test, SetupGivesEachTypeItsLifeScoreCirclesAndFlags) {
    struct Case {
        const char* name;
        int type, variant, difficulty;
        int life, kind, drops, score;
        double scale;
        double circle;  // 0: none
        double magic;   // 0: none
        int magicEnd;
        bool collidable;
        int alpha, targetable, invulnerable, minLife;
        int children;
    };
    // Every case passes 120 as the minimum life; the two 305 heads expect 60 instead, so their
    // Setup replaces it.
    const int m = 120;
    const Case cases[] = {
        {"301", 301, 0, 1, 110, 2, 5, 1000, 0.75, 0, 0, 0, true, 255, 1, 0, m, 0},
        {"302", 302, 0, 1, 300, 4, 50, 3000, 1.0, 0.8, 0, 0, true, 255, 1, 0, m, 0},
        {"303", 303, 0, 1, 10, 2, 1, 500, 1.0, 0, 0, 0, false, 0, 1, 0, m, 0},
        {"304 body", 304, 0, 1, 150, 4, 50, 5000, 1.0, 0.6, 0.5, m, false, 0, 1, 0, m, 0},
        {"304 part", 304, 1, 1, 300, 3, 5, 300, 1.0, 0.4, 0, 0, true, 255, 1, 0, m, 0},
        {"305 head", 305, 0, 1, 300, 4, 10, 10000, 1.0, 0.5, 0, 0, true, 255, 1, 0, 60, 0},
        {"305 second head", 305, 2, 1, 300, 4, 10, 10000, 1.0, 0.5, 0, 0, true, 255, 1, 0, 60, 0},
        {"305 link", 305, 20, 1, 20, 2, 3, 300, 1.0, 0, 0, 0, true, 255, 1, 0, m, 0},
        {"305 large link", 305, 80, 1, 80, 2, 15, 5000, 1.0, 0.5, 0, 0, true, 255, 1, 0, m, 0},
        {"306", 306, 0, 1, 1800, 5, 150, 100000, 1.0, 1.0, 1.0, m, true, 255, 1, 0, m, 0},
        {"307", 307, 0, 1, 5, 2, 1, 100, 1.0, 0, 0, 0, true, 255, 1, 0, m, 0},
        {"308", 308, 0, 1, 10, 3, 5, 1000, 1.0, 0, 0.3, m, true, 255, 1, 0, m, 0},
        {"309 body", 309, 0, 1, 900, 5, 100, 100000, 1.0, 0.75, 0.8, m, true, 255, 1, 0, m, 0},
        {"309 satellite", 309, 1, 1, 1, 4, 10, 100, 1.0, 0.5, 0, 0, true, 255, 0, 99999, m, 0},
        {"310", 310, 0, 1, 1, 2, 1, 100, 1.0, 0, 0.3, 30, true, 255, 1, 0, m, 0},
        {"311", 311, 0, 1, 1, 0, 0, 0, 1.0, 0, 0, 0, false, 0, 1, 0, m, 0},
        {"tutorial", 1001, 0, 1, 30, 3, 3, 500, 1.0, 0.5, 0, 0, true, 255, 1, 0, m, 0},
        {"tutorial with drops", 1001, 1, 1, 30, 3, 100, 500, 1.0, 0.5, 0, 0, true, 255, 1, 0, m, 0},
    };
    // The circle entry is the basis for hit size: a type with a circle scale c expects hitSizeX
    // equal to the entry's hitSizeX times c, for example 0.8 times it for 302.
    const cImgData* circle = cZako::GetInstance().GetCircleEntry();
    ASSERT_NE(circle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        // All types are made at the same spot, heading and speed, with param 0, so any difference
        // in the checked fields comes from type, variant and level alone.
        auto e = cZako::AddZako(0, c.type, {300, 200}, 90, 0, "Zako_S", 2, m, 0.0, c.variant);
        EXPECT_EQ(e->life, c.life);
        // lastLife starts out equal to life.
        EXPECT_EQ(e->lastLife, c.life);
        EXPECT_EQ(e->explosionKind, c.kind);
        EXPECT_EQ(e->itemDrops, c.drops);
        EXPECT_EQ(e->killScore, c.score);
        EXPECT_DOUBLE_EQ(e->scale, c.scale);
        EXPECT_EQ(e->bossCircle, c.circle > 0);
        if (c.circle > 0) {
            EXPECT_DOUBLE_EQ(e->circleScale, c.circle);
            EXPECT_DOUBLE_EQ(e->hitSizeX, circle->hitSizeX * c.circle);
        }
        EXPECT_EQ(e->magicCircle, c.magic > 0);
        if (c.magic > 0) {
            EXPECT_DOUBLE_EQ(e->magicScale, c.magic);
            EXPECT_EQ(e->magicEndAge, c.magicEnd);
        }
        EXPECT_EQ(e->collidable, c.collidable);
        EXPECT_EQ(e->alpha, c.alpha);
        EXPECT_EQ(e->targetable, c.targetable);
        EXPECT_EQ(e->invulnerableFrames, c.invulnerable);
        EXPECT_EQ(e->minLife, c.minLife);
        // Clearing between cases keeps one type's spawned children and effects off the lists the
        // next case builds on.
        ClearAll();
    }
}

TEST_F(Zako03Test, SetupDrawsPlacesAndAimsAsEachTypeDoes) {
    // 301: the first shot's age is drawn within a bound by level.
    for (int level : {0, 1, 2}) {
        g_Difficulty = level;
        testsupport::cRandomDrawRecorder draws;
        auto e = Place(301, 0, 0, 100);
        // ByDifficulty picks one of its three values by the current level, so the single draw's
        // bound depends on the level, and the drawn value itself becomes the first shot's age.
        EXPECT_EQ(draws.Bounds(), std::vector<int>{ByDifficulty(300, 90, 60)});
        EXPECT_EQ(e->fireStart, draws.draws[0].second);
        EXPECT_DOUBLE_EQ(e->workAngle, 0.0);
    }
    // 302 turns its first rings by 45 on Normal only.
    g_Difficulty = 1;
    // Only Normal and Lunatic are compared here: 45 on Normal, 0 on Lunatic.
    EXPECT_DOUBLE_EQ(Place(302, 0, 0, 100)->workAngle, 45.0);
    g_Difficulty = 2;
    EXPECT_DOUBLE_EQ(Place(302, 0, 0, 100)->workAngle, 0.0);
    // The tutorial target draws once; nothing reads it.
    {
        testsupport::cRandomDrawRecorder draws;
        // The recorder sees exactly one draw, bounded by 30, while the target is made.
        Place(1001, 0, 0, 100);
        EXPECT_EQ(draws.Bounds(), std::vector<int>{30});
    }
    // 303 stands, its variant becomes the radius; only an unturned one gathers a ripple.
    ClearAll();
    // Variant 7 with heading 0 and speed 3: after Setup the variant reads 0, both velocities are
    // zero, and exactly one effect waits on the effect list.
    auto spiral = Place(303, 7, 2.0, 100, 300, 200, 0, 3);
    EXPECT_EQ(spiral->variant, 0);
    EXPECT_DOUBLE_EQ(spiral->vx, 0.0);
    EXPECT_DOUBLE_EQ(spiral->vy, 0.0);
    EXPECT_EQ(cEffect::GetInstance().pending.size(), 1u);
    ClearAll();
    // The same spiral turned to heading 10 leaves no effect, so only heading 0 gathers the ripple.
    Place(303, 7, 2.0, 100, 300, 200, 10, 3);
    EXPECT_TRUE(cEffect::GetInstance().pending.empty());
    // 307 and the first-mode chain head fly at the player at their own speed.
    playerX = 300;
    playerY = 500;
    for (int type : {307, 305}) {
        auto e = Place(type, 0, 0, 100, 600, 100, 0, 5);
        const double aim = KitAtan2(400.0, -300.0);
        EXPECT_NEAR(e->vx, 5 * KitCos(aim), 1e-3) << type;
        EXPECT_NEAR(e->vy, 5 * KitSin(aim), 1e-3) << type;
    }
    // 308 starts 800 out along its heading from where it was made, standing.
    auto spinner = Place(308, 0, 0, 100, 300, 200, 90, 4);
    EXPECT_DOUBLE_EQ(spinner->moveStart.x, 300);
    EXPECT_DOUBLE_EQ(spinner->y, 200 + 800 * KitSin(90 * kDegToRad));
    EXPECT_DOUBLE_EQ(spinner->vx, 0.0);
}

TEST_F(Zako03Test, EachTypeFiresOnItsAgesByDifficulty) {
    struct Case {
        const char* name;
        int type, variant, difficulty;
        double param;
        // 301 draws its first shot's age in Setup, so a case pins it here to make the firing ages
        // fixed.
        int minLife, fireStart;  // fireStart < 0 keeps the one Setup set
        int ages;
        std::map<int, Made> made;
    };
    // The player is straight below (400, 100): every aim is kAimDown; -1 leaves the angle out.
    const Made straight = {1, 0, 0, "Bullet_M", 90, 3.0, 2, 30};
    const Made l2ring2 = {2, 0, 0, "Bullet_L2-1", 0, 8.0, 2, 30};
    // The ages show each pattern's period. 301 on Easy with fireStart 10 fires at 10, 160 and 310,
    // 150 apart; on Normal with minimum life 200 nothing comes after 180. 306 on Lunatic fires a
    // ring and a laser together at 120.
    const Case cases[] = {
        {"301 easy: straight down only",
         301,
         0,
         0,
         0,
         400,
         10,
         400,
         {{10, straight}, {160, straight}, {310, straight}}},
        {"301 normal: aimed too, stops at the minimum life",
         301,
         0,
         1,
         0,
         200,
         0,
         400,
         {{0, {2, 0, 0, "Bullet_M", 90, 3.0, 2, 30}},
          {90, straight},
          {150, {1, 0, 0, "Bullet_M", kAimDown, 4.0, 2, 30}},
          {180, straight}}},
        {"302 easy: two-way rings every 4",
         302,
         0,
         0,
         0,
         100,
         -1,
         9,
         {{0, l2ring2}, {4, l2ring2}, {8, l2ring2}}},
        {"302 lunatic: six-way rings and a random spray every 3",
         302,
         0,
         2,
         0,
         100,
         -1,
         4,
         {{0, {7, 0, 0, "Bullet_L2-1", 0, 8.0, 2, 30}},
          {3, {1, 0, 0, "Bullet_L2", -1, 3.0, 0, 30}}}},
        {"306 easy: homing lasers only, from 120 to 60 before the end",
         306,
         0,
         0,
         0,
         400,
         -1,
         400,
         {{120, {0, 1, 0, "", -1, 8.0, 2, 150}}, {270, {0, 1, 0, "", -1, 8.0, 2, 150}}}},
        {"306 lunatic: rings every 30 from 90, lasers every 60 up to 60 before the end",
         306,
         0,
         2,
         0,
         200,
         -1,
         181,
         {{90, {12, 0, 0, "Bullet_L", 0, 3.0, 2, 30}},
          {120, {12, 1, 0, "Bullet_L", 0, 3.0, 2, 30}},
          {150, {12, 0, 0, "Bullet_L", 0, 3.0, 2, 30}},
          {180, {12, 0, 0, "Bullet_L", 0, 3.0, 2, 30}}}},
        {"308 normal: two stars every 2, gone after its minimum life",
         308,
         0,
         1,
         0,
         3,
         -1,
         10,
         {{0, {2, 0, 0, "Bullet_StarS", 93 - 7.5, 15.0, 2, 0}},
          {2, {2, 0, 0, "Bullet_StarS", 99 - 7.5, 15.0, 2, 0}},
          {4, {2, 0, 0, "Bullet_StarS", 99 - 7.5, 15.0, 2, 0}}}},
        {"310 easy: straight at the player",
         310,
         0,
         0,
         12.0,
         100,
         -1,
         40,
         {{30, {1, 0, 0, "Bullet_L", kAimDown, 12.0, 2, 30}}}},
        {"tutorial: quiet without a variant", 1001, 0, 1, 0, 100, -1, 70, {}},
        {"tutorial: aimed orbs every 30",
         1001,
         2,
         1,
         0,
         100,
         -1,
         61,
         {{0, {1, 0, 0, "Bullet_L", kAimDown, 3.0, 2, 30}},
          {30, {1, 0, 0, "Bullet_L", kAimDown, 3.0, 2, 30}},
          {60, {1, 0, 0, "Bullet_L", kAimDown, 3.0, 2, 30}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        // Every case starts at (400, 100), heading 90 and standing, whatever speed its type would
        // use.
        auto e = Place(c.type, c.variant, c.param, c.minLife, kCx, 100, 90, 0);
        if (c.fireStart >= 0) e->fireStart = c.fireStart;
        // ClearAll drops what Setup made and also empties the live list, so the enemy is put back
        // as the only live one before its updates.
        ClearAll();
        cZako::GetInstance().live.push_back(e);
        std::map<int, Made> got = RunAges(*e, c.ages);
        // Comparing sizes first catches an extra firing age that the loop over the expected ages
        // would miss.
        ASSERT_EQ(got.size(), c.made.size());
        for (const auto& [age, want] : c.made) {
            SCOPED_TRACE(age);
            ASSERT_TRUE(got.count(age));
            const Made& m = got[age];
            EXPECT_EQ(m.bullets, want.bullets);
            EXPECT_EQ(m.lasers, want.lasers);
            EXPECT_EQ(m.key, want.key);
            // An expected angle below zero, the -1 sentinel, skips the heading check for random
            // sprays and homing lasers.
            if (want.angle >= 0) EXPECT_NEAR(m.angle, want.angle, 1e-9);
            EXPECT_DOUBLE_EQ(m.speed, want.speed);
            EXPECT_EQ(m.row, want.row);
            EXPECT_EQ(m.minLife, want.minLife);
        }
        ClearAll();
    }
}

TEST_F(Zako03Test, BrokenBodyBurstsIntoFourPartsWholeOneRingsAndLeaves) {
    for (bool broken : {true, false}) {
        SCOPED_TRACE(broken);
        g_Difficulty = 1;
        // The score is read before the run because the score system carries over between loops;
        // the kill is checked as a difference.
        const int64_t score = cScoreSystem::GetInstance().current->score;
        auto body = Place(304, 0, 0, 100, 300, 200, 0, 0);
        ClearAll();
        cZako::GetInstance().live.push_back(body);
        // Forty ages with its life untouched, before the break is staged.
        RunAges(*body, 40);
        if (broken) body->life = -5;  // shot down behind its circle
        RunAges(*body, 60);
        EXPECT_EQ(body->alive, 1);
        // A body whose life fell below zero reads 999999 from here on and stays alive; a whole one
        // keeps its Setup life of 150.
        EXPECT_EQ(body->life, broken ? 999999 : 150);
        // Ages 0 to 99 have run, so this update is at age 100, the minimum life passed to Place.
        body->Update();  // age 100, its minimum life
        auto& pending = cZako::GetInstance().pending;
        if (broken) {
            EXPECT_EQ(body->alive, 0);
            EXPECT_EQ(body->bossCircle, 0);
            ASSERT_EQ(pending.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                const auto& part = static_cast<const cZakoObjBase&>(*pending[i]);
                // Four parts at 45, 135, 225 and 315 degrees, all at speed 2.5, with minimum lives
                // 50, 51, 52 and 53.
                EXPECT_DOUBLE_EQ(part.angle, 45 + 90 * i);
                EXPECT_DOUBLE_EQ(part.speed, 2.5);
                EXPECT_EQ(part.minLife, 50 + i);
                EXPECT_EQ(part.variant, 1);
                EXPECT_EQ(part.image, cZako::GetInstance().GetImgData("Zako_Dummy"));
                EXPECT_DOUBLE_EQ(part.x, body->x);
                EXPECT_DOUBLE_EQ(part.y, body->y);
            }
            // At least the 5000 kill score that Setup gives the 304 body.
            EXPECT_GE(cScoreSystem::GetInstance().current->score - score, 5000);
            // Only the spray of that age; no ring.
            EXPECT_EQ(cBullet::GetInstance().pending.size(), 1u);
        } else {
            EXPECT_EQ(body->alive, 1);
            EXPECT_TRUE(pending.empty());
            auto& bullets = cBullet::GetInstance().pending;
            // The spray of that age, then the ring.
            ASSERT_EQ(bullets.size(), 37u);
            EXPECT_EQ(KeyOf(*bullets[0]), "Bullet_M3");
            EXPECT_EQ(KeyOf(*bullets[1]), "Bullet_L");
            EXPECT_EQ(bullets[1]->minLife, 0);
            ClearAll();
            // ClearAll emptied the live list, so the body is put back before it runs on.
            cZako::GetInstance().live.push_back(body);
            // 49 updates cover ages 101 to 149, and the body is still standing at the end of them.
            RunAges(*body, 49);  // to age 149
            EXPECT_DOUBLE_EQ(body->vy, 0.0);
            body->Update();
            // Up along the game's own quarter turn.
            EXPECT_DOUBLE_EQ(body->vx, 3.0 * KitCos(-1.57075));
            EXPECT_DOUBLE_EQ(body->vy, 3.0 * KitSin(-1.57075));
        }
        ClearAll();
    }
}

TEST_F(Zako03Test, PartsFireOnceByLevelAndVanishWithoutScore) {
    struct Case {
        int difficulty, layers;
        bool ring;
    };
    // Bullet layers by level (Easy 3, Normal 5, Lunatic 15), with a ring of 9 added on Normal and
    // Lunatic: 24 bullets in all on Lunatic.
    for (const Case& c : {Case{0, 3, false}, Case{1, 5, true}, Case{2, 15, true}}) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        // A part as the broken body makes it: variant 1, the Zako_Dummy image and a minimum life,
        // here 5.
        auto part = Place(304, 1, 0, 5, kCx, 100, 0, 0, "Zako_Dummy");
        const int64_t score = cScoreSystem::GetInstance().current->score;
        const std::map<int, Made> got = RunAges(*part, 10);
        ASSERT_EQ(got.size(), 1u);
        // The part fires only once, at its minimum life of 5, and is gone after that update with
        // no score and no explosion effect.
        const Made& m = got.at(5);
        EXPECT_EQ(m.bullets, c.layers + (c.ring ? 9 : 0));
        EXPECT_EQ(m.key, "Bullet_L2-1");
        EXPECT_NEAR(m.angle, kAimDown, 1e-9);
        EXPECT_DOUBLE_EQ(m.speed, 2.0);
        EXPECT_EQ(m.minLife, 0);
        EXPECT_EQ(part->alive, 0);
        EXPECT_EQ(cScoreSystem::GetInstance().current->score, score);
        EXPECT_TRUE(cEffect::GetInstance().pending.empty());
        ClearAll();
    }
}

TEST_F(Zako03Test, ChainHeadsLayLinksAndEverythingScattersInDrawOrder) {
    g_Difficulty = 2;
    // A second-mode head: its links' minimum lives count down to the script's end frame.
    auto head = Place(305, 2, 45.0, 300, 300, 200, 0, 0);
    EXPECT_EQ(static_cast<cZakoObj03_05&>(*head).chainEnd, 300);
    auto& pending = cZako::GetInstance().pending;
    // The head is updated directly rather than through RunAges, so each age's pending lists stay
    // readable; they are cleared by hand at the end of each pass.
    for (int age = 0; age <= 12; ++age) {
        SCOPED_TRACE(age);
        testsupport::cRandomDrawRecorder draws;
        head->Update();
        // A link every 6 ages: at 0, 6 and 12 here.
        const bool lays = age % 6 == 0;
        ASSERT_EQ(pending.size(), lays ? 1u : 0u);
        if (lays) {
            const auto& link = static_cast<const cZakoObjBase&>(*pending[0]);
            // A link laid at age 12 gets 300 - 12 = 288, so every link reaches its minimum life at
            // the same frame.
            EXPECT_EQ(link.minLife, 300 - age);
            EXPECT_EQ(link.variant, 80);
            EXPECT_EQ(link.life, 80);
            EXPECT_DOUBLE_EQ(link.param, 45.0);
            EXPECT_EQ(link.image, cZako::GetInstance().GetImgData("Zako_Kedama"));
        }
        // Speed, then heading, every 3 on Lunatic.
        const std::vector<int> scatter = {2000, 360000};
        EXPECT_EQ(draws.Bounds(), age % 3 == 0 ? scatter : std::vector<int>{});
        if (age % 3 == 0) {
            const cObjBase& b = *cBullet::GetInstance().pending.back();
            // Speed is the first draw plus 2000, over 1000, so a draw of 1500 gives 3.5; the
            // heading is the second draw over 1000, in degrees.
            EXPECT_DOUBLE_EQ(b.speed, (draws.draws[0].second + 2000) / 1000.0);
            EXPECT_DOUBLE_EQ(b.angle, draws.draws[1].second / 1000.0);
            EXPECT_EQ(b.minLife, 0);
        }
        pending.clear();
        cBullet::GetInstance().pending.clear();
    }
    // A first-mode head lays short-lived small links.
    auto first = Place(305, 0, 999.0, 300);
    first->Update();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]->minLife, 30);
    EXPECT_EQ(static_cast<const cZakoObjBase&>(*pending[0]).variant, 20);
    ClearAll();
    // Links leave at their minimum life: along param, or anywhere when param is 999 or more.
    auto along = Place(305, 20, 30.0, 3, 300, 200, 0, 0);
    RunAges(*along, 4);
    EXPECT_NEAR(along->vx, 4.0 * KitCos(30 * kDegToRad), 1e-12);
    auto anywhere = Place(305, 20, 999.0, 3, 300, 200, 0, 0);
    // Ages 0 to 2; the next update, at age 3, is the one that draws.
    RunAges(*anywhere, 3);
    testsupport::cRandomDrawRecorder draws;
    anywhere->Update();
    ASSERT_EQ(draws.Bounds(), std::vector<int>{360000});
    // With param 999 the link draws one heading bounded by 360000 and leaves at speed 2.5 rather
    // than the 4 used along a param.
    EXPECT_NEAR(anywhere->vx, 2.5 * KitCos(draws.draws[0].second / 1000.0 * kDegToRad), 1e-12);
}

TEST_F(Zako03Test, EllipseBodyBringsSatellitesThatDieOnlyWithIt) {
    g_Difficulty = 1;
    // Speed 3.5 gives three satellites, each 20 degrees further on, holding the body.
    auto body = Place(309, 0, 1.5, 100, 0, 0, 30, 3.5);
    auto& pending = cZako::GetInstance().pending;
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_DOUBLE_EQ(body->x, kCx + 450 * KitCos(30 * kDegToRad));
    EXPECT_DOUBLE_EQ(body->vx, 0.0);
    std::vector<std::shared_ptr<cZakoObjBase>> satellites;
    for (int j = 0; j < 3; ++j) {
        auto s = std::static_pointer_cast<cZakoObjBase>(pending[j]);
        // The satellites sit at 50, 70 and 90 degrees, each on row 6, with the body's minimum
        // life, its param as turnRate, and the body as owner.
        EXPECT_DOUBLE_EQ(s->angle, 30 + 20 * (j + 1));
        EXPECT_EQ(s->row, 6);
        EXPECT_EQ(s->minLife, 100);
        EXPECT_DOUBLE_EQ(static_cast<cZakoObj03_09&>(*s).turnRate, 1.5);
        EXPECT_EQ(s->owner, body);
        satellites.push_back(s);
    }
    EXPECT_EQ(Place(309, 0, 1.5, 100, 0, 0, 30, 3.0)->alive, 1);
    // The three earlier satellites plus two more from the speed-3 body; Place already took the
    // body itself off the list.
    EXPECT_EQ(pending.size(), 5u) << "speed 3 gives two";
    ClearAll();
    // Before its minimum life a satellite outlives its body; from then on it goes with it, in
    // the same update, with its explosion and score.
    auto& s = *satellites[0];
    body->alive = 0;
    body->life = 0;
    // Clearing the live list stands in for the manager letting the dead body go; the satellite
    // still holds it as its owner.
    cZako::GetInstance().live.clear();  // the manager let the body go
    // Ages 0 to 99, all before its minimum life of 100: the satellite is still alive with its life
    // of 1.
    RunAges(s, 100);
    EXPECT_EQ(s.alive, 1);
    EXPECT_EQ(s.life, 1);
    // At age 100 the satellite dies with its dead body and leaves an explosion effect.
    s.Update();
    EXPECT_EQ(s.alive, 0);
    EXPECT_FALSE(cEffect::GetInstance().pending.empty());
    // One made without a body counts it as gone.
    auto alone = Place(309, 1, 1.5, 10);
    ASSERT_EQ(alone->owner, nullptr);
    RunAges(*alone, 11);
    EXPECT_EQ(alone->alive, 0);
}

TEST_F(Zako03Test, EllipseBodyFiresAimedOrRandomByLevel) {
    struct Case {
        int difficulty;
        int bullets;  // at each firing age
        std::vector<int> bounds;
    };
    // Easy fires one random bullet and Lunatic two, both drawing speed and heading; Normal fires
    // one aimed Bullet_M3 with no draws.
    const Case cases[] = {{0, 1, {3000, 360000}}, {1, 1, {}}, {2, 2, {3000, 360000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        // Ages 0 to 89 run first, so the loop below starts at age 90.
        auto body = Place(309, 0, 1.0, 96, 0, 0, 0, 0);
        RunAges(*body, 90);
        for (int age = 90; age <= 102; ++age) {  // the last volley at its minimum life
            testsupport::cRandomDrawRecorder draws;
            body->Update();
            auto& bullets = cBullet::GetInstance().pending;
            // Only ages 90 and 96 fire in this window; ages 97 to 102 make nothing.
            const bool fires = age == 90 || age == 96;
            ASSERT_EQ(bullets.size(), fires ? static_cast<size_t>(c.bullets) : 0u) << age;
            EXPECT_EQ(draws.Bounds(), fires ? c.bounds : std::vector<int>{});
            for (const auto& b : bullets) EXPECT_EQ(b->row, 0);
            if (fires && c.difficulty != 0) EXPECT_EQ(KeyOf(*bullets[0]), "Bullet_M3");
            bullets.clear();
        }
        ClearAll();
    }
}

TEST_F(Zako03Test, SpokeBurstAndOneShotDrawAsTheLevelSays) {
    // 311: pairs of spokes from one drawn turn, then gone; a level outside the three fires none
    // and still ends.
    struct Case {
        int difficulty, lasers;
        double half;
    };
    // Lasers by level (12, 24, 36) and the turn between the first two (30, 15, 10); level 3 fires
    // none.
    for (const Case& c : {Case{0, 12, 30}, Case{1, 24, 15}, Case{2, 36, 10}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        auto burst = Place(311, 0, 6.0, 20);
        // Ages 0 to 19; the burst fires and ends on the update at age 20, its minimum life.
        RunAges(*burst, 20);
        testsupport::cRandomDrawRecorder draws;
        burst->Update();
        EXPECT_EQ(burst->alive, 0);
        // One heading is drawn on every level, including level 3, where nothing is fired from it.
        ASSERT_EQ(draws.Bounds(), std::vector<int>{360000});
        auto& lasers = cLaser::GetInstance().pending;
        ASSERT_EQ(lasers.size(), static_cast<size_t>(c.lasers));
        if (c.lasers > 0) {
            const double b = draws.draws[0].second / 1000.0;
            EXPECT_DOUBLE_EQ(lasers[0]->angle, b);
            // The first spoke lies on the drawn turn at the param speed of 6; the second is turned
            // by c.half and is 0.5 slower. A draw of 123456 on Normal gives 123.456 and 138.456.
            EXPECT_DOUBLE_EQ(lasers[1]->angle, b + c.half);
            EXPECT_DOUBLE_EQ(lasers[0]->speed, 6.0);
            EXPECT_DOUBLE_EQ(lasers[1]->speed, 5.5);
        }
        ClearAll();
    }
    // 310: its one shot leaves within fireStart either side of the aim; Easy still draws 0.
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        g_Difficulty = level;
        auto thrown = Place(310, 0, 5.0, 100);
        RunAges(*thrown, 30);
        // The aim is read before the firing update at age 30.
        const double aim = thrown->GetAngleToPlayer();
        testsupport::cRandomDrawRecorder draws;
        thrown->Update();
        // Easy still draws once, with bound 0; Lunatic's bound of 60 is centred by subtracting 30,
        // so the shot lands within 30 degrees either side of the aim.
        ASSERT_EQ(draws.Bounds(), std::vector<int>{level == 0 ? 0 : 60});
        auto& bullets = cBullet::GetInstance().pending;
        ASSERT_EQ(bullets.size(), 1u);
        EXPECT_EQ(KeyOf(*bullets[0]), "Bullet_M");
        EXPECT_NEAR(bullets[0]->angle, aim + draws.draws[0].second - (level == 0 ? 0 : 30), 1e-9);
        ClearAll();
    }
}

TEST_F(Zako03Test, ALevelOutsideTheThreeNeverDividesByZero) {
    // Made only on Easy, Normal and Lunatic; on any other value every type still runs its whole
    // course with each level-chosen period firing nothing.
    g_Difficulty = 3;
    // The test has no expectations: it passes if every type and variant runs 200 updates at level
    // 3 without failing.
    for (int type = 301; type <= 311; ++type) {
        SCOPED_TRACE(type);
        for (int variant : {0, 1, 2, 80}) {
            auto e = Place(type, variant, 5.0, 60, kCx, 100, 90, 2.5);
            RunAges(*e, 200);
        }
        ClearAll();
    }
}

TEST_F(Zako03Test, SpiralAndSpinnerFollowTheirPaths) {
    // 303: still until 30, then out along a turning spiral.
    auto spiral = Place(303, 0, 4.0, 100, 300, 200, 10, 0);
    // Through ages 0 to 29 it is invisible and does not move.
    RunAges(*spiral, 30);
    EXPECT_EQ(spiral->alpha, 0);
    EXPECT_DOUBLE_EQ(spiral->x, 300);
    RunAges(*spiral, 3);  // ages 30..32
    EXPECT_EQ(spiral->alpha, 255);
    EXPECT_EQ(spiral->collidable, 1);
    // After ages 30 to 32 it is visible and collidable, 10 out from its start at 18 degrees.
    EXPECT_DOUBLE_EQ(spiral->x, 300 + 10 * KitCos(18 * kDegToRad));
    EXPECT_DOUBLE_EQ(spiral->y, 200 + 10 * KitSin(18 * kDegToRad));
    // 308 closes in on its spawn point by its minimum life and is gone one update later.
    auto spinner = Place(308, 0, 0, 40, 300, 200, 0, 0);
    RunAges(*spinner, 40);
    // After ages 0 to 39 it has closed to 800 / 40 = 20 from its spawn point at 120 degrees, which
    // puts x at 290.
    EXPECT_NEAR(spinner->x, 300 + 800.0 / 40 * KitCos(120 * kDegToRad), 1e-9);
    EXPECT_EQ(spinner->alive, 1);
    RunAges(*spinner, 2);
    // Two more updates end it, with no explosion effect.
    EXPECT_EQ(spinner->alive, 0);
    EXPECT_TRUE(cEffect::GetInstance().pending.empty()) << "no explosion";
}

TEST_F(Zako03Test, MidBossDrawsSixSatellitesFromTheNextRowAndTurnsThem) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        auto boss = Place(306, variant, 0, 400, 400, 200, 90, 0);
        // One update turns the satellites by 3 degrees, clockwise or back by variant.
        boss->Update();
        const auto& mid = static_cast<const cZakoObj03_06&>(*boss);
        const double turn = variant == 0 ? 3.0 : -3.0;
        EXPECT_DOUBLE_EQ(mid.satelliteAngle, turn);
        const cImgData& entry = *boss->image;
        for (bool flash : {false, true}) {
            SCOPED_TRACE(flash);
            boss->flash = flash;
            headless::ClearDrawCalls();
            boss->Draw();
            std::vector<kit::DrawRecord> images;
            for (const auto& d : headless::DrawCalls())
                if (std::string(d.op) == "DrawImageRotated") images.push_back(d);
            ASSERT_GE(images.size(), 6u);
            // The satellites are the last six rotated images drawn.
            const size_t first = images.size() - 6;
            // Unflashed, the satellites use the frame from the row after the boss's own; with 3
            // variants, 4 frames, row 0 and frame 1 that is index (0 + 1) * 3 * 4 + 1 = 13.
            // Flashed, they use the damage image for that frame.
            const ImageHandle want =
                flash ? entry.damageHandles[static_cast<size_t>(boss->frame)]
                      : entry.handles[static_cast<size_t>(
                            (boss->row + 1) * entry.variants * entry.frames + boss->frame)];
            for (int i = 0; i < 6; ++i) {
                const kit::DrawRecord& d = images[first + static_cast<size_t>(i)];
                const double t = (60 * i + turn) * kDegToRad;
                EXPECT_EQ(d.handle, want);
                // Each satellite sits 60 out at 60 * i degrees plus the turn, with its position
                // cut to whole pixels.
                EXPECT_EQ(d.x, static_cast<int>(boss->x + 60 * KitCos(t)));
                EXPECT_EQ(d.y, static_cast<int>(boss->y + 60 * KitSin(t)));
                EXPECT_DOUBLE_EQ(d.scale, 0.75);
                EXPECT_EQ(d.blendMode, flash ? BlendAdd : boss->blendMode);
            }
        }
        ClearAll();
    }
}

}  // namespace
