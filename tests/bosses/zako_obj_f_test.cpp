// The final boss's familiars: what each constructor sets, each Pattern's timeline on a stage
// frame the test steps, the random draws in their order, the fading out, the laser walls and
// beams they carry, the strike stones, and the guarded edges (levels outside the three, a
// missing stage frame, beams and walls that outlive their familiar).
#include "bosses/zako_obj_f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/zako_types_fixture.h"
#include "objects/bullet_obj.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"

namespace {

// Spawn point used by most cases; probes and expected positions are measured from it.
constexpr double kCx = 400.0;
constexpr double kCy = 300.0;

// Familiars keep a pointer to stageFrame and read it each update. The fixture member therefore has
// to live as long as the familiars, and the tests move it forward either through StepWorld or by
// hand.
class ZakoObjFinalTest : public ZakoTypesFixture {
protected:
    void SetUp() override {
        ZakoTypesFixture::SetUp();
        // The cases name level 0 Easy, 1 Normal and 2 Lunatic, so a test that sets no level runs
        // at Normal.
        g_Difficulty = 1;
        // Tests that depend on a fade frame or a timed window set their own value over this
        // default.
        stageFrame = 5000;
    }

    // A familiar made as the boss makes it: make_shared, then the enemy manager's AddObj; live at
    // once.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args... args) {
        // Args are taken by value, so a pointer such as &stageFrame is copied as a pointer and the
        // familiar reads the fixture's counter, not a snapshot.
        auto f = std::make_shared<T>(args...);
        cZako::GetInstance().AddObj(f);
        cZako::GetInstance().Flush();
        return f;
    }

    // One game update of the managers the familiars use, then the stage frame moves on.
    void StepWorld(int updates = 1) {
        // Zako updates before lasers and bullets, and each manager flushes before the next runs,
        // so things a familiar spawns are admitted within the same step.
        for (int i = 0; i < updates; ++i) {
            for (cMasterBase* m : std::initializer_list<cMasterBase*>{
                     &cZako::GetInstance(), &cLaser::GetInstance(), &cBullet::GetInstance()}) {
                m->UpdateAll();
                m->Flush();
            }
            // The frame moves only after all three managers have run, so every object in one step
            // sees the same stageFrame value.
            ++stageFrame;
        }
    }

    int stageFrame = 0;
};

// What one update of a familiar made, taken off the pending lists.
struct Made {
    int bullets = 0;
    int lasers = 0;
    int effects = 0;
};

// Updates of the familiar alone (the stage frame moving with it); what each age made.
std::map<int, Made> RunAges(cZakoObjBase& f, int ages, int* stageFrame) {
    std::map<int, Made> out;
    for (int i = 0; i < ages; ++i) {
        const int age = f.age.Get();
        f.Update();
        Made m{static_cast<int>(cBullet::GetInstance().pending.size()),
               static_cast<int>(cLaser::GetInstance().pending.size()),
               static_cast<int>(cEffect::GetInstance().pending.size())};
        if (m.bullets || m.lasers) out[age] = m;
        cBullet::GetInstance().pending.clear();
        cLaser::GetInstance().pending.clear();
        cEffect::GetInstance().pending.clear();
        if (stageFrame != nullptr) ++*stageFrame;
    }
    return out;
}

// std::map iterates its keys in ascending order, so the ages come out sorted, matching the order
// Series produces.
std::vector<int> AgesOf(const std::map<int, Made>& made) {
    std::vector<int> ages;
    for (const auto& [age, m] : made) ages.push_back(age);
    return ages;
}

// The result includes `to` only when it falls on the step. For example, Series(30, 199, 20) gives
// 30, 50, …, 190, which is nine values.
std::vector<int> Series(int from, int to, int step) {
    std::vector<int> out;
    for (int a = from; a <= to; a += step) out.push_back(a);
    return out;
}

