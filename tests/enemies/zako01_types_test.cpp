// The Session1 enemy types: what each sets up, what it fires at which age on each difficulty (as
// the bullet and laser managers receive it), the random draws in order, the parts and children it
// makes, and how the boss's emitter follows a boss through the boss reader.
#include "enemies/zako01_types.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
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

// What one update handed to the bullet and laser managers.
struct Fired {
    // Age read just before the update that fired, so it is the age at which the enemy chose to
    // shoot, not the age after.
    int age;
    std::string key;  // first bullet's key, or the first laser's kind
    // Size of the whole pending list after that one update. A ring of 18 counts 18 even though
    // only the first object's key, heading and speed are kept.
    int count;
    double angle;  // first object's heading, less the aim from where it was made when aimed
    // Speed of the first object only; later objects in the same volley are not checked.
    double speed;
};

// Adds to the shared fixture: sound requests and the stage bonus are cleared, and the random seed
// is fixed, so drawn fire starts (the -1 cases below) land on the same ages on every run.
class Zako01Test : public ZakoTypesFixture {
protected:
    // The base set-up runs first and seeding comes last. Draws made by the base set-up therefore
    // cannot shift the sequence the enemies see.
    void SetUp() override {
        ZakoTypesFixture::SetUp();
        ClearSoundRequests();
        cGameBonus::GetInstance().Reset();
        SeedRandom(77);
    }
    // Sound slots are cleared before the base tear-down, so no request outlives the test that made
    // it.
    void TearDown() override {
        ClearSoundRequests();
        ZakoTypesFixture::TearDown();
    }
    // Run between cases inside one test so each case starts with empty lists. It does not reseed,
    // so a later case draws from wherever the earlier cases left the generator.
    static void Clean() {
        ClearAll();
        ClearSoundRequests();
    }
    // Every slot's requested flag goes back to zero, so a check such as effects[12].requested sees
    // only requests made after this call.
    static void ClearSoundRequests() {
        for (SoundSlot& slot : cSoundSystem::GetInstance().effects) slot.requested = 0;
    }

    // An enemy of typeId made as the scripts make them, live at once.
    static std::shared_ptr<cZakoObjBase> Add(int typeId, double x, double y, double angle,
                                             double speed, const char* key, int row, int minLife,
                                             double param, int variant) {
        // Wave 0 is used. Parts or children made during set-up are queued on the same pending list
        // as the enemy.
        auto enemy =
            cZako::AddZako(0, typeId, {x, y}, angle, speed, key, row, minLife, param, variant);
        // Flush takes everything set-up queued off pending and into live, as a frame would. Run
        // and the pending-size checks then start from an empty list.
        cZako::GetInstance().Flush();
        return enemy;
    }

    // Heading in degrees from (x, y) to the player. KitAtan2 takes dy before dx and returns
    // radians. A shot made exactly at the player thus records an angle of 0 in Run.
    static double AimFrom(double x, double y) {
        return KitAtan2(*g_pPlayerY - y, *g_pPlayerX - x) * kRadToDeg;
    }

    // Updates the enemy `updates` times and lists what each update fired; firing objects are
    // taken off the managers' pending lists as they come.
    static std::vector<Fired> Run(cZakoObjBase& enemy, int updates, bool aimed) {
        // One entry per manager per update that fired. An update that fires both bullets and
        // lasers yields two entries with the same age.
        std::vector<Fired> out;
        for (int i = 0; i < updates; ++i) {
            const int age = enemy.age.Get();
            enemy.Update();
            auto& bullets = cBullet::GetInstance().pending;
            auto& lasers = cLaser::GetInstance().pending;
            // Only the front object is inspected. Its heading is made relative to the aim from its
            // own spawn point, so a shot from a part off the body still reads 0 when aimed.
            if (!bullets.empty()) {
                const cObjBase& b = *bullets.front();
                out.push_back({age, KeyOf(b), static_cast<int>(bullets.size()),
                               b.angle - (aimed ? AimFrom(b.x, b.y) : 0.0), b.speed});
            }
            if (!lasers.empty()) {
                const cObjBase& l = *lasers.front();
                out.push_back({age, LaserKind(l), static_cast<int>(lasers.size()),
                               l.angle - (aimed ? AimFrom(l.x, l.y) : 0.0), l.speed});
            }
            // Both lists are emptied after every update. Counts are per update, not running
            // totals, and the fired objects never reach the managers' live lists.
            bullets.clear();
            lasers.clear();
        }
        return out;
    }

    // Gets a key back from an image pointer by asking the bullet manager for each key's image. The
    // first key in this order whose image matches wins, and an unmatched image gives "?".
    static std::string KeyOf(const cObjBase& bullet) {
        static const char* const kKeys[] = {"Bullet_M",     "Bullet_M2",   "Bullet_M3",
                                            "Bullet_L",     "Bullet_L2",   "Bullet_L2-1",
                                            "Bullet_StarS", "Bullet_StarL"};
        for (const char* key : kKeys)
            if (cBullet::GetInstance().GetBulletImage(key) == bullet.image) return key;
        return "?";
    }
    // Single heads are tried first and return at once, so a head is never reported as "beam" even
    // if its type also casts to cLaserObj_Mother. For example, "single/5/30" is a non-homing head
    // with tailLife 5 and minLife 30.
    static std::string LaserKind(const cObjBase& laser) {
        if (const auto* head = dynamic_cast<const cLaserObj_SingleMother*>(&laser)) {
            return (head->homing ? "homing/" : "single/") + std::to_string(head->tailLife) + "/" +
                   std::to_string(head->minLife);
        }
        if (dynamic_cast<const cLaserObj_Mother*>(&laser)) return "beam";
        return "?";
    }
};

// The size check is fatal, so the indexed loop below never reads past either list. Angles get a
// 1e-9 tolerance because they come through trig for the aim, while speeds are compared exactly.
void ExpectFired(const std::vector<Fired>& got, const std::vector<Fired>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].age, want[i].age);
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].count, want[i].count);
        EXPECT_NEAR(got[i].angle, want[i].angle, 1e-9);
        EXPECT_DOUBLE_EQ(got[i].speed, want[i].speed);
    }
}

