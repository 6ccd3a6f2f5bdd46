#include "objects/player_shot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "objects/object_test_support.h"
#include "objects/player.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_math.h"
#include "support/test_support.h"

namespace {

constexpr int kSeLightning = 14;

// A target as the enemies answer the shots: round, and only aimed at while alive with life left.
class cTarget : public cObjBase {
public:
    double GetDistanceSq(const cObjBase& other) override {
        if (!alive || life <= 0 || !collidable) return -1.0;
        return cObjBase::GetDistanceSq(other);
    }
};

class PShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        SeedRandom(4321);
        {
            const testsupport::cScopedCurrentFolder inData(TOVRA_DATA_DIR);
            Mgr().LoadCsv("data/img/Player/Obj_PShot.csv");
            cZako::GetInstance();
        }
        cScreenGeometry::GetInstance().SetStandardPlayArea();
        Clean();
    }
    void TearDown() override { Clean(); }

    static void Clean() {
        Mgr().Clear();
        Mgr().ClearDistanceList();
        cZako::GetInstance().Clear();
        cPlayer::GetInstance().currentPlayer.reset();
        cPlayer::GetInstance().Clear();
        ClearDrawLayers();
        objtest::ClearSeRequests();
        g_ColorOverrideOn = 0;
    }

    static cPShot& Mgr() { return cPShot::GetInstance(); }

    // A live target of the enemy manager.
    static std::shared_ptr<cTarget> AddTarget(double x, double y, double radius, int life) {
        auto t = std::make_shared<cTarget>();
        t->self = t;
        t->x = x;
        t->y = y;
        t->collidable = 1;
        t->hitSizeX = radius;
        t->life = life;
        cZako::GetInstance().live.push_back(t);
        return t;
    }

    // One game update of the shot manager.
    static void Step(int updates = 1) { objtest::StepManager(Mgr(), updates); }

    static std::vector<std::shared_ptr<cPShotObj>> Shots(
        const std::vector<cMasterBase::ObjPtr>& l) {
        return objtest::All<cPShotObj>(l);
    }

    // The newest shot: made by the last creator call, admitted at once.
    static std::shared_ptr<cPShotObj> Admit() {
        EXPECT_FALSE(Mgr().pending.empty());
        auto shot = std::dynamic_pointer_cast<cPShotObj>(Mgr().pending.back());
        Mgr().Flush();
        return shot;
    }

    static bool Requested(int se) { return objtest::SeRequested(se); }
};

using objtest::DrawOnce;