// Each row is built through Make, so it is live before its fields are checked against the image
// entry named by its key.
TEST_F(ZakoObjFinalTest, EachConstructorSetsItsRowOfTheTable) {
    struct Row {
        const char* name;
        std::shared_ptr<cZakoObjBase> f;
        const char* key;
        double angle, speed, scale;
        int life, kind, score, minLife;
        bool hidden, collidable;
        int layer;
        double drawAngle, workAngle;
        int colour;
        cVec2 at;
    };
    const int* sf = &stageFrame;
    const cVec2 p{300.0, 200.0};
    const Row rows[] = {
        {"01", Make<cZakoObjFinal_01>(p, 30.0), "Zako_Pillar2", 30, 8, 1.0, 10, 2, 100, 60, false,
         true, 7, 30, 0, 0xFFFFFF, p},
        {"02", Make<cZakoObjFinal_02>(sf, p), "Zako_Pillar1", 0, 0, 1.0, 600, 4, 1000, 60, true,
         false, 7, 0, 0, 0xFFFFFF, p},
        {"03", Make<cZakoObjFinal_03>(sf, p), "Zako_Pillar2", 90, 3, 1.0, 600, 2, 1000, 60, false,
         true, 7, 90, 0, 0xFFFFFF, p},
        {"04", Make<cZakoObjFinal_04>(sf, p, -45.0, 90.0), "Zako_Pillar2", -45, 0, 1.0, 99999, 0, 0,
         90, false, true, 15, 90, 90, 0xFFFFFF, p},
        {"05", Make<cZakoObjFinal_05>(sf, p), "Zako_Pillar1", 0, 0, 1.0, 600, 4, 1000, 60, true,
         false, 7, 0, 0, 0xFFFFFF, p},
        {"06", Make<cZakoObjFinal_06>(sf, p, 180.0), "Zako_Dummy", 90, 10, 1.0, 99999, 0, 0, 70,
         true, false, 7, 0, 180, 0xFFFFFF, p},
        {"07_01", Make<cZakoObjFinal_07_01>(p, 120.0), "Zako_Pillar2", 120, 6.5, 0.5, 99999, 0, 0,
         60, false, false, 7, 0, 0, 0xA0A0A0, p},
        {"07_02 roaming", Make<cZakoObjFinal_07_02>(sf, p, 0.0), "Zako_Pillar2", 0, 0, 1.0, 99999,
         0, 0, 60, false, false, 7, 0, 0, 0xFFFFFF, p},
        {"07_02 strike", Make<cZakoObjFinal_07_02>(true, p, 90.0), "Zako_Pillar2", 90, 0, 1.0,
         99999, 0, 0, 60, false, false, 7, 0, 90, 0xFFFFFF, p.Polar(600.0, 90.0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const cZakoObjBase& f = *r.f;
        const cImgData* entry = cZako::GetInstance().GetImgData(r.key);
        EXPECT_EQ(f.image, entry);
        EXPECT_DOUBLE_EQ(f.angle, r.angle);
        EXPECT_DOUBLE_EQ(f.speed, r.speed);
        // vx comes from the angle and speed. Row 01 (angle 30, speed 8) gives about 6.93; the rows
        // with speed 0 give 0.
        EXPECT_DOUBLE_EQ(f.vx, KitCos(r.angle * kDegToRad) * r.speed);
        EXPECT_DOUBLE_EQ(f.scale, r.scale);
        // The hit box scales with the familiar. 07_01, at scale 0.5, gets half its image's hit
        // width.
        EXPECT_DOUBLE_EQ(f.hitSizeX, entry->hitSizeX * r.scale);
        EXPECT_EQ(f.life, r.life);
        EXPECT_EQ(f.lastLife, r.life);
        EXPECT_EQ(f.explosionKind, r.kind);
        EXPECT_EQ(f.killScore, r.score);
        EXPECT_EQ(f.minLife, r.minLife);
        // The hidden rows (02, 05, 06) start at alpha 0 and are all non-collidable. The reverse
        // does not hold: both 07 rows are visible yet not collidable.
        EXPECT_EQ(f.alpha, r.hidden ? 0 : 255);
        EXPECT_EQ(f.collidable, r.collidable ? 1 : 0);
        EXPECT_EQ(f.layer, r.layer);
        EXPECT_EQ(f.blendMode, BlendAlpha);
        EXPECT_EQ(f.row, 0);
        EXPECT_EQ(f.age.Get(), 0);
        EXPECT_DOUBLE_EQ(f.drawAngle, r.drawAngle);
        EXPECT_DOUBLE_EQ(f.workAngle, r.workAngle);
        EXPECT_EQ(f.colour, r.colour);
        // Every row starts at p except the strike stone, which starts 600 out from p along its
        // angle of 90.
        EXPECT_DOUBLE_EQ(f.x, r.at.x);
        EXPECT_DOUBLE_EQ(f.y, r.at.y);
        // No wave, owner, parent or drops: a familiar is nobody's child.
        EXPECT_EQ(f.wave, nullptr);
        EXPECT_EQ(f.owner, nullptr);
        EXPECT_TRUE(f.parent.expired());
        EXPECT_EQ(f.itemDrops, 0);
    }
    // rows[3] is 04, made with work angle 90, which gives aim 0. The next lines show that a work
    // angle of 999 gives aim 1 instead.
    const auto& rocket = static_cast<const cZakoObjFinal_04&>(*rows[3].f);
    EXPECT_EQ(rocket.aim, 0);
    EXPECT_DOUBLE_EQ(rocket.moveStart.x, p.x);
    EXPECT_DOUBLE_EQ(rocket.spreadRadius, 0.0);
    EXPECT_EQ(Make<cZakoObjFinal_04>(sf, p, 0.0, 999.0)->aim, 1);
    // The bool constructor gives strike mode, takes aim from the bool, holds no stage frame
    // pointer, and keeps p as strikeCentre even though it is placed 600 away.
    const auto& strike = static_cast<const cZakoObjFinal_07_02&>(*rows[8].f);
    EXPECT_EQ(strike.mode, cZakoObjFinal_07_02::kStrike);
    EXPECT_EQ(strike.aim, 1);
    EXPECT_EQ(strike.stageFrame, nullptr);
    EXPECT_DOUBLE_EQ(strike.strikeCentre.x, p.x);
    EXPECT_EQ(static_cast<const cZakoObjFinal_07_02&>(*rows[7].f).mode,
              cZakoObjFinal_07_02::kRoaming);
    // The stone's flame animation is bound to the effect manager's Effect_Vernier entry.
    EXPECT_EQ(strike.vernier.entry, cEffect::GetInstance().GetImgData("Effect_Vernier"));
}

TEST_F(ZakoObjFinalTest, TheFirstMineLayerAndBurstTurretOfASectionDefineTheirListsOnce) {
    // A list already defined under the id stays as it is.
    ASSERT_TRUE(BeginObjExtra(4050));
    AddObjExtraSpeed(9, 7.0);
    Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy});
    ASSERT_EQ(GetObjExtraList(4050).size(), 1u);
    EXPECT_EQ(GetObjExtraList(4050)[0]->frame, 9);

    // With every list wiped, two mine layers and two burst turrets are made. Each list must end up
    // holding only the first maker's entries, not a doubled set.
    ClearObjExtra();
    Make<cZakoObjFinal_03>(&stageFrame, cVec2{kCx, kCy});
    Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy});
    Make<cZakoObjFinal_03>(&stageFrame, cVec2{kCx, kCy});
    Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy});
    const ObjExtraList& mines = GetObjExtraList(4300);
    ASSERT_EQ(mines.size(), 2u);
    // The mine list holds, in order, an acceleration of 0.025 and a turn toward the player, both
    // at frame 30.
    const auto* accel = dynamic_cast<const cObjExtra_SpeedAdd*>(mines[0].get());
    const auto* turn = dynamic_cast<const cObjExtra_Angle*>(mines[1].get());
    ASSERT_TRUE(accel && turn);
    EXPECT_EQ(accel->frame, 30);
    EXPECT_DOUBLE_EQ(accel->value, 0.025);
    EXPECT_EQ(turn->frame, 30);
    EXPECT_DOUBLE_EQ(turn->angle, kObjExtraAimAtPlayer);
    const ObjExtraList& burst = GetObjExtraList(4050);
    ASSERT_EQ(burst.size(), 1u);
    // The burst list holds one entry: speed set to 2 at frame 3.
    const auto* brake = dynamic_cast<const cObjExtra_Speed*>(burst[0].get());
    ASSERT_TRUE(brake);
    EXPECT_EQ(brake->frame, 3);
    EXPECT_DOUBLE_EQ(brake->speed, 2.0);
}

