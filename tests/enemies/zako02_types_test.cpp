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
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/bullet_obj.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "support/test_support.h"

namespace {

constexpr double kCx = 400.0;
constexpr double kCy = 300.0;

class Zako02Test : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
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
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        cStageSystem::GetInstance().Start(SectionEndless);
        cStageSystem::GetInstance().script = nullptr;
        cScoreSystem::GetInstance().StartSection(2);
        m_SavedPlayerX = g_pPlayerX;
        m_SavedPlayerY = g_pPlayerY;
        g_pPlayerX = &m_PlayerX;
        g_pPlayerY = &m_PlayerY;
    }
    void TearDown() override {
        SetRandomDrawObserver(nullptr);
        ClearAll();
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
        ClearObjExtra();
    }

    // An enemy at the centre heading down at speed (the player is straight below it, so every
    // aim is 90 degrees), live at once.
    static std::shared_ptr<cZakoObjBase> Place(int type, int variant, double param, int minLife,
                                               double speed = 0.0, int wave = 0) {
        auto e = cZako::AddZako(wave, type, {kCx, kCy}, 90.0, speed, "Zako_S", 2, minLife, param,
                                variant);
        cZako::GetInstance().Flush();
        return e;
    }
    static std::vector<std::shared_ptr<cZakoObjBase>> Children() {
        std::vector<std::shared_ptr<cZakoObjBase>> out;
        for (const auto& o : cZako::GetInstance().pending)
            out.push_back(std::static_pointer_cast<cZakoObjBase>(o));
        return out;
    }
    static const cImgData& Entry(const char* key) { return *cZako::GetInstance().GetImgData(key); }

    double m_PlayerX = kCx;
    double m_PlayerY = 500.0;

