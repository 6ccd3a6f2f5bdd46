// The second stage's enemy types: what each Setup sets, what each Pattern fires at which age on
// each difficulty, the random draws in their order, the children and parts they make, and the
// guarded edges (a snake without a turn, difficulties outside the three, a core without a boss,
// a sweeping beam that outlives its caster).
#include "enemies/zako02_types.h"

#include <gtest/gtest.h>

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
#include "objects/bullet_obj.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "platform/kit_math.h"
#include "support/test_support.h"
#include "zako_types_fixture.h"

namespace {

// Tests the second stage's enemy types through a few static helpers. Place and AddZako put an
// enemy on the enemy manager's pending list. Flush moves it to live, and StepEnemies drives the
// whole manager. RunAges instead calls one enemy's Update alone and records what each age
// produced. Every case shares the singleton managers' pending lists and the global g_Difficulty,
// so each case sets the difficulty before creating its enemy and calls ClearAll before the next
// case.
constexpr double kCx = 400.0;
constexpr double kCy = 300.0;

// Adds enemy placement and inspection helpers on top of ZakoTypesFixture; the tests below also use
// the fixture's ClearAll, playerX and playerY.
class Zako02Test : public ZakoTypesFixture {
protected:
    // An enemy at the centre heading down at speed (the player is straight below it, so every
    // aim is 90 degrees), live at once.
    static std::shared_ptr<cZakoObjBase> Place(int type, int variant, double param, int minLife,
                                               double speed = 0.0, int wave = 0) {
        // The arguments follow Place's own parameter names: wave, type, the centre, heading 90,
        // speed, the image key, the literal 2 passed through as is, then minLife, param and
        // variant.
        auto e = cZako::AddZako(wave, type, {kCx, kCy}, 90.0, speed, "Zako_S", 2, minLife, param,
                                variant);
        // The flush takes the new enemy, and anything its Setup queued, off pending, so a later
        // Children() call sees only what the enemy's updates made.
        cZako::GetInstance().Flush();
        return e;
    }
    static std::vector<std::shared_ptr<cZakoObjBase>> Children() {
        // Every pending object is taken to be a cZakoObjBase; static_pointer_cast does no check.
        // In the snake and body tests, the creator itself comes last.
        std::vector<std::shared_ptr<cZakoObjBase>> out;
        for (const auto& o : cZako::GetInstance().pending)
            out.push_back(std::static_pointer_cast<cZakoObjBase>(o));
        return out;
    }
    // The lookup result is dereferenced unchecked, so the key must name an existing image entry.
    static const cImgData& Entry(const char* key) { return *cZako::GetInstance().GetImgData(key); }
};

// One game update of the enemy manager.
void StepEnemies(int updates = 1) {
    // Flushing after each UpdateAll puts children made in one update on the live list before the
    // next update runs.
    for (int i = 0; i < updates; ++i) {
        cZako::GetInstance().UpdateAll();
        cZako::GetInstance().Flush();
    }
}

// The beam heads on the laser manager's pending list.
std::vector<std::shared_ptr<cLaserObj_Mother>> PendingBeams() {
    std::vector<std::shared_ptr<cLaserObj_Mother>> out;
    // dynamic_pointer_cast keeps only the mother objects, so other laser objects on the list are
    // skipped.
    for (const auto& o : cLaser::GetInstance().pending)
        if (auto m = std::dynamic_pointer_cast<cLaserObj_Mother>(o)) out.push_back(m);
    return out;
}

// What one update of an enemy made: bullets (and the key of the first), laser heads, children.
struct Made {
    int bullets = 0;
    int lasers = 0;
    int children = 0;
    std::string key;
};

// Runs updates of the enemy alone; what each age made, taken off the pending lists.
std::map<int, Made> RunAges(cZakoObjBase& enemy, int ages) {
    std::map<int, Made> out;
    cBullet& bullets = cBullet::GetInstance();
    cLaser& lasers = cLaser::GetInstance();
    cZako& zako = cZako::GetInstance();
    for (int i = 0; i < ages; ++i) {
        // The age is read before Update, so each map key is the age at which that update ran.
        const int age = enemy.age.Get();
        // Only this enemy updates, never the manager, so children it makes never run themselves.
        enemy.Update();
        Made m;
        m.bullets = static_cast<int>(bullets.pending.size());
        m.lasers = static_cast<int>(lasers.pending.size());
        m.children = static_cast<int>(zako.pending.size());
        if (m.bullets > 0) {
            // If two keys shared one image, the later key in this list would win.
            for (const char* key : {"Bullet_S", "Bullet_M", "Bullet_M2", "Bullet_M3", "Bullet_L",
                                    "Bullet_L2", "Bullet_L2-1"})
                if (bullets.pending[0]->image == bullets.GetBulletImage(key)) m.key = key;
        }
        // Ages that made nothing are left out; callers treat a missing age as an empty Made.
        if (m.bullets || m.lasers || m.children) out[age] = m;
        // Clearing after every update makes the counts per update rather than running totals.
        bullets.pending.clear();
        lasers.pending.clear();
        zako.pending.clear();
    }
    return out;
}

TEST_F(Zako02Test, SetupGivesEachTypeItsLifeScoreCirclesAndFlags) {
    struct Case {
        const char* name;
        int type, variant;
        double param;
        int difficulty;
        int life, kind, drops, score;
        double scale;
        double circle;  // 0: none; else the circle scale and the hit sizes from the circle
        double magic;   // 0: none
        int magicEnd;
        int modeFlag, keepOffscreen, passDamage, targetable, invulnerable;
        bool collidable;
        int layer, colour;
        int children;
        std::vector<int> draws;
    };
    const int m = 40;  // minimum life of every case
    // Fields go in the struct's order. For example, "8 body" has life 220, explosion kind 5, 5
    // drops, score 2500, a circle of 0.5, modeFlag and keepOffscreen 1, and 4 children. Type 9
    // differs by difficulty only in life: 450, 550 or 600.
    const Case cases[] = {
        {"1 flier", 1, 0, 0, 1, 10, 1,    1, 100,      1.0, 0, 0,
         0,         0, 0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {}},
        {"1 caster", 1, 1, 0, 1, 100, 4,    5, 1000,     0.75, 0.5, 0,
         0,          0, 0, 0, 1, 0,   true, 7, 0xFFFFFF, 0,    {}},
        {"2", 2, 0, 0, 1, 300, 4,    30, 5000,     1.0, 0.8, 0.8,
         m,   0, 0, 0, 1, 0,   true, 7,  0xFFFFFF, 0,   {}},
        {"3", 3, 0, 0, 1, 10, 2, 1, 100, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {90}},
        {"4", 4, 0, 0, 1, 50, 4,    5, 1000,     1.0, 0.6, 0.6,
         m,   0, 0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {}},
        {"5", 5, 0, 0, 1, 1, 1, 1, 100, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {120}},
        {"6", 6, 0, 0, 1, 250, 5,    30, 10000,    1.0, 0.7, 0,
         0,   0, 0, 0, 1, 0,   true, 7,  0xFFFFFF, 0,   {}},
        {"7", 7, 0, 3, 1, 3, 1, 1, 500, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {100}},
        {"8 body", 8, 0, 350, 1, 220, 5,    5, 2500,     1.0, 0.5, 0,
         0,        1, 1, 0,   1, 0,   true, 7, 0xFFFFFF, 4,   {}},
        {"8 part", 8, 1, 45, 1, 99999, 2,    1, 100,      1.0, 0.3, 0,
         0,        0, 0, 1,  1, 0,     true, 7, 0xFFFFFF, 0,   {}},
        {"9 Easy", 9, 0, 0, 0, 450, 5,    50, 30000,    1.0, 1.0, 0,
         0,        0, 0, 0, 1, 0,   true, 7,  0xFFFFFF, 0,   {}},
        {"9 Normal", 9, 0, 0, 1, 550, 5,    50, 30000,    1.0, 1.0, 0,
         0,          0, 0, 0, 1, 0,   true, 7,  0xFFFFFF, 0,   {}},
        {"9 Lunatic", 9, 0, 0, 2, 600, 5,    50, 30000,    1.0, 1.0, 0,
         0,           0, 0, 0, 1, 0,   true, 7,  0xFFFFFF, 0,   {}},
        {"10", 10, 0, 0, 1, 75, 3,    5, 1000,     1.0, 0.5, 0,
         0,    0,  0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {}},
        {"11 head", 11, 0, 2, 1, 150, 4,    5, 3000,     1.0, 0.5, 0,
         0,         1,  1, 0, 1, 0,   true, 7, 0xFFFFFF, 5,   {}},
        {"11 segment", 11,   1, 2,        1, 1, 2, 3, 100, 1.0, 0.5, 0, 0, 0, 0, 1, 0,
         99999,        true, 7, 0xFFFFFF, 0, {}},
        {"12", 12, 0, 0, 1, 30, 3,    2, 500,      1.0, 0.5, 0,
         0,    0,  0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {90}},
        {"13", 13, 0, 0, 1, 1500, 5,    150, 100000,   1.0, 1.0, 1.0,
         m,    0,  0, 0, 1, 0,    true, 7,   0xFFFFFF, 0,   {}},
        {"14", 14, 0, 1, 1, 30, 2,    1, 100,      1.0, 0.5, 0,
         0,    0,  0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {90}},
        {"15", 15, 0, 0, 1, 110, 5,     50, 10000,    3.0, 3.0, 0,
         0,    0,  0, 0, 1, 0,   false, 15, 0x646464, 0,   {}},
        {"16 spawner", 16,   0, 0,        1, 100, 4, 10, 100, 1.0, 0.5, 0, 0, 0, 0, 0, 0,
         99999,        true, 7, 0xFFFFFF, 0, {}},
        {"16 child", 16, 1, 0, 1, 10, 2,    3, 1000,     1.0, 0, 0,
         0,          1,  0, 0, 1, 0,  true, 7, 0xFFFFFF, 0,   {}},
        {"17", 17, 0, 0, 1, 150, 4,    50, 10000,    1.0, 0.75, 0,
         0,    1,  0, 0, 1, 60,  true, 7,  0xFFFFFF, 0,   {}},
        {"18", 18, 0, 0, 1, 99999, 0, 0, 0, 0.1, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xC8C8C8, 0, {}},
    };
    // Enemies with a boss circle take their hit size from this entry, scaled by the circle scale;
    // all others use their own "Zako_S" entry.
    const cImgData& circle = Entry("Zako_Circle");
    const cImgData& own = Entry("Zako_S");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before AddZako because Setup reads it, as type 9's life shows.
        g_Difficulty = c.difficulty;
        // Made before AddZako, so Bounds() holds exactly the bounds of the draws Setup made, in
        // order; for example, type 12 draws once with 90.
        testsupport::cRandomDrawRecorder draws;
        auto e =
            cZako::AddZako(0, c.type, {kCx, kCy}, 90.0, 2.0, "Zako_S", 2, m, c.param, c.variant);
        EXPECT_EQ(draws.Bounds(), c.draws);
        EXPECT_EQ(e->life, c.life);
        // lastLife starts equal to life, so the first update sees no damage.
        EXPECT_EQ(e->lastLife, c.life);
        EXPECT_EQ(e->explosionKind, c.kind);
        EXPECT_EQ(e->itemDrops, c.drops);
        EXPECT_EQ(e->killScore, c.score);
        EXPECT_DOUBLE_EQ(e->scale, c.scale);
        EXPECT_EQ(e->bossCircle, c.circle != 0 ? 1 : 0);
        if (c.circle != 0) {
            EXPECT_DOUBLE_EQ(e->circleScale, c.circle);
            // For example, a circle of 0.8 gives 0.8 times the circle entry's hit size.
            EXPECT_DOUBLE_EQ(e->hitSizeX, circle.hitSizeX * c.circle);
        } else {
            // Type 18 starts at scale 0.1, and its hit size shrinks with it.
            EXPECT_DOUBLE_EQ(e->hitSizeX, own.hitSizeX * (c.type == 18 ? 0.1 : 1.0));
        }
        EXPECT_EQ(e->magicCircle, c.magic != 0 ? 1 : 0);
        if (c.magic != 0) {
            EXPECT_DOUBLE_EQ(e->magicScale, c.magic);
            EXPECT_EQ(e->magicEndAge, c.magicEnd);
        }
        EXPECT_EQ(e->modeFlag, c.modeFlag);
        EXPECT_EQ(e->keepOffscreen, c.keepOffscreen);
        EXPECT_EQ(e->passDamageToParent, c.passDamage);
        EXPECT_EQ(e->targetable, c.targetable);
        EXPECT_EQ(e->invulnerableFrames, c.invulnerable);
        EXPECT_EQ(e->collidable != 0, c.collidable);
        EXPECT_EQ(e->layer, c.layer);
        EXPECT_EQ(e->colour, c.colour);
        // Nothing was flushed, so pending still holds the enemy itself besides its children; hence
        // the + 1.
        EXPECT_EQ(static_cast<int>(cZako::GetInstance().pending.size()), c.children + 1);
        // Empties the managers, so the next case's pending count starts from zero.
        ClearAll();
    }
}