// Each case runs one familiar for a fixed number of ages and compares the ages that fired and the
// bullet count at each of them.
TEST_F(ZakoObjFinalTest, FiringAgesByLevel) {
    struct Case {
        const char* name;
        int level;
        std::function<std::shared_ptr<cZakoObjBase>(int*)> make;
        int ages;
        std::vector<int> fired;
        int bulletsEach;
    };
    const auto turret = [](int* sf) {
        return std::make_shared<cZakoObjFinal_02>(sf, cVec2{kCx, kCy});
    };
    const auto mines = [](int* sf) {
        // The mine layer is spawned at y 0, not at the centre.
        return std::make_shared<cZakoObjFinal_03>(sf, cVec2{kCx, 0});
    };
    const auto burst = [](int* sf) {
        return std::make_shared<cZakoObjFinal_05>(sf, cVec2{kCx, kCy});
    };
    const Case cases[] = {
        {"02 Easy", 0, turret, 200, Series(30, 199, 20), 1},
        {"02 Normal", 1, turret, 200, Series(30, 199, 10), 1},
        {"02 Lunatic", 2, turret, 200, Series(30, 199, 3), 1},
        {"03 Easy", 0, mines, 200, {30, 70, 110, 150}, 1},
        {"03 Normal", 1, mines, 200, {30, 70, 110, 150}, 1},
        {"03 Lunatic", 2, mines, 200, Series(30, 150, 20), 1},
        {"05 Easy", 0, burst, 100, {30}, 18},
        {"05 Normal", 1, burst, 100, {30}, 36},
        {"05 Lunatic", 2, burst, 100, {30}, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Difficulty = c.level;
        // Starting from 0 keeps all 200 ages far below any fade frame used in the fade test.
        stageFrame = 0;
        auto f = c.make(&stageFrame);
        // The familiar is added but not flushed. RunAges calls Update directly, so it never needs
        // to be in the live list.
        cZako::GetInstance().AddObj(f);
        const auto made = RunAges(*f, c.ages, &stageFrame);
        EXPECT_EQ(AgesOf(made), c.fired);
        for (const auto& [age, m] : made) EXPECT_EQ(m.bullets, c.bulletsEach) << age;
    }
}

TEST_F(ZakoObjFinalTest, HiddenTurretsRingIntoViewAtAge30AndOnlyThenTakeShots) {
    // Here `level` only picks the familiar (0 gives 02, 1 gives 05); the difficulty stays at the
    // fixture's Normal.
    for (int level = 0; level < 2; ++level) {
        std::shared_ptr<cZakoObjBase> f =
            level == 0 ? std::shared_ptr<cZakoObjBase>(
                             Make<cZakoObjFinal_02>(&stageFrame, cVec2{kCx, kCy}))
                       : Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy});
        // The probe sits on the spawn point. A distance of -1 means not hittable, and 0 means
        // hittable at the same spot.
        cObjBase probe;
        probe.x = kCx;
        probe.y = kCy;
        for (int age = 0; age <= 30; ++age) {
            // The check runs before each update, so the value is still -1 just before the update
            // at age 30.
            EXPECT_EQ(f->GetDistanceSq(probe), -1.0) << age;
            f->Update();
            if (age == 0) {
                // The closing ring rides on the turret.
                ASSERT_EQ(cEffect::GetInstance().pending.size(), 1u);
            }
            cEffect::GetInstance().pending.clear();
            // Bullets are cleared as well, because the Normal turret fires its first shot in the
            // age-30 update.
            cBullet::GetInstance().pending.clear();
        }
        EXPECT_EQ(f->alpha, 255);
        EXPECT_EQ(f->collidable, 1);
        EXPECT_EQ(f->GetDistanceSq(probe), 0.0);
        // Clearing the managers between the two cases means the second familiar is checked alone.
        ClearAll();
    }
}