// The data set holds every key the shots name; the volley shots have at least four flash cells.
TEST_F(PShotTest, DataSetHasEveryShotKey) {
    struct Case {
        const char* key;
        size_t minDamageCells;
    };
    const Case cases[] = {{"PShot1", 4},          {"PShot2", 4},        {"PShot3", 4},
                          {"PShot_SparkBall", 0}, {"PShot_Thunder", 0}, {"PShot_Kaihou", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const cImgData* entry = Mgr().FindImgData(c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->handles.empty());
        EXPECT_GE(entry->damageHandles.size(), c.minDamageCells);
        EXPECT_GT(entry->hitSizeX, 0.0);
    }
    // The beam's length and half width.
    EXPECT_GT(Mgr().FindImgData("PShot_Thunder")->hitSizeY, 0.0);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// A key the table lacks gives a shot that flies its course but never collides or draws.
TEST_F(PShotTest, ShotOfAMissingKeyFliesWithoutPicture) {
    const auto enemy = AddTarget(400.0, 280.0, 16.0, 100);
    std::shared_ptr<cPShotObj> shot;
    cPShot::AddShot(shot, "NoSuchShot", BlendAlpha, 400.0, 300.0, -90.0, 10.0, 1.0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->image, nullptr);
    EXPECT_EQ(shot->shotDamage, 1);
    Mgr().Flush();
    Step(3);
    EXPECT_NEAR(shot->y, 270.0, 1e-6);
    EXPECT_EQ(enemy->life, 100);
    EXPECT_TRUE(DrawOnce(*shot).empty());
    shot->fading = 1;
    EXPECT_TRUE(DrawOnce(*shot).empty());
}

// ---- volley shots ----

// Each shot kind flies straight from the next update on and leaves at the edge, the margin being
// its hit size; a kind outside the three shot types makes nothing.
TEST_F(PShotTest, VolleyShotsFlyUntilTheEdge) {
    struct Case {
        int kind;
        double speed;
        double scale;
        const char* key;
        int lastUpdate;  // the update in which it dies
    };
    // From y 98 at 35 a frame the shot is at y -7 after three updates: out past a hit size of 6,
    // still in for 8 (PShot3) or 12 (scale 2).
    const Case cases[] = {
        {0, 35.0, 1.0, "PShot1", 3}, {0, 35.0, 2.0, "PShot1", 4}, {1, 35.0, 1.0, "PShot2", 3},
        {2, 35.0, 1.0, "PShot3", 4}, {2, 40.0, 1.0, "PShot3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " scale " + std::to_string(c.scale));
        Clean();
        cPShot::AddVolleyShot(c.kind, 400.0, 98.0, -90.0, c.speed, c.scale);
        ASSERT_EQ(Mgr().pending.size(), 1u);
        EXPECT_TRUE(Mgr().live.empty());
        const auto shot = Admit();
        EXPECT_EQ(shot->image, Mgr().FindImgData(c.key));
        EXPECT_EQ(shot->layer, 9);
        EXPECT_EQ(shot->alpha, 100);
        EXPECT_EQ(shot->blendMode, BlendAlpha);
        EXPECT_EQ(shot->shotDamage, 2);
        EXPECT_EQ(shot->scale, c.scale);
        EXPECT_DOUBLE_EQ(shot->hitSizeX, shot->image->hitSizeX * c.scale);
        for (int k = 1; k <= c.lastUpdate; ++k) {
            Step();
            EXPECT_NEAR(shot->y, 98.0 - c.speed * k, 1e-6);
            EXPECT_NEAR(shot->x, 400.0, 0.01);
            EXPECT_EQ(shot->age.Get(), k);
            EXPECT_EQ(shot->alive != 0, k < c.lastUpdate) << "update " << k;
        }
        EXPECT_TRUE(Mgr().live.empty());
    }
    for (int kind : {-1, 3, 100}) {
        cPShot::AddVolleyShot(kind, 400.0, 300.0, -90.0, 35.0, 1.0);
        EXPECT_TRUE(Mgr().pending.empty()) << kind;
    }
}

// A hit deals 2 once, draws the flash cell, slows the shot to a fifth and fades it out as a
// growing spark; it cannot hit the enemy behind, and is gone on the seventh update after.
TEST_F(PShotTest, VolleyShotHitsOnceThenFadesAsASpark) {
    const auto first = AddTarget(400.0, 300.0, 16.0, 100);
    const auto behind = AddTarget(400.0, 240.0, 16.0, 100);
    cPShot::AddVolleyShot(0, 400.0, 500.0, -90.0, 35.0, 1.0);
    const auto shot = Admit();
    const testsupport::cRandomDrawRecorder recorder;
    // It is tested at y 500, 465, ... and meets the first target's box at y 290 (update 7).
    Step(6);
    EXPECT_EQ(first->life, 100);
    EXPECT_FALSE(shot->fading);
    Step();
    EXPECT_EQ(first->life, 98);
    EXPECT_EQ(shot->life, 0);
    EXPECT_EQ(shot->hits, 0);
    EXPECT_TRUE(shot->fading);
    EXPECT_EQ(shot->blendMode, BlendAdd);
    EXPECT_NEAR(shot->vy, -7.0, 1e-6);
    EXPECT_EQ(recorder.Bounds(), std::vector<int>{3});
    const int hitCell = shot->hitImageIndex;
    EXPECT_GE(hitCell, 0);
    EXPECT_LE(hitCell, 3);

    const int alphas[] = {85, 70, 55, 40, 25, 10, -5};
    for (size_t i = 0; i < std::size(alphas); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shot->alpha, alphas[i]);
        EXPECT_NEAR(shot->scale, 1.0 + 0.05 * (i + 1), 1e-9);
        const auto draws = DrawOnce(*shot);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].handle, shot->image->damageHandles[hitCell]);
        EXPECT_EQ(draws[0].blendMode, BlendAdd);
        EXPECT_EQ(draws[0].blendParam, std::max(alphas[i], 0));
        EXPECT_TRUE(shot->alive);
        Step();
    }
    EXPECT_FALSE(shot->alive);
    EXPECT_TRUE(Mgr().live.empty());
    EXPECT_EQ(first->life, 98);
    EXPECT_EQ(behind->life, 100);
    EXPECT_EQ(recorder.Bounds(), std::vector<int>{3});
}