TEST_F(Zako02Test, SetupSetsTheFlightOfTheTypesThatChangeIt) {
    struct Case {
        const char* name;
        int type, variant;
        double vx, vy;  // after Setup
        int moveFrames;
        double toX, toY;  // the eased move's target (its whole distance is kept in vx, vy)
    };
    // The aim at the player straight below, through the game's own factors.
    const double aim = KitAtan2(200.0, 0.0) * kRadToDeg;
    // The expected velocity goes through the same KitCos and KitSin as the game, so
    // EXPECT_DOUBLE_EQ can compare exactly.
    const double dx = 10.0 * KitCos(aim * kDegToRad), dy = 10.0 * KitSin(aim * kDegToRad);
    const Case cases[] = {
        {"5 rams the player at 10", 5, 0, dx, dy, 0, 0, 0},
        {"14 waits for its first orbit", 14, 0, 0.0, 0.0, 0, 0, 0},
        {"15 waits behind the clouds", 15, 0, 0.0, 0.0, 0, 0, 0},
        {"17 glides right", 17, 0, 150.0, -200.0, 30, kCx + 150, 100},
        {"17 glides left", 17, 1, -150.0, -200.0, 30, kCx - 150, 100},
        {"17 glides to the top", 17, 2, 0.0, -250.0, 30, kCx, 50},
        {"17 of another variant stays", 17, 3, 0.0, 0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Place(c.type, c.variant, 1.0, 40, 2.0);
        EXPECT_DOUBLE_EQ(e->vx, c.vx);
        EXPECT_DOUBLE_EQ(e->vy, c.vy);
        EXPECT_EQ(e->moveFrames, c.moveFrames);
        if (c.moveFrames != 0) {
            // moveFrames + 1 updates finish the move. For "17 glides right", 31 updates carry it
            // from (400, 300) by (150, -200) to (550, 100).
            for (int i = 0; i <= c.moveFrames; ++i) e->Update();
            EXPECT_DOUBLE_EQ(e->x, c.toX);
            EXPECT_DOUBLE_EQ(e->y, c.toY);
        }
        ClearAll();
    }
}

TEST_F(Zako02Test, PatternsFireAtTheirAgesByDifficulty) {
    // What a schedule row makes: at ages from..to every step.
    struct Fire {
        int from, to, step;
        const char* key;
        int bullets, lasers, children;
    };
    struct Case {
        const char* name;
        int type, variant;
        double param;
        int minLife, difficulty;
        int fireStart;  // set over the drawn one; -1 keeps it
        int ages;
        std::vector<Fire> fires;
    };
    // A case reads as type, variant, param, minLife, difficulty, fireStart, ages, then its rows.
    // "3 Normal", with fireStart 5 and step 60, fires one Bullet_S at ages 5, 65 and 125, while "3
    // Easy" fires nothing. A row with a null key counts only lasers or children, such as 13's ten
    // orbiters every 50 ages from 50.
    const Case cases[] = {
        {"1 caster Easy", 1, 1, 0, 0, 0, -1, 61, {}},
        {"1 caster Normal", 1, 1, 0, 0, 1, -1, 61, {{0, 60, 30, "Bullet_M2", 1, 0, 0}}},
        {"1 caster Lunatic", 1, 1, 0, 0, 2, -1, 61, {{0, 60, 10, "Bullet_M2", 1, 0, 0}}},
        {"2 Easy",
         2,
         0,
         0,
         20,
         0,
         -1,
         101,
         {{20, 20, 1, "Bullet_M", 5, 0, 0}, {20, 44, 1, "Bullet_M2", 2, 0, 0}}},
        {"2 Normal",
         2,
         0,
         0,
         20,
         1,
         -1,
         101,
         {{20, 80, 60, "Bullet_M", 10, 0, 0},
          {20, 44, 1, "Bullet_M2", 2, 0, 0},
          {80, 104, 1, "Bullet_M2", 2, 0, 0}}},
        {"2 Lunatic",
         2,
         0,
         0,
         20,
         2,
         -1,
         101,
         {{20, 80, 30, "Bullet_M", 30, 0, 0},
          {20, 44, 1, "Bullet_M2", 2, 0, 0},
          {50, 74, 1, "Bullet_M2", 2, 0, 0},
          {80, 104, 1, "Bullet_M2", 2, 0, 0}}},
        {"3 Easy", 3, 0, 0, 0, 0, 5, 130, {}},
        {"3 Normal", 3, 0, 0, 0, 1, 5, 130, {{5, 125, 60, "Bullet_S", 1, 0, 0}}},
        {"3 Lunatic", 3, 0, 0, 0, 2, 5, 130, {{5, 125, 20, "Bullet_S", 1, 0, 0}}},
        {"4 Easy", 4, 0, 0, 10, 0, -1, 140, {{16, 16, 1, "Bullet_L2-1", 3, 0, 0}}},
        {"4 Normal", 4, 0, 0, 10, 1, -1, 140, {{16, 16, 1, "Bullet_L2-1", 10, 0, 0}}},
        {"4 Lunatic", 4, 0, 0, 10, 2, -1, 140, {{16, 136, 60, "Bullet_L2-1", 40, 0, 0}}},
        {"5 Easy", 5, 0, 0, 0, 0, 7, 20, {}},
        {"5 Normal", 5, 0, 0, 0, 1, 7, 20, {{7, 7, 1, "Bullet_M", 1, 0, 0}}},
        {"6 Normal", 6, 0, 0, 100, 1, -1, 200, {{30, 30, 1, nullptr, 0, 1, 0}}},
        {"6 Lunatic",
         6,
         0,
         0,
         100,
         2,
         -1,
         200,
         {{30, 30, 1, nullptr, 0, 1, 0}, {120, 180, 60, nullptr, 0, 1, 0}}},
        {"7 Easy", 7, 0, 4, 0, 0, 3, 210, {}},
        {"7 Normal", 7, 0, 4, 0, 1, 3, 210, {{3, 203, 200, "Bullet_S", 1, 0, 0}}},
        {"7 Lunatic", 7, 0, 4, 0, 2, 3, 210, {{3, 183, 30, "Bullet_S", 1, 0, 0}}},
        {"9 Easy", 9, 0, 0, 0, 0, -1, 31, {{0, 30, 15, "Bullet_M", 1, 0, 0}}},
        {"9 Normal", 9, 0, 0, 0, 1, -1, 31, {{0, 30, 6, "Bullet_M", 1, 0, 0}}},
        {"9 Lunatic", 9, 0, 0, 0, 2, -1, 31, {{0, 30, 2, "Bullet_M", 1, 0, 0}}},
        {"10 Easy", 10, 0, 0, 20, 0, -1, 61, {{20, 60, 30, "Bullet_M2", 1, 0, 0}}},
        {"10 Lunatic", 10, 0, 0, 20, 2, -1, 61, {{20, 60, 3, "Bullet_M2", 1, 0, 0}}},
        {"11 head Easy", 11, 0, 2, 0, 0, -1, 200, {{60, 60, 1, "Bullet_L2", 1, 0, 0}}},
        {"11 head Normal", 11, 0, 2, 0, 1, -1, 200, {{60, 180, 60, "Bullet_L2", 1, 0, 0}}},
        {"11 head Lunatic", 11, 0, 2, 0, 2, -1, 200, {{60, 195, 15, "Bullet_L2", 1, 0, 0}}},
        {"12 Easy", 12, 0, 0, 0, 0, 5, 130, {{5, 125, 60, "Bullet_L2", 1, 0, 0}}},
        {"12 Lunatic", 12, 1, 0, 0, 2, 5, 30, {{5, 25, 10, "Bullet_L2", 1, 0, 0}}},
        {"13 Easy", 13, 0, 0, 200, 0, -1, 201, {{50, 200, 50, nullptr, 0, 0, 10}}},
        {"13 Normal",
         13,
         0,
         0,
         200,
         1,
         -1,
         201,
         {{50, 200, 50, nullptr, 0, 0, 10}, {100, 200, 100, "Bullet_L", 25, 0, 0}}},
        {"13 Lunatic",
         13,
         0,
         0,
         200,
         2,
         -1,
         201,
         {{50, 200, 25, nullptr, 0, 0, 10}, {100, 200, 100, "Bullet_L", 72, 0, 0}}},
        {"15 Easy",
         15,
         0,
         0,
         100,
         0,
         -1,
         200,
         {{50, 50, 1, nullptr, 0, 3, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 Normal",
         15,
         0,
         0,
         100,
         1,
         -1,
         200,
         {{50, 50, 1, nullptr, 0, 12, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 Lunatic",
         15,
         0,
         0,
         100,
         2,
         -1,
         200,
         {{50, 50, 1, nullptr, 0, 36, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 sweeper Normal",
         15,
         7,
         0,
         100,
         1,
         -1,
         200,
         {{50, 50, 1, nullptr, 0, 12, 0}, {85, 85, 1, nullptr, 0, 2, 0}}},
        {"15 sweeper Easy",
         15,
         7,
         0,
         100,
         0,
         -1,
         200,
         {{50, 50, 1, nullptr, 0, 3, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"16 spawner", 16, 0, 0, 9, 1, -1, 30, {{0, 9, 3, nullptr, 0, 0, 1}}},
        {"17 right",
         17,
         0,
         0,
         20,
         1,
         -1,
         100,
         {{0, 60, 10, nullptr, 0, 1, 0}, {20, 20, 1, nullptr, 0, 1, 0}}},
        {"17 top",
         17,
         2,
         0,
         20,
         1,
         -1,
         100,
         {{20, 20, 1, nullptr, 0, 1, 0}, {40, 60, 20, nullptr, 0, 12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        // Placed with speed 0; the difficulty must already be set, because Setup may read it.
        auto e = Place(c.type, c.variant, c.param, c.minLife);
        if (c.fireStart >= 0) e->fireStart = c.fireStart;
        ClearAll();  // the manager lets go; the test keeps the enemy
        const std::map<int, Made> made = RunAges(*e, c.ages);
        for (int age = 0; age < c.ages; ++age) {
            SCOPED_TRACE(age);
            Made want;
            for (const Fire& f : c.fires) {
                // An age matches a row when it lies in from..to and is a whole number of steps
                // from from. Matching rows add up, and the key comes from the first matching row
                // that has one. At age 20, "2 Normal" expects 10 Bullet_M plus 2 Bullet_M2, with
                // key Bullet_M, so the burst must be the first bullet pending.
                if (age < f.from || age > f.to || (age - f.from) % f.step != 0) continue;
                if (want.key.empty() && f.key != nullptr) want.key = f.key;
                want.bullets += f.bullets;
                want.lasers += f.lasers;
                want.children += f.children;
            }
            const auto it = made.find(age);
            const Made got = it == made.end() ? Made{} : it->second;
            EXPECT_EQ(got.bullets, want.bullets);
            EXPECT_EQ(got.lasers, want.lasers);
            EXPECT_EQ(got.children, want.children);
            // The key is checked only where bullets are expected, since RunAges leaves it empty
            // otherwise.
            if (want.bullets > 0) EXPECT_EQ(got.key, want.key);
        }
        // Releases the test's hold before ClearAll, so nothing from this case remains.
        e.reset();
        ClearAll();
    }
}

TEST_F(Zako02Test, RandomDrawsComeInTheListedOrder) {
    struct Case {
        const char* name;
        int type, variant, minLife, difficulty, ages;
        std::vector<int> bounds;  // Setup, then every update
    };
    std::vector<int> burstEasy, burstNormal;
    // Each burst bullet makes three draws: a wide offset, a narrow offset and its speed. Easy's
    // burst has 5 bullets with a speed bound of 1000; Normal's has 10 with a bound of 3000.
    for (int i = 0; i < 5; ++i) burstEasy.insert(burstEasy.end(), {60000, 20000, 1000});
    for (int i = 0; i < 10; ++i) burstNormal.insert(burstNormal.end(), {60000, 20000, 3000});
    const Case cases[] = {
        // Both offsets are drawn on every difficulty, even where one of them is not used.
        {"2 Easy", 2, 0, 5, 0, 6, burstEasy},
        {"2 Normal", 2, 0, 5, 1, 6, burstNormal},
        {"6 Lunatic", 6, 0, 200, 2, 121, {60000}},
        {"9 Easy", 9, 0, 0, 0, 16, {360000, 360000}},
        {"11 head Normal", 11, 0, 0, 1, 61, {360000}},
        {"12", 12, 0, 0, 1, 1, {90, 20000}},  // fireStart set to 0 below
        {"13 children draw their own", 13, 0, 200, 0, 51, std::vector<int>(10, 90)},
        {"15 Easy", 15, 0, 100, 0, 51, {30, 30, 30}},
        {"15 Normal", 15, 0, 100, 1, 51, {360000}},
        {"15 Lunatic", 15, 0, 100, 2, 51, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        testsupport::cRandomDrawRecorder draws;
        // Unlike Place, this neither flushes nor waits, so Setup's draws come first in the record;
        // "12" draws 90 there, and 20000 in its first update.
        auto e = cZako::AddZako(0, c.type, {kCx, kCy}, 90.0, 0.0, "Zako_S", 2, c.minLife, 2.0,
                                c.variant);
        // Set after Setup, so patterns keyed to fireStart begin at the first update, overriding
        // any start drawn in Setup.
        e->fireStart = 0;
        for (int i = 0; i < c.ages; ++i) e->Update();
        EXPECT_EQ(draws.Bounds(), c.bounds);
        e.reset();
        ClearAll();
    }
}

TEST_F(Zako02Test, Type2BurstsSpreadByDifficultyAndThePairWidens) {
    struct Case {
        int difficulty;
        double spread0;  // the pair's spread on its first frame
    };
    for (const Case& c : {Case{0, 60.0}, Case{1, 45.0}, Case{2, 20.0}}) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        // minLife 10, so the burst and the pair start within the 11 updates below.
        auto e = Place(2, 0, 0.0, 10);
        // Made after Place, so draws.draws starts at the first burst bullet's three draws, which
        // the indices 3 * i rely on.
        testsupport::cRandomDrawRecorder draws;
        for (int i = 0; i <= 10; ++i) e->Update();
        auto& bullets = cBullet::GetInstance().pending;
        ASSERT_FALSE(bullets.empty());
        // Aimed from where it fired, before that update's step upwards.
        const double aim = KitAtan2(playerY - bullets[0]->y, playerX - bullets[0]->x) * kRadToDeg;
        EXPECT_DOUBLE_EQ(e->param, aim);
        // variant holds the pair's spread. On Normal, 45 becomes 50 after the first frame's
        // widening.
        EXPECT_EQ(e->variant, c.spread0 + 5);  // the pair took the new spread, then widened
        // Each bullet's heading: aim + 0 (Easy), + the narrow offset (Normal), + the wide one.
        for (size_t i = 0; i < 3; ++i) {
            // A draw of 45000 gives a wide offset of (45000 - 30000) / 1000 = 15 degrees; the
            // narrow one is centred on 10000 instead.
            const double wide = (draws.draws[3 * i].second - 30000) / 1000.0;
            const double narrow = (draws.draws[3 * i + 1].second - 10000) / 1000.0;
            const double offset = c.difficulty == 0 ? 0.0 : (c.difficulty == 1 ? narrow : wide);
            EXPECT_DOUBLE_EQ(bullets[i]->angle, aim + offset);
            // The speed is the third draw plus 2000, over 1000; a draw of 1500 gives 3.5.
            EXPECT_DOUBLE_EQ(bullets[i]->speed, (draws.draws[3 * i + 2].second + 2000) / 1000.0);
        }
        // With the first frame, 25 widening frames in all: Normal's 45 + 125 = 170.
        for (int i = 0; i < 24; ++i) e->Update();
        EXPECT_EQ(e->variant, c.spread0 + 25 * 5);  // 25 frames of 5 degrees
        e.reset();
        ClearAll();
    }
}

TEST_F(Zako02Test, TurnsLastTheirFramesAndAZeroTurnFliesStraight) {
    struct Case {
        const char* name;
        int type;
        double param;
        double x, y;
        double angularSpeed;
        int turnFrames;
    };
    const Case cases[] = {
        // Type 11: a quarter turn; placements with a parameter of 0 get no turn at all.
        {"11 turns right", 11, 2.0, kCx, kCy, 2.0, 45},
        {"11 turns left", 11, -3.0, kCx, kCy, -3.0, 30},
        {"11 without a turn", 11, 0.0, kCx, kCy, 0.0, 0},
        // Type 7: a half turn away from the nearer side (y held against the centre's x, 400).
        {"7 upper left", 7, 4.0, 300, 350, -4.0, 45},
        {"7 lower left", 7, 4.0, 300, 450, 4.0, 45},
        {"7 upper right", 7, 4.0, 500, 350, 4.0, 45},
        {"7 lower right", 7, -4.0, 500, 450, 4.0, 45},
        {"7 without a turn", 7, 0.0, 300, 350, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // minLife 10 and speed 3; the position decides type 7's turn direction.
        auto e = cZako::AddZako(0, c.type, {c.x, c.y}, 90.0, 3.0, "Zako_S", 2, 10, c.param, 0);
        ClearAll();
        // Holds the enemy while it flies off screen over the updates below.
        e->keepOffscreen = 1;
        EXPECT_DOUBLE_EQ(e->angularSpeed, c.angularSpeed);
        // variant holds the turn's frame count. For 11, param 2 gives 90 / 2 = 45; for 7, param 4
        // gives 180 / 4 = 45.
        EXPECT_EQ(e->variant, c.turnFrames);
        for (int i = 0; i < 10 + c.turnFrames + 20; ++i) e->Update();
        // Turned once per frame from the minimum life to the end of the turn, both included.
        EXPECT_DOUBLE_EQ(e->angle, 90.0 + c.angularSpeed * (c.turnFrames + 1));
        // The velocity lags the angle by one step. For "11 turns right" the angle ends at 90 + 2 ×
        // 46 = 182, but the flight heading at 180.
        const double heading = 90.0 + c.angularSpeed * c.turnFrames;
        EXPECT_NEAR(e->vx, 3.0 * KitCos(heading * kDegToRad), 1e-12);
        EXPECT_NEAR(e->vy, 3.0 * KitSin(heading * kDegToRad), 1e-12);
        e.reset();
    }
}

TEST_F(Zako02Test, ASnakeTrailsFiveSegmentsThatDieWithItsHead) {
    // The segments count toward wave 32, although the head's wave argument is 4.
    SpawnWave& wave32 = cStageSystem::GetInstance().waves[32];
    const int before = wave32.alive;
    auto head = cZako::AddZako(4, 11, {kCx, 100.0}, 90.0, 2.0, "Zako_Dummy", 3, 30, 0.0, 0);
    auto segments = Children();
    segments.pop_back();  // the head itself
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(wave32.alive, before + 5);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto& s = segments[n - 1];
        // Segments line up behind the head's heading of 90, 50 pixels apart; the second sits 100
        // pixels above the head.
        const double back = 270.0 * kDegToRad;
        EXPECT_DOUBLE_EQ(s->x, kCx + 50.0 * n * KitCos(back));
        EXPECT_DOUBLE_EQ(s->y, 100.0 + 50.0 * n * KitSin(back));
        EXPECT_EQ(s->row, 4);
        // Each segment's minimum life is 10 more than the one before: 40, 50, …, 80.
        EXPECT_EQ(s->minLife, 30 + 10 * n);
        EXPECT_EQ(s->owner, head);
        EXPECT_EQ(s->parent.lock(), head);
        EXPECT_EQ(s->wave, &wave32);
        EXPECT_EQ(s->modeFlag, 0);
        EXPECT_EQ(s->variant, 0);  // a parameter of 0: no turn
    }
    cZako& zako = cZako::GetInstance();
    zako.Flush();
    // Drops the test's holds, so only the manager and the segments keep the head alive.
    segments.clear();
    head.reset();
    // Each living segment holds the head, so it stays on screen.
    StepEnemies();
    // After the flush the head is the last live object, as it was last on pending.
    EXPECT_EQ(static_cast<cZakoObjBase&>(*zako.live.back()).keepOffscreen, 1);
    // A segment absorbs a shot.
    auto& first = static_cast<cZakoObjBase&>(*zako.live[0]);
    // The segment's life was 1. Its damage goes on to the head (passDamageToParent from Setup),
    // and the segment's life ends at 1 again.
    first.life -= 5;
    StepEnemies();
    EXPECT_EQ(first.life, 1);
    // The head dies: every segment dies in its next update, with its own explosion and score.
    auto& h = static_cast<cZakoObjBase&>(*zako.live.back());
    const int kills = cScoreSystem::GetInstance().current->kills;
    h.life = 0;
    StepEnemies();
    // Two steps: in the first the head dies and leaves; in the second each segment finds it gone.
    StepEnemies();
    EXPECT_TRUE(zako.live.empty());
    // Six kills: the head and its five segments.
    EXPECT_EQ(cScoreSystem::GetInstance().current->kills, kills + 6);
    EXPECT_EQ(wave32.alive, before);
}

TEST_F(Zako02Test, AGlidingBodyCarriesFourPartsThatFollowAndFireAndGoWithIt) {
    g_Difficulty = 1;
    SpawnWave& wave5 = cStageSystem::GetInstance().waves[5];
    const int before = wave5.alive;
    // Starts at x 500 with param 350, minimum life 40 and speed 0, in wave 5.
    auto body = cZako::AddZako(5, 8, {500.0, 150.0}, 90.0, 0.0, "Zako_S", 1, 40, 350.0, 0);
    // The sway offset is the start x less param: 500 - 350 = 150.
    EXPECT_DOUBLE_EQ(static_cast<cZakoObj08&>(*body).swayOffset, 150.0);
    auto parts = Children();
    parts.pop_back();
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(wave5.alive, before + 5);  // the parts count with the body
    const double reach[] = {45, 45, 90, 90};
    // Each reach is used twice, once at 20 and once at 160 degrees, mirroring the parts across the
    // body's vertical.
    const double heading[] = {20, 160, 20, 160};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(parts[i]->param, reach[i]);
        EXPECT_DOUBLE_EQ(parts[i]->angle, heading[i]);
        EXPECT_EQ(parts[i]->parent.lock(), body);
        EXPECT_EQ(parts[i]->minLife, 40);
        EXPECT_EQ(parts[i]->variant, 1);
    }
    cZako& zako = cZako::GetInstance();
    zako.Flush();
    // Held by the test: kept on screen; once let go it may leave.
    StepEnemies();
    EXPECT_EQ(body->keepOffscreen, 1);
    // The raw pointer keeps the body readable once the test's shared hold is gone; the manager
    // still owns it.
    auto bodyRaw = body.get();
    body.reset();
    StepEnemies();
    EXPECT_EQ(bodyRaw->keepOffscreen, 0);
    // The glide brings it next to x = param by the minimum life; the parts sit around the body.
    while (bodyRaw->age.Get() < 40) StepEnemies();
    // At age 39 the eased fraction is just short of 1, so the body is within 0.01 of param's 350.
    EXPECT_DOUBLE_EQ(bodyRaw->x, 350.0 + 150.0 * (1.0 - Ease(8, 4, 39, 40)));
    EXPECT_NEAR(bodyRaw->x, 350.0, 0.01);
    StepEnemies();  // age 40: the fall starts, and the parts fire their first volley
    EXPECT_DOUBLE_EQ(bodyRaw->vy, 1.02);
    // The pending bullets are never cleared here, so the counts accumulate: 4, then 12.
    EXPECT_EQ(cBullet::GetInstance().pending.size(), 4u);  // one of each part's three
    // live[2] is the third part, with reach 90 at 20 degrees.
    const auto& part = static_cast<cZakoObjBase&>(*zako.live[2]);
    EXPECT_DOUBLE_EQ(part.x, bodyRaw->x + 90 * KitCos(20 * kDegToRad));
    // The part was placed from the body's y before the body's fall step in that update, so the
    // expected y takes vy back off.
    EXPECT_DOUBLE_EQ(part.y, bodyRaw->y - bodyRaw->vy + 90 * KitSin(20 * kDegToRad));
    StepEnemies(10);
    EXPECT_EQ(cBullet::GetInstance().pending.size(), 12u);
    // The body goes: the parts go with it, silently.
    const int kills = cScoreSystem::GetInstance().current->kills;
    bodyRaw->alive = 0;
    // Marking it dead and raising someDied lets Flush drop the body with no explosion or score, as
    // if it had left.
    zako.someDied = 1;
    zako.Flush();
    StepEnemies();
    EXPECT_TRUE(zako.live.empty());
    EXPECT_EQ(cScoreSystem::GetInstance().current->kills, kills);
    // No effect is pending, so the parts left without exploding.
    EXPECT_TRUE(cEffect::GetInstance().pending.empty());
}

TEST_F(Zako02Test, OrbitersCircleTheirCasterAndBurstWorthlessWhenItIsGone) {
    g_Difficulty = 1;
    auto caster = Place(13, 0, 0.0, 500);
    // 51 updates, ages 0 to 50; Normal's first wave of ten orbiters comes at age 50.
    for (int i = 0; i <= 50; ++i) caster->Update();
    auto orbiters = Children();
    ASSERT_EQ(orbiters.size(), 10u);
    // The speed field holds the radius: the first five are 90 + 120k, the others 150 + 120k. param
    // gives the direction of turning, +1 or -1.
    const double radii[] = {90, 210, 330, 450, 570, 150, 270, 390, 510, 630};
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(orbiters[i]->speed, radii[i]);
        EXPECT_DOUBLE_EQ(orbiters[i]->angle, i < 5 ? -30.0 : -150.0);
        EXPECT_DOUBLE_EQ(orbiters[i]->param, i < 5 ? 1.0 : -1.0);
        EXPECT_EQ(orbiters[i]->parent.lock(), caster);
    }
    cZako& zako = cZako::GetInstance();
    zako.Flush();
    auto& first = *orbiters[0];
    first.Update();
    EXPECT_NEAR(first.x, caster->x + 90 * KitCos(-30 * kDegToRad), 1e-9);
    EXPECT_NEAR(first.y, caster->y + 90 * KitSin(-30 * kDegToRad), 1e-9);
    // The orbiter is placed from the angle it had, and the angle then advances by param: -30 + 1 =
    // -29.
    EXPECT_DOUBLE_EQ(first.angle, -29.0);
    // The caster is gone: each orbiter bursts in its next update, a kill worth nothing.
    orbiters.clear();
    caster->alive = 0;
    zako.someDied = 1;
    zako.Flush();
    caster.reset();
    const auto& record = *cScoreSystem::GetInstance().current;
    const int64_t score = record.score;
    const int kills = record.kills;
    StepEnemies();
    EXPECT_TRUE(zako.live.empty());
    EXPECT_EQ(record.kills, kills + 10);
    // The kills count, but the score and item lists are unchanged.
    EXPECT_EQ(record.score, score);
    EXPECT_TRUE(cItem::GetInstance().pending.empty());
}

TEST_F(Zako02Test, ASpawnersChildrenAllDashAtItsMinimumLife) {
    auto spawner = Place(16, 0, 0.0, 60);
    std::vector<std::shared_ptr<cZakoObjBase>> children;
    // 61 updates, ages 0 to 60; a child every 3 ages gives 21.
    for (int i = 0; i <= 60; ++i) {
        spawner->Update();
        for (auto& c : Children()) children.push_back(c);
        cZako::GetInstance().Flush();
    }
    ASSERT_EQ(children.size(), 21u);  // ages 0, 3, ..., 60
    // A child made at age 3i gets minimum life 50 - 3i, so all reach it together at spawner age
    // 50. The last, made at age 60, gets -10 and dashes in its first update.
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->minLife, 50 - 3 * int(i));
    // Every child dashes when its own age reaches its minimum life: those made after age 50 at
    // once, the others all at spawner age 50.
    auto& late = *children.back();
    late.Update();
    EXPECT_EQ(late.modeFlag, 0);
    // Speed 5 toward the player; the tolerance allows for where the child stands when it turns.
    EXPECT_NEAR(late.vy, 5.0 * KitSin(late.GetAngleToPlayer() * kDegToRad), 1e-3);
}

// A boss that tells its stage frame, as the second boss does; or, not telling, no boss at all.
class cFrameTellingBoss : public cZakoObjBase {
public:
    // Reports a live boss state carrying stageFrame, or a default state when tellsFrame is false.
    BossState GetBossState() const override {
        if (!tellsFrame) return {};
        return {true, 0, stageFrame};
    }
    int stageFrame = 0;
    bool tellsFrame = true;
};

TEST_F(Zako02Test, ACoreGrowsShrinksWithDamageAndFadesWhenItsBossIsDone) {
    // Growth and shrinking.
    auto core = Place(18, 0, 0.0, 0);
    auto boss = std::make_shared<cFrameTellingBoss>();
    core->parent = boss;
    const double entryHit = Entry("Zako_S").hitSizeX;
    // The first update grows the core by 0.005: from Setup's 0.1 to 0.105. The hit size follows
    // the scale.
    core->Update();
    EXPECT_DOUBLE_EQ(core->scale, 0.105);
    EXPECT_DOUBLE_EQ(core->hitSizeX, entryHit * 0.105);
    core->scale = 0.6;
    core->life -= 500;  // 500 damage in one frame: 1.0 smaller, never below 0
    core->Update();
    // 500 damage shrinks it by 1.0 (0.002 per point of life), so 0.6 + 0.005 - 1.0 is held at 0.
    EXPECT_DOUBLE_EQ(core->scale, 0.0);
    // lastLifeSeen records the life after the damage, so the next update measures only new damage.
    EXPECT_EQ(static_cast<cZakoObj18&>(*core).lastLifeSeen, 99999 - 500);
    core->scale = 2.0;
    core->life -= 250;
    core->Update();
    // 250 damage takes off 0.5, after the same growth of 0.005.
    EXPECT_DOUBLE_EQ(core->scale, 2.0 + 0.005 - 0.5);
    // A turning core flies along its angle.
    core->param = 3.0;
    core->speed = 2.0;
    const double angle0 = core->angle;
    core->Update();
    // A turning core's angle advances by param each update.
    EXPECT_DOUBLE_EQ(core->angle, angle0 + 3.0);

    struct Case {
        const char* name;
        bool hasBoss, bossAlive, tellsFrame;
        int frame;
        bool fades;
    };
    const Case cases[] = {
        {"before the boss's end", true, true, true, 9320, false},
        {"past the boss's end", true, true, true, 9321, true},
        {"a parent that is no boss", true, true, false, 99999, true},
        {"a boss already dead", true, false, true, 0, true},
        {"no boss at all", false, false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = Place(18, 0, 0.0, 0);
        auto b = std::make_shared<cFrameTellingBoss>();
        b->stageFrame = c.frame;
        b->tellsFrame = c.tellsFrame;
        b->alive = c.bossAlive;
        if (c.hasBoss) e->parent = b;
        e->Update();
        // Fading starts in the first update: alpha drops by 15 from 255, and the core stops
        // colliding.
        EXPECT_EQ(e->alpha, c.fades ? 240 : 255);
        EXPECT_EQ(e->collidable != 0, !c.fades);
        int updates = 1;
        while (e->alive && updates < 40) {
            e->Update();
            ++updates;
        }
        // At 15 per update, 255 takes 17 updates; a core that does not fade is still alive when
        // the loop stops at 40.
        EXPECT_EQ(updates, c.fades ? 17 : 40);  // 255 / 15 updates to fade out
        ClearAll();
    }
}

TEST_F(Zako02Test, ACasterSpiralsInShrinksIntoPlaceAndItsSweepersOutliveItSafely) {
    g_Difficulty = 1;
    // Heading 30, param 90, variant 7 (a sweeper on Normal), minimum life 100.
    auto e = cZako::AddZako(0, 15, {kCx, kCy}, 30.0, 0.0, "Zako_S", 2, 100, 90.0, 7);
    auto& caster = static_cast<cZakoObj15&>(*e);
    e->Update();  // first update: on the 300-pixel circle at angle 0
    EXPECT_DOUBLE_EQ(e->x, kCx + 300.0);
    EXPECT_DOUBLE_EQ(e->y, kCy);
    // The orbit radius shrinks by 5 each update, from 300.
    EXPECT_DOUBLE_EQ(caster.orbitRadius, 295.0);
    // The orbit angle eases from the heading of 30 toward 30 + param.
    EXPECT_DOUBLE_EQ(caster.orbitAngle, 30.0 + 90.0 * Ease(8, 4, 0, 40));
    while (e->age.Get() <= 50) e->Update();
    EXPECT_NEAR(e->scale, 1.0, 1e-12);
    EXPECT_NEAR(e->circleScale, 0.8, 1e-12);
    EXPECT_EQ(e->layer, 7);
    EXPECT_TRUE(e->collidable);
    // Variant 7's place is (570, 180).
    EXPECT_DOUBLE_EQ(e->x, kCx + 170);  // variant 7's place
    EXPECT_DOUBLE_EQ(e->y, 180.0);
    EXPECT_EQ(e->magicEndAge, 160);
    // Empties the laser list, so only the beams made at age 85 are read.
    cLaser::GetInstance().pending.clear();
    while (e->age.Get() <= 85) e->Update();
    auto beams = PendingBeams();
    ASSERT_EQ(beams.size(), 2u);
    // The first beam follows the caster's workAngle through a pointer; the second adds 2.5 degrees
    // to it.
    EXPECT_EQ(beams[0]->angleRef, &e->workAngle);
    EXPECT_DOUBLE_EQ(beams[1]->angleOffset, 2.5);
    // The expected angle is the direction from (570, 180) toward (kCx, kCy), less 145 degrees.
    EXPECT_NEAR(e->workAngle, KitAtan2(kCy - 180.0, -170.0) * kRadToDeg - 145.0, 1e-9);
    while (e->age.Get() <= 140) e->Update();
    const double swept = e->workAngle;
    // The caster goes while its beams still sweep: they keep the heading they had last.
    ClearAll();
    // ClearAll emptied the laser manager too; putting the beams back keeps them alive while the
    // caster is destroyed.
    cLaser::GetInstance().pending.insert(cLaser::GetInstance().pending.end(), beams.begin(),
                                         beams.end());
    e.reset();
    // Destroying the caster cleared the beams' pointer and left each beam at the last swept angle,
    // plus its offset.
    EXPECT_EQ(beams[0]->angleRef, nullptr);
    EXPECT_DOUBLE_EQ(beams[0]->angle, swept);
    EXPECT_DOUBLE_EQ(beams[1]->angle, swept + 2.5);
    beams[1]->Update();
    // A later update leaves the frozen angle unchanged.
    EXPECT_DOUBLE_EQ(beams[1]->angle, swept + 2.5);
}

TEST_F(Zako02Test, DifficultiesOutsideTheThreeNeitherDivideByZeroNorLoop) {
    // A difficulty outside Easy, Normal and Lunatic gives 0 for every per-difficulty value: no
    // interval of 0 may divide or loop; such enemies simply fire nothing on those intervals.
    g_Difficulty = 3;
    // 18 types × 3 variants, 200 updates each; passing means none divides by zero or hangs.
    for (int type = 1; type <= 18; ++type) {
        for (int variant : {0, 1, 7}) {
            SCOPED_TRACE(type * 100 + variant);
            auto e = Place(type, variant, 2.0, 20);
            // Keeps each enemy through all 200 updates, even off screen.
            e->keepOffscreen = 1;
            for (int i = 0; i < 200; ++i) e->Update();
            // The caster of type 1 dies with life 0: no ring of a step of 0.
            if (type == 1 && variant != 0) {
                e->life = 0;
                cZako::GetInstance().pending.clear();
                e->Update();
                EXPECT_TRUE(cZako::GetInstance().pending.empty());
            }
            e.reset();
            ClearAll();
        }
    }
    // On the three difficulties the caster's ring has 12, 18 or 36 fliers turning away from the
    // side it died on.
    for (int d = 0; d < 3; ++d) {
        g_Difficulty = d;
        auto e = Place(1, 1, 0.0, 0);
        e->life = 0;
        e->Update();
        auto ring = Children();
        // Easy, Normal and Lunatic give 12, 18 and 36 fliers.
        EXPECT_EQ(ring.size(), std::vector<size_t>({12, 18, 36})[d]);
        // The fliers are spread evenly from 0, so for 12 the second is at 30 degrees.
        EXPECT_DOUBLE_EQ(ring[1]->angle, 360.0 / ring.size());
        EXPECT_DOUBLE_EQ(ring[1]->speed, 6.0);
        EXPECT_DOUBLE_EQ(ring[1]->param, 1.0);  // at the centre: not left of it
        EXPECT_EQ(ring[1]->minLife, 60);
        e.reset();
        ClearAll();
    }
}

TEST_F(Zako02Test, TheBeamCasterHoldsItsBeamAndDefinesItsHomingListOnce) {
    g_Difficulty = 2;
    // Lunatic, beam heading 45, minimum life 100.
    auto e = Place(6, 0, 45.0, 100);
    // 31 updates, ages 0 to 30; the beam comes at age 30.
    for (int i = 0; i <= 30; ++i) e->Update();
    auto beams = PendingBeams();
    ASSERT_EQ(beams.size(), 1u);
    EXPECT_EQ(beams[0]->owner, e);
    // The beam takes its owner's minimum life, so it lasts as long as the caster holds still.
    EXPECT_EQ(beams[0]->minLife, 100);
    EXPECT_EQ(beams[0]->delay, 90);
    EXPECT_DOUBLE_EQ(beams[0]->angle, 45.0);
    // The first caster adds 3 entries to homing list 6.
    ASSERT_EQ(GetObjExtraList(6).size(), 3u);
    // A second caster does not add to the list.
    auto again = Place(6, 0, 45.0, 100);
    for (int i = 0; i <= 30; ++i) again->Update();
    EXPECT_EQ(GetObjExtraList(6).size(), 3u);
    // From the minimum life it rises ever faster.
    while (e->age.Get() < 100) e->Update();
    e->Update();
    // Two updates past the minimum life already give vy -0.4.
    e->Update();
    EXPECT_DOUBLE_EQ(e->vy, -0.4);
}

}  // namespace