TEST_F(ZakoObjFinalTest, TheSprayingTurretDrawsSpeedThenAngle) {
    auto f = Make<cZakoObjFinal_02>(&stageFrame, cVec2{kCx, kCy});
    // Thirty updates cover ages 0–29, so the recorded update is age 30, the first shot.
    RunAges(*f, 30, nullptr);
    testsupport::cRandomDrawRecorder draws;
    f->Update();
    EXPECT_EQ(draws.Bounds(), (std::vector<int>{4000, 360000}));
    ASSERT_EQ(cBullet::GetInstance().pending.size(), 1u);
    const cObjBase& b = *cBullet::GetInstance().pending[0];
    EXPECT_EQ(b.image, cBullet::GetInstance().GetBulletImage("Bullet_M4"));
    // Speed is (draw + 1000) / 1000 under a bound of 4000. A draw of 2500, for example, gives 3.5.
    EXPECT_DOUBLE_EQ(b.speed, (draws.draws[0].second + 1000) / 1000.0);
    // The angle is the draw in thousandths of a degree, so a draw of 123456 gives 123.456 degrees.
    EXPECT_DOUBLE_EQ(b.angle, draws.draws[1].second / 1000.0);
}

TEST_F(ZakoObjFinalTest, BurstRingsSitBetweenEachOtherAndCarryTheBrakeList) {
    g_Difficulty = 2;
    auto f = Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy});
    RunAges(*f, 30, nullptr);
    f->Update();
    const auto& shots = cBullet::GetInstance().pending;
    // At Lunatic the 48 shots form two rings of 24.
    ASSERT_EQ(shots.size(), 48u);
    // The first ring is spaced 15 degrees apart at speed 15. The second ring starts at shots[24],
    // offset half a step (7.5 degrees), at speed 20.
    EXPECT_DOUBLE_EQ(shots[0]->angle, 0.0);
    EXPECT_DOUBLE_EQ(shots[0]->speed, 15.0);
    EXPECT_DOUBLE_EQ(shots[24]->angle, 7.5);
    EXPECT_DOUBLE_EQ(shots[24]->speed, 20.0);
    EXPECT_DOUBLE_EQ(shots[1]->angle, 15.0);
    const auto* bullet = dynamic_cast<const cBulletObj*>(shots[0].get());
    ASSERT_NE(bullet, nullptr);
    // Each bullet carries one extra, matching the one-entry brake list checked above.
    EXPECT_EQ(bullet->extras.size(), 1u);
}

TEST_F(ZakoObjFinalTest, TheRocketSpreadsOnAnEllipseThenFliesAlongItsWorkAngle) {
    const cVec2 start{kCx, 200.0};
    // The rocket spawns at (400, 200), spreads along -90 (upward) and later flies along its work
    // angle of 90.
    auto f = Make<cZakoObjFinal_04>(&stageFrame, start, -90.0, 90.0);
    double r = 0.0;
    for (int age = 0; age < 60; ++age) {
        f->Update();
        // The position takes the radius left by the previous update.
        EXPECT_DOUBLE_EQ(f->y, start.y + r * KitSin(-90.0 * kDegToRad)) << age;
        // The radius eases out to 130. At age 30, 1 - 30/59 ≈ 0.4915, whose fourth power ≈ 0.0584,
        // giving r ≈ 122.4. At age 59 the radius reaches exactly 130.
        r = 130.0 * (1.0 - KitPow(1.0 - age / 59.0, 4));
        EXPECT_DOUBLE_EQ(f->spreadRadius, r) << age;
        cBullet::GetInstance().pending.clear();
        cLaser::GetInstance().pending.clear();
        cEffect::GetInstance().pending.clear();
    }
    EXPECT_DOUBLE_EQ(f->spreadRadius, 130.0);
    EXPECT_DOUBLE_EQ(f->workAngle, 90.0);
    EXPECT_DOUBLE_EQ(f->drawAngle, 90.0);
    // From age 60 it speeds up by 1 a frame along its work angle: straight down.
    const double y59 = f->y;
    f->Update();
    EXPECT_DOUBLE_EQ(f->speed, 1.0);
    EXPECT_DOUBLE_EQ(f->angle, 90.0);
    EXPECT_NEAR(f->y, y59 + 1.0, 1e-6);
    f->Update();
    EXPECT_DOUBLE_EQ(f->speed, 2.0);
}

TEST_F(ZakoObjFinalTest, ATrackingRocketAimsWhileItSpreadsThenKeepsThatLine) {
    // A work angle of 999 selects tracking, as the constructor test showed with aim 1.
    auto f = Make<cZakoObjFinal_04>(&stageFrame, cVec2{kCx, 200.0}, 0.0, 999.0);
    for (int age = 0; age < 60; ++age) {
        // The player moves one pixel an age, so a work angle frozen too early would not match
        // GetAngleToPlayer.
        playerX = 200.0 + age;
        f->Update();
        EXPECT_DOUBLE_EQ(f->workAngle, f->GetAngleToPlayer()) << age;
        EXPECT_DOUBLE_EQ(f->drawAngle, f->workAngle) << age;
    }
    const double line = f->workAngle;
    // Moving the player after age 60 must not change the line.
    playerX = 600.0;
    for (int age = 60; age < 70; ++age) f->Update();
    EXPECT_DOUBLE_EQ(f->workAngle, line);
    EXPECT_DOUBLE_EQ(f->angle, line);
}