// A fading shot draws the damage-flash cell it drew; an entry with fewer cells gives its last
// one instead of reading past them, and an entry with none draws nothing.
TEST_F(PShotTest, FadingShotDrawsTheLastFlashCellItHas) {
    struct Case {
        int cells;
        int index;
        int expected;  // cell drawn, -1 for none
    };
    const Case cases[] = {
        {4, 0, 0}, {4, 3, 3}, {2, 3, 1}, {1, 2, 0}, {3, 1, 1}, {0, 2, -1},
    };
    cPShot::AddVolleyShot(0, 400.0, 300.0, -90.0, 35.0, 1.0);
    const auto shot = Admit();
    // Entries cut down from the table's own, so that their cells are real pictures.
    const cImgData* full = shot->image;
    ASSERT_GE(full->damageHandles.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cells) + " cells, cell " + std::to_string(c.index));
        cImgData entry("Flash");
        entry.handles = {full->handles[0]};
        for (int i = 0; i < c.cells; ++i) entry.damageHandles.push_back(full->damageHandles[i]);
        shot->image = &entry;
        shot->hitImageIndex = c.index;
        shot->fading = 1;
        const auto draws = DrawOnce(*shot);
        if (c.expected < 0) {
            EXPECT_TRUE(draws.empty());
        } else {
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].handle, full->damageHandles[c.expected]);
        }
        // Before the hit it is the ordinary picture.
        shot->fading = 0;
        const auto plain = DrawOnce(*shot);
        ASSERT_EQ(plain.size(), 1u);
        EXPECT_EQ(plain[0].handle, full->handles[0]);
        shot->image = nullptr;
        // The pictures stay the table's: nothing of them may be freed here.
        entry.handles.clear();
        entry.damageHandles.clear();
    }
}

// ---- BOMB ----

// With nothing to hit, the ball rises at 15 a frame and bursts into a spark above the top edge.
TEST_F(PShotTest, SparkBallBurstsAboveTheTop) {
    cPShot::AddSparkBall(400.0, 100.0, -90.0);
    const auto ball = Admit();
    EXPECT_EQ(ball->shotDamage, 30);
    EXPECT_EQ(ball->blendMode, BlendAlpha);
    const testsupport::cRandomDrawRecorder recorder;
    Step(6);  // y 10
    EXPECT_TRUE(ball->alive);
    EXPECT_GE(ball->sparkle, 0.75);
    EXPECT_LE(ball->sparkle, 1.25);
    EXPECT_TRUE(Mgr().pending.empty());
    EXPECT_FALSE(Requested(kSeLightning));
    Step();  // y -5
    EXPECT_FALSE(ball->alive);
    EXPECT_TRUE(Requested(kSeLightning));
    ASSERT_EQ(Mgr().live.size(), 1u);
    const auto spark = Shots(Mgr().live).front();
    EXPECT_NEAR(spark->x, 400.0, 0.01);
    EXPECT_NEAR(spark->y, -5.0, 1e-6);
    EXPECT_EQ(spark->scale, 0.0);
    EXPECT_EQ(spark->hitSizeX, 0.0);
    EXPECT_EQ(spark->alpha, 150);
    EXPECT_EQ(recorder.Bounds(), std::vector<int>(7, 500));
}

