// What every laser kind shares: the erase fading, the generator draws made in an update, the
// motion-modifier lists of the heads, the effects they start, and loud failures for image keys
// and rows the table does not have.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_math.h"
#include "laser_fixture.h"
#include "objects/obj_extra.h"

namespace {

// The motion-modifier registry is global, and one test registers ids 40 and 41 in it, so the
// registry is emptied after every test here.
class LaserTest : public LaserFixture {
protected:
    // The registry is emptied before the base teardown so no list outlives the test.
    void TearDown() override {
        ClearObjExtra();
        LaserFixture::TearDown();
    }
};

// One laser object of each kind, made through its spawner, live and updated once.
struct Kind {
    const char* name;
    // Builds the object anew on each call, after Clean, so each kind starts from an empty manager.
    std::function<std::shared_ptr<cLaserObj>()> make;
    int fadingAlpha;  // alpha after one update with the erase on
};

// The wall's owner is made once and captured by value, so it stays alive for as long as the lambda
// and the wall root that uses it.
std::vector<Kind> Kinds() {
    auto wallOwner = std::make_shared<cObjBase>();
    return {
        {"beam head",
         [] { return cLaser::AddMother(-1, 0, 60, 10, false, false, false, 400, 300, 90); }, 245},
        {"beam piece", [] { return std::make_shared<cLaserObj_A>(0, 400.0, 300.0, 1.0, 0.0); },
         140},
        {"trail head",
         [] { return cLaser::AddSingleMother(-1, 0, 5, 0, true, false, 400, 300, 90, 1); }, 245},
        {"homing head",
         [] { return cLaser::AddHomingMother(-1, 0, 5, 30, 0, 0, false, 400, 300, 90, 1); }, 245},
        {"bouncing head",
         [] { return cLaser::AddReflect(0, 0, 5, 0, 0, 0, 0, 0, 0, 400, 300, 90, 1); }, 245},
        {"standing piece",
         [] {
             // AddPosTail returns nothing, so the piece is taken as the last entry it put in
             // pending.
             cLaser::AddPosTail(10, 0, 400, 300, 0, 1.0);
             return std::static_pointer_cast<cLaserObj>(cLaser::GetInstance().pending.back());
         },
         245},
        {"trail piece (fading from its first update)",
         [] {
             // The trail piece needs a head, which is made and initialised directly but never
             // added to the manager. Its expected 220 is 255, less 25 for its own fading (life 0),
             // less 10 for the erase.
             auto head = std::make_shared<cLaserObj_Mother>();
             head->Init(11, head, 400, 300, 0, 0, 255, 2, nullptr, 0, 1.0);
             cLaser::AddTail(0, false, head);
             return std::static_pointer_cast<cLaserObj>(cLaser::GetInstance().pending.back());
         },
         220},
        {"wall root",
         [wallOwner] {
             // Made directly, so it has to be added with AddObj to reach pending.
             auto root = std::make_shared<cLaserObj_Wall>(0, 0, wallOwner, 0.0, 1.0);
             cLaser::GetInstance().AddObj(root);
             return std::static_pointer_cast<cLaserObj>(root);
         },
         245},
    };
}

// In each case one update with the erase on takes 10 off on top of the kind's own fading: the beam
// head goes from 255 to 245, and the directly made beam piece from 150 to 140.
TEST_F(LaserTest, EraseFlagFadesEveryKindOnTopOfItsOwnFadingAndStopsItColliding) {
    for (const Kind& kind : Kinds()) {
        Clean();
        const std::shared_ptr<cLaserObj> obj = kind.make();
        // A beam piece made directly has no shared self until it is added, so it goes in here;
        // spawned kinds are already pending.
        if (auto a = std::dynamic_pointer_cast<cLaserObj_A>(obj); a && !a->GetShared())
            cLaser::GetInstance().AddObj(a);
        Flush();
        cLaser::GetInstance().StartErase();
        Step();
        EXPECT_EQ(obj->alpha, kind.fadingAlpha) << kind.name;
        EXPECT_FALSE(obj->collidable) << kind.name;
        EXPECT_TRUE(obj->fading) << kind.name;
        cLaser::GetInstance().StopErase();  // one-way: it goes on fading
        const int alpha = obj->alpha;
        Pass();
        // This is an upper bound only, since a kind with its own fading loses more than 10 in the
        // update.
        EXPECT_LE(obj->alpha, alpha - 10) << kind.name;
        // What a fading head makes fades from the start.
        for (const auto& o : cLaser::GetInstance().pending) {
            const auto& part = static_cast<cLaserObj&>(*o);
            EXPECT_TRUE(part.fading) << kind.name;
            EXPECT_FALSE(part.collidable) << kind.name;
        }
        Flush();
    }
}

// A standing piece with life 1000 can only end by the erase. It loses 10 per update and is still
// alive at 15 after 24 updates, then ends in update 25.
TEST_F(LaserTest, FadingPartEndsAtAlphaTenOrBelow) {
    cLaser::AddPosTail(1000, 0, 400, 300, 0, 1.0);
    auto piece = Pending<cLaserObj_PosTail>()[0];
    Flush();
    cLaser::GetInstance().StartErase();
    int updates = 0;
    while (piece->alive && updates < 100) {
        Step();
        ++updates;
    }
    EXPECT_EQ(updates, 25);  // 255 - 250 = 5
    EXPECT_EQ(piece->alpha, 5);
}

// The recorder captures the bound of every generator draw in the pass. Only a beam head firing
// draws, and it draws 750 once per update, while trail, homing, bouncing and standing kinds draw
// nothing.
TEST_F(LaserTest, OnlyBeamPiecesDrawFromTheGeneratorInAnUpdate) {
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<int> drawsPerUpdate;
    };
    const std::vector<Case> cases = {
        {"beam head firing",
         [] { cLaser::AddMother(-1, 0, 60, 0, false, false, true, 400, 300, 90); },
         {750}},
        {"two beam heads",
         [] {
             cLaser::AddMother(-1, 0, 60, 0, false, false, false, 400, 300, 90);
             cLaser::AddMother(-1, 0, 60, 0, true, true, true, 300, 300, 90);
         },
         {750, 750}},
        {"trail head",
         [] { cLaser::AddSingleMother(-1, 0, 5, 0, true, true, 400, 300, 90, 8); },
         {}},
        {"homing head",
         [] { cLaser::AddHomingMother(-1, 0, 5, 30, 0, 0, true, 400, 300, 90, 8); },
         {}},
        {"bouncing head",
         [] { cLaser::AddReflect(0, 0, 5, 0, 0, 0, 0, 0, 0, 180, 10, 200, 8); },
         {}},
        {"standing piece", [] { cLaser::AddPosTail(0, 0, 400, 300, 0, 1.0); }, {}},
    };
    for (const Case& c : cases) {
        Clean();
        c.make();
        Flush();
        for (int update = 0; update < 3; ++update) {
            {
                // The recorder lives in its own block, so it stops before Flush and only the
                // pass's draws are compared.
                const testsupport::cRandomDrawRecorder recorder;
                Pass();
                EXPECT_EQ(recorder.Bounds(), c.drawsPerUpdate) << c.name << " update " << update;
            }
            Flush();
            // Pieces already made fly on without drawing.
        }
    }
}