private:
    cScreenGeometry m_SavedGeometry;
    double* m_SavedPlayerX = nullptr;
    double* m_SavedPlayerY = nullptr;
};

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
        const int age = enemy.age.Get();
        enemy.Update();
        Made m;
        m.bullets = static_cast<int>(bullets.pending.size());
        m.lasers = static_cast<int>(lasers.pending.size());
        m.children = static_cast<int>(zako.pending.size());
        if (m.bullets > 0) {
            for (const char* key : {"Bullet_S", "Bullet_M", "Bullet_M2", "Bullet_M3", "Bullet_L",
                                    "Bullet_L2", "Bullet_L2-1"})
                if (bullets.pending[0]->image == bullets.GetBulletImage(key)) m.key = key;
        }
        if (m.bullets || m.lasers || m.children) out[age] = m;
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
    const Case cases[] = {
        {"1 flier", 1, 0, 0, 1, 10, 1, 1, 100, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"1 caster", 1, 1, 0, 1, 100, 4, 5, 1000, 0.75, 0.5, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"2", 2, 0, 0, 1, 300, 4, 30, 5000, 1.0, 0.8, 0.8, m, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"3", 3, 0, 0, 1, 10, 2, 1, 100, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {90}},
        {"4", 4, 0, 0, 1, 50, 4, 5, 1000, 1.0, 0.6, 0.6, m, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"5", 5, 0, 0, 1, 1, 1, 1, 100, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {120}},
        {"6", 6, 0, 0, 1, 250, 5, 30, 10000, 1.0, 0.7, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"7", 7, 0, 3, 1, 3, 1, 1, 500, 1.0, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {100}},
        {"8 body", 8, 0, 350, 1, 220, 5, 5, 2500, 1.0, 0.5, 0, 0, 1, 1, 0, 1, 0, true, 7, 0xFFFFFF, 4, {}},
        {"8 part", 8, 1, 45, 1, 99999, 2, 1, 100, 1.0, 0.3, 0, 0, 0, 0, 1, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"9 Easy", 9, 0, 0, 0, 450, 5, 50, 30000, 1.0, 1.0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"9 Normal", 9, 0, 0, 1, 550, 5, 50, 30000, 1.0, 1.0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"9 Lunatic", 9, 0, 0, 2, 600, 5, 50, 30000, 1.0, 1.0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"10", 10, 0, 0, 1, 75, 3, 5, 1000, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"11 head", 11, 0, 2, 1, 150, 4, 5, 3000, 1.0, 0.5, 0, 0, 1, 1, 0, 1, 0, true, 7, 0xFFFFFF, 5, {}},
        {"11 segment", 11, 1, 2, 1, 1, 2, 3, 100, 1.0, 0.5, 0, 0, 0, 0, 1, 0, 99999, true, 7, 0xFFFFFF, 0, {}},
        {"12", 12, 0, 0, 1, 30, 3, 2, 500, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {90}},
        {"13", 13, 0, 0, 1, 1500, 5, 150, 100000, 1.0, 1.0, 1.0, m, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"14", 14, 0, 1, 1, 30, 2, 1, 100, 1.0, 0.5, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {90}},
        {"15", 15, 0, 0, 1, 110, 5, 50, 10000, 3.0, 3.0, 0, 0, 0, 0, 0, 1, 0, false, 15, 0x646464, 0, {}},
        {"16 spawner", 16, 0, 0, 1, 100, 4, 10, 100, 1.0, 0.5, 0, 0, 0, 0, 0, 0, 99999, true, 7, 0xFFFFFF, 0, {}},
        {"16 child", 16, 1, 0, 1, 10, 2, 3, 1000, 1.0, 0, 0, 0, 1, 0, 0, 1, 0, true, 7, 0xFFFFFF, 0, {}},
        {"17", 17, 0, 0, 1, 150, 4, 50, 10000, 1.0, 0.75, 0, 0, 1, 0, 0, 1, 60, true, 7, 0xFFFFFF, 0, {}},
        {"18", 18, 0, 0, 1, 99999, 0, 0, 0, 0.1, 0, 0, 0, 0, 0, 0, 1, 0, true, 7, 0xC8C8C8, 0, {}},
    };
    const cImgData& circle = Entry("Zako_Circle");
    const cImgData& own = Entry("Zako_S");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        testsupport::cRandomDrawRecorder draws;
        auto e = cZako::AddZako(0, c.type, {kCx, kCy}, 90.0, 2.0, "Zako_S", 2, m, c.param,
                                c.variant);
        EXPECT_EQ(draws.Bounds(), c.draws);
        EXPECT_EQ(e->life, c.life);
        EXPECT_EQ(e->lastLife, c.life);
        EXPECT_EQ(e->explosionKind, c.kind);
        EXPECT_EQ(e->itemDrops, c.drops);
        EXPECT_EQ(e->killScore, c.score);
        EXPECT_DOUBLE_EQ(e->scale, c.scale);
        EXPECT_EQ(e->bossCircle, c.circle != 0 ? 1 : 0);
        if (c.circle != 0) {
            EXPECT_DOUBLE_EQ(e->circleScale, c.circle);
            EXPECT_DOUBLE_EQ(e->hitSizeX, circle.hitSizeX * c.circle);
        } else {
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
        EXPECT_EQ(static_cast<int>(cZako::GetInstance().pending.size()), c.children + 1);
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
    const double aim = std::atan2(200.0, 0.0) * kRadToDeg;
    const double dx = 10.0 * std::cos(aim * kDegToRad), dy = 10.0 * std::sin(aim * kDegToRad);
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
    const Case cases[] = {
        {"1 caster Easy", 1, 1, 0, 0, 0, -1, 61, {}},
        {"1 caster Normal", 1, 1, 0, 0, 1, -1, 61, {{0, 60, 30, "Bullet_M2", 1, 0, 0}}},
        {"1 caster Lunatic", 1, 1, 0, 0, 2, -1, 61, {{0, 60, 10, "Bullet_M2", 1, 0, 0}}},
        {"2 Easy", 2, 0, 0, 20, 0, -1, 101,
         {{20, 20, 1, "Bullet_M", 5, 0, 0}, {20, 44, 1, "Bullet_M2", 2, 0, 0}}},
        {"2 Normal", 2, 0, 0, 20, 1, -1, 101,
         {{20, 80, 60, "Bullet_M", 10, 0, 0},
          {20, 44, 1, "Bullet_M2", 2, 0, 0},
          {80, 104, 1, "Bullet_M2", 2, 0, 0}}},
        {"2 Lunatic", 2, 0, 0, 20, 2, -1, 101,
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
        {"6 Lunatic", 6, 0, 0, 100, 2, -1, 200,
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
        {"13 Normal", 13, 0, 0, 200, 1, -1, 201,
         {{50, 200, 50, nullptr, 0, 0, 10}, {100, 200, 100, "Bullet_L", 25, 0, 0}}},
        {"13 Lunatic", 13, 0, 0, 200, 2, -1, 201,
         {{50, 200, 25, nullptr, 0, 0, 10}, {100, 200, 100, "Bullet_L", 72, 0, 0}}},
        {"15 Easy", 15, 0, 0, 100, 0, -1, 200,
         {{50, 50, 1, nullptr, 0, 3, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 Normal", 15, 0, 0, 100, 1, -1, 200,
         {{50, 50, 1, nullptr, 0, 12, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 Lunatic", 15, 0, 0, 100, 2, -1, 200,
         {{50, 50, 1, nullptr, 0, 36, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"15 sweeper Normal", 15, 7, 0, 100, 1, -1, 200,
         {{50, 50, 1, nullptr, 0, 12, 0}, {85, 85, 1, nullptr, 0, 2, 0}}},
        {"15 sweeper Easy", 15, 7, 0, 100, 0, -1, 200,
         {{50, 50, 1, nullptr, 0, 3, 0}, {100, 100, 1, nullptr, 0, 1, 0}}},
        {"16 spawner", 16, 0, 0, 9, 1, -1, 30, {{0, 9, 3, nullptr, 0, 0, 1}}},
        {"17 right", 17, 0, 0, 20, 1, -1, 100,
         {{0, 60, 10, nullptr, 0, 1, 0}, {20, 20, 1, nullptr, 0, 1, 0}}},
        {"17 top", 17, 2, 0, 20, 1, -1, 100,
         {{20, 20, 1, nullptr, 0, 1, 0}, {40, 60, 20, nullptr, 0, 12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.difficulty;
        auto e = Place(c.type, c.variant, c.param, c.minLife);
        if (c.fireStart >= 0) e->fireStart = c.fireStart;
        ClearAll();  // the manager lets go; the test keeps the enemy
        const std::map<int, Made> made = RunAges(*e, c.ages);
        for (int age = 0; age < c.ages; ++age) {
            SCOPED_TRACE(age);
            Made want;
            for (const Fire& f : c.fires) {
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
            if (want.bullets > 0) EXPECT_EQ(got.key, want.key);
        }
        e.reset();
        ClearAll();
    }
}

}  // namespace