// The ball bursts on the first enemy it touches (30 damage); the spark grows there, dealing 1
// a frame to the enemy from its second update on without being used up.
TEST_F(PShotTest, SparkBallBurstsOnAnEnemyAndTheSparkKeepsHurting) {
    const auto enemy = AddTarget(400.0, 50.0, 16.0, 100);
    cPShot::AddSparkBall(400.0, 200.0, -90.0);
    const auto ball = Admit();
    Step(9);  // tested at y 200 .. 80: never within 28
    EXPECT_EQ(enemy->life, 100);
    Step();  // tested at y 65
    EXPECT_EQ(enemy->life, 70);
    EXPECT_FALSE(ball->alive);
    ASSERT_EQ(Mgr().live.size(), 1u);
    const auto spark = Shots(Mgr().live).front();
    EXPECT_NEAR(spark->y, 50.0, 1e-6);
    Step(5);
    EXPECT_EQ(enemy->life, 66);
    EXPECT_EQ(spark->life, 99);
    EXPECT_EQ(spark->hits, 0);
    EXPECT_FALSE(spark->fading);
}

// The spark grows by 0.3 a frame with its hit size; from scale 5 it loses 5 alpha a frame and
// dies once its 150 are gone.
TEST_F(PShotTest, SparkGrowsThenFades) {
    cPShot::AddSpark(300.0, 300.0);
    const auto spark = Admit();
    const double entryHit = spark->image->hitSizeX;
    const testsupport::cRandomDrawRecorder recorder;
    int update = 0;
    while (spark->alive && update < 100) {
        Step();
        ++update;
        EXPECT_NEAR(spark->scale, 0.3 * update, 1e-9);
        EXPECT_DOUBLE_EQ(spark->hitSizeX, entryHit * spark->scale);
        if (update <= 16) EXPECT_EQ(spark->alpha, 150) << update;
        if (update >= 17 && update < 46) EXPECT_EQ(spark->alpha, 150 - 5 * (update - 16));
    }
    EXPECT_EQ(update, 46);
    EXPECT_TRUE(Mgr().live.empty());
    EXPECT_EQ(recorder.Bounds(), std::vector<int>(46, 500));

    // Drawn with its flicker times its scale, never turned.
    cPShot::AddSpark(300.0, 300.0);
    const auto other = Admit();
    Step(3);
    const auto draws = DrawOnce(*other);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_DOUBLE_EQ(draws[0].scale, other->sparkle * other->scale);
    EXPECT_EQ(draws[0].angle, 0.0);
    EXPECT_EQ(draws[0].blendParam, 150);
}

// ---- THUNDER ----

// The beam points from the player toward the nearest enemy, straight up without one; with no
// current player it aims from where it is cast.
TEST_F(PShotTest, ThunderAimsAtTheEnemyNearestThePlayer) {
    struct Case {
        bool player;
        double castX;
        std::vector<std::pair<double, double>> enemies;
        double heading;
    };
    const Case cases[] = {
        {true, 400.0, {}, -90.0},
        {true, 400.0, {{500.0, 250.0}, {300.0, 450.0}}, -135.0},
        {true, 200.0, {{400.0, 350.0}}, -90.0},  // from the player, not from the cast point
        {false, 400.0, {}, -90.0},
        {false, 400.0, {{500.0, 550.0}}, 0.0},
    };
    for (const Case& c : cases) {
        Clean();
        if (c.player) cPlayer::CreatePlayer(400.0, 550.0);
        for (const auto& e : c.enemies) AddTarget(e.first, e.second, 16.0, 100);
        cPShot::AddThunder(c.castX, 550.0);
        const auto beam = Admit();
        EXPECT_NEAR(beam->angle, c.heading, 0.01);
        EXPECT_EQ(beam->x, c.castX);
        EXPECT_EQ(beam->beamMode, 1);
        EXPECT_EQ(beam->shotDamage, 50);
    }
}