// Drawing a beam head draws once with bound 500, for the flicker that scales it between 1.5 and 2
// times.
TEST_F(LaserTest, BeamHeadDrawDrawsItsFlickerOnly) {
    auto head = cLaser::AddMother(-1, 0, 60, 10, false, false, false, 400, 300, 90);
    Flush();
    Step();
    const testsupport::cRandomDrawRecorder recorder;
    head->Draw();
    EXPECT_EQ(recorder.Bounds(), (std::vector<int>{500}));
}

// Each case gives the age whose update leaves one charge or one ripple effect pending; -1 means
// none in the first 8 updates.
TEST_F(LaserTest, ChargeAndFlashEffectsComeAtTheirFrames) {
    struct Case {
        const char* name;
        std::function<void()> make;
        int chargeAge;  // -1: none
        int flashAge;   // -1: none
    };
    const std::vector<Case> cases = {
        {"beam with charge and flash",
         [] { cLaser::AddMother(-1, 2, 60, 5, true, false, true, 400, 300, 90); }, 0, 5},
        {"beam without charge",
         [] { cLaser::AddMother(-1, 2, 60, 5, false, false, true, 400, 300, 90); }, -1, 5},
        {"undelayed beam never charges",
         [] { cLaser::AddMother(-1, 2, 60, 0, true, false, false, 400, 300, 90); }, -1, -1},
        {"delayed trail head charges",
         [] { cLaser::AddSingleMother(-1, 2, 5, 4, true, false, 400, 300, 90, 0); }, 0, -1},
        {"undelayed trail head",
         [] { cLaser::AddSingleMother(-1, 2, 5, 0, true, false, 400, 300, 90, 0); }, -1, -1},
    };
    for (const Case& c : cases) {
        Clean();
        c.make();
        Flush();
        // The effect list is cleared before each Step, so only the effects started in that update
        // are counted.
        for (int age = 0; age < 8; ++age) {
            cEffect& effects = cEffect::GetInstance();
            effects.pending.clear();
            Step();
            int charges = 0, ripples = 0;
            for (const auto& e : effects.pending) {
                if (auto charge = std::dynamic_pointer_cast<cEffectObj_Charge>(e)) {
                    ++charges;
                    EXPECT_EQ(charge->layer, 8);
                    EXPECT_EQ(charge->row, 2);
                    // The expected minimum life depends on the charge's distance: 5 when it is
                    // 150, otherwise 4.
                    EXPECT_EQ(charge->minLife, charge->distance == 150 ? 5 : 4) << c.name;
                    EXPECT_DOUBLE_EQ(charge->spread, 45);
                    EXPECT_DOUBLE_EQ(charge->particleScale, 0.5);
                }
                if (std::dynamic_pointer_cast<cEffectObj_Ripple>(e)) ++ripples;
            }
            EXPECT_EQ(charges, age == c.chargeAge ? 1 : 0) << c.name << " age " << age;
            EXPECT_EQ(ripples, age == c.flashAge ? 1 : 0) << c.name << " age " << age;
        }
    }
}