TEST_F(ZakoObjFinalTest, TheRocketsBeamPointsBackAndItsTriplesComeByLevel) {
    struct Case {
        int level;
        std::vector<int> ages;
        std::vector<int> bounds;  // of one triple
    };
    // Easy fires a triple every third age from 60 to 150 (31 triples); Normal and Lunatic fire
    // every age (91). The bounds widen with level.
    const Case cases[] = {{0, Series(60, 150, 3), {40000, 30000, 30000}},
                          {1, Series(60, 150, 1), {90000, 60000, 60000}},
                          {2, Series(60, 150, 1), {120000, 80000, 80000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        g_Difficulty = c.level;
        // Each level starts with empty managers, so pending[0] is this rocket's beam.
        ClearAll();
        auto f = Make<cZakoObjFinal_04>(&stageFrame, cVec2{kCx, 200.0}, 0.0, 90.0);
        f->Update();
        ASSERT_EQ(cLaser::GetInstance().pending.size(), 1u);
        auto beam = std::dynamic_pointer_cast<cLaserObj_Mother>(cLaser::GetInstance().pending[0]);
        ASSERT_TRUE(beam);
        EXPECT_EQ(beam->owner, f);
        // The beam reads the rocket's work angle through a pointer plus 180. With a work angle of
        // 90, that gives 270: pointing back along the flight.
        EXPECT_EQ(beam->angleRef, &f->workAngle);
        EXPECT_DOUBLE_EQ(beam->angleOffset, 180.0);
        EXPECT_DOUBLE_EQ(beam->angle, 270.0);
        EXPECT_EQ(beam->minLife, 150);
        EXPECT_EQ(beam->delay, 60);
        cLaser::GetInstance().pending.clear();
        // The first update was age 0, so these 59 leave the next update at age 60.
        RunAges(*f, 59, nullptr);
        // The request count is zeroed so that exactly one request can be seen at the first triple.
        cSoundSystem::GetInstance().effects.at(4).requested = 0;
        testsupport::cRandomDrawRecorder draws;
        std::vector<int> fired;
        for (int age = 60; age <= 160; ++age) {
            f->Update();
            auto& shots = cBullet::GetInstance().pending;
            if (!shots.empty()) {
                fired.push_back(age);
                ASSERT_EQ(shots.size(), 3u);
                const double speeds[] = {9.0, 6.0, 3.0};
                for (int i = 0; i < 3; ++i) {
                    EXPECT_DOUBLE_EQ(shots[i]->speed, speeds[i]);
                    // The tolerance is half the bound in degrees. Easy's first bound of 40000
                    // allows up to 20 degrees either side of 270.
                    EXPECT_NEAR(shots[i]->angle, 270.0, c.bounds[i] / 2000.0);
                }
            }
            if (age == 60) EXPECT_EQ(cSoundSystem::GetInstance().effects.at(4).requested, 1);
            shots.clear();
        }
        EXPECT_EQ(fired, c.ages);
        const std::vector<int> bounds = draws.Bounds();
        // Only the first triple's bounds are compared, in the order its three shots draw them.
        ASSERT_GE(bounds.size(), 3u);
        EXPECT_EQ(std::vector<int>(bounds.begin(), bounds.begin() + 3), c.bounds);
    }
}

TEST_F(ZakoObjFinalTest, ABeamEndsWithTheRocketThatCarriesIt) {
    // The start is 80 frames before the rocket's fade frame of 11980, used in the fade test.
    stageFrame = 11900;
    auto f = Make<cZakoObjFinal_04>(&stageFrame, cVec2{kCx, 200.0}, 0.0, 90.0);
    StepWorld(2);
    // Two steps are enough for the beam to be admitted into the laser manager's live list.
    ASSERT_EQ(cLaser::GetInstance().live.size(), 1u);
    std::weak_ptr<cObjBase> beam = cLaser::GetInstance().live[0];
    // The rocket flies off or fades out past 11980, long before the beam's 150 frames are over;
    // the beam ends with it.
    std::weak_ptr<cZakoObjFinal_04> gone = f;
    // After this only the managers own the rocket, so its expiry shows the zako manager has
    // released it.
    f.reset();
    int updates = 0;
    while (!beam.expired() && updates < 150) {
        StepWorld();
        ++updates;
    }
    EXPECT_TRUE(gone.expired());
    // The bound of 110 updates sits well under the beam's own 150 frames, so the beam must have
    // ended with its owner.
    EXPECT_LT(updates, 110);
}

TEST_F(ZakoObjFinalTest, FamiliarsFadeAfterTheirFrameWithoutScoreOrExplosion) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<cZakoObjBase>(int*)> make;
        int fadeFrame;
        int updatesToGo;  // after the first update past the fade frame
    };
    const cVec2 p{kCx, kCy};
    const Case cases[] = {
        {"02", [p](int* sf) { return std::make_shared<cZakoObjFinal_02>(sf, p); }, 6250, 17},
        {"03",
         [p](int* sf) {
             return std::make_shared<cZakoObjFinal_03>(sf, cVec2{kCx, 0});
         },
         7590, 17},
        {"04", [p](int* sf) { return std::make_shared<cZakoObjFinal_04>(sf, p, 0.0, 90.0); }, 11980,
         17},
        {"05", [p](int* sf) { return std::make_shared<cZakoObjFinal_05>(sf, p); }, 13030, 17},
        {"06 hidden",
         [p](int* sf) {
             return std::make_shared<cZakoObjFinal_06>(sf, cVec2{kCx, 0}, 0.0);
         },
         15840, 1},
    };
    const StageRecord& record = *cScoreSystem::GetInstance().current;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAll();
        // The 40-frame lead lets the 30-frame ring finish before the fade frame.
        stageFrame = c.fadeFrame - 40;  // 02 and 05 are in view by the fade frame
        auto f = c.make(&stageFrame);
        cZako::GetInstance().AddObj(f);
        cZako::GetInstance().Flush();
        const int64_t before = record.score;
        const int kills = record.kills;
        while (stageFrame <= c.fadeFrame) StepWorld();
        const int alpha = f->alpha;
        EXPECT_TRUE(f->alive);
        // Effects are cleared so that anything found afterwards would come from the fade.
        cEffect::GetInstance().Clear();
        int updates = 0;
        while (f->alive && updates < 40) {
            StepWorld();
            ++updates;
            EXPECT_EQ(f->collidable, 0);
            // For example: 255, then 240 after one update, down to 15 after sixteen, and gone on
            // the seventeenth.
            if (f->alive) EXPECT_EQ(f->alpha, alpha - 15 * updates);
        }
        EXPECT_EQ(updates, c.updatesToGo);
        // Fading out pays nothing and counts no kill, unlike being shot down.
        EXPECT_EQ(record.score, before);
        EXPECT_EQ(record.kills, kills);
        EXPECT_TRUE(cEffect::GetInstance().live.empty() && cEffect::GetInstance().pending.empty());
        EXPECT_TRUE(cZako::GetInstance().live.empty());
    }
}