// The rectangle starts at the beam and runs its length along the heading, its half width to
// either side widened by the other's radius.
TEST_F(PShotTest, ThunderRectangleTest) {
    cPShot::AddThunder(400.0, 500.0);  // straight up; length 640, half width 24
    const auto beam = Admit();
    ASSERT_EQ(beam->hitSizeX, 640.0);
    ASSERT_EQ(beam->hitSizeY, 24.0);
    struct Case {
        double angle;
        double dx, dy;  // from the beam
        double radius;
        int life;
        bool hit;
    };
    const Case cases[] = {
        {-90.0, 0.0, -100.0, 10.0, 100, true},   {-90.0, 0.0, -639.0, 10.0, 100, true},
        {-90.0, 0.0, -645.0, 10.0, 100, false},  // beyond its length: the radius does not reach
        {-90.0, 0.0, 10.0, 10.0, 100, false},    // behind the player
        {-90.0, 33.5, -200.0, 10.0, 100, true},  // 24 + 10 to the side
        {-90.0, -33.5, -200.0, 10.0, 100, true}, {-90.0, 34.5, -200.0, 10.0, 100, false},
        {-90.0, 0.0, -100.0, 0.0, 100, false},  // no hit size
        {-90.0, 0.0, -100.0, 10.0, 0, false},   // no life
        {0.0, 300.0, 20.0, 5.0, 100, true},     // pointing right
        {0.0, 300.0, -30.0, 5.0, 100, false},    {45.0, 200.0, 200.0, 5.0, 100, true},
        {45.0, 200.0, -200.0, 5.0, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + ": " + std::to_string(c.dx) + ", " +
                     std::to_string(c.dy));
        beam->angle = c.angle;
        cTarget other;
        other.x = beam->x + c.dx;
        other.y = beam->y + c.dy;
        other.collidable = 1;
        other.hitSizeX = c.radius;
        other.life = c.life;
        EXPECT_EQ(beam->HitCheck(other, 0, 50), c.hit);
        EXPECT_EQ(other.life, c.hit ? c.life - 50 : c.life);
        EXPECT_EQ(other.hits, c.hit ? 1 : 0);
        EXPECT_EQ(beam->life, 1);
        EXPECT_EQ(beam->hits, 0);
    }
    beam->angle = -90.0;
    cTarget off;
    off.x = 400.0;
    off.y = 300.0;
    off.hitSizeX = 10.0;
    EXPECT_FALSE(beam->HitCheck(off, 0, 50));  // not collidable
    off.collidable = 1;
    EXPECT_TRUE(beam->HitCheck(off, 3, 0));  // a damage to self costs the beam
    EXPECT_EQ(beam->life, -2);
    EXPECT_EQ(beam->hits, 1);
}