// List 40 adds 3 degrees to the angle, and list 41 sets speed 6 at age 2, as the trail's emit ages
// below show.
TEST_F(LaserTest, HeadsApplyTheirModifierListBeforeMoving) {
    ASSERT_TRUE(BeginObjExtra(40));
    AddObjExtraAngleAdd(0, 3.0);
    ASSERT_TRUE(BeginObjExtra(41));
    AddObjExtraSpeed(2, 6.0);

    // A beam head turns by its list; bound to an angle it ignores it.
    auto beam = cLaser::AddMother(40, 0, 60, 0, false, false, false, 400, 300, 0);
    double fixed = 10.0;
    auto bound = cLaser::AddMother(40, 0, 60, 0, false, false, false, 400, 300, 0);
    bound->angleRef = &fixed;
    // A trail head speeds up at age 2 and from then leaves a piece every frame.
    auto trail = cLaser::AddSingleMother(41, 0, 5, 0, false, false, 400, 100, 90, 1);
    // The head takes its own copy of the list, which is what lets it keep going after the registry
    // is emptied.
    EXPECT_EQ(trail->extras.size(), 1u);
    Flush();
    std::vector<int> trailAges;
    for (int age = 0; age < 6; ++age) {
        Pass();
        // A trail piece lying exactly on the head is the one it left in this pass; all others are
        // ignored.
        for (const auto& t : Pending<cLaserObj_Tail>()) {
            if (std::fabs(t->x - trail->x) < 1e-9 && std::fabs(t->y - trail->y) < 1e-9)
                trailAges.push_back(age);
        }
        cLaser::GetInstance().pending.clear();
        Flush();
    }
    // 3 degrees over 6 updates gives 18 degrees; the bound head stays at the referenced 10
    // degrees.
    EXPECT_DOUBLE_EQ(beam->angle, 3.0 * 6);
    EXPECT_DOUBLE_EQ(bound->angle, 10.0);
    EXPECT_DOUBLE_EQ(trail->speed, 6.0);
    EXPECT_EQ(trail->emitInterval, 1);
    // At speed 1 the interval is 6, so age 0 emits; from age 2 the speed is 6, the interval
    // becomes 1, and every update emits.
    EXPECT_EQ(trailAges, (std::vector<int>{0, 2, 3, 4, 5}));

    // Copies outlive the registry.
    ClearObjExtra();
    // A seventh update still turns the beam, by the copied list: 3 times 7 gives 21.
    Step();
    EXPECT_DOUBLE_EQ(beam->angle, 3.0 * 7);
}

