/*
 * Checks the enemy manager and the plain enemy object against the loaded sprite, effect and item
 * tables: the factory and its wave counts, setup by AddZako with admission at the next Flush,
 * straight, scripted, eased and wandering flight, damage and kill scoring, magic circles,
 * invulnerability, parts, item drops, distance queries, lifetimes under owners and spells, and
 * drawing order. Enemies are made through the manager with no running game, and each case clears
 * the managers so nothing leaks into the next. cDrawLog hooks the random generator so a test can
 * check which bounds were drawn, in which order, and with what results.
 */
#include "enemies/zako.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/zako01_types.h"
#include "enemies/zako02_types.h"
#include "enemies/zako03_types.h"
#include "enemies/zako_tutorial01.h"
#include "game/bonus_award.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player_shot.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_math.h"
#include "support/test_support.h"

namespace {

// Every GetRandomInt while a recorder lives: (bound, result).
std::vector<std::pair<int, int>>* g_Draws = nullptr;

// Records random draws for its own lifetime: the constructor aims the global at its vector and
// installs the observer, and the destructor undoes both, so only the draws made while it lives are
// kept.
class cDrawLog {
public:
    cDrawLog() {
        g_Draws = &draws;
        // The lambda captures nothing and reaches the vector only through g_Draws.
        SetRandomDrawObserver([](int max, int result) { g_Draws->emplace_back(max, result); });
    }
    ~cDrawLog() {
        // The observer is removed before the pointer is nulled, so no draw can reach a null
        // g_Draws.
        SetRandomDrawObserver(nullptr);
        g_Draws = nullptr;
    }
    std::vector<std::pair<int, int>> draws;
};

// Enemies made straight through the manager, outside a running game; the section's record is
// that of a boss section, where the rate is simply damage plus erased.
class ZakoTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Changes the working folder until SetUp returns, so the relative CSV paths below resolve
        // under TOVRA_DATA_DIR.
        const testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cZako::GetInstance().LoadCsv("data/img/Enemy/Obj_Zako.csv");
        cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
        cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
        // Cleared after loading, so every test starts with empty pending and live lists.
        ClearManagers();
        cStageSystem::GetInstance().Start(SectionEndless);
        cStageSystem::GetInstance().script = nullptr;
        cGameBonus::GetInstance().Reset();
        // A fresh record for section 2; as a boss section, its rate equals the damage dealt.
        Score().StartSection(2);
        Score().SetBossSection(true, 0);
        // Sound requests are zeroed, so a test that reads a slot sees only the requests its own
        // code made.
        for (SoundSlot& slot : cSoundSystem::GetInstance().effects) slot.requested = 0;
    }
    void TearDown() override {
        // Removed again so no observer outlives the test, even if it left one set.
        SetRandomDrawObserver(nullptr);
        ClearManagers();
        cStageSystem::GetInstance().Start(SectionEndless);
        GameFixture::TearDown();
    }
    static void ClearManagers() {
        cZako::GetInstance().Clear();
        cEffect::GetInstance().Clear();
        cItem::GetInstance().Clear();
    }

    static cScoreSystem& Score() { return cScoreSystem::GetInstance(); }
    // Indexes the stage's wave array directly; callers pass in-range indices only.
    static SpawnWave& Wave(int index) { return cStageSystem::GetInstance().waves[index]; }

    // A plain enemy (type 0) on the "Zako_S" sprite, live at once.
    static std::shared_ptr<cZakoObjBase> Place(double x, double y, double angle = 0.0,
                                               double speed = 0.0, int minLife = 0, int wave = 0) {
        // Arguments in order: wave, type 0, position, angle, speed, sprite key, row 0, minimum
        // life, param 0.0, variant 0.
        auto enemy = cZako::AddZako(wave, 0, {x, y}, angle, speed, "Zako_S", 0, minLife, 0.0, 0);
        // Moves the new enemy from pending to live, so it takes part in updates at once.
        cZako::GetInstance().Flush();
        return enemy;
    }
};

