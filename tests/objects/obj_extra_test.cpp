// Motion modifiers: the registry's rules (first definition counts, adders after a refusal go on
// to the current list, a reset empties it), each kind's effect over a run of updates and the
// update it acts in, the order within one update, and the generator calls the codes make.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "objects/bullet_fixture.h"
#include "platform/kit_math.h"

namespace {

class ObjExtraTest : public BulletFixture {
protected:
    // A Bullet_M carrying list, made live; heading and speed as given.
    static std::shared_ptr<cBulletObj> Carrier(int list, double angle, double speed, double x = 400,
                                               double y = 300) {
        cBullet::GetInstance().Add(list, "Bullet_M", 3, 200, x, y, angle, speed);
        return FlushOne();
    }
};

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(ObjExtraTest, FirstDefinitionCountsUntilTheNextReset) {
    ASSERT_TRUE(BeginObjExtra(100));
    AddObjExtraSpeed(0, 1.0);
    EXPECT_FALSE(BeginObjExtra(100));
    EXPECT_EQ(g_ObjExtraRegistry.currentId, 100);
    ASSERT_TRUE(BeginObjExtra(200));
    AddObjExtraSpeed(0, 2.0);
    // A caller that goes on after a refusal adds to the list begun last: replays rely on it.
    EXPECT_FALSE(BeginObjExtra(100));
    AddObjExtraSpeed(0, 3.0);
    EXPECT_EQ(GetObjExtraList(100).size(), 1u);
    EXPECT_EQ(GetObjExtraList(200).size(), 2u);

    auto carrier = Carrier(100, 0, 0);
    ClearObjExtra();
    EXPECT_EQ(g_ObjExtraRegistry.currentId, 200);  // a reset leaves the current id alone
    EXPECT_NE(ErrorOf([] { GetObjExtraList(100); }).find("100"), std::string::npos);
    // With no current list an adder has nowhere to go and names the id it looked for.
    EXPECT_NE(ErrorOf([] { AddObjExtraAngle(0, 1); }).find("200"), std::string::npos);
    // The carrier kept its copy.
    ASSERT_EQ(carrier->extras.size(), 1u);
    Step();
    EXPECT_EQ(carrier->speed, 1.0);
    EXPECT_TRUE(BeginObjExtra(100));
    EXPECT_TRUE(GetObjExtraList(100).empty());
}

TEST_F(ObjExtraTest, EachKindActsInTheUpdateAfterItsFrame) {
    struct Case {
        const char* name;
        std::function<void(int frame)> add;
        std::function<double(const cBulletObj&)> field;
        double before, after;
    };
    const Case cases[] = {
        {"heading", [](int f) { AddObjExtraAngle(f, 33.0); },
         [](const cBulletObj& o) { return o.angle; }, 0.0, 33.0},
        {"angular speed", [](int f) { AddObjExtraAngleAdd(f, 1.5); },
         [](const cBulletObj& o) { return o.angularSpeed; }, 0.0, 1.5},
        {"speed", [](int f) { AddObjExtraSpeed(f, 2.5); },
         [](const cBulletObj& o) { return o.speed; }, 0.0, 2.5},
        {"acceleration", [](int f) { AddObjExtraSpeedAdd(f, 0.25); },
         [](const cBulletObj& o) { return o.acceleration; }, 0.0, 0.25},
    };
    for (const Case& c : cases) {
        for (int frame : {0, 1, 60}) {
            SCOPED_TRACE(std::string(c.name) + " at frame " + std::to_string(frame));
            Clean();
            ASSERT_TRUE(BeginObjExtra(1));
            c.add(frame);
            auto o = Carrier(1, 0, 0);
            Step(frame);
            EXPECT_EQ(c.field(*o), c.before);
            Step();  // update frame + 1, age frame
            EXPECT_EQ(c.field(*o), c.after);
            EXPECT_EQ(o->age.Get(), frame + 1);
        }
    }
}

TEST_F(ObjExtraTest, MotionOverUpdatesForEachKind) {
    struct Case {
        const char* name;
        std::function<void()> add;
        double angle, speed;
        int updates;
        double dx, dy;  // where the carrier ends, from its start
    };
    const Case cases[] = {
        // Turned down at once: straight down at 2.
        {"heading", [] { AddObjExtraAngle(0, 90); }, 0, 2, 10, 0, 20},
        // 5 updates at 1, then 5 at 3.
        {"speed", [] { AddObjExtraSpeed(5, 3); }, 0, 1, 10, 20, 0},
        // 0.5, 1.0, 1.5, 2.0 pixels.
        {"acceleration", [] { AddObjExtraSpeedAdd(0, 0.5); }, 0, 0, 4, 5, 0},
        // A quarter turn each update: down, left, up, right, and back where it began.
        {"angular speed", [] { AddObjExtraAngleAdd(0, 90); }, 0, 1, 4, 0, 0},
        // Falls 0.1, 0.2, ... 1.0: 5.5 pixels; nothing rebuilds the velocity.
        {"gravity", [] { AddObjExtraGrav(90, 0.1); }, 0, 0, 10, 0, 5.5},
        // Gravity builds up for 3 updates, then a speed change rebuilds the velocity from
        // heading and speed, dropping it; from then on it builds up again from zero.
        {"gravity, then a speed change",
         [] {
             AddObjExtraGrav(90, 0.1);
             AddObjExtraSpeed(3, 1);
         },
         0, 0, 5, 1 + 1, 0.1 + 0.2 + 0.3 + 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        ASSERT_TRUE(BeginObjExtra(9));
        c.add();
        auto o = Carrier(9, c.angle, c.speed, 300, 200);
        Step(c.updates);
        EXPECT_NEAR(o->x - 300, c.dx, 2e-3);
        EXPECT_NEAR(o->y - 200, c.dy, 2e-3);
    }
}

TEST_F(ObjExtraTest, TheLaterModifierWinsWithinOneUpdate) {
    ASSERT_TRUE(BeginObjExtra(2));
    AddObjExtraAngle(0, 90);
    AddObjExtraAngle(0, 180);
    AddObjExtraSpeed(4, 3);
    AddObjExtraSpeed(4, 1);
    auto o = Carrier(2, 0, 2);
    Step();
    EXPECT_EQ(o->angle, 180);
    Step(4);
    EXPECT_EQ(o->speed, 1);
    EXPECT_EQ(o->angle, 180);
}

TEST_F(ObjExtraTest, AimingCodeTurnsTowardThePlayerOnlyInItsUpdate) {
    ASSERT_TRUE(BeginObjExtra(3));
    AddObjExtraAngle(2, kObjExtraAimAtPlayer);
    auto o = Carrier(3, 0, 1, 300, 200);
    Step(2);
    playerX = o->x + 100;
    playerY = o->y + 100;
    Step();
    EXPECT_DOUBLE_EQ(o->angle, KitAtan2(100.0, 100.0) * 57.29746936176985);
    playerX = 0;  // the player moves; the bullet flies on
    Step(3);
    EXPECT_DOUBLE_EQ(o->angle, KitAtan2(100.0, 100.0) * 57.29746936176985);
}

TEST_F(ObjExtraTest, RandomCodesDrawInTheirUpdatesInCarrierOrder) {
    ASSERT_TRUE(BeginObjExtra(4));
    AddObjExtraAngle(0, kObjExtraRandomAngle);
    AddObjExtraAngle(0, 45);  // a fixed heading draws nothing
    AddObjExtraAngle(3, kObjExtraRandomAngle);
    cBullet::GetInstance().AddRing(4, "Bullet_M", 0, 200, 400, 300, 3, 0, 0);
    cBullet::GetInstance().Flush();
    const auto carriers = Live();
    testsupport::cRandomDrawRecorder recorder;
    std::vector<std::vector<int>> perUpdate;
    for (int u = 0; u < 5; ++u) {
        recorder.draws.clear();
        Step();
        perUpdate.push_back(recorder.Bounds());
        if (u == 3) {
            // The later draw sets each carrier's heading: result / 1000 degrees.
            for (size_t i = 0; i < carriers.size(); ++i)
                EXPECT_EQ(carriers[i]->angle, recorder.draws[i].second / 1000.0);
        }
    }
    const std::vector<int> three(3, 360000);
    EXPECT_EQ(perUpdate, (std::vector<std::vector<int>>{three, {}, {}, three, {}}));
}

TEST_F(ObjExtraTest, SpeedReferenceFollowsItsVariablesWhileTriggered) {
    int trigger = 1;
    double speed = 4.0;
    ASSERT_TRUE(BeginObjExtra(210));
    AddObjExtraSpeedRef(&trigger, &speed);
    auto o = Carrier(210, 0, 1, 200, 300);
    Step();  // from the very first update, whatever the age
    EXPECT_EQ(o->speed, 4.0);
    EXPECT_NEAR(o->x, 204, 1e-9);
    speed = 2.0;
    Step();
    EXPECT_EQ(o->speed, 2.0);
    trigger = 0;
    speed = 9.0;
    Step(3);
    EXPECT_EQ(o->speed, 2.0);  // keeps its last value
    EXPECT_NEAR(o->x, 204 + 2 * 4, 1e-9);
    trigger = 5;
    Step();
    EXPECT_EQ(o->speed, 9.0);
}

TEST_F(ObjExtraTest, NoteModifierFiresOneNoteFromItsCarrier) {
    ASSERT_TRUE(BeginObjExtra(801));
    AddObjExtraSpeedAdd(0, 0.02);
    ASSERT_TRUE(BeginObjExtra(800));
    AddObjExtraBulletOnpu(10, 3.5, 0);
    auto carrier = Carrier(800, 90, 1, 400, 100);
    const testsupport::cRandomDrawRecorder recorder;
    Step(10);
    EXPECT_TRUE(recorder.draws.empty());
    EXPECT_EQ(cBullet::GetInstance().live.size(), 1u);
    Step();
    EXPECT_EQ(recorder.Bounds(), std::vector<int>{360000});
    const auto all = Live();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(carrier->alive);  // the carrier lives on
    const cBulletObj& note = *all[1];
    EXPECT_EQ(note.image, cBullet::GetInstance().GetBulletImage("Bullet_OnpuS"));
    EXPECT_EQ(note.row, 3);  // the carrier's row
    EXPECT_EQ(note.minLife, 30);
    EXPECT_EQ(note.speed, 3.5);
    EXPECT_EQ(note.angle, recorder.draws[0].second / 1000.0);
    EXPECT_EQ(note.extras, GetObjExtraList(801));
    // Made at the carrier's place in that update, before it moved.
    EXPECT_NEAR(note.x, carrier->x - carrier->vx, 1e-9);
    EXPECT_NEAR(note.y, carrier->y - carrier->vy, 1e-9);
    EXPECT_NEAR(note.y, 110, 1e-6);
}

TEST_F(ObjExtraTest, BulletModifierCodes) {
    struct Case {
        const char* name;
        int angleFlags;
        double speed;
        int row;
        uint8_t killSelf;
        double heading;  // expected; NAN: the random draw
        double madeSpeed;
        int madeRow;
    };
    const double aim = KitAtan2(500.0 - 300.0, 400.0 - 300.0) * 57.29746936176985;
    const Case cases[] = {
        {"relative", kObjExtraRelativeAngle | 30, 2, 1, 0, 50 + 30, 2, 1},
        {"relative wins over aimed", kObjExtraRelativeAngle | kObjExtraAimedAngle, 2, 1, 0,
         50.0 + kObjExtraAimedAngle, 2, 1},
        {"aimed", kObjExtraAimedAngle, kObjExtraCarrierSpeed, kObjExtraCarrierRow, 0, aim, 1.5, 6},
        {"random", kObjExtraRandomHeading, 2, 4, 1, NAN, 2, 4},
        {"no flag", 0, 2, 4, 0, 0, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        cObjBase carrier;
        carrier.x = 300;
        carrier.y = 300;
        carrier.angle = 50;
        carrier.speed = 1.5;
        carrier.row = 6;
        const cObjExtra_Bullet fire(0, -1, 1, c.angleFlags, c.speed, 0, "Bullet_S", c.row,
                                    c.killSelf);
        const testsupport::cRandomDrawRecorder recorder;
        carrier.age.Set(1);
        EXPECT_FALSE(fire.Apply(carrier));
        carrier.age.Set(0);
        EXPECT_TRUE(fire.Apply(carrier));
        const auto made = Pending();
        ASSERT_EQ(made.size(), 1u);
        if (std::isnan(c.heading)) {
            ASSERT_EQ(recorder.Bounds(), std::vector<int>{360000});
            EXPECT_EQ(made[0]->angle, recorder.draws[0].second / 1000.0);
        } else {
            EXPECT_TRUE(recorder.draws.empty());
            EXPECT_DOUBLE_EQ(made[0]->angle, c.heading);
        }
        EXPECT_EQ(made[0]->speed, c.madeSpeed);
        EXPECT_EQ(made[0]->row, c.madeRow);
        EXPECT_EQ(carrier.alive, c.killSelf ? 0 : 1);
    }
}

TEST_F(ObjExtraTest, ListsWithoutActingModifiersNeverReportActing) {
    cObjBase o;
    cObjExtraTask empty;
    EXPECT_FALSE(empty.Run(o));
    ASSERT_TRUE(BeginObjExtra(5));
    AddObjExtraGrav(0, 1.0);
    AddObjExtraSpeed(7, 1.0);
    cObjExtraTask task;
    task.SetObjExtra(5);
    task.SetObjExtra(-1);  // none: keeps what it has
    ASSERT_EQ(task.extras.size(), 2u);
    EXPECT_FALSE(task.Run(o));
    EXPECT_DOUBLE_EQ(o.vx, 1.0);
    o.age.Set(7);
    EXPECT_TRUE(task.Run(o));
    // A triggered speed with nothing to copy from stays still instead of reading nowhere.
    int trigger = 1;
    ASSERT_TRUE(BeginObjExtra(6));
    AddObjExtraSpeedRef(&trigger, nullptr);
    cObjExtraTask dangling;
    dangling.SetObjExtra(6);
    EXPECT_FALSE(dangling.Run(o));
}

}  // namespace