// Each type is built as the scripts would build it, at (300, 200) heading 90, speed 2, row 2,
// minLife 80 and param 0. The life, flags and part count it ends up with are then checked per
// difficulty and variant.
TEST_F(Zako01Test, SetupGivesEachTypeItsLifeScoreCirclesAndFlags) {
    struct Case {
        const char* name;
        // Variant selects a part or child form: 1 gives the dummy parts of 103, 106 and 108, and 3
        // gives the 110 child in this table.
        int typeId, difficulty, variant;
        const char* key;
        int life, kind, drops, score;
        double circle;  // 0: no boss circle
        double magic;   // 0: no magic circle
        bool collidable, targetable, keepOffscreen, modeFlag;
        // Frames of invulnerability. Only the dummy parts are given 99999 here.
        int invulnerable;
        size_t parts;  // enemies it made besides itself
    };
    // Among the types in this table, difficulty changes the life only for 103: 20, 35 and 50 from
    // Easy to Lunatic.
    const Case cases[] = {
        {"101", 101, 1, 0, "Zako_S", 30, 3, 5, 500, 0.5, 0, true, true, false, false, 0, 0},
        {"102", 102, 1, 0, "Zako_S", 30, 3, 5, 1000, 0.5, 0, true, true, false, false, 0, 0},
        {"103 easy", 103, 0, 0, "Zako_S", 20, 4, 10, 1000, 0.5, 0, true, true, true, true, 0, 2},
        {"103 normal", 103, 1, 0, "Zako_S", 35, 4, 10, 1000, 0.5, 0, true, true, true, true, 0, 2},
        {"103 lunatic", 103, 2, 0, "Zako_S", 50, 4, 10, 1000, 0.5, 0, true, true, true, true, 0, 2},
        {"103 part", 103, 1, 1, "Zako_Dummy", 9999, 2, 1, 300, 0.5, 0, true, false, false, false,
         99999, 0},
        {"104", 104, 1, 0, "Zako_S", 30, 3, 5, 1000, 0.5, 0.3, true, true, false, false, 0, 0},
        {"105", 105, 1, 0, "Zako_S", 350, 5, 30, 5000, 1.0, 0.7, true, true, false, false, 0, 0},
        {"106", 106, 1, 0, "Zako_S", 1800, 5, 100, 100000, 0, 0, false, true, true, true, 0, 6},
        {"106 part", 106, 1, 1, "Zako_Dummy", 9999, 2, 1, 100, 0.5, 0, false, false, false, false,
         99999, 0},
        {"107", 107, 1, 0, "Zako_S", 200, 5, 20, 3000, 0.75, 0, true, true, false, false, 0, 0},
        {"108", 108, 1, 0, "Zako_S", 50, 4, 15, 1000, 0.5, 0, true, true, true, true, 0, 2},
        {"108 part", 108, 1, 1, "Zako_Dummy", 9999, 2, 1, 100, 0.5, 0, true, false, false, false,
         99999, 0},
        {"109", 109, 1, 0, "Zako_S", 180, 5, 10, 500, 0.7, 0, true, true, false, false, 0, 0},
        {"110 body", 110, 1, 0, "Zako_S", 3000, 5, 100, 100000, 1.0, 0.8, true, true, false, true,
         0, 0},
        {"110 child", 110, 1, 3, "Zako_Kedama", 100, 3, 5, 1000, 0.5, 0, true, true, false, false,
         0, 0},
        {"111", 111, 1, 0, "Zako_Kedama", 5, 1, 1, 100, 0, 0, true, true, false, false, 0, 0},
        {"112", 112, 1, 0, "Zako_Kedama", 5, 1, 1, 100, 0, 0, false, true, false, false, 0, 0},
        {"113", 113, 1, 0, "Zako_S", 999999, 5, 0, 0, 0, 0, true, true, false, false, 0, 0},
        {"114", 114, 1, 0, "Zako_S", 100, 4, 0, 10000, 0, 0, true, true, false, false, 0, 0},
    };
    // The shared circle entry supplies the base hit size. A circle scale of 0.5 must give half of
    // that entry's hitSizeX.
    const cImgData* circle = cZako::GetInstance().GetCircleEntry();
    ASSERT_NE(circle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before AddZako because set-up reads the difficulty, for example for 103's life.
        g_Difficulty = c.difficulty;
        // There is no Flush here, so pending still holds the body and every part it made.
        auto e = cZako::AddZako(0, c.typeId, {300, 200}, 90, 2, c.key, 2, 80, 0.0, c.variant);
        EXPECT_EQ(e->life, c.life);
        EXPECT_EQ(e->lastLife, c.life);
        EXPECT_EQ(e->explosionKind, c.kind);
        EXPECT_EQ(e->itemDrops, c.drops);
        EXPECT_EQ(e->killScore, c.score);
        EXPECT_EQ(e->bossCircle, c.circle > 0);
        if (c.circle > 0) {
            EXPECT_DOUBLE_EQ(e->circleScale, c.circle);
            EXPECT_DOUBLE_EQ(e->hitSizeX, circle->hitSizeX * c.circle);
        }
        EXPECT_EQ(e->magicCircle, c.magic > 0);
        if (c.magic > 0) {
            EXPECT_DOUBLE_EQ(e->magicScale, c.magic);
            // The magic circle ends at the minimum life given to AddZako, which is 80 for every
            // case.
            EXPECT_EQ(e->magicEndAge, 80);
        }
        EXPECT_EQ(e->collidable, c.collidable);
        EXPECT_EQ(e->targetable, c.targetable);
        EXPECT_EQ(e->keepOffscreen, c.keepOffscreen);
        EXPECT_EQ(e->modeFlag, c.modeFlag);
        EXPECT_EQ(e->invulnerableFrames, c.invulnerable);
        // One entry for the body plus its parts. For example, 106 has six parts and so a pending
        // size of 7.
        EXPECT_EQ(cZako::GetInstance().pending.size(), c.parts + 1);
        // Clears the lists so the next case's pending count starts again from zero.
        Clean();
    }
}