TEST_F(ZakoTest, TheFactoryRoutesEachTypeIdToItsClassAndCountsItInItsWave) {
    // Each type id the game uses names its class; any other makes the plain base.
    struct Case {
        int typeId;
        const std::type_info& type;
    };
    const Case cases[] = {
        {-1, typeid(cZakoObjBase)},
        {0, typeid(cZakoObjBase)},
        // clang-format off
        {1, typeid(cZakoObj01)},
        {2, typeid(cZakoObj02)},
        {3, typeid(cZakoObj03)},
        {4, typeid(cZakoObj04)},
        {5, typeid(cZakoObj05)},
        {6, typeid(cZakoObj06)},
        {7, typeid(cZakoObj07)},
        {8, typeid(cZakoObj08)},
        {9, typeid(cZakoObj09)},
        {10, typeid(cZakoObj10)},
        {11, typeid(cZakoObj11)},
        {12, typeid(cZakoObj12)},
        {13, typeid(cZakoObj13)},
        {14, typeid(cZakoObj14)},
        {15, typeid(cZakoObj15)},
        {16, typeid(cZakoObj16)},
        {17, typeid(cZakoObj17)},
        {18, typeid(cZakoObj18)},
        // clang-format on
        {19, typeid(cZakoObjBase)},
        {100, typeid(cZakoObjBase)},
        // clang-format off
        {101, typeid(cZakoObj01_01)},
        {102, typeid(cZakoObj01_02)},
        {103, typeid(cZakoObj01_03)},
        {104, typeid(cZakoObj01_04)},
        {105, typeid(cZakoObj01_05)},
        {106, typeid(cZakoObj01_06)},
        {107, typeid(cZakoObj01_07)},
        {108, typeid(cZakoObj01_08)},
        {109, typeid(cZakoObj01_09)},
        {110, typeid(cZakoObj01_10)},
        {111, typeid(cZakoObj01_11)},
        {112, typeid(cZakoObj01_12)},
        {113, typeid(cZakoObj01_13)},
        {114, typeid(cZakoObj01_14)},
        {301, typeid(cZakoObj03_01)},
        {302, typeid(cZakoObj03_02)},
        {303, typeid(cZakoObj03_03)},
        {304, typeid(cZakoObj03_04)},
        {305, typeid(cZakoObj03_05)},
        {306, typeid(cZakoObj03_06)},
        {307, typeid(cZakoObj03_07)},
        {308, typeid(cZakoObj03_08)},
        {309, typeid(cZakoObj03_09)},
        {310, typeid(cZakoObj03_10)},
        {311, typeid(cZakoObj03_11)},
        {1001, typeid(cZakoObj_Tutorial01)},
        // clang-format on
        {115, typeid(cZakoObjBase)},
        {300, typeid(cZakoObjBase)},
        {312, typeid(cZakoObjBase)},
        {1000, typeid(cZakoObjBase)},
        {1002, typeid(cZakoObjBase)},
    };
    // Each case reads wave 7's count first, so the rise on creation and the fall on destruction
    // are measured from the same base.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        const int before = Wave(7).alive;
        // MakeZako only constructs; the enemy stays out of the pending list, and the test holds
        // its only reference.
        std::shared_ptr<cZakoObjBase> enemy = MakeZako(c.typeId, 7);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(typeid(*enemy), c.type);
        EXPECT_EQ(enemy->wave, &Wave(7));
        EXPECT_EQ(Wave(7).alive, before + 1);
        EXPECT_EQ(cStageSystem::GetInstance().currentWave, 7);
        // Made, not added: in no list and not set up.
        EXPECT_TRUE(cZako::GetInstance().pending.empty());
        // Dropping the only reference destroys the enemy, and its destruction takes it out of the
        // wave's count.
        enemy.reset();
        EXPECT_EQ(Wave(7).alive, before);  // destroyed: out of the wave
    }
}

TEST_F(ZakoTest, OutOfRangeWaveIndicesCountTheEnemyInWaveZero) {
    // Indices -1, 100 and 250 fall back to wave 0, and 5 is in range; currentWave is preset to 42
    // to show it is overwritten either way.
    for (int index : {-1, 100, 250, 5}) {
        SCOPED_TRACE(index);
        cStageSystem::GetInstance().currentWave = 42;
        const int expected = index == 5 ? 5 : 0;
        const int before = Wave(expected).alive;
        auto enemy = cZako::AddZako(index, 0, {300, 200}, 0, 0, "Zako_S", 0, 0, 0.0, 0);
        EXPECT_EQ(enemy->wave, &Wave(expected));
        EXPECT_EQ(Wave(expected).alive, before + 1);
        EXPECT_EQ(cStageSystem::GetInstance().currentWave, expected);
    }
}