TEST_F(ZakoObjFinalTest, AStoneShotDownPaysItsKillScoreAtTheRate) {
    StageRecord& record = *cScoreSystem::GetInstance().current;
    // At a rate of 250, the stone's kill score of 1000 must add 250000.
    record.rate = 250;
    auto f = Make<cZakoObjFinal_03>(&stageFrame, cVec2{kCx, 100.0});
    const int64_t before = record.score;
    const int kills = record.kills;
    // Life gone with no damage left to count this update: only the kill pays.
    f->life = 0;
    f->lastLife = 0;
    // Going through the manager, not f->Update, lets the manager's kill handling run.
    cZako::GetInstance().UpdateAll();
    EXPECT_FALSE(f->alive);
    EXPECT_EQ(record.kills, kills + 1);
    EXPECT_EQ(record.score, before + 1000 * 250);
    // The kill leaves an effect pending, whereas fading leaves none.
    EXPECT_FALSE(cEffect::GetInstance().pending.empty());
}

TEST_F(ZakoObjFinalTest, TheCarrierLaysItsWallAlongItsAngleAndTheWallEndsWithIt) {
    stageFrame = 15800;
    // The carrier starts above the top edge at (300, -50). Its constructor sets angle 90 and speed
    // 10, with 180 only as its work angle.
    auto f = Make<cZakoObjFinal_06>(&stageFrame, cVec2{300.0, -50.0}, 180.0);
    StepWorld();
    cLaser& lasers = cLaser::GetInstance();
    ASSERT_EQ(lasers.live.size(), 1u);
    auto root = std::dynamic_pointer_cast<cLaserObj_Wall>(lasers.live[0]);
    ASSERT_TRUE(root);
    // The root holds a count of 10, and the next step shows 11 lasers live: the root plus ten.
    EXPECT_EQ(root->number, 10);
    EXPECT_DOUBLE_EQ(root->scale, 1.5);
    EXPECT_DOUBLE_EQ(root->angle, 180.0);
    EXPECT_EQ(root->owner.lock(), f);
    StepWorld();
    ASSERT_EQ(lasers.live.size(), 11u);
    // It falls at speed 10 and the wall with it.
    EXPECT_NEAR(f->y, -30.0, 1e-6);
    EXPECT_DOUBLE_EQ(root->y, f->y);
    // The hidden carrier goes in the first update past 15840; the wall follows at once.
    f.reset();
    root.reset();
    while (stageFrame <= 15841) StepWorld();
    EXPECT_TRUE(cZako::GetInstance().live.empty());
    EXPECT_TRUE(lasers.live.empty());
}

TEST_F(ZakoObjFinalTest, TheSatelliteCirclesOnceEvery200FramesTrailingSmoke) {
    auto f = Make<cZakoObjFinal_07_01>(cVec2{kCx, kCy}, 0.0);
    testsupport::cRandomDrawRecorder draws;
    f->Update();
    // The satellite draws its random values with the same bounds and order as the spraying turret.
    EXPECT_EQ(draws.Bounds(), (std::vector<int>{4000, 360000}));
    EXPECT_EQ(cEffect::GetInstance().pending.size(), 2u);
    // 360 degrees over 200 updates gives 1.8 a frame, so one circle takes 200 updates.
    EXPECT_DOUBLE_EQ(f->angle, 1.8);
    EXPECT_DOUBLE_EQ(f->drawAngle, 1.8);
    for (int i = 1; i < 200; ++i) {
        f->Update();
        cEffect::GetInstance().pending.clear();
    }
    // Back where it began, but for the game's 3.1415 in place of pi.
    EXPECT_NEAR(f->x, kCx, 0.1);
    EXPECT_NEAR(f->y, kCy, 0.1);
    // The flame's own animation: frame wait of its entry, then the next of its frames.
    const cImgData& flame = *f->vernier.entry;
    ASSERT_GT(flame.frames, 1);
    // The flame advances one frame every frameWait + 1 updates and wraps by its frame count. With
    // a wait of 3, for example, that is 50 advances over 200 updates.
    EXPECT_EQ(f->vernier.frame, (200 / (flame.frameWait + 1)) % flame.frames);
}