// The beam deals 50 once to every enemy inside it, in its first update only, and is gone on its
// 26th; it flickers with one draw a frame.
TEST_F(PShotTest, ThunderHurtsInItsFirstFrameOnly) {
    cPlayer::CreatePlayer(400.0, 550.0);
    const auto inside = AddTarget(400.0, 200.0, 16.0, 200);
    const auto farther = AddTarget(410.0, 100.0, 16.0, 200);
    const auto aside = AddTarget(600.0, 150.0, 16.0, 200);
    cPShot::AddThunder(400.0, 550.0);
    const auto beam = Admit();
    const testsupport::cRandomDrawRecorder recorder;
    for (int k = 1; k <= 26; ++k) {
        Step();
        EXPECT_EQ(beam->alpha, 255 - 10 * k);
        EXPECT_EQ(beam->alive != 0, k < 26) << k;
        EXPECT_GE(beam->sparkle, -1.0);
        EXPECT_LE(beam->sparkle, 1.0);
        EXPECT_NEAR(beam->x, 400.0, 1e-9);
        EXPECT_NEAR(beam->y, 550.0, 1e-9);
        if (k == 1) {
            EXPECT_EQ(beam->hitSizeX, 0.0);
            const auto draws = DrawOnce(*beam);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].pivotX, 0);
            EXPECT_EQ(draws[0].pivotY, 64);
            EXPECT_EQ(draws[0].scale, 1.0);
            EXPECT_DOUBLE_EQ(draws[0].scaleY, beam->sparkle);
        }
    }
    EXPECT_EQ(inside->life, 150);
    EXPECT_EQ(farther->life, 150);
    EXPECT_EQ(aside->life, 200);
    EXPECT_EQ(beam->life, 1);
    EXPECT_EQ(recorder.Bounds(), std::vector<int>(26, 2000));
}

// In one update the shots draw in the manager's order, each shot's draw after its hit test.
TEST_F(PShotTest, RandomDrawsFollowTheShotOrder) {
    AddTarget(300.0, 300.0, 16.0, 100);
    cPShot::AddThunder(400.0, 550.0);
    cPShot::AddSparkBall(500.0, 300.0, -90.0);
    cPShot::AddVolleyShot(1, 300.0, 300.0, -90.0, 35.0, 1.0);
    cPShot::AddSpark(200.0, 500.0);
    Mgr().Flush();
    const testsupport::cRandomDrawRecorder recorder;
    Step();
    EXPECT_EQ(recorder.Bounds(), (std::vector<int>{2000, 500, 3, 500}));
}

// ---- KAIHOU ----

// Without enemies the twelve fish leave straight along their headings, keep looking for a target
// while younger than 75 frames, and are removed once at least 75 frames old and outside.
TEST_F(PShotTest, KaihouWithoutEnemiesFliesStraight) {
    cPShot::AddKaihouBurst(400.0, 300.0);
    const auto fish = Shots(Mgr().pending);
    const double headings[] = {50, 130, 30, 150, 10, 170, -10, -170, -30, -150, -50, -130};
    ASSERT_EQ(fish.size(), std::size(headings));
    for (size_t i = 0; i < fish.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fish[i]->angle, headings[i]);
        EXPECT_EQ(fish[i]->speed, 20.0);
        EXPECT_EQ(fish[i]->blendMode, BlendAdd);
        EXPECT_EQ(fish[i]->minLife, 75);
        EXPECT_EQ(fish[i]->shotDamage, 1);
        EXPECT_TRUE(fish[i]->target.expired());
    }
    Mgr().Flush();
    Step(10);
    for (const auto& f : fish) EXPECT_TRUE(f->target.expired());
    // An enemy that shows up is found by every fish in its next update.
    const auto late = AddTarget(400.0, 100.0, 16.0, 1000);
    Step();
    for (const auto& f : fish) EXPECT_EQ(f->target.lock(), late);
    Clean();

    cPShot::AddKaihouBurst(400.0, 300.0);
    const auto straight = Shots(Mgr().pending);
    Mgr().Flush();
    Step(75);  // ages 0..74: far outside, but still homing age
    for (size_t i = 0; i < straight.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(straight[i]->alive);
        EXPECT_EQ(straight[i]->angle, headings[i]);
        const double a = headings[i] * kDegToRad;
        EXPECT_NEAR(straight[i]->x, 400.0 + 75 * 20.0 * KitCos(a), 1e-6);
        EXPECT_NEAR(straight[i]->y, 300.0 + 75 * 20.0 * KitSin(a), 1e-6);
    }
    // Too late to find one now.
    AddTarget(400.0, 100.0, 16.0, 1000);
    Step();
    for (const auto& f : straight) {
        EXPECT_FALSE(f->alive);
        EXPECT_TRUE(f->target.expired());
    }
}