TEST_F(ZakoTest, AddZakoSetsTheEnemyUpAndAdmitsItAtTheNextFlush) {
    cZako& zako = cZako::GetInstance();
    cImgData* entry = zako.GetImgData("Zako_S");
    // Set on the table entry before AddZako copies it, then restored, so later tests see a spin of
    // 0.
    entry->spin = 4.5;  // the enemy takes its spin from the entry
    auto enemy = cZako::AddZako(3, 0, {250.0, 120.0}, 90.0, 2.0, "Zako_S", 4, 30, 1.25, 2);
    entry->spin = 0.0;
    EXPECT_EQ(enemy->layer, cZako::kLayer);
    EXPECT_EQ(enemy->GetShared(), enemy);
    EXPECT_DOUBLE_EQ(enemy->x, 250.0);
    EXPECT_DOUBLE_EQ(enemy->y, 120.0);
    // Velocity comes from the angle in degrees: 90 with speed 2 gives vx ≈ 0 and vy = 2, computed
    // with the same Kit functions so the comparison can be exact.
    EXPECT_DOUBLE_EQ(enemy->vx, 2.0 * KitCos(90.0 * kDegToRad));
    EXPECT_DOUBLE_EQ(enemy->vy, 2.0 * KitSin(90.0 * kDegToRad));
    EXPECT_EQ(enemy->alpha, 255);
    EXPECT_EQ(enemy->blendMode, BlendAlpha);
    EXPECT_EQ(enemy->image, entry);
    EXPECT_EQ(enemy->row, 4);
    EXPECT_TRUE(enemy->collidable);
    EXPECT_DOUBLE_EQ(enemy->hitSizeX, entry->hitSizeX);
    EXPECT_EQ(enemy->minLife, 30);
    EXPECT_EQ(enemy->age.Get(), 0);
    EXPECT_EQ(enemy->variant, 2);
    EXPECT_DOUBLE_EQ(enemy->param, 1.25);
    EXPECT_DOUBLE_EQ(enemy->spin, 4.5);
    EXPECT_EQ(enemy->lastLife, enemy->life);
    ASSERT_EQ(zako.pending.size(), 1u);
    EXPECT_TRUE(zako.live.empty());
    // Added during a frame: not updated in it.
    zako.UpdateAll();
    // Had the pending enemy been updated, vy = 2 would have moved it to 122.
    EXPECT_DOUBLE_EQ(enemy->y, 120.0);
    zako.Flush();
    EXPECT_EQ(zako.live.size(), 1u);
    // An unknown sprite key throws out_of_range.
    EXPECT_THROW(cZako::AddZako(0, 0, {0, 0}, 0, 0, "NoSuchKey", 0, 0, 0.0, 0), std::out_of_range);
}