// Each spawner throws out_of_range for a list id that was never registered, with the id in the
// message, and adds nothing to pending.
TEST_F(LaserTest, UnregisteredListIdFailsLoudlyAndMakesNothing) {
    try {
        cLaser::AddMother(4711, 0, 60, 0, false, false, false, 400, 300, 0);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("4711"), std::string::npos) << e.what();
    }
    EXPECT_THROW(cLaser::AddSingleMother(4712, 0, 0, 0, true, false, 0, 0, 0, 1),
                 std::out_of_range);
    EXPECT_THROW(cLaser::AddHomingMother(4713, 0, 0, 9, 0, 0, false, 0, 0, 0, 1),
                 std::out_of_range);
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
}

// The lambda returns the exception text, or "no error" when nothing throws, so a missing throw
// fails the find checks.
TEST_F(LaserTest, UnknownKeysAndRowsFailLoudlyNamingThem) {
    const auto message = [](const std::function<void()>& f) -> std::string {
        try {
            f();
        } catch (const std::out_of_range& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_NE(message([] { cLaserObj::GetImage("LaserMissing"); }).find("\"LaserMissing\""),
              std::string::npos);
    const int rows =
        static_cast<int>(cLaser::GetInstance().GetImgData("LaserBase")->handles.size());
    // Below the table, one past its end and far past it: each Draw must throw, naming the key and
    // the row, before it records any draw call.
    for (int row : {-1, rows, 1 << 30}) {
        cLaser::AddPosTail(10, row, 400, 300, 0, 1.0);
        auto piece = Pending<cLaserObj_PosTail>().back();
        headless::ClearDrawCalls();
        const std::string m = message([&] { piece->Draw(); });
        EXPECT_NE(m.find("\"LaserBase\""), std::string::npos) << m;
        EXPECT_NE(m.find(std::to_string(row)), std::string::npos) << m;
        EXPECT_TRUE(headless::DrawCalls().empty());
    }
    // The last row of the table is drawn.
    cLaser::AddPosTail(10, rows - 1, 400, 300, 0, 1.0);
    // The last valid row makes exactly one draw call.
    Pending<cLaserObj_PosTail>().back()->Draw();
    EXPECT_EQ(headless::DrawCalls().size(), 1u);
}

// A trail piece's scale is multiplied by g_LaserFlicker, and its width by 1.5 more: scale 2 with
// flicker 1.1 gives 3.3 wide and 2.2 high. The angle reaches the draw in radians.
TEST_F(LaserTest, TrailPiecesDrawWithTheFrameFlicker) {
    cLaser::AddPosTail(10, 2, 400, 300, 30, 2.0);
    auto piece = Pending<cLaserObj_PosTail>()[0];
    for (double flicker : {0.9, 1.0, 1.1}) {
        g_LaserFlicker = flicker;
        const std::vector<kit::DrawRecord> calls = DrawOf(*piece);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_DOUBLE_EQ(calls[0].scale, 2.0 * flicker * 1.5);
        EXPECT_DOUBLE_EQ(calls[0].scaleY, 2.0 * flicker);
        EXPECT_DOUBLE_EQ(calls[0].angle, 30 * kDegToRad);
        EXPECT_EQ(calls[0].handle, RowHandle("LaserBase", 2));
    }
}

}  // namespace