TEST_F(ZakoObjFinalTest, StrikeStonesFlyInStopAndFireAlongTheirAngleOrAtThePlayer) {
    for (const bool aimed : {false, true}) {
        SCOPED_TRACE(aimed);
        ClearAll();
        const cVec2 centre{kCx, 200.0};
        auto f = Make<cZakoObjFinal_07_02>(aimed, centre, 0.0);
        // A strike stone made with angle 0 starts 600 to the right of its centre.
        EXPECT_DOUBLE_EQ(f->x, kCx + 600.0);
        for (int age = 0; age <= 9; ++age) {
            f->Update();
            // The flame starts 20 long (600 / 30) and shrinks to 1 over ten frames.
            EXPECT_DOUBLE_EQ(f->flameStretch, 20.0 + (1.0 - 20.0) * age / 9) << age;
        }
        // After ten updates the stone faces back toward its centre.
        EXPECT_DOUBLE_EQ(f->drawAngle, 180.0);
        playerX = 250.0;
        // The aim is taken from where the stone stands before the age-10 update, which is when the
        // beam fires.
        const double aim = KitAtan2(playerY - f->y, playerX - f->x) * kRadToDeg;
        f->Update();
        ASSERT_EQ(cLaser::GetInstance().pending.size(), 1u);
        auto beam = std::dynamic_pointer_cast<cLaserObj_Mother>(cLaser::GetInstance().pending[0]);
        EXPECT_EQ(beam->owner, f);
        EXPECT_EQ(beam->minLife, 20);
        EXPECT_EQ(beam->delay, 20);
        // A strike beam is made with chargeEffect 0, unlike the rocket's beam.
        EXPECT_EQ(beam->chargeEffect, 0);
        const double expected = aimed ? aim : 0.0;
        EXPECT_DOUBLE_EQ(beam->angle, expected);
        EXPECT_DOUBLE_EQ(f->drawAngle, expected);
        // The updates for ages 11–44 bring the stone exactly onto its centre.
        for (int age = 11; age < 45; ++age) f->Update();
        EXPECT_DOUBLE_EQ(f->x, centre.x);
        EXPECT_DOUBLE_EQ(f->y, centre.y);
        f->Update();
        // At age 45 it leaves at speed 20, opposite to where its beam pointed.
        EXPECT_NEAR(f->vx, 20.0 * KitCos((expected + 180.0) * kDegToRad), 1e-12);
        EXPECT_NEAR(f->vy, 20.0 * KitSin((expected + 180.0) * kDegToRad), 1e-12);
    }
}

TEST_F(ZakoObjFinalTest, RoamingStonesDartAndFireUntil17080ThenLeave) {
    stageFrame = 16000;
    // The roaming stone runs from frame 16000; 1080 updates bring it to its leaving frame.
    auto f = Make<cZakoObjFinal_07_02>(&stageFrame, cVec2{kCx, kCy - 500.0}, 0.0);
    std::vector<int> bounds;
    std::vector<int> beams;
    std::vector<int> stoneDraws;
    int ages = 0;
    while (stageFrame < 17080) {
        testsupport::cRandomDrawRecorder draws;
        const int age = f->age.Get();
        // The player angle is read before the update; a beam fired in that update must point
        // there.
        const double aim = f->GetAngleToPlayer();
        f->Update();
        for (int b : draws.Bounds()) {
            bounds.push_back(b);
            stoneDraws.push_back(age);
        }
        if (!cLaser::GetInstance().pending.empty()) {
            beams.push_back(age);
            auto beam =
                std::dynamic_pointer_cast<cLaserObj_Mother>(cLaser::GetInstance().pending[0]);
            EXPECT_DOUBLE_EQ(beam->angle, f->drawAngle);
            EXPECT_DOUBLE_EQ(f->drawAngle, aim);
        }
        if (age % 60 == 30) {
            // Each dart is onto the ellipse about the centre at the new work angle.
            const double w = f->workAngle * kDegToRad;
            EXPECT_NEAR(f->moveStart.x + f->vx, kCx + 200.0 * KitCos(w), 1e-9);
            EXPECT_NEAR(f->moveStart.y + f->vy, kCy + 280.0 * KitSin(w), 1e-9);
        }
        cLaser::GetInstance().pending.clear();
        cEffect::GetInstance().pending.clear();
        ++stageFrame;
        ++ages;
    }
    ASSERT_EQ(ages, 1080);
    // Age 0 picks its first point; every 60 frames from 30 a turn of 90 to 270 degrees.
    ASSERT_EQ(bounds.size(), 19u);
    EXPECT_EQ(bounds[0], 360000);
    EXPECT_EQ(stoneDraws[0], 0);
    for (size_t i = 1; i < bounds.size(); ++i) {
        EXPECT_EQ(bounds[i], 180000);
        EXPECT_EQ(stoneDraws[i], 30 + 60 * static_cast<int>(i - 1));
    }
    // Beams fire at 40, 100, …, 1060: eighteen beams, ten ages after each turn.
    EXPECT_EQ(beams, Series(40, 1079, 60));
    // At 17080 it leaves along its last draw angle, 800 pixels in 30 frames, no beam after.
    const double out = f->drawAngle;
    const cVec2 from{f->x, f->y};
    f->Update();
    // The stretch follows the same rule as the strike stones: distance over 30. Here 800 / 30 ≈
    // 26.67.
    EXPECT_NEAR(f->flameStretch, 800.0 / 30.0, 1e-9);
    EXPECT_NEAR(f->moveStart.x + f->vx, from.Polar(800.0, out).x, 1e-9);
    // Nine more updates bring the stretch down to 1 over ten frames, as in the strike.
    for (int i = 1; i <= 9; ++i) {
        ++stageFrame;
        f->Update();
    }
    EXPECT_NEAR(f->flameStretch, 1.0, 1e-12);
    for (int i = 0; i < 100; ++i) {
        ++stageFrame;
        f->Update();
    }
    // No beam appears once the stone is leaving.
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
}