TEST_F(ZakoTest, APlainEnemyFliesStraightAndLeavesThePlayAreaOnlyAfterItsMinimumLife) {
    struct Case {
        const char* name;
        int minLife;
        bool keepOffscreen;
        int aliveUpdates;  // updates it survives, of 200
    };
    // From x 600 at 5 a frame with a hit radius of 12: outside after x > 637, the 8th update.
    const Case cases[] = {
        {"leaves on the first update outside", 0, false, 7},
        {"held until its minimum life", 50, false, 50},
        {"never leaves", 0, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from x 600 with 5 a frame to the right.
        auto enemy = Place(600.0, 300.0, 0.0, 5.0, c.minLife);
        enemy->keepOffscreen = c.keepOffscreen;
        int survived = 0;
        while (survived < 200 && enemy->Update()) ++survived;
        EXPECT_EQ(survived, c.aliveUpdates);
        // When Update returns false, that last update has still moved the enemy, hence the extra
        // step; in the 200-update cap, no extra step is taken. For example, survived 7 gives x =
        // 600 + 5 × 8 = 640.
        EXPECT_DOUBLE_EQ(enemy->x, 600.0 + 5.0 * (survived + (survived < 200 ? 1 : 0)));
        EXPECT_DOUBLE_EQ(enemy->y, 300.0);
        // Cleared between cases so earlier enemies are not updated or counted again.
        ClearManagers();
    }
}

TEST_F(ZakoTest, ScriptedMovesRunOnePastTheirFrames) {
    auto enemy = Place(300.0, 100.0);
    // The step is (360 − 300) / 60 = 1 a frame in each axis, so 61 updates end at (361, 161).
    enemy->MoveTo(60, 360.0, 160.0);
    for (int i = 0; i < 60; ++i) enemy->Update();
    // After 60 updates the move is still running; it stops only on the next one.
    EXPECT_NE(enemy->moveFrames, 0);
    enemy->Update();  // the 61st update adds the step once more and stops
    EXPECT_DOUBLE_EQ(enemy->x, 300.0 + 61.0 * (60.0 / 60.0));
    EXPECT_DOUBLE_EQ(enemy->y, 100.0 + 61.0 * (60.0 / 60.0));
    EXPECT_EQ(enemy->moveFrames, 0);
    EXPECT_DOUBLE_EQ(enemy->vx, 0.0);
    EXPECT_DOUBLE_EQ(enemy->vy, 0.0);

    // Eased: still at the start on the first update, exactly on the target on the 61st.
    enemy->vx = 3.0;  // a running flight is stopped first
    enemy->MoveToEased(60, 200.0, 250.0, 8, 2);
    const double x0 = enemy->x, y0 = enemy->y;
    enemy->Update();
    EXPECT_DOUBLE_EQ(enemy->x, x0);
    EXPECT_DOUBLE_EQ(enemy->y, y0);
    for (int i = 1; i < 60; ++i) {
        enemy->Update();
        // Each position is the start plus the full distance times Ease(8, 2, i, 60), with i
        // counting from 1 on the second update.
        const double e = Ease(8, 2, i, 60);
        EXPECT_DOUBLE_EQ(enemy->x, x0 + (200.0 - x0) * e) << i;
    }
    enemy->Update();
    EXPECT_DOUBLE_EQ(enemy->x, 200.0);
    EXPECT_DOUBLE_EQ(enemy->y, 250.0);
    EXPECT_EQ(enemy->moveFrames, 0);
    enemy->Update();
    EXPECT_DOUBLE_EQ(enemy->x, 200.0);  // and stays

    // A move of no frames is a one-frame move, not a division by zero.
    enemy->MoveTo(0, 210.0, 240.0);
    enemy->Update();
    enemy->Update();
    EXPECT_DOUBLE_EQ(enemy->x, 220.0);
    EXPECT_DOUBLE_EQ(enemy->y, 230.0);
    EXPECT_EQ(enemy->moveFrames, 0);
}

TEST_F(ZakoTest, WanderDrawsItsOffsetsInOrderAndStaysInsideItsBounds) {
    struct Case {
        const char* name;
        double x, y, playerX;
        int minY, maxY, minX, maxX;
        int dxDraw, dyDraw;  // results of GetRandomInt(50) and GetRandomInt(100)
        double toX, toY;
    };
    // Worked from the rows: dx is 50 plus the 0..50 draw, signed towards the player and positive
    // when level with them; dy is the 0..100 draw minus 50. A target past a bound is mirrored: 300
    // + 70 = 370 > maxX 350 gives 300 − 70 = 230, and 200 + 50 = 250 > maxY 220 gives 150.
    const Case cases[] = {
        {"towards the player", 300, 200, 400, 0, 600, 0, 800, 20, 80, 370, 230},
        {"turned back at maxX", 300, 200, 400, 0, 600, 0, 350, 20, 80, 230, 230},
        {"away from the player", 300, 200, 100, 0, 600, 0, 800, 0, 0, 250, 150},
        {"turned back at minX", 300, 200, 100, 0, 600, 280, 800, 0, 0, 350, 150},
        {"turned back at maxY", 300, 200, 300, 0, 220, 0, 800, 50, 100, 400, 150},
        {"turned back at minY", 300, 200, 300, 180, 600, 0, 800, 50, 0, 400, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto enemy = Place(c.x, c.y);
        double playerX = c.playerX;
        double* saved = g_pPlayerX;
        // Wander reads the player's x through this global, so it is pointed at the case's value
        // for the one call.
        g_pPlayerX = &playerX;
        // Find a seed whose first two draws are the ones the case wants.
        int seed = 0;
        // Brute-force search for a seed whose first two draws equal the case's pair; the assertion
        // caps the search.
        for (;; ++seed) {
            SeedRandom(seed);
            if (GetRandomInt(50) == c.dxDraw && GetRandomInt(100) == c.dyDraw) break;
            ASSERT_LT(seed, 2000000);
        }
        // Reseeded, so Wander's two draws repeat the pair just found.
        SeedRandom(seed);
        cDrawLog log;
        enemy->Wander(30, c.minY, c.maxY, c.minX, c.maxX);
        // Restored right after the only call that reads it.
        g_pPlayerX = saved;
        const std::vector<std::pair<int, int>> order = {{50, c.dxDraw}, {100, c.dyDraw}};
        EXPECT_EQ(log.draws, order);
        EXPECT_EQ(enemy->moveFrames, 30);
        EXPECT_FALSE(enemy->eased);
        // The target is reached by a straight 30-frame move, so the velocity is the offset divided
        // by 30.
        EXPECT_DOUBLE_EQ(enemy->vx, (c.toX - c.x) / 30.0);
        EXPECT_DOUBLE_EQ(enemy->vy, (c.toY - c.y) / 30.0);
        ClearManagers();
    }
}

TEST_F(ZakoTest, LostLifeIsScoredAtTheNewRateAndAKillPaysItsScore) {
    struct Case {
        const char* name;
        int life, hit;
        bool magic;
        int damage;  // what the record counts
        bool dies;
    };
    const Case cases[] = {
        {"a wound", 100, 30, false, 30, false},
        {"a kill counts only what was left", 20, 50, false, 20, true},
        {"the magic circle holds it with the full hit", 20, 50, true, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per case, so damage, rate, score and kills count this case alone.
        Score().StartSection(2);
        auto enemy = Place(300.0, 200.0);
        enemy->life = enemy->lastLife = c.life;
        enemy->killScore = 7;
        enemy->explosionKind = 2;
        enemy->magicCircle = c.magic;
        enemy->magicEndAge = 1000;
        // The enemy is passed as its own hitter; the hit is settled by the next Update, which is
        // when the record changes.
        enemy->HitCheck(*enemy, c.hit, 0);  // one hit of c.hit
        // Cleared after HitCheck, so the check on slot 3 below proves that this Update made the
        // request.
        for (SoundSlot& slot : cSoundSystem::GetInstance().effects) slot.requested = 0;
        const bool alive = enemy->Update();
        const StageRecord& record = *Score().current;
        const int64_t rate = c.damage;  // a boss section: the rate is the damage
        EXPECT_EQ(record.damage, c.damage);
        EXPECT_EQ(record.rate, rate);
        // Worked numbers: a wound of 30 scores 30 × 30 × 10 = 9000; a kill with 20 left scores 20
        // × 20 × 10 + 7 × 20 = 4140; the held case scores 50 × 50 × 10 = 25000.
        EXPECT_EQ(record.score, rate * c.damage * 10 + (c.dies ? 7 * rate : 0));
        EXPECT_EQ(record.kills, c.dies ? 1 : 0);
        EXPECT_EQ(alive, !c.dies);
        // A circle that holds the enemy sets its life to 999999 and marks the circle broken.
        EXPECT_EQ(enemy->life, c.dies ? 0 : (c.magic ? 999999 : c.life - c.hit));
        EXPECT_EQ(enemy->magicBroken, c.magic ? 1 : 0);
        EXPECT_TRUE(cSoundSystem::GetInstance().effects[3].requested);
        EXPECT_EQ(!cEffect::GetInstance().pending.empty(), c.dies);  // the explosion
        ClearManagers();
    }
}

TEST_F(ZakoTest, AnEnemyHeldByItsMagicCircleDiesWhenTheCircleEnds) {
    auto enemy = Place(300.0, 200.0);
    enemy->life = enemy->lastLife = 20;
    enemy->killScore = 10;
    enemy->magicCircle = 1;
    enemy->magicEndAge = 5;
    enemy->HitCheck(*enemy, 50, 0);
    // Updates at ages 0 to 4 keep it alive with the circle.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(enemy->Update()) << i;
    EXPECT_EQ(enemy->life, 999999);
    EXPECT_EQ(Score().current->kills, 0);
    EXPECT_FALSE(enemy->Update());  // age 5: the circle goes out and the enemy with it
    EXPECT_FALSE(enemy->magicCircle);
    EXPECT_EQ(Score().current->kills, 1);
    // The full hit of 50 was counted at a rate of 50, plus killScore 10 times the rate: 25000 +
    // 500.
    EXPECT_EQ(Score().current->score, 50 * 50 * 10 + 10 * 50);
    EXPECT_EQ(enemy->life, 0);
}

TEST_F(ZakoTest, HitsFlashEveryThirdFrameAndWaitOutInvulnerability) {
    auto enemy = Place(300.0, 200.0);
    enemy->life = enemy->lastLife = 100000;
    std::vector<int> flashes;
    for (int i = 0; i < 7; ++i) {
        // A hit is added before each update, so the flash follows the flash timer, not the hit
        // count: it shows on updates 1, 4 and 7.
        ++enemy->hits;
        enemy->Update();
        flashes.push_back(enemy->flash);
    }
    EXPECT_EQ(flashes, (std::vector<int>{1, 0, 0, 1, 0, 0, 1}));

    auto guarded = Place(300.0, 200.0);
    guarded->life = guarded->lastLife = 100;
    guarded->invulnerableFrames = 30;
    const int64_t score = Score().current->score;
    for (int i = 0; i < 30; ++i) {
        // Hits during the 30 invulnerable frames pile up in hits without costing life, scoring or
        // flashing.
        guarded->HitCheck(*guarded, 5, 0);
        guarded->Update();
        EXPECT_EQ(guarded->life, 100) << i;
        EXPECT_FALSE(guarded->flash) << i;
    }
    EXPECT_EQ(guarded->hits, 30);  // piled up
    EXPECT_EQ(Score().current->score, score);
    guarded->Update();
    // The 31st update settles the piled hits and flashes.
    EXPECT_TRUE(guarded->flash);  // the first update after the countdown
    EXPECT_EQ(guarded->hits, 0);
}

TEST_F(ZakoTest, DamageToAPartIsCountedAgainInItsBody) {
    auto body = Place(300.0, 200.0);
    auto part = Place(320.0, 200.0);
    body->life = body->lastLife = 100;
    part->life = part->lastLife = 100;
    part->parent = body;
    part->passDamageToParent = 1;
    part->HitCheck(*part, 10, 0);
    // The part's update applies the hit to its body and counts 10 in the record.
    part->Update();
    EXPECT_EQ(body->life, 90);
    EXPECT_EQ(Score().current->damage, 10);
    body->Update();
    // The body's own update counts the same 10 again.
    EXPECT_EQ(Score().current->damage, 20);  // counted twice
    // The part flashes with its body.
    body->hits = 1;
    // A zero timer makes the body's next update flash.
    body->flashTimer = 0;
    body->Update();
    ASSERT_TRUE(body->IsHit());
    part->Update();
    EXPECT_TRUE(part->flash);
    // A body that is gone is ignored.
    body.reset();
    // With the body released and the managers cleared, the part's parent link no longer reaches
    // it.
    ClearManagers();
    part->HitCheck(*part, 10, 0);
    part->Update();
    // The part kept its own life all along: 100 − 10 − 10 = 80.
    EXPECT_EQ(part->life, 80);
}

TEST_F(ZakoTest, ItemDropsDrawSpeedThenAngleForEachPeach) {
    auto enemy = Place(300.0, 200.0);
    enemy->life = enemy->lastLife = 1;
    enemy->itemDrops = 5;
    enemy->HitCheck(*enemy, 1, 0);
    // A fixed seed makes the draws repeat on every run.
    SeedRandom(1234);
    cDrawLog log;
    EXPECT_FALSE(enemy->Update());
    // The explosion draws first; the peaches' ten draws come last.
    ASSERT_GE(log.draws.size(), 10u);
    // The ten item draws are the last ones, so they start ten from the end.
    const size_t first = log.draws.size() - 10;
    ASSERT_FALSE(cEffect::GetInstance().pending.empty());
    const auto& items = cItem::GetInstance().pending;
    ASSERT_EQ(items.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto [speedBound, speedDraw] = log.draws[first + 2 * i];
        const auto [angleBound, angleDraw] = log.draws[first + 2 * i + 1];
        EXPECT_EQ(speedBound, 2500);
        EXPECT_EQ(angleBound, -60000);
        // A speed draw bounded by 2500 gives 0.5 to 3.0 a frame; with the bound of −60000, the
        // range check below accepts angles from −120 to −60 degrees.
        const double speed = (speedDraw + 500) / 1000.0;
        const double angle = (angleDraw - 60000) / 1000.0;
        EXPECT_GE(angle, -120.0);
        EXPECT_LE(angle, -60.0);
        EXPECT_DOUBLE_EQ(items[i]->x, 300.0);
        EXPECT_DOUBLE_EQ(items[i]->speed, speed);
        EXPECT_DOUBLE_EQ(items[i]->angle, angle);
    }
}

TEST_F(ZakoTest, OnlyLiveTargetableCollidableEnemiesAnswerTheirDistance) {
    struct Case {
        const char* name;
        bool alive, targetable, collidable;
        int life;
        double expected;
    };
    const Case cases[] = {
        {"every condition met", true, true, true, 1, 25.0},
        {"dead", false, true, true, 1, -1.0},
        {"no life", true, true, true, 0, -1.0},
        {"not targetable", true, false, true, 1, -1.0},
        {"not collidable", true, true, false, 1, -1.0},
    };
    cObjBase other;
    // At offsets (3, 4) from the enemy, the squared distance is 9 + 16 = 25; every failing
    // condition answers −1 instead.
    other.x = 303.0;
    other.y = 204.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto enemy = Place(300.0, 200.0);
        enemy->alive = c.alive;
        enemy->targetable = c.targetable;
        enemy->collidable = c.collidable;
        enemy->life = c.life;
        EXPECT_DOUBLE_EQ(enemy->GetDistanceSq(other), c.expected);
        ClearManagers();
    }
}

TEST_F(ZakoTest, AnOwnerOutlivesItsChildrenAndWavesCountUntilDestruction) {
    auto owner = Place(300.0, 200.0, 0.0, 0.0, 0, 4);
    auto child = Place(300.0, 200.0, 0.0, 0.0, 0, 0);
    const int wave0 = Wave(0).alive;
    // The owner's wave, 4, counts the child as well, so it holds owner and child: 2.
    child->SetOwner(owner, &Wave(4));
    EXPECT_EQ(Wave(4).alive, 2);
    EXPECT_EQ(Wave(0).alive, wave0);  // the first wave keeps counting it
    std::weak_ptr<cZakoObjBase> watch = owner;
    owner->alive = 0;
    owner.reset();
    cZako& zako = cZako::GetInstance();
    // Raised alongside the direct write to alive, so the Flush removes the dead owner from the
    // live list.
    zako.someDied = 1;
    zako.Flush();
    // The child's reference keeps the dead owner in existence, and wave 4 still counts it.
    EXPECT_FALSE(watch.expired());  // the child holds it
    EXPECT_EQ(Wave(4).alive, 2);
    child->alive = 0;
    child.reset();
    zako.Flush();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Wave(4).alive, 0);
}

// THUNDER and KAIHOU keep the enemies around the player at their cast until the next cast: one
// that dies in between still exists, so its wave counts it alive, and a live one is not held by
// the manager alone. A reset of the game lets them go.
TEST_F(ZakoTest, AnEnemyListedByASpellCountsInItsWaveUntilTheNextCast) {
    using Cast = void (*)(double, double);
    const Cast thunder = &cPShot::AddThunder;
    const Cast kaihou = &cPShot::AddKaihouBurst;
    struct Case {
        const char* name;
        Cast first, next;
    };
    const Case cases[] = {{"THUNDER, then KAIHOU", thunder, kaihou},
                          {"KAIHOU, then THUNDER", kaihou, thunder}};
    cZako& zako = cZako::GetInstance();
    // Asked without a reference of the test's own.
    const auto heldOnlyByManager = [](const std::weak_ptr<cZakoObjBase>& enemy) {
        const cZakoObjBase* raw = enemy.lock().get();
        return raw->IsHeldOnlyByManager();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept only as weak references; separate waves 4 and 5 let each enemy's count be read
        // apart.
        std::weak_ptr<cZakoObjBase> killed = Place(300.0, 200.0, 0.0, 0.0, 0, 4);
        std::weak_ptr<cZakoObjBase> survivor = Place(350.0, 200.0, 0.0, 0.0, 0, 5);
        EXPECT_TRUE(heldOnlyByManager(survivor));
        c.first(400.0, 550.0);
        cPShot::GetInstance().Clear();  // the shots hold their targets only weakly
        EXPECT_FALSE(heldOnlyByManager(survivor));

        killed.lock()->alive = 0;
        zako.someDied = 1;
        // The dead enemy leaves the manager's live list, but the cast's list keeps it in
        // existence, so wave 4 still counts it.
        zako.Flush();
        EXPECT_EQ(zako.live.size(), 1u);
        EXPECT_FALSE(killed.expired());
        EXPECT_EQ(Wave(4).alive, 1);

        // The next cast replaces the list, releasing the dead enemy and its wave's count.
        c.next(400.0, 550.0);
        cPShot::GetInstance().Clear();
        EXPECT_TRUE(killed.expired());
        EXPECT_EQ(Wave(4).alive, 0);
        EXPECT_EQ(Wave(5).alive, 1);

        survivor.lock()->alive = 0;
        // Without a new cast, the dead survivor is still listed and still counted, until the game
        // reset releases it.
        zako.Flush();
        EXPECT_EQ(Wave(5).alive, 1);
        cGameSystem::GetInstance().Reset();
        EXPECT_TRUE(survivor.expired());
        EXPECT_EQ(Wave(5).alive, 0);
    }
}

TEST_F(ZakoTest, DrawsCirclesBehindTheBodyAndTheFlashOverIt) {
    cZako& zako = cZako::GetInstance();
    auto enemy = Place(300.7, 200.2);
    enemy->row = 3;
    enemy->bossCircle = 1;
    enemy->circleAngle = 30.0;
    enemy->magicCircle = 1;
    enemy->magicBroken = 1;
    enemy->magicAngle = 45.0;
    enemy->magicScale = 1.5;
    enemy->drawAngle = 90.0;
    enemy->alpha = 201;
    enemy->flash = 1;
    enemy->vx = 1.0;  // the sprite's right-facing cells
    headless::SetDrawRecording(true);
    headless::ClearDrawCalls();
    enemy->Draw();
    headless::SetDrawRecording(false);
    std::vector<kit::DrawRecord> draws;
    for (const auto& d : headless::DrawCalls()) {
        // Only the rotated image draws are compared; other recorded operations are skipped.
        if (std::string(d.op) == "DrawImageRotated") draws.push_back(d);
    }
    cImgData* circle = zako.GetImgData("Zako_Circle");
    cImgData* magic = zako.GetImgData("Zako_MethodCircle");
    cImgData* body = enemy->image;
    ASSERT_EQ(draws.size(), 6u);
    struct Expected {
        ImageHandle handle;
        double scale, angle;
        int blend, param;
    };
    // The order is: boss circle at the enemy's alpha, its additive flash, the magic circle at 1.5,
    // a second pass at 1.35 (0.9 × 1.5) turned the other way, the body cell for row 3 facing
    // right, and the body's flash, or handle 0 when the body has no damage cells.
    const Expected expected[] = {
        {circle->handles[3], 1.0, 30.0, BlendAlpha, 201},
        {circle->damageHandles[0], 1.0, 30.0, BlendAdd, 100},
        {magic->handles[0], 1.5, 45.0, BlendAlpha, 100},
        {magic->handles[0], 1.35, -45.0, BlendAlpha, 100},
        {body->handles[static_cast<size_t>(body->CellIndex(3, 1, 0))], 1.0, 90.0, BlendAlpha, 201},
        {body->damageHandles.empty() ? 0 : body->damageHandles[static_cast<size_t>(body->frames)],
         1.0, 90.0, BlendAdd, 100},
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].handle, expected[i].handle);
        // Positions are cut to whole pixels: 300.7 draws at 300 and 200.2 at 200.
        EXPECT_EQ(draws[i].x, 300.0);
        EXPECT_EQ(draws[i].y, 200.0);
        EXPECT_DOUBLE_EQ(draws[i].scale, expected[i].scale);
        // Angles are given in degrees and recorded in radians.
        EXPECT_DOUBLE_EQ(draws[i].angle, expected[i].angle * kDegToRad);
        EXPECT_EQ(draws[i].blendMode, expected[i].blend);
        EXPECT_EQ(draws[i].blendParam, expected[i].param);
    }
    // The broken magic circle is magenta.
    EXPECT_EQ(draws[2].colorR, 255);
    EXPECT_EQ(draws[2].colorG, 0);
    EXPECT_EQ(draws[2].colorB, 255);
}

}  // namespace