TEST_F(Zako01Test, SetupDrawsAndSizesTheirOwnWay) {
    // 101: its first shot's age is drawn.
    {
        // Created before Add, so it records only the draws that set-up makes.
        testsupport::cRandomDrawRecorder draws;
        auto e = Add(101, 300, 100, 90, 2, "Zako_S", 0, 60, 0.0, 0);
        ASSERT_EQ(draws.draws.size(), 1u);
        // Each draw is stored as a pair of bound and drawn value. 101 makes exactly one draw, with
        // bound 30.
        EXPECT_EQ(draws.draws[0].first, 30);
        EXPECT_EQ(e->fireStart, draws.draws[0].second);
    }
    // 109: the period falls with the variant, never below 1 (then 3), and the start is drawn
    // within it.
    struct Period {
        int difficulty, variant, period;
    };
    // With no variant the period halves with difficulty: 180, 90, 45. The table fits a fall of 5
    // per variant step: Normal 90 − 5×10 = 40. When the result would go below 1, as with Lunatic
    // 45 − 5×9 = 0, the period is 3. Difficulty 3 gives 3 outright.
    const Period periods[] = {{0, 0, 180}, {1, 0, 90}, {2, 0, 45}, {1, 10, 40},
                              {0, 40, 3},  {2, 9, 3},  {3, 0, 3}};
    for (const Period& p : periods) {
        SCOPED_TRACE(p.variant);
        g_Difficulty = p.difficulty;
        testsupport::cRandomDrawRecorder draws;
        auto e = Add(109, 300, 100, 0, 0, "Zako_S", 0, 60, 0.0, p.variant);
        auto& ring = static_cast<cZakoObj01_09&>(*e);
        EXPECT_EQ(ring.fireInterval, p.period);
        // Exactly one draw, bounded by the period, so the first ring comes within one period of
        // the start.
        EXPECT_EQ(draws.Bounds(), std::vector<int>{p.period});
        EXPECT_EQ(ring.fireStart, draws.draws[0].second);
        // Set-up overwrites param and variant whatever was passed. The orbit test below shows them
        // used as the orbit angle (180°) and the orbit radius (300).
        EXPECT_DOUBLE_EQ(ring.param, 180.0);
        EXPECT_EQ(ring.variant, 300);
    }
    // 113 and 114: scaled with their own entry; 113 starts as if 30 frames into its sway.
    auto emitter = Add(113, 300, 100, 10, 0, "Zako_S", 0, 60, 0.0, 40);
    const cImgData* own = emitter->image;
    EXPECT_DOUBLE_EQ(emitter->scale, 0.3);
    EXPECT_DOUBLE_EQ(emitter->hitSizeX, own->hitSizeX * 0.3);
    EXPECT_EQ(static_cast<cZakoObj01_13&>(*emitter).spawnNumber, 40);
    // The sway adds 3·sin(i°) each frame. The expected angle is 10 plus that sum over i = 0 to 29,
    // and the age of 30 matches.
    double sway = 10;
    for (int i = 0; i < 30; ++i) sway += 3.0 * SinDeg(i);
    EXPECT_DOUBLE_EQ(emitter->angle, sway);
    EXPECT_EQ(emitter->age.Get(), 30);
    // Set-up replaces the minimum life of 60 that was passed.
    EXPECT_EQ(emitter->minLife, 99999);
    // 114 is built with the same "Zako_S" entry, so `own` is its base for hitSizeX too.
    auto seed = Add(114, 300, 100, 0, 0, "Zako_S", 0, 60, 0.0, 0);
    EXPECT_DOUBLE_EQ(seed->scale, 0.5);
    EXPECT_DOUBLE_EQ(seed->hitSizeX, own->hitSizeX * 0.5);
}