// The fish are shared out by the nearest enemy's life: 15 each until 15 or less is left, then
// one per further enemy by distance, wrapping to the nearest after the farthest. Enemies that
// cannot be aimed at are left out.
TEST_F(PShotTest, KaihouSharesTheFishOutByLife) {
    struct Case {
        const char* name;
        std::vector<int> lives;  // by distance from the player, nearest first; 0: not aimed at
        std::vector<int> targets;
    };
    const Case cases[] = {
        {"one enemy", {10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one big enemy", {1000}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nearest has 100", {100, 5, 500, 20}, {0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 1, 2}},
        {"nearest has 30", {30, 300, 300}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {"nearest has 31", {31, 300}, {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {"nearest not aimed at", {0, 40, 300}, {1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        cPlayer::CreatePlayer(400.0, 550.0);
        std::vector<std::shared_ptr<cTarget>> enemies;
        // Added farthest first, so the manager's order is not the distance order.
        for (size_t i = c.lives.size(); i-- > 0;)
            enemies.insert(enemies.begin(), AddTarget(400.0, 500.0 - 50.0 * static_cast<double>(i),
                                                      16.0, c.lives[i]));
        cPShot::AddKaihouBurst(400.0, 550.0);
        const auto fish = Shots(Mgr().pending);
        ASSERT_EQ(fish.size(), c.targets.size());
        for (size_t i = 0; i < fish.size(); ++i)
            EXPECT_EQ(fish[i]->target.lock(), enemies[c.targets[i]]) << "fish " << i + 1;
    }
}

// A fish turns toward its target by at most its age (15 from then on) in degrees a frame, then
// follows it and hurts it by 1 a frame without being used up.
TEST_F(PShotTest, KaihouHomesOnItsTarget) {
    const auto enemy = AddTarget(400.0, 100.0, 16.0, 1000);
    cPShot::AddKaihou(enemy, 400.0, 300.0, 50.0);
    const auto fish = Admit();
    ASSERT_EQ(fish->target.lock(), enemy);
    double previous = fish->angle;
    bool aligned = false;
    int touched = 0;
    for (int k = 1; k <= 40; ++k) {
        const int age = fish->age.Get();
        const double lifeBefore = enemy->life;
        Step();
        if (lifeBefore != enemy->life) {
            EXPECT_EQ(enemy->life, lifeBefore - 1);
            ++touched;
        }
        const double turned = std::abs(std::remainder(fish->angle - previous, 360.0));
        if (!aligned) {
            const double toTarget =
                KitAtan2(enemy->y - (fish->y - fish->vy), enemy->x - (fish->x - fish->vx)) *
                kRadToDeg;
            if (std::abs(std::remainder(toTarget - fish->angle, 360.0)) < 1e-6) {
                aligned = true;
            } else {
                EXPECT_NEAR(turned, std::min(age, 15), 1e-6) << "update " << k;
            }
        }
        EXPECT_LE(turned, std::min(age, 15) + 1e-6) << "update " << k;
        EXPECT_EQ(fish->life, 99);
        EXPECT_EQ(fish->hits, 0);
        previous = fish->angle;
    }
    EXPECT_TRUE(aligned);
    EXPECT_GT(touched, 0);
    EXPECT_TRUE(fish->alive);

    // A target that is gone is not taken.
    std::weak_ptr<cObjBase> gone;
    {
        auto t = std::make_shared<cTarget>();
        gone = t;
    }
    cPShot::AddKaihou(gone, 400.0, 300.0, 0.0);
    EXPECT_TRUE(Admit()->target.expired());
}

// The cast keeps its list of enemies until the next cast, so a fish whose target dies keeps
// steering to where it died until its age 75 instead of taking another enemy; then it flies
// straight. The next cast lets the dead target go.
TEST_F(PShotTest, AFishKeepsSteeringToWhereItsTargetDiedUntilTheNextCast) {
    cPlayer::CreatePlayer(400.0, 550.0);
    std::weak_ptr<cTarget> dead = AddTarget(400.0, 300.0, 16.0, 1000);
    AddTarget(200.0, 150.0, 16.0, 1000);
    cPShot::AddKaihouBurst(400.0, 550.0);
    Mgr().Flush();
    const auto fish = Shots(Mgr().live);
    ASSERT_EQ(fish.size(), 12u);
    Step(5);

    // Out of the manager, and nobody but the list holds it.
    const double lastX = dead.lock()->x;
    const double lastY = dead.lock()->y;
    dead.lock()->alive = 0;
    std::vector<cMasterBase::ObjPtr>& enemies = cZako::GetInstance().live;
    enemies.erase(enemies.begin());
    ASSERT_EQ(dead.use_count(), 1);

    const std::shared_ptr<cPShotObj> first = fish.front();
    bool aligned = false;
    while (first->age.Get() < 75) {
        const double fromX = first->x;
        const double fromY = first->y;
        Step();
        for (const auto& f : fish) ASSERT_EQ(f->target.lock(), dead.lock());
        const double toLast = KitAtan2(lastY - fromY, lastX - fromX) * kRadToDeg;
        if (std::abs(std::remainder(toLast - first->angle, 360.0)) < 1e-6) aligned = true;
    }
    EXPECT_TRUE(aligned) << "it turned to where its target died";
    const double heading = first->angle;
    Step(3);
    EXPECT_EQ(first->angle, heading) << "straight on from age 75";

    cPShot::AddThunder(400.0, 550.0);
    EXPECT_TRUE(dead.expired());
}

// Every fish update leaves a trail where the fish now is; a trail never collides, shrinks and
// fades for six updates and is drawn additively, stretched along its heading.
TEST_F(PShotTest, KaihouTrails) {
    cPShot::AddKaihou({}, 400.0, 300.0, 30.0);
    const auto fish = Admit();
    Step();
    ASSERT_EQ(Mgr().live.size(), 2u);
    const auto trail = Shots(Mgr().live).back();
    EXPECT_EQ(trail->x, fish->x);
    EXPECT_EQ(trail->y, fish->y);
    EXPECT_EQ(trail->angle, 30.0);
    EXPECT_EQ(trail->speed, 0.0);
    EXPECT_EQ(trail->scale, 0.75);
    EXPECT_EQ(trail->colour, 0xC8C8C8);
    EXPECT_EQ(trail->hitSizeX, 0.0);
    Clean();

    const auto enemy = AddTarget(400.0, 300.0, 16.0, 100);
    cPShot::AddKaihouTrail(400.0, 300.0, 30.0);
    const auto alone = Admit();
    for (int k = 1; k <= 6; ++k) {
        Step();
        EXPECT_NEAR(alone->scale, 0.75 - 0.1 * k, 1e-9);
        EXPECT_EQ(alone->alpha, 255 - 40 * k);
        EXPECT_EQ(alone->alive != 0, k < 6) << k;
        if (k == 2) {
            g_ColorOverrideOn = 0;
            const auto draws = DrawOnce(*alone);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].blendMode, BlendAdd);
            EXPECT_EQ(draws[0].blendParam, 175);
            EXPECT_DOUBLE_EQ(draws[0].scale, 1.5 * alone->scale);
            EXPECT_DOUBLE_EQ(draws[0].scaleY, alone->scale);
            EXPECT_EQ(draws[0].pivotX, 64);
            EXPECT_EQ(draws[0].pivotY, 16);
            EXPECT_EQ(draws[0].colorR, 200);
            EXPECT_EQ(draws[0].colorG, 200);
            EXPECT_EQ(draws[0].colorB, 200);
        }
    }
    EXPECT_EQ(enemy->life, 100);
    EXPECT_TRUE(Mgr().live.empty());
}

}  // namespace