TEST_F(ZakoObjFinalTest, StonesDrawTheirFlameBehindThemStretchedByTheDart) {
    auto stone = Make<cZakoObjFinal_07_02>(false, cVec2{kCx, 200.0}, 0.0);
    auto satellite = Make<cZakoObjFinal_07_01>(cVec2{kCx, kCy}, 0.0);
    // After its first update the strike stone faces its centre and its stretch is 20.
    stone->Update();
    headless::ClearDrawCalls();
    stone->Draw();
    satellite->Draw();
    const auto& calls = headless::DrawCalls();
    ASSERT_EQ(calls.size(), 4u);
    // The stone faces the centre (180 degrees); its flame trails 4 pixels behind, to the right.
    EXPECT_STREQ(calls[0].op, "DrawImageRotatedPivotXY");
    EXPECT_EQ(calls[0].blendMode, BlendAdd);
    EXPECT_EQ(calls[0].pivotX, 52);
    EXPECT_EQ(calls[0].pivotY, 32);
    // The flame's scale is the stone's flameStretch of 20 (600 / 30).
    EXPECT_DOUBLE_EQ(calls[0].scale, 20.0);
    EXPECT_EQ(static_cast<int>(calls[0].x),
              static_cast<int>(stone->x + 4.0 * KitCos((stone->drawAngle + 180.0) * kDegToRad)));
    EXPECT_STREQ(calls[1].op, "DrawImageRotated");
    EXPECT_EQ(calls[1].blendMode, BlendAlpha);
    // The satellite's flame is 24 x its scale of 0.5 behind it, then its grey body.
    EXPECT_STREQ(calls[2].op, "DrawImageRotated");
    // The satellite has not been updated, so its angle is 0 and "behind" is 12 pixels to its left.
    EXPECT_EQ(static_cast<int>(calls[2].x), static_cast<int>(kCx - 12.0));
    EXPECT_DOUBLE_EQ(calls[2].scale, 0.5);
    // The satellite's colour of 0xA0A0A0 reaches the body's red channel.
    EXPECT_EQ(calls[3].colorR, 0xA0);
    // Without a body picture neither draws anything, flame included.
    stone->image = nullptr;
    satellite->image = nullptr;
    headless::ClearDrawCalls();
    stone->Draw();
    satellite->Draw();
    EXPECT_TRUE(headless::DrawCalls().empty());
}

// Levels outside the three give periods and counts of 0: nothing fires and nothing loops; a
// familiar handed no stage frame reads 0 and keeps going.
TEST_F(ZakoObjFinalTest, LevelsWithoutPeriodsAndAMissingStageFrameStaySafe) {
    // Level 3 lies outside the three tables.
    g_Difficulty = 3;
    std::vector<std::shared_ptr<cZakoObjBase>> all = {
        Make<cZakoObjFinal_02>(&stageFrame, cVec2{kCx, kCy}),
        Make<cZakoObjFinal_03>(&stageFrame, cVec2{kCx, 0}),
        Make<cZakoObjFinal_04>(&stageFrame, cVec2{kCx, kCy}, 0.0, 90.0),
        Make<cZakoObjFinal_05>(&stageFrame, cVec2{kCx, kCy}),
    };
    for (auto& f : all) {
        // Without a stage frame pointer the frame stays out of play, so only the level decides
        // firing.
        const auto made = RunAges(*f, 200, nullptr);
        for (const auto& [age, m] : made) EXPECT_EQ(m.bullets, 0) << age;
    }
    g_Difficulty = 1;
    // Frame 20000 is past every fade frame above. A familiar handed nullptr reads 0 instead and
    // keeps going.
    stageFrame = 20000;
    auto blind = Make<cZakoObjFinal_02>(nullptr, cVec2{kCx, kCy});
    auto roaming = Make<cZakoObjFinal_07_02>(nullptr, cVec2{kCx, kCy}, 0.0);
    const auto turretMade = RunAges(*blind, 60, nullptr);
    const auto roamMade = RunAges(*roaming, 60, nullptr);
    EXPECT_TRUE(blind->alive);
    EXPECT_EQ(blind->alpha, 255);
    // The turret fires within its 60 ages, at 30, 40 and 50 at Normal.
    EXPECT_FALSE(turretMade.empty());
    // The roaming stone still fires its first beam at age 40 and does not leave, since 0 is below
    // 17080.
    EXPECT_EQ(AgesOf(roamMade), std::vector<int>{40});
}

}  // namespace