// Bodies are built at (300, 200) heading 30 with param 7 in wave 5, row 4. Each part's placement
// and links are checked, and then the parts are shown to vanish quietly once the body is gone.
TEST_F(Zako01Test, PartsAreMadeBesideTheirBodiesAndLinked) {
    struct Part {
        double x, y, angle, speed;
        int minLife;
        double param;
    };
    struct Case {
        int typeId;
        double angle;
        std::vector<Part> parts;
        bool inBodyWave;
    };
    // The reverse of the body's heading of 30°. The parts of 108 are strung 55 and 110 along it,
    // behind the body.
    const double back = (30 + 180) * kDegToRad;
    // 103's parts sit 55 to either side and 10 higher. 106's pairs sit at ±55, ±110 and ±165,
    // rising 10 each step. Their right sides head 30 and their left sides −210. Their minLife
    // steps from 90 to 110 and their param from 90 to 210. The parts of 103 and 108 carry the
    // body's param of 7.
    const Case cases[] = {
        {103, 30, {{355, 190, 30, 2, 90, 7}, {245, 190, 30, 2, 90, 7}}, true},
        {106,
         30,
         {{355, 190, 30, 0, 90, 90},
          {245, 190, -210, 0, 90, 90},
          {410, 180, 30, 0, 100, 150},
          {190, 180, -210, 0, 100, 150},
          {465, 170, 30, 0, 110, 210},
          {135, 170, -210, 0, 110, 210}},
         false},
        {108,
         30,
         {{300 + KitCos(back) * 55, 200 + KitSin(back) * 55, 30, 2, 90, 7},
          {300 + KitCos(back) * 110, 200 + KitSin(back) * 110, 30, 2, 100, 7}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        // Taken before the body is made, so only this case's additions are compared.
        const int wave5 = cStageSystem::GetInstance().waves[5].alive;
        auto body = cZako::AddZako(5, c.typeId, {300, 200}, c.angle, 2, "Zako_S", 4, 80, 7.0, 0);
        auto& pending = cZako::GetInstance().pending;
        ASSERT_EQ(pending.size(), c.parts.size() + 1);
        for (size_t i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(i);
            // Parts are queued ahead of the body, so indices below parts.size() are parts and the
            // body is last.
            auto& part = static_cast<cZakoObjBase&>(*pending[i]);
            const Part& want = c.parts[i];
            EXPECT_DOUBLE_EQ(part.x, want.x);
            EXPECT_DOUBLE_EQ(part.y, want.y);
            EXPECT_DOUBLE_EQ(part.angle, want.angle);
            EXPECT_DOUBLE_EQ(part.speed, want.speed);
            EXPECT_EQ(part.minLife, want.minLife);
            EXPECT_DOUBLE_EQ(part.param, want.param);
            EXPECT_EQ(part.variant, 1);
            EXPECT_EQ(part.row, 4);
            EXPECT_EQ(part.image, cZako::GetInstance().GetImgData("Zako_Dummy"));
            // Parts hold the body only through a weak parent link and have no owner.
            EXPECT_EQ(part.parent.lock(), body);
            EXPECT_EQ(part.owner, nullptr);
            EXPECT_EQ(part.wave == body->wave, c.inBodyWave);
        }
        // Parts of 103 and 108 count in the body's wave too.
        EXPECT_EQ(cStageSystem::GetInstance().waves[5].alive,
                  wave5 + 1 + (c.inBodyWave ? static_cast<int>(c.parts.size()) : 0));
        // Gone with the body, without explosion, score or drops, whatever their life.
        cZako::GetInstance().Flush();
        body->alive = 0;
        // The test's own pointer is dropped. Together with someDied and Flush removing the live
        // entry, this lets the parts' weak parent link expire.
        body.reset();
        cZako::GetInstance().someDied = 1;
        cZako::GetInstance().Flush();
        // Score is taken after the body's removal, so only the parts' updates are measured against
        // it.
        const int64_t score = cScoreSystem::GetInstance().current->score;
        for (auto& part : cZako::GetInstance().live) EXPECT_FALSE(part->Update());
        EXPECT_TRUE(cEffect::GetInstance().pending.empty());
        EXPECT_TRUE(cItem::GetInstance().pending.empty());
        EXPECT_EQ(cScoreSystem::GetInstance().current->score, score);
        Clean();
    }
}

// Each type is run from a chosen or drawn fire start. Every update that fires is listed, and aimed
// cases record headings relative to the player.
TEST_F(Zako01Test, EachTypeFiresOnItsAgesByDifficulty) {
    struct Case {
        const char* name;
        int typeId, difficulty;
        double x, y, angle, speed;
        int minLife;
        double param;
        int fireStart;  // set after Setup; -1 keeps the drawn one
        int updates;
        bool aimed;
        std::vector<Fired> fired;
    };
    // Read an entry such as {5, "Bullet_L2", 1, 0, 8} as: at age 5, one Bullet_L2 exactly at the
    // player at speed 8. 101 repeats every 60 on Normal and every 10 on Lunatic, while 109
    // alternates small and large every 90 from its start of 4.
    const Case cases[] = {
        {"101 easy never fires", 101, 0, 300, 100, 90, 1, 60, 0, 5, 130, true, {}},
        {"101 normal",
         101,
         1,
         300,
         100,
         90,
         1,
         60,
         0,
         5,
         130,
         true,
         {{5, "Bullet_L2", 1, 0, 8}, {65, "Bullet_L2", 1, 0, 8}, {125, "Bullet_L2", 1, 0, 8}}},
        {"101 lunatic",
         101,
         2,
         300,
         100,
         90,
         1,
         60,
         0,
         25,
         50,
         true,
         {{25, "Bullet_L2", 1, 0, 8}, {35, "Bullet_L2", 1, 0, 8}, {45, "Bullet_L2", 1, 0, 8}}},
        {"102 easy from the minimum life",
         102,
         0,
         300,
         100,
         90,
         1,
         30,
         0,
         -1,
         91,
         true,
         {{30, "Bullet_M", 1, 0, 6}, {90, "Bullet_M", 1, 0, 6}}},
        {"102 normal",
         102,
         1,
         300,
         100,
         90,
         1,
         300,
         0,
         -1,
         50,
         true,
         {{10, "Bullet_M", 1, 0, 6}, {40, "Bullet_M", 1, 0, 6}}},
        {"102 lunatic with rings",
         102,
         2,
         300,
         100,
         90,
         1,
         300,
         0,
         -1,
         22,
         true,
         {{3, "Bullet_M", 1, 0, 6},
          {9, "Bullet_M", 1, 0, 6},
          {15, "Bullet_M", 1, 0, 6},
          {20, "Bullet_M2", 18, 0, 8},
          {21, "Bullet_M", 1, 0, 6}}},
        {"104 easy leaves quietly", 104, 0, 300, 100, 90, 1, 40, 90, -1, 50, true, {}},
        {"104 normal",
         104,
         1,
         300,
         100,
         90,
         1,
         40,
         90,
         -1,
         50,
         true,
         {{40, "Bullet_L2-1", 1, 0, 9}}},
        {"104 lunatic",
         104,
         2,
         300,
         100,
         90,
         1,
         40,
         90,
         -1,
         50,
         true,
         {{40, "Bullet_L2-1", 5, 0, 9}}},
        {"105 easy",
         105,
         0,
         300,
         100,
         90,
         1,
         200,
         0,
         -1,
         120,
         true,
         {{30, "Bullet_M", 6, 0, 3}, {110, "Bullet_M", 6, 0, 3}}},
        {"105 lunatic",
         105,
         2,
         300,
         100,
         90,
         1,
         200,
         0,
         -1,
         120,
         true,
         {{30, "Bullet_M", 36, 0, 3}, {70, "Bullet_M", 36, 0, 3}, {110, "Bullet_M", 36, 0, 3}}},
        {"107 normal",
         107,
         1,
         200,
         100,
         0,
         0,
         60,
         0,
         -1,
         92,
         true,
         {{0, "Bullet_M2", 10, 0, 5},
          {2, "Bullet_M2", 10, 0, 5},
          {4, "Bullet_M2", 10, 0, 5},
          {6, "Bullet_M2", 10, 0, 5},
          {10, "Bullet_M2", 10, 0, 5},
          {12, "Bullet_M2", 10, 0, 5},
          {14, "Bullet_M2", 10, 0, 5},
          {16, "Bullet_M2", 10, 0, 5},
          {60, "Bullet_M3", 3, -10, 8},
          {66, "Bullet_M3", 3, -10, 8},
          {72, "Bullet_M3", 3, -10, 8},
          {78, "Bullet_M3", 3, -10, 8},
          {84, "Bullet_M3", 3, -10, 8},
          {90, "Bullet_M3", 3, -10, 8}}},
        {"107 easy: rings only",
         107,
         0,
         200,
         100,
         0,
         0,
         60,
         0,
         -1,
         20,
         true,
         {{0, "Bullet_M2", 6, 0, 5},
          {2, "Bullet_M2", 6, 0, 5},
          {4, "Bullet_M2", 6, 0, 5},
          {6, "Bullet_M2", 6, 0, 5},
          {10, "Bullet_M2", 6, 0, 5},
          {12, "Bullet_M2", 6, 0, 5},
          {14, "Bullet_M2", 6, 0, 5},
          {16, "Bullet_M2", 6, 0, 5}}},
        {"108 both sides",
         108,
         0,
         300,
         100,
         30,
         0,
         60,
         0,
         -1,
         7,
         false,
         {{0, "Bullet_L2-1", 2, -60, 5},
          {3, "Bullet_L2-1", 2, -60, 5},
          {6, "Bullet_L2-1", 2, -60, 5}}},
        {"109 alternates small and large",
         109,
         1,
         300,
         100,
         0,
         0,
         600,
         0,
         4,
         190,
         true,
         {{4, "Bullet_M", 8, 0, 4}, {94, "Bullet_L", 8, 0, 5}, {184, "Bullet_M", 8, 0, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        // Built on row 1 with variant 0. The case's position, heading, speed, minimum life and
        // param are passed as the scripts would.
        auto e = Add(c.typeId, c.x, c.y, c.angle, c.speed, "Zako_S", 1, c.minLife, c.param, 0);
        // Drops anything set-up queued, so the first entry Run records comes from an update.
        cBullet::GetInstance().pending.clear();
        // A forced start replaces the drawn one. With -1 the seed 77 draw stands, which fixes, for
        // example, 102's first shot at age 10 on Normal.
        if (c.fireStart >= 0) e->fireStart = c.fireStart;
        ExpectFired(Run(*e, c.updates, c.aimed), c.fired);
        Clean();
    }
}

// Checks each type's movement at set ages, using positions and velocities worked out from the
// given speeds and angles.
TEST_F(Zako01Test, MovesFollowTheirTypes) {
    // 101 swerves toward the centre from age 30 on every difficulty.
    for (double x : {300.0, 500.0}) {
        g_Difficulty = 0;
        auto e = Add(101, x, 100, 90, 0, "Zako_S", 0, 60, 0, 0);
        // Thirty-one updates take it through age 30, where the swerve is set.
        Run(*e, 31, false);
        // The swerve points toward x = 400: +0.1 from x = 300 and −0.1 from x = 500. vx takes that
        // same value since the speed is 0.
        EXPECT_DOUBLE_EQ(e->param, x < 400 ? 0.1 : -0.1);
        EXPECT_DOUBLE_EQ(e->vx, e->param);
        Clean();
    }
    // 104 stops at 30 and leaves along param at its minimum life.
    auto leaver = Add(104, 300, 100, 90, 2, "Zako_S", 0, 40, 45, 0);
    // After ages 0 to 30 it has stopped. The next ten updates reach age 40, its minimum life,
    // where it leaves at speed 5 along param's 45°.
    Run(*leaver, 31, false);
    EXPECT_DOUBLE_EQ(leaver->vy, 0.0);
    Run(*leaver, 10, false);
    EXPECT_DOUBLE_EQ(leaver->vx, 5 * KitCos(45 * kDegToRad));
    // 105 re-aims every 80 and stands from 30 on.
    auto lunger = Add(105, 300, 100, 0, 3, "Zako_S", 0, 200, 0, 0);
    // The aim is taken before any update, since the lunger starts at (300, 100). The first step
    // then moves it 3 along that heading.
    const double aim = AimFrom(300, 100);
    Run(*lunger, 1, false);
    EXPECT_DOUBLE_EQ(lunger->x, 300 + 3 * KitCos(aim * kDegToRad));
    Run(*lunger, 30, false);
    EXPECT_DOUBLE_EQ(lunger->vx, 0.0);
    // 107 glides 400 across in 60 updates, then falls ever faster.
    auto glider = Add(107, 250, 100, 0, 0, "Zako_S", 0, 60, 0, 0);
    // 400 across in 60 updates is 20/3 a frame, bringing x from 250 to 650.
    Run(*glider, 60, false);
    EXPECT_DOUBLE_EQ(glider->x, 650.0);
    Run(*glider, 3, false);
    // A speed of 0.3 after three more updates fits a gain of 0.1 per frame, with the heading
    // turned to 90, straight down.
    EXPECT_NEAR(glider->speed, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(glider->angle, 90.0);
    // 109 orbits (400, 150) on a half-height ellipse and closes in to radius 199.
    auto orbiter = Add(109, 0, 0, 0, 0, "Zako_S", 0, 600, 0, 0);
    // The first update places it at the orbit angle of 180° on radii 300 across and 150 down, so y
    // stays at the centre's 150.
    Run(*orbiter, 1, false);
    EXPECT_DOUBLE_EQ(orbiter->x, 400 + KitCos(180 * kDegToRad) * 300);
    EXPECT_DOUBLE_EQ(orbiter->y, 150 + KitSin(180 * kDegToRad) * 150);
    Run(*orbiter, 200, false);
    // The radius is kept in variant and has shrunk from 300 to 199 after 201 updates.
    EXPECT_EQ(orbiter->variant, 199);
    // Heading up is the game's own quarter turn.
    auto mid = Add(110, 300, 100, 90, 3, "Zako_S", 0, 20, 0, 0);
    // Set before updating so the body is kept while it moves.
    mid->keepOffscreen = 1;
    // Twenty-one updates run through age 20, its minimum life.
    for (int i = 0; i <= 20; ++i) mid->Update();
    // The expected values use the same −1.57075 rather than −π/2, so an exact comparison holds.
    EXPECT_DOUBLE_EQ(mid->vy, 6 * KitSin(-1.57075));
    EXPECT_DOUBLE_EQ(mid->vx, 6 * KitCos(-1.57075));
}

// 112 runs at minimum life 6. The ripple and effects are checked for ages 0 to 5, then the burst
// at age 6 and the bullets and lasers it leaves by difficulty.
TEST_F(Zako01Test, TheStarTrailRipplesBurstsAndVanishes) {
    struct Case {
        int difficulty;
        size_t bullets, lasers;
        std::vector<int> burstBounds;  // draws at the minimum life, after the ripple's three
    };
    std::vector<int> easy;
    // Easy draws ten pairs of bounds 2000 and 10000, one pair per bullet for its ten bullets.
    for (int i = 0; i < 10; ++i) easy.insert(easy.end(), {2000, 10000});
    const Case cases[] = {
        {0, 10, 0, easy},
        {1, 59, 1, {6}},
        {2, 0, 3, {6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        auto e = Add(112, 300, 100, 90, 1, "Zako_Kedama", 0, 6, 0, 0);
        // Made after Add, so set-up's draws are not counted.
        testsupport::cRandomDrawRecorder draws;
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(e->Update());
        // Ripples are spawned at ages 0 and 3 only, although a draw is made every update.
        EXPECT_EQ(cEffect::GetInstance().pending.size(), 2u);  // ages 0 and 3
        // One draw bounded by 105 on each of the six updates.
        EXPECT_EQ(draws.Bounds(), std::vector<int>(6, 105));
        draws.draws.clear();
        EXPECT_FALSE(e->Update());  // never hittable, yet it bursts and goes
        std::vector<int> want = {105, 105, 105};
        want.insert(want.end(), c.burstBounds.begin(), c.burstBounds.end());
        EXPECT_EQ(draws.Bounds(), want);
        EXPECT_EQ(cBullet::GetInstance().pending.size(), c.bullets);
        EXPECT_EQ(cLaser::GetInstance().pending.size(), c.lasers);
        EXPECT_TRUE(cItem::GetInstance().pending.empty());
        if (c.difficulty == 2) {
            // The pause-and-speed-up list of the homing heads, defined once.
            EXPECT_EQ(GetObjExtraList(1).size(), 2u);
        }
        Clean();
    }
}

// 114 runs with param 4 and minimum life 5, sparkling for five updates and then darting once with
// a spread that widens by difficulty.
TEST_F(Zako01Test, TheSeedSparklesThenDartsAtThePlayer) {
    struct Case {
        int difficulty;
        int spreadBound;
        double speed;
    };
    const Case cases[] = {{0, 0, 7}, {1, 10000, 10}, {2, 30000, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        g_Difficulty = c.difficulty;
        auto e = Add(114, 300, 100, 0, 2, "Zako_S", 3, 5, 4.0, 0);
        testsupport::cRandomDrawRecorder draws;
        Run(*e, 5, false);
        EXPECT_EQ(draws.Bounds().size(), 10u);  // a flash's two draws every update
        // A heading of 0 turned by param 4 on each of five updates gives 20.
        EXPECT_DOUBLE_EQ(e->angle, 20.0);       // curled by param
        draws.draws.clear();
        // Taken before the dart update, since the heading is built from the aim at that moment.
        const double aim = e->GetAngleToPlayer();
        e->Update();
        const std::vector<int> want = {2500, 360000, c.spreadBound};
        ASSERT_EQ(draws.Bounds(), want);
        // The spread's bound is 2000·s. On Normal, 10000 gives s = 5, so the heading is aim +
        // (draw − 5000)/1000, within ±5°. On Lunatic, 30000 gives ±15°.
        const int s = c.spreadBound / 2000;
        const double heading = aim + (draws.draws[2].second - 1000 * s) / 1000.0;
        EXPECT_DOUBLE_EQ(e->vx, c.speed * KitCos(heading * kDegToRad));
        // Six effects after six updates, since the list is not cleared between them.
        EXPECT_EQ(cEffect::GetInstance().pending.size(), 6u);
        Clean();
    }
}

// A stand-in for the first boss: tells its phase and stage frame, as the boss does.
class cStandInBoss : public cZakoObjBase {
public:
    // Reports that it is a boss, along with its settable phase and stage frame, which is all the
    // emitter reads from its parent here.
    BossState GetBossState() const override { return {true, phase, frame.Get()}; }
    int phase = 1;
    cFrameCounter frame;
};

class Zako01BossTest : public Zako01Test {
protected:
    // Initialised at (400, 200) but never added to cZako. Its life rests only on the test's
    // pointer and its alive flag.
    std::shared_ptr<cStandInBoss> MakeBoss() {
        auto boss = std::make_shared<cStandInBoss>();
        boss->Init(cZako::kLayer, boss, 400, 200, 0, 0, 255, BlendAlpha,
                   cZako::GetInstance().GetImgData("Zako_S"), 0, 1.0);
        return boss;
    }
    std::shared_ptr<cZakoObjBase> MakeEmitter(const std::shared_ptr<cStandInBoss>& boss,
                                              int spawnNumber) {
        // Built on row 2. The parent is set only after set-up, so set-up itself runs with no boss.
        auto e = Add(113, 500, 300, 0, 0, "Zako_S", 2, 60, 0, spawnNumber);
        e->parent = boss;
        return e;
    }
};

// The emitter holds still in phase 1, orbits the boss in phase 2, and ignores a dead, plain or
// missing parent.
TEST_F(Zako01BossTest, TheEmitterFollowsTheBossPhases) {
    auto boss = MakeBoss();
    auto e = MakeEmitter(boss, 0);
    // Taken after set-up's 30-frame sway, so phase 1 must leave it unchanged.
    const double startAngle = e->angle;
    // Phase 1: it stays where it was made.
    for (int i = 0; i < 5; ++i) e->Update();
    EXPECT_DOUBLE_EQ(e->x, 500.0);
    EXPECT_DOUBLE_EQ(e->angle, startAngle);
    // Phase 2: sways and widens its orbit round the boss until age 100.
    boss->phase = 2;
    // The updates at ages 99, 100 and 101 straddle the age-100 limit on widening.
    e->age.Set(99);
    e->Update();
    e->Update();
    e->Update();
    // The orbit radius kept in variant reaches 2. Its position is then 2 from the boss's (400,
    // 200) along its own angle.
    EXPECT_EQ(e->variant, 2);
    EXPECT_EQ(static_cast<cZakoObj01_13&>(*e).lastPhase, 2);
    const double t = e->angle * kDegToRad;
    EXPECT_DOUBLE_EQ(e->x, 400 + KitCos(t) * 2);
    EXPECT_DOUBLE_EQ(e->y, 200 + KitSin(t) * 2);
    // A boss that has died, or is gone, leaves it alone; so does a parent that is no boss.
    boss->alive = 0;
    boss->x += 50;
    const double x = e->x;
    const int phaseSeen = static_cast<cZakoObj01_13&>(*e).lastPhase;
    e->Update();
    EXPECT_DOUBLE_EQ(e->x, x);
    EXPECT_EQ(static_cast<cZakoObj01_13&>(*e).lastPhase, phaseSeen);
    // Type 0 is a plain enemy used as a parent. The emitter does not move when linked to it.
    auto plain = Add(0, 0, 0, 0, 0, "Zako_S", 0, 0, 0, 0);
    e->parent = plain;
    e->Update();
    EXPECT_DOUBLE_EQ(e->x, x);
    e->parent.reset();
    e->Update();
    EXPECT_DOUBLE_EQ(e->x, x);
}

// In phase 3 a single update at a chosen boss frame decides what is fired. Spawn-number parity
// gates the Easy aimed laser: 2 fires nothing while 3 fires.
TEST_F(Zako01BossTest, PhaseThreeFiresByTheBossFrame) {
    struct Case {
        const char* name;
        int difficulty, spawnNumber, frame;
        std::vector<std::string> fired;  // keys or laser kinds, in order
        size_t count;
    };
    const Case cases[] = {
        {"burst shot", 1, 0, 2014, {"Bullet_StarS"}, 1},
        {"burst over", 0, 0, 2005, {}, 0},
        {"ring normal", 1, 0, 2135, {"Bullet_StarS"}, 12},
        {"rings lunatic", 2, 0, 2310, {"Bullet_StarS"}, 36},
        {"laser burst lunatic", 2, 0, 2352, {"single/5/30"}, 1},
        {"aimed laser easy even", 0, 2, 2545, {}, 0},
        {"aimed laser easy odd", 0, 3, 2545, {"single/0/30"}, 1},
        {"aimed laser normal", 1, 2, 2645, {"single/0/30"}, 1},
        {"homing lunatic", 2, 2, 2525, {"homing/0/20"}, 1},
        {"stream", 1, 0, 2707, {"Bullet_StarS"}, 1},
        {"extra fires nothing", 3, 0, 2705, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        auto boss = MakeBoss();
        boss->phase = 3;
        boss->frame.Set(c.frame);
        auto e = MakeEmitter(boss, c.spawnNumber);
        // One update with no aim correction, since only keys and totals are compared.
        const auto fired = Run(*e, 1, false);
        std::vector<std::string> keys;
        size_t count = 0;
        for (const Fired& f : fired) {
            keys.push_back(f.key);
            // Counts from the bullet and laser entries are summed, so a ring of 12 gives 12.
            count += static_cast<size_t>(f.count);
        }
        EXPECT_EQ(keys, c.fired);
        EXPECT_EQ(count, c.count);
        Clean();
    }
    // The swing after 2705 by difficulty: -1 on Normal between 2706 and 2790.
    g_Difficulty = 1;
    auto boss = MakeBoss();
    boss->phase = 3;
    // A frame inside the swing window, 2706 to 2790 on Normal.
    boss->frame.Set(2750);
    auto e = MakeEmitter(boss, 0);
    const double before = e->angle;
    e->Update();
    // Outside the window the angle stays where the first update left it.
    EXPECT_DOUBLE_EQ(e->angle, before - 1.0);
    boss->frame.Set(3400);
    e->Update();
    EXPECT_DOUBLE_EQ(e->angle, before - 1.0);  // later: unchanged
}

// In phase 4 a beam is bound to the emitter, volleys fire on set frames, and the emitter dies at
// frame 4599.
TEST_F(Zako01BossTest, PhaseFourBindsItsBeamsAndDiesAtItsFrame) {
    g_Difficulty = 1;
    auto boss = MakeBoss();
    boss->phase = 4;
    boss->frame.Set(3395);
    auto e = MakeEmitter(boss, 0);
    e->Update();
    ASSERT_EQ(cLaser::GetInstance().pending.size(), 1u);
    auto* beam = dynamic_cast<cLaserObj_Mother*>(cLaser::GetInstance().pending[0].get());
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->owner, e);
    // The beam keeps a pointer to the emitter's angle, so it turns as the emitter turns.
    EXPECT_EQ(beam->angleRef, &e->angle);
    EXPECT_EQ(beam->minLife, 130);
    EXPECT_EQ(beam->delay, 75);
    // Empties the lists only; the test's pointers keep the boss and emitter running.
    Clean();
    // Volleys: 20 shots 3 frames apart, one draw each on Normal.
    struct Volley {
        int frame;
        bool fires;
    };
    // 3470 to 3527 is 57 frames, 19 steps of 3, so 20 shots. 3530 would be the 21st. 3471 is off
    // the 3-frame step. 5018 to 5075 is a second such volley.
    const Volley volleys[] = {{3470, true}, {3527, true}, {3530, false}, {3471, false},
                              {5018, true}, {5075, true}, {5190, false}};
    for (const Volley& v : volleys) {
        SCOPED_TRACE(v.frame);
        boss->frame.Set(v.frame);
        testsupport::cRandomDrawRecorder draws;
        e->Update();
        EXPECT_EQ(cBullet::GetInstance().pending.size(), v.fires ? 1u : 0u);
        // One draw bounded by 60 per shot, and none when no shot is fired.
        EXPECT_EQ(draws.Bounds(), v.fires ? std::vector<int>{60} : std::vector<int>{});
        cBullet::GetInstance().pending.clear();
    }
    boss->frame.Set(4599);
    // Returns false at this frame with life set to 0.
    EXPECT_FALSE(e->Update());
    EXPECT_EQ(e->life, 0);
}

// A 110 body is built in wave 3 with minimum life 3000. It is driven through the manager so that
// children, sounds, wave counts and the stage bonus all pass through their usual paths.
TEST_F(Zako01Test, TheMidBossSendsRingsAfterTheLastAndPaysOneBonus) {
    g_Difficulty = 1;
    const int wave3 = cStageSystem::GetInstance().waves[3].alive;
    std::weak_ptr<cZakoObjBase> watch =
        cZako::AddZako(3, 110, {400, 150}, 90, 0, "Zako_S", 0, 3000, 0, 0);
    cZako& zako = cZako::GetInstance();
    zako.Flush();
    cZakoObjBase* body = watch.lock().get();
    // One frame: update everything live, then flush, so new children join live and dead ones
    // leave.
    auto step = [&] {
        zako.UpdateAll();
        zako.Flush();
    };
    // Ages 0 to 14 send no ring.
    for (int i = 0; i < 15; ++i) step();
    EXPECT_EQ(zako.live.size(), 1u);
    step();  // age 15: the first ring
    ASSERT_EQ(zako.live.size(), 11u);
    EXPECT_TRUE(cSoundSystem::GetInstance().effects[12].requested);
    // One body plus ten children, and every child counts in the body's wave.
    EXPECT_EQ(cStageSystem::GetInstance().waves[3].alive, wave3 + 11);
    for (size_t i = 1; i < zako.live.size(); ++i) {
        auto& child = static_cast<cZakoObjBase&>(*zako.live[i]);
        EXPECT_EQ(child.owner.get(), body);
        EXPECT_EQ(child.row, 0);
        EXPECT_EQ(child.variant, 1);
        // A child's minimum life is the body's 3000 less its age of 15 when the ring was sent.
        EXPECT_EQ(child.minLife, 3000 - 15);
        EXPECT_DOUBLE_EQ(child.param, 130.0);
    }
    step();
    EXPECT_EQ(zako.live.size(), 11u);  // no second ring while the first flies
    // Rings 2..14: each sent once the last is gone; the 13th pays the bonus, the 14th nothing.
    for (int ring = 2; ring <= 14; ++ring) {
        SCOPED_TRACE(ring);
        // Killing the whole ring, then setting someDied and flushing, removes it, so the next
        // frame may send another.
        for (size_t i = 1; i < zako.live.size(); ++i) zako.live[i]->alive = 0;
        zako.someDied = 1;
        zako.Flush();
        step();
        ASSERT_EQ(zako.live.size(), 11u);
        const auto& child = static_cast<cZakoObjBase&>(*zako.live[1]);
        // Rows cycle through six values: ring 2 is row 1, and ring 7 is back to row 0.
        EXPECT_EQ(child.row, (ring - 1) % 6);
        // The bonus is counted from the 13th ring on and stays at 1.
        EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), ring >= 13 ? 1 : 0);
    }
    EXPECT_EQ(static_cast<cZakoObj01_10*>(body)->bonusGiven, 1);
    // Late rings come doubled, the outer ten turning the other way.
    for (size_t i = 1; i < zako.live.size(); ++i) zako.live[i]->alive = 0;
    zako.someDied = 1;
    zako.Flush();
    // At age 1200 a ring comes doubled.
    body->age.Set(1200);
    step();
    ASSERT_EQ(zako.live.size(), 21u);
    // Index 11 is the first of the outer ten. Its angle of −18 turns the other way, and its orbit
    // param is 195 against 130 for the inner ring.
    const auto& outer = static_cast<cZakoObjBase&>(*zako.live[11]);
    EXPECT_DOUBLE_EQ(outer.angle, -18.0);
    EXPECT_DOUBLE_EQ(outer.param, 195.0);
}

// Children of each row are built with param 130 and owned by a separate body. The first firing
// ages, kind and aim are recorded, along with each row's draws.
TEST_F(Zako01Test, MidBossChildrenOrbitFireByRowAndDieWithTheBody) {
    struct Case {
        int row;
        int difficulty;
        std::vector<int> ages;  // ages (from 30) at which it fires, of the first 100
        const char* kind;
        bool fromBodyAim;
        std::vector<int> bounds;  // draws per shot
    };
    const Case cases[] = {
        {0, 1, {30, 75}, "Bullet_L2-1", true, {}},
        {1, 1, {30, 70}, "Bullet_M2", false, {}},
        {2, 0, {30, 36, 42}, "Bullet_M3", false, {}},
        {3, 2, {30, 60, 90}, "single/1/30", true, {}},
        {4, 1, {30, 40}, "Bullet_L2", false, {3000, 360000}},
        {5, 0, {30}, "homing/5/45", true, {}},
        {5, 2, {30}, "homing/5/90", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        g_Difficulty = c.difficulty;
        auto body = Add(110, 400, 150, 0, 0, "Zako_S", 0, 3000, 0, 0);
        auto child = Add(110, 400, 150, 0, 0, "Zako_Kedama", c.row, 3000, 130, 1);
        // The body is set as the owner, so aim and the end of life come from it.
        child->SetOwner(body, nullptr);
        std::vector<int> ages;
        // Stops after 100 updates or once as many firing ages are seen as expected.
        for (int i = 0; i < 100 && ages.size() < c.ages.size(); ++i) {
            const int age = child->age.Get();
            testsupport::cRandomDrawRecorder draws;
            // Taken before the child updates, since aimed rows fire along the body's heading to
            // the player.
            const double bodyAim = body->GetAngleToPlayer();
            child->Update();
            auto& bullets = cBullet::GetInstance().pending;
            auto& lasers = cLaser::GetInstance().pending;
            // An update that fires nothing is skipped. Only firing ages are kept.
            if (bullets.empty() && lasers.empty()) continue;
            ages.push_back(age);
            const cObjBase& shot = bullets.empty() ? *lasers[0] : *bullets[0];
            EXPECT_EQ(bullets.empty() ? LaserKind(shot) : KeyOf(shot), c.kind);
            EXPECT_EQ(shot.row, c.row);
            if (c.fromBodyAim) EXPECT_DOUBLE_EQ(shot.angle, bodyAim);
            if (!c.bounds.empty()) EXPECT_EQ(draws.Bounds(), std::vector<int>({3000, 360000}));
            bullets.clear();
            lasers.clear();
        }
        EXPECT_EQ(ages, c.ages);
        Clean();
    }
    // The orbit: radius grows by 3 up to the first value above param; angle turns by 3 a frame,
    // the other way for a negative angle.
    auto body = Add(110, 400, 150, 0, 0, "Zako_S", 0, 3000, 0, 0);
    // An angle of −18 makes it turn the other way, and param 10 caps the radius.
    auto left = Add(110, 400, 150, -18, 0, "Zako_Kedama", 0, 3000, 10, 1);
    left->SetOwner(body, nullptr);
    for (int i = 0; i < 6; ++i) left->Update();
    // The radius is kept in speed and grows 3, 6, 9, 12, stopping at 12 as the first value above
    // 10.
    EXPECT_DOUBLE_EQ(left->speed, 12.0);
    // Six turns of −3 take −18 to −36, and x lies 12 from the body along that angle.
    EXPECT_DOUBLE_EQ(left->angle, -36.0);
    EXPECT_DOUBLE_EQ(left->x, 400 + KitCos(-36 * kDegToRad) * 12);
    // The body's end takes the child with it, explosion, score and drops included.
    body->life = 0;
    EXPECT_FALSE(left->Update());
    EXPECT_FALSE(cEffect::GetInstance().pending.empty());
    EXPECT_EQ(cItem::GetInstance().pending.size(), 5u);
}

}  // namespace
