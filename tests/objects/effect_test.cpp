/*
 * Checks each kind of visual effect by spawning it through the cEffect adders, stepping the
 * manager and comparing the new object's fields and its recorded draws. The fixture resets the
 * headless platform, seeds the random source, loads the effect images from the data folder and
 * sets a 450 by 600 play area; Clean runs between cases so objects, layers, sound requests and the
 * colour override never carry over. A new effect waits in pending until a Step flushes it into
 * live, so most cases Step once before counting updates. cDrawRecorder keeps each random draw's
 * bound and result in order, so a case can rebuild every drawn value from the same draws.
 */
#include "objects/effect.h"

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
#include "objects/object_test_support.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_math.h"
#include "support/test_support.h"

namespace {

using cDrawRecorder = testsupport::cRandomDrawRecorder;

// Something for effects to follow.
class cAnchor : public cObjBase {};

// Makes a free-standing object for effects to follow; tests drop the returned pointer to make the
// anchor vanish, and charge particles take its row.
std::shared_ptr<cAnchor> MakeAnchor(double x, double y, int row = 0) {
    auto a = std::make_shared<cAnchor>();
    // self is only a back link: the binding cage case expects a use count of 1 once the cage is
    // gone, so it adds no ownership.
    a->self = a;
    a->x = x;
    a->y = y;
    a->row = row;
    return a;
}

class EffectTest : public ::testing::Test {
protected:
    // Reset comes before the load so a failed load's message box is the only one left to find; the
    // fixed seed keeps every random draw the same across runs.
    void SetUp() override {
        headless::Reset();
        SeedRandom(1234);
        {
            // The CSV path is relative, so the data folder must be current while it loads.
            const testsupport::cScopedCurrentFolder inData(TOVRA_DATA_DIR);
            Mgr().LoadCsv("data/img/Effect/Obj_Effect.csv");
        }
        // Several cases rest on these numbers: the cage starts at the centre x of 400, a ripple at
        // x 165 lies outside the left edge of 175, and cage lines run from 175 to 625 and from 0
        // to 600.
        cScreenGeometry& geo = cScreenGeometry::GetInstance();
        geo.playLeft = 175;
        geo.playTop = 0;
        geo.playRight = 625;
        geo.playBottom = 600;
        geo.playCenterX = 400;
        geo.playCenterY = 300;
        // Clear empties the objects but keeps the loaded image data, since later cases still find
        // their keys after Clean.
        Clean();
    }
    void TearDown() override { Clean(); }

    static void Clean() {
        Mgr().Clear();
        ClearDrawLayers();
        objtest::ClearSeRequests();
        // Cases that turn the colour override on would otherwise tint every later draw.
        g_ColorOverrideOn = 0;
    }

    static cEffect& Mgr() { return cEffect::GetInstance(); }

    // One game update of the effect manager: update, file, flush.
    static void Step() { objtest::StepManager(Mgr()); }
    // True if sound effect se was asked for since the last ClearSeRequests.
    static bool Requested(int se) { return objtest::SeRequested(se); }
};

using objtest::All;
using objtest::DrawOnce;

// The data set holds every key the effects name, with the rows their callers pick.
TEST_F(EffectTest, DataSetHasEveryEffectKeyWithItsRows) {
    struct Case {
        const char* key;
        int rows;
        int frames;
    };
    const Case cases[] = {
        {"Effect_Color", 8, 1},  {"Effect_Plode_S", 7, 4}, {"Effect_Plode_M", 7, 4},
        {"Effect_Ripple", 1, 1}, {"Effect_Bind", 1, 1},    {"Effect_M", 1, 1},
        {"Effect_Ufo", 15, 1},   {"Effect_Vernier", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const cImgData* entry = Mgr().FindImgData(c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->frames, c.frames);
        // Each row holds one handle per frame, so Effect_Plode_S with 7 rows and 4 frames has 28
        // handles.
        EXPECT_EQ(entry->handles.size(), static_cast<size_t>(c.rows * c.frames));
        EXPECT_EQ(entry->hitSizeX, 0.0);  // effects never collide
    }
    // An empty list shows the load met no missing file or bad entry.
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// ---- explosions ----

// One puff as the explosion lists it: the bounds of its draws in order, and the bases the drawn
// speed and life are added to.
struct Puff {
    const char* key;
    std::vector<int> bounds;  // 5 draws: scale first; 3 draws: no speed (it stands still)
    int speedBase;
    int lifeBase;
};

// Lists, in spawn order, the puffs AddExplosion makes for a type: three small puffs always, then
// the type's extras; 0, 6 and -1 add none. Type 3 gives 3 + 8 = 11 puffs and 44 bounds.
std::vector<Puff> ListPuffs(int type) {
    std::vector<Puff> puffs;
    // Appends n copies of the same puff.
    auto add = [&](int n, const Puff& p) { puffs.insert(puffs.end(), n, p); };
    add(3, {"Effect_Plode_S", {5000, 360000, 6, 20}, 2500, 20});
    switch (type) {
        case 1:
            add(3, {"Effect_Plode_S", {4000, 360000, 6, 20}, 1000, 20});
            add(1, {"Effect_Plode_M", {360000, 6, 20}, 0, 20});
            break;
        case 2:
            add(5, {"Effect_Plode_M", {5000, 360000, 6, 20}, 2500, 20});
            break;
        case 3:
            add(8, {"Effect_Plode_M", {7000, 360000, 6, 30}, 3000, 20});
            break;
        case 4:
            // Only types 4 and 5 draw a scale first, so their puffs take five draws each.
            add(12, {"Effect_Plode_M", {500, 11000, 360000, 6, 20}, 1000, 40});
            break;
        case 5:
            add(20, {"Effect_Plode_M", {1000, 19000, 360000, 6, 20}, 1000, 50});
            break;
        default:
            break;
    }
    return puffs;
}

TEST_F(EffectTest, ExplosionPuffsAndTheirDrawsInOrder) {
    struct Case {
        int type;
        size_t puffs;
        int sound;  // -1: none
    };
    // Sound 7 belongs to types 1 and 2, 8 to types 3 and 4, and 9 to type 5.
    const Case cases[] = {{0, 3, -1}, {6, 3, -1}, {-1, 3, -1}, {1, 7, 7},
                          {2, 8, 7},  {3, 11, 8}, {4, 15, 8},  {5, 23, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Clean();
        const std::vector<Puff> puffs = ListPuffs(c.type);
        ASSERT_EQ(puffs.size(), c.puffs);
        std::vector<int> expectedBounds;
        for (const Puff& p : puffs)
            expectedBounds.insert(expectedBounds.end(), p.bounds.begin(), p.bounds.end());

        cDrawRecorder rec;
        // Type, sound flag, layer 8, and the position the puffs start from.
        cEffect::AddExplosion(c.type, true, 8, 300.0, 200.0);
        // Equal bound lists prove both how many draws each puff takes and the order they come in.
        ASSERT_EQ(rec.Bounds(), expectedBounds);

        // Each puff carries the values its own draws gave.
        const auto made = All<cEffectObj_Plode>(Mgr().pending);
        ASSERT_EQ(made.size(), c.puffs);
        // d walks through the recorded draws in the same order the puffs used them.
        size_t d = 0;
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            const cEffectObj_Plode& p = *made[i];
            const Puff& want = puffs[i];
            double scale = 1.0, speed = 0.0;
            // Scale adds 1000 to the draw: a draw of 250 gives 1.25.
            if (want.bounds.size() == 5) scale = (rec.draws[d++].second + 1000) / 1000.0;
            // A small puff of the first group with a draw of 1000 moves at (1000 + 2500) / 1000 =
            // 3.5.
            if (want.bounds.size() >= 4) speed = (rec.draws[d++].second + want.speedBase) / 1000.0;
            // Angles are drawn in thousandths of a degree, so the bound 360000 covers a full turn.
            const double angle = rec.draws[d++].second / 1000.0;
            const int row = rec.draws[d++].second;
            const int life = want.lifeBase + rec.draws[d++].second;
            EXPECT_EQ(p.image, Mgr().FindImgData(want.key));
            EXPECT_DOUBLE_EQ(p.scale, scale);
            EXPECT_DOUBLE_EQ(p.speed, speed);
            EXPECT_DOUBLE_EQ(p.angle, angle);
            EXPECT_EQ(p.row, row);
            EXPECT_EQ(p.minLife, life);
            // Integer division: a life of 25 gives a step of -8, so alpha 200 reaches 0 at the end
            // of the life.
            EXPECT_EQ(p.alphaStep, -200 / life);
            EXPECT_EQ(p.alpha, 200);
            EXPECT_EQ(p.blendMode, BlendAdd);
            EXPECT_EQ(p.layer, 8);
            EXPECT_EQ(p.x, 300.0);
        }
        for (int se : {7, 8, 9}) EXPECT_EQ(Requested(se), se == c.sound) << se;
    }
    Clean();
    // With the sound flag off even the biggest type asks for no sound.
    cEffect::AddExplosion(5, false, 3, 0.0, 0.0);
    for (int se : {7, 8, 9}) EXPECT_FALSE(Requested(se));
}

TEST_F(EffectTest, PuffAnimatesOverItsLifeSlowsAndEnds) {
    // 4 frames over a life of 20: the wait counts to 5, then the frame moves on.
    cEffect::AddPlode(20, "Effect_Plode_M", 2, 8, 300.0, 300.0, 0.0, 11.0, 1.0);
    const auto p = All<cEffectObj_Plode>(Mgr().pending).at(0);
    Step();  // live from this flush on
    std::vector<int> frames;
    int updates = 0;
    double vx = p->vx;
    while (p->alive) {
        Step();
        ++updates;
        frames.push_back(p->frame);
        // The speed falls by a factor of 1.1 every update.
        vx /= 1.1;
        ASSERT_DOUBLE_EQ(p->vx, vx);
    }
    EXPECT_EQ(updates, 21);  // it ends at age 20
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1,
                                       2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
    EXPECT_EQ(frames, expected);
    // The step is -200 / 20 = -10, and it is applied on all 21 updates, including the one that
    // ends it.
    EXPECT_EQ(p->alpha, 200 - 21 * 10);
    // The dead puff leaves live at the flush of the update that ended it.
    EXPECT_TRUE(Mgr().live.empty());
}

// ---- the shared update ----

TEST_F(EffectTest, LeavesThePlayAreaOnlyAfterItsMinLife) {
    struct Case {
        double x;
        double hitSizeX;
        bool removed;
    };
    // Just outside the left edge; a hit size of 20 widens the area past it.
    for (const Case& c :
         {Case{165.0, 0.0, true}, Case{165.0, 20.0, false}, Case{400.0, 0.0, false}}) {
        SCOPED_TRACE(c.x + c.hitSizeX);
        Clean();
        cEffect::AddRipple(-1, -1, c.x, 300.0, 0.01);
        Step();
        auto r = All<cEffectObj_Ripple>(Mgr().live).at(0);
        // Overriding minLife after the flush shortens the wait so the edge check is reached within
        // a few steps.
        r->minLife = 5;
        r->hitSizeX = c.hitSizeX;
        for (int i = 0; i < 5; ++i) Step();  // ages 0..4: still below its minLife
        EXPECT_TRUE(r->alive);
        EXPECT_EQ(r->age.Get(), 5);
        Step();
        EXPECT_EQ(r->alive == 0, c.removed);
        EXPECT_EQ(r->age.Get(), 6);  // it ages in the update that ends it
    }
}

// ---- flashes and rings ----

TEST_F(EffectTest, FlashFadesAndShrinksToNothingOverItsLife) {
    // Life 32, row 3, colour, layer 5, position, angle 90, speed 2 and scale 1.
    cEffect::AddFlash(32, 3, 0x123456, 5, 300.0, 300.0, 90.0, 2.0, 1.0);
    const auto f = All<cEffectObj_Flash>(Mgr().pending).at(0);
    // 255 / 32 in integers is 7.
    EXPECT_EQ(f->alphaStep, -7);
    EXPECT_EQ(f->row, 3);
    EXPECT_EQ(f->layer, 5);
    EXPECT_EQ(f->colour, 0x123456);
    Step();
    int updates = 0;
    while (f->alive && updates < 100) {
        Step();
        ++updates;
    }
    EXPECT_EQ(updates, 32);
    EXPECT_EQ(f->scale, 0.0);
    // 255 - 32 x 7 = 31: the flash ends because its scale reaches 0, not because it faded out.
    EXPECT_EQ(f->alpha, 31);
    // Speed 2 along 90 degrees moves it 2 down each update, 64 over its life.
    EXPECT_NEAR(f->y, 300.0 + 32 * 2.0 * SinDeg(90.0), 1e-9);
}

TEST_F(EffectTest, RingsGrowOrCloseInUntilTheyVanish) {
    // A plain ring grows from 0 while it fades.
    cEffect::AddRipple(-10, -1, 300.0, 300.0, 0.5);
    const auto grow = All<cEffectObj_Ripple>(Mgr().pending).at(0);
    EXPECT_EQ(grow->scale, 0.0);
    EXPECT_EQ(grow->alpha, 255);
    EXPECT_EQ(grow->layer, 8);
    EXPECT_EQ(grow->minLife, 9999);
    Step();
    int updates = 0;
    while (grow->alive) {
        Step();
        ++updates;
    }
    EXPECT_EQ(updates, 26);  // 255 - 26 x 10 < 0
    // 26 updates of 0.5 each.
    EXPECT_DOUBLE_EQ(grow->scale, 13.0);

    // A converging ring follows its anchor and brightens while it shrinks.
    Clean();
    auto anchor = MakeAnchor(250.0, 100.0);
    // Life 30 and scale 3: the alpha step is 255 / 30 = 8 and the scale step is -3 / 30 = -0.1.
    cEffect::AddRippleConverge(30, anchor, 3.0);
    const auto conv = All<cEffectObj_Ripple>(Mgr().pending).at(0);
    EXPECT_EQ(conv->x, 250.0);
    EXPECT_EQ(conv->alpha, 0);
    EXPECT_EQ(conv->alphaStep, 8);
    EXPECT_DOUBLE_EQ(conv->scaleStep, -0.1);
    Step();
    anchor->x = 260.0;
    Step();
    // The position is copied from the anchor during the update, not at drawing.
    EXPECT_EQ(conv->x, 260.0);
    EXPECT_EQ(conv->alpha, 8);
    // Its anchor gone, it stays where it was and goes on shrinking.
    anchor.reset();
    Step();
    EXPECT_EQ(conv->x, 260.0);
    EXPECT_EQ(conv->alpha, 16);
    updates = 2;
    while (conv->alive && updates < 100) {
        Step();
        ++updates;
    }
    EXPECT_GE(updates, 30);
    EXPECT_LE(updates, 31);  // 30 steps of 0.1 reach 0 within rounding

    // With a life above 255 the alpha step is 0: it ends in its first update.
    Clean();
    // 255 / 300 is 0 in integers, so the alpha never moves off 0.
    cEffect::AddRippleConverge(300, MakeAnchor(0.0, 0.0), 1.0);
    const auto dim = All<cEffectObj_Ripple>(Mgr().pending).at(0);
    // The first Step only flushes; the second is its first update.
    Step();
    Step();
    EXPECT_EQ(dim->alphaStep, 0);
    EXPECT_FALSE(dim->alive);
}

// The callers give every fading effect a life of at least 1; a life of 0 is taken as one frame
// for the steps, instead of dividing by zero.
TEST_F(EffectTest, LifeZeroFadesLikeLifeOne) {
    auto anchor = MakeAnchor(300.0, 300.0, 2);
    cEffect::AddFlash(0, 0, -1, 8, 300.0, 300.0, 0.0, 0.0, 2.0);
    cEffect::AddPlode(0, "Effect_Plode_S", 0, 8, 300.0, 300.0, 0.0, 0.0, 1.0);
    cEffect::AddRippleConverge(0, anchor, 2.0);
    cEffect::AddChargeChild(0, 8, anchor, 0.0, 100.0, 1.0);
    const auto flash = All<cEffectObj_Flash>(Mgr().pending).at(0);
    const auto plode = All<cEffectObj_Plode>(Mgr().pending).at(0);
    const auto ring = All<cEffectObj_Ripple>(Mgr().pending).at(0);
    const auto child = All<cEffectObj_ChargeChild>(Mgr().pending).at(0);
    // A life of 0 counts as 1: the flash loses all 255 alpha and its whole scale of 2 in one
    // update.
    EXPECT_EQ(flash->alphaStep, -255);
    EXPECT_DOUBLE_EQ(flash->scaleStep, -2.0);
    EXPECT_EQ(plode->alphaStep, -200);
    EXPECT_EQ(ring->alphaStep, 255);
    EXPECT_DOUBLE_EQ(ring->scaleStep, -2.0);
    // The whole distance of 100 is covered in one step.
    EXPECT_DOUBLE_EQ(child->distanceStep, 100.0);
    EXPECT_EQ(child->alphaStep, 250);
    EXPECT_EQ(child->row, 2);  // the anchor's row
    // One Step flushes and the next is the single update that ends all four.
    Step();
    Step();
    for (const cObjBase* e :
         {static_cast<cObjBase*>(flash.get()), static_cast<cObjBase*>(plode.get()),
          static_cast<cObjBase*>(ring.get()), static_cast<cObjBase*>(child.get())})
        EXPECT_FALSE(e->alive);
    EXPECT_TRUE(Mgr().live.empty());
}

// ---- charge-ups ----

TEST_F(EffectTest, ChargeEmitsParticlesWithItsDrawsInOrderThenAClosingRing) {
    auto anchor = MakeAnchor(300.0, 200.0, 4);
    // Life 33, 2 particles per frame, the sound flag, layer 9, the anchor, a centre angle of 90
    // with 45 either side, distance 150 and scale 0.5.
    cEffect::AddChargeDirected(33, 4, 2, true, 9, anchor, 90.0, 45.0, 150.0, 0.5);
    EXPECT_TRUE(Requested(10));  // under 90 frames: the short sound
    EXPECT_FALSE(Requested(11));
    const auto charge = All<cEffectObj_Charge>(Mgr().pending).at(0);
    // The charge's own scale is three times the 0.5 given.
    EXPECT_EQ(charge->scale, 1.5);
    EXPECT_EQ(charge->layer, 9);
    Step();

    // Ages 0..2 emit 2 particles each; age 3 = life - 30 makes the ring and no particle.
    for (int age = 0; age < 3; ++age) {
        SCOPED_TRACE(age);
        cDrawRecorder rec;
        Step();
        // Per particle: scale, distance, angle over twice the 45-degree spread in thousandths, and
        // life.
        ASSERT_EQ(rec.Bounds(), (std::vector<int>{1000, 1000, 90000, 15, 1000, 1000, 90000, 15}));
        const auto children = All<cEffectObj_ChargeChild>(Mgr().live);
        ASSERT_EQ(children.size(), static_cast<size_t>(2 * (age + 1)));
        for (int k = 0; k < 2; ++k) {
            // The two newest particles sit at the end of live, in the order their draws came.
            const cEffectObj_ChargeChild& c = *children[children.size() - 2 + k];
            const auto* d = &rec.draws[static_cast<size_t>(4 * k)];
            // A draw of 500 gives (500 + 500) / 1000 x 0.5 = 0.5.
            EXPECT_DOUBLE_EQ(c.scale, (d[0].second + 500) / 1000.0 * 0.5);
            // A draw of 250 gives 0.75 x 150 = 112.5.
            EXPECT_DOUBLE_EQ(c.distance, (d[1].second + 500) / 1000.0 * 150.0);
            // The angle runs from 45 to 135 degrees around the centre of 90.
            EXPECT_DOUBLE_EQ(c.angle, 90.0 - 45.0 + d[2].second / 1000.0);
            EXPECT_EQ(c.minLife, d[3].second + 15);
            // The particle gains alpha up to 250 over its life and covers its distance in the same
            // time.
            EXPECT_EQ(c.alphaStep, 250 / c.minLife);
            EXPECT_DOUBLE_EQ(c.distanceStep, c.distance / c.minLife);
            EXPECT_EQ(c.row, 4);
            EXPECT_EQ(c.layer, 9);
            EXPECT_EQ(c.alpha, 0);
        }
    }
    cDrawRecorder rec;
    Step();
    EXPECT_TRUE(rec.draws.empty());
    const auto rings = All<cEffectObj_Ripple>(Mgr().live);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_DOUBLE_EQ(rings[0]->scale, 4.5);  // 3 x the charge's scale
    // 255 / 30 in integers is 8.
    EXPECT_EQ(rings[0]->alphaStep, 255 / 30);
    // The ring follows the charge, which follows the anchor.
    anchor->x = 320.0;
    Step();
    EXPECT_EQ(charge->x, 320.0);
    EXPECT_EQ(rings[0]->x, 320.0);
    for (int i = 0; i < 40 && charge->alive; ++i) Step();
    EXPECT_FALSE(charge->alive);
    EXPECT_EQ(charge->age.Get(), 34);  // it ends at age 33
}

TEST_F(EffectTest, ShortChargesAndTheLongSound) {
    struct Case {
        int life;
        size_t rings;
        int sound;
    };
    // Particles come only at ages below life - 30 and the ring only at exactly that age: life 30
    // makes its ring at age 0, life 29 is past that age before its first update, and life 90 is
    // not under 90 so it takes the long sound.
    for (const Case& c : {Case{30, 1, 10}, Case{29, 0, 10}, Case{90, 0, 11}}) {
        SCOPED_TRACE(c.life);
        Clean();
        cEffect::AddCharge(c.life, 0, 3, true, 8, MakeAnchor(300.0, 300.0), 100.0, 1.0);
        for (int se : {10, 11}) EXPECT_EQ(Requested(se), se == c.sound);
        // Only the sound is checked for the long charge.
        if (c.life == 90) continue;
        cDrawRecorder rec;
        Step();
        Step();
        EXPECT_TRUE(rec.draws.empty());  // no particles at all
        EXPECT_EQ(All<cEffectObj_Ripple>(Mgr().live).size(), c.rings);
    }
    // Without the sound flag nothing is asked for.
    Clean();
    cEffect::AddCharge(90, 0, 3, false, 8, MakeAnchor(300.0, 300.0), 100.0, 1.0);
    EXPECT_FALSE(Requested(10) || Requested(11));
}

TEST_F(EffectTest, ChargeAllAroundSpreadsOverTheWholeCircle) {
    auto anchor = MakeAnchor(300.0, 300.0);
    cEffect::AddCharge(60, 0, 1, false, 8, anchor, 100.0, 1.0);
    cDrawRecorder rec;
    Step();
    Step();
    ASSERT_EQ(rec.Bounds(), (std::vector<int>{1000, 1000, 360000, 15}));
    const auto child = All<cEffectObj_ChargeChild>(Mgr().live).at(0);
    // The bound 360000 and the start at -180 spread particles over the whole circle.
    EXPECT_DOUBLE_EQ(child->angle, -180.0 + rec.draws[2].second / 1000.0);
}

TEST_F(EffectTest, ParticlesCloseInAndFadeOnceTheirChargeIsGone) {
    auto anchor = MakeAnchor(300.0, 300.0, 1);
    // Life 20, layer 8, the anchor, angle 90, distance 100 and scale 1.
    cEffect::AddChargeChild(20, 8, anchor, 90.0, 100.0, 1.0);
    const auto c = All<cEffectObj_ChargeChild>(Mgr().pending).at(0);
    EXPECT_EQ(c->x, 300.0);  // at its anchor until its first update
    Step();
    Step();
    // Position is set from the distance before it shrinks, so the first update still places it at
    // 100.
    const cVec2 at = cVec2(300.0, 300.0).Polar(100.0, 90.0);
    EXPECT_DOUBLE_EQ(c->x, at.x);
    EXPECT_DOUBLE_EQ(c->y, at.y);
    // The distance step is 100 / 20 = 5.
    EXPECT_DOUBLE_EQ(c->distance, 95.0);
    // The alpha step is 250 / 20 = 12.
    EXPECT_EQ(c->alpha, 12);
    Step();
    EXPECT_EQ(c->alpha, 24);
    anchor.reset();
    Step();
    // With the charge's anchor gone it fades by 10 an update instead of brightening.
    EXPECT_EQ(c->alpha, 14);
    Step();
    EXPECT_EQ(c->alpha, 4);
    EXPECT_TRUE(c->alive);
    Step();
    // 4 - 10 would fall below zero, so this update ends it.
    EXPECT_FALSE(c->alive);
}

TEST_F(EffectTest, ChargeWhoseAnchorIsGoneEndsThatFrameAndItsParticlesFade) {
    auto anchor = MakeAnchor(300.0, 300.0);
    cEffect::AddCharge(60, 0, 2, false, 8, anchor, 100.0, 1.0);
    Step();
    Step();
    Step();  // ages 0 and 1: four particles
    auto charge = All<cEffectObj_Charge>(Mgr().live).at(0);
    anchor.reset();
    Step();
    EXPECT_FALSE(charge->alive);
    charge.reset();  // the particles hold it only weakly: now it is gone
    // The rest of its step still ran: two more particles.
    const auto children = All<cEffectObj_ChargeChild>(Mgr().live);
    ASSERT_EQ(children.size(), 6u);
    EXPECT_TRUE(All<cEffectObj_Charge>(Mgr().live).empty());
    std::vector<int> alphas;
    for (const auto& c : children) alphas.push_back(c->alpha);
    Step();
    for (size_t i = 0; i < children.size(); ++i) {
        // A particle at 10 or less ends in this update; the rest lose exactly 10.
        if (alphas[i] - 10 <= 0) {
            EXPECT_FALSE(children[i]->alive);
        } else {
            EXPECT_EQ(children[i]->alpha, alphas[i] - 10);
        }
    }
}

// A charge made for an anchor that is already gone starts nowhere and ends at once; the anchor
// is never read.
TEST_F(EffectTest, AnchorGoneBeforeTheSpawnIsNeverRead) {
    // The weak pointer has expired before any adder sees it.
    std::weak_ptr<cObjBase> gone;
    {
        auto a = MakeAnchor(300.0, 300.0);
        gone = a;
    }
    cEffect::AddCharge(60, 0, 1, false, 8, gone, 100.0, 1.0);
    cEffect::AddRippleConverge(30, gone, 1.0);
    cEffect::AddChargeChild(20, 8, gone, 0.0, 10.0, 1.0);
    Step();
    Step();
    Step();
    EXPECT_TRUE(All<cEffectObj_Charge>(Mgr().live).empty());
    EXPECT_TRUE(All<cEffectObj_ChargeChild>(Mgr().live).empty());
}

// ---- aiming ray ----

TEST_F(EffectTest, RayLineWidensSnapsBackAndFades) {
    // Life 80, colour, start 300,100 and angle 90.
    cEffect::AddRayLine(80, 0xC80000, 300.0, 100.0, 90.0);
    const auto ray = All<cEffectObj_RayLine>(Mgr().pending).at(0);
    // The ray's minLife comes out 60 above the life it was given.
    EXPECT_EQ(ray->minLife, 140);
    EXPECT_EQ(ray->lineWidth, 0);
    EXPECT_EQ(ray->alpha, 100);
    std::vector<int> widths, alphas;
    Step();
    while (ray->alive && widths.size() < 200) {
        Step();
        widths.push_back(ray->lineWidth);
        alphas.push_back(ray->alpha);
    }
    // The width holds at 3 for 30 updates, drops to 1, peaks at 65 by update 47 and settles at 30.
    EXPECT_EQ(widths[0], 3);
    EXPECT_EQ(widths[29], 3);
    EXPECT_EQ(widths[30], 1);
    EXPECT_EQ(widths[47], 65);
    EXPECT_EQ(widths[72], 30);
    EXPECT_EQ(widths[74], 30);
    EXPECT_EQ(widths[100], 30);
    EXPECT_EQ(*std::max_element(widths.begin(), widths.end()), 65);
    EXPECT_EQ(alphas[79], 100);
    EXPECT_EQ(alphas[80], 100);
    EXPECT_EQ(alphas[81], 96);       // 100 - 100 / 29
    // 81 updates at full alpha, then 29 of fading.
    EXPECT_EQ(widths.size(), 110u);  // 29 frames of fading after age 80
    EXPECT_LE(alphas.back(), 0);

    const auto draws = DrawOnce(*ray);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_STREQ(draws[0].op, "DrawLineSmooth");
    // The line runs 1000 along its angle; at 90 degrees that is straight down from y 100 to 1100.
    EXPECT_NEAR(draws[0].x2, 300.0 + 1000.0 * KitCos(90.0 * kDegToRad), 1e-3);
    EXPECT_NEAR(draws[0].y2, 1100.0, 1e-3);
    EXPECT_EQ(draws[0].param, 30.0);
    // The red byte of 0xC80000 is 0xC8.
    EXPECT_EQ(draws[0].colorR, 0xC8);
    EXPECT_EQ(draws[0].colorG, 0);
}

// ---- binding cage and burst ----

TEST_F(EffectTest, BindingCageClosesBurstsPulsesAndEndsOnItsCreatorsFrame) {
    // The cage reads this counter through its pointer each update and starts to end once it
    // reaches the end frame of 500.
    int stageFrame = 0;
    auto target = MakeAnchor(350.0, 450.0);
    Mgr().AddObj(std::make_shared<cEffectObj_Bind1>(&stageFrame, 500, "Effect_Bind", target));
    auto cage = All<cEffectObj_Bind1>(Mgr().pending).at(0);
    EXPECT_EQ(cage->GetShared(), cage);
    // The cage starts at the play area's centre x, not at its target.
    EXPECT_EQ(cage->x, 400.0);
    EXPECT_EQ(cage->layer, 6);
    EXPECT_EQ(cage->alpha, 0);
    EXPECT_EQ(cage->cageGap, 999);
    EXPECT_EQ(cage->minLife, 99999);
    Step();

    std::vector<int> gaps, alphas, lineAlphas;
    // Age by age: the gap closes from 450 to 0 by age 89, the burst and sound 21 come at age 90,
    // then the lines fade out while the picture fades in by age 149.
    for (int age = 0; age <= 160; ++age) {
        ++stageFrame;
        Step();
        gaps.push_back(cage->cageGap);
        alphas.push_back(cage->alpha);
        lineAlphas.push_back(cage->lineAlpha);
        if (age == 0) {
            const auto charges = All<cEffectObj_Charge>(Mgr().live);
            ASSERT_EQ(charges.size(), 1u);
            // The cage starts a charge of life 90 at 5 particles per frame and distance 250 on its
            // target, with the long sound.
            EXPECT_EQ(charges[0]->minLife, 90);
            EXPECT_EQ(charges[0]->particlesPerFrame, 5);
            EXPECT_EQ(charges[0]->distance, 250.0);
            EXPECT_EQ(charges[0]->x, 350.0);
            EXPECT_TRUE(Requested(11));
        }
        if (age == 89) EXPECT_TRUE(All<cEffectObj_Bind2>(Mgr().live).empty());
        if (age == 90) {
            const auto bursts = All<cEffectObj_Bind2>(Mgr().live);
            ASSERT_EQ(bursts.size(), 1u);
            EXPECT_EQ(bursts[0]->x, 350.0);
            EXPECT_EQ(bursts[0]->y, 450.0);
            EXPECT_EQ(bursts[0]->image, Mgr().FindImgData("Effect_Bind"));
            EXPECT_TRUE(Requested(21));
        }
    }
    EXPECT_EQ(gaps[0], 450);
    EXPECT_EQ(gaps[89], 0);
    EXPECT_EQ(lineAlphas[89], 255);
    EXPECT_EQ(alphas[90], 0);
    EXPECT_EQ(lineAlphas[149], 0);
    EXPECT_EQ(alphas[149], 255);
    EXPECT_EQ(alphas[150], 255);  // the pulse starts at its top
    // The pulse moves 10 degrees an update: from cos 0 at age 150 to cos 90 at age 159, giving
    // 155.
    EXPECT_EQ(alphas[159], static_cast<int>(KitCos(90.0 * kDegToRad) * 100.0 + 155.0));

    // The creator's counter, read through the pointer, reaches the end frame.
    stageFrame = 500;
    const double scale = cage->scale;
    const int alpha = cage->alpha;
    Step();
    // Once ending, each update takes 5 off alpha and adds 0.05 to scale.
    EXPECT_EQ(cage->alpha, alpha - 5);
    EXPECT_DOUBLE_EQ(cage->scale, scale + 0.05);
    int updates = 1;
    while (cage->alive && updates < 100) {
        Step();
        ++updates;
    }
    EXPECT_FALSE(cage->alive);
    // It ends when alpha can no longer lose 5, so the count is alpha / 5 rounded up.
    EXPECT_EQ(updates, (alpha + 4) / 5);
    // This Step flushes the dead cage out of live, so reset drops the last pointer to it.
    Step();
    cage.reset();
    EXPECT_EQ(target.use_count(), 1);  // the cage held it, and it is gone
}

TEST_F(EffectTest, BindingCageDrawsItsLinesAroundTheTarget) {
    int stageFrame = 0;
    auto target = MakeAnchor(350.7, 450.2);
    // Built directly, never added to the manager; the target comes before the key in this form.
    auto cage = std::make_shared<cEffectObj_Bind1>(&stageFrame, 500, target, "Effect_Bind");
    cage->cageGap = 100;
    cage->lineAlpha = 128;
    cage->alpha = 0;
    const auto draws = DrawOnce(*cage);
    ASSERT_EQ(draws.size(), 4u);
    const double expected[4][4] = {
        {450, 0, 450, 600}, {250, 0, 250, 600}, {175, 550, 625, 550}, {175, 350, 625, 350}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(draws[i].op, "DrawLineThick");
        EXPECT_EQ(draws[i].x, expected[i][0]);
        EXPECT_EQ(draws[i].y, expected[i][1]);
        EXPECT_EQ(draws[i].x2, expected[i][2]);
        EXPECT_EQ(draws[i].y2, expected[i][3]);
        EXPECT_EQ(draws[i].color, 0xFF0000u);
        EXPECT_EQ(draws[i].param, 3.0);
        EXPECT_EQ(draws[i].blendParam, 128);
    }
    cage->lineAlpha = 0;
    cage->alpha = 77;
    const auto picture = DrawOnce(*cage);
    ASSERT_EQ(picture.size(), 1u);
    // The picture is drawn at the target's position cut to whole numbers.
    EXPECT_EQ(picture[0].x, 350.0);
    EXPECT_EQ(picture[0].y, 450.0);
    EXPECT_EQ(picture[0].blendParam, 77);
}

TEST_F(EffectTest, BindingBurstSwellsFadesAndGlowsRedWhateverTheOverride) {
    // Key and position only; it sits on layer 16.
    auto burst = std::make_shared<cEffectObj_Bind2>("Effect_M", 300.0, 300.0);
    Mgr().AddObj(burst);
    EXPECT_EQ(burst->layer, 16);
    Step();
    std::vector<double> scales;
    std::vector<int> alphas;
    while (burst->alive && scales.size() < 100) {
        Step();
        scales.push_back(burst->scale);
        alphas.push_back(burst->alpha);
    }
    ASSERT_EQ(scales.size(), 61u);  // ages 0..59, and it ends at 60
    // Scale rises by 0.025 an update from 0 to 1.5 while alpha falls from 255 to 0.
    EXPECT_DOUBLE_EQ(scales[0], 0.0);
    EXPECT_DOUBLE_EQ(scales[59], 1.5);
    EXPECT_EQ(alphas[0], 255);
    EXPECT_EQ(alphas[59], 0);

    burst->alpha = 100;
    burst->scale = 1.0;
    g_ColorOverrideOn = 1;
    g_ColorOverride = 0x808080;
    const auto draws = DrawOnce(*burst);
    ASSERT_EQ(draws.size(), 3u);
    // Three additive layers at 1, 2 and 3 times the scale, each redder than the last, ignoring the
    // override.
    const int tints[3][3] = {{255, 200, 200}, {255, 100, 100}, {255, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].colorR, tints[i][0]);
        EXPECT_EQ(draws[i].colorG, tints[i][1]);
        EXPECT_EQ(draws[i].colorB, tints[i][2]);
        EXPECT_DOUBLE_EQ(draws[i].scale, i + 1.0);
        EXPECT_EQ(draws[i].blendMode, BlendAdd);
    }
    burst->alpha = 0;
    // At alpha 0 nothing is drawn at all.
    EXPECT_TRUE(DrawOnce(*burst).empty());
}

// ---- score pop-up ----

TEST_F(EffectTest, ScorePopUpFadesInPlaceAndShowsItsRow) {
    // Position and row 9; it is given an angle of -90 and speed 1.
    auto pop = std::make_shared<cEffectObj_UfoScore>(cVec2(300.0, 200.0), 9);
    Mgr().AddObj(pop);
    EXPECT_EQ(pop->ufoRow, 9);
    EXPECT_EQ(pop->angle, -90.0);
    EXPECT_EQ(pop->speed, 1.0);
    EXPECT_EQ(pop->layer, 16);
    Step();
    int updates = 0;
    while (pop->alive && updates < 100) {
        Step();
        ++updates;
    }
    EXPECT_EQ(updates, 51);
    // Despite its speed it never moves.
    EXPECT_EQ(pop->y, 200.0);

    pop->alpha = 60;
    g_ColorOverrideOn = 1;
    g_ColorOverride = 0;
    const auto draws = DrawOnce(*pop);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle,
              pop->image->handles[static_cast<size_t>(pop->image->CellIndex(9, 0, 0))]);
    // The override of 0 would zero green; the pop-up keeps full green and draws with normal alpha
    // blending.
    EXPECT_EQ(draws[0].colorG, 255);
    EXPECT_EQ(draws[0].blendMode, BlendAlpha);
}

// ---- drawing ----

TEST_F(EffectTest, KindsDrawTheirCellsTurnedAndStretched) {
    // The anchor's row of 5 is the row the particle shows.
    auto anchor = MakeAnchor(300.0, 300.0, 5);
    // Life 20, row 5, green, layer 8, a position off whole numbers, angle 45, speed 0 and scale 2.
    cEffect::AddFlash(20, 5, 0x00FF00, 8, 300.4, 200.9, 45.0, 0.0, 2.0);
    cEffect::AddChargeChild(20, 8, anchor, 30.0, 0.0, 0.5);
    cEffect::AddPlode(20, "Effect_Plode_M", 6, 8, 300.0, 300.0, 10.0, 0.0, 1.25);
    const auto flash = All<cEffectObj_Flash>(Mgr().pending).at(0);
    const auto child = All<cEffectObj_ChargeChild>(Mgr().pending).at(0);
    const auto plode = All<cEffectObj_Plode>(Mgr().pending).at(0);
    plode->frame = 2;

    auto f = DrawOnce(*flash);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_STREQ(f[0].op, "DrawImageRotatedPivotXY");
    EXPECT_EQ(f[0].x, 300.0);
    // Drawn at the position cut to whole numbers.
    EXPECT_EQ(f[0].y, 200.0);
    EXPECT_EQ(f[0].pivotX, 32);
    // A scale of 2 draws 3 wide and 2 tall.
    EXPECT_DOUBLE_EQ(f[0].scale, 3.0);
    EXPECT_DOUBLE_EQ(f[0].scaleY, 2.0);
    EXPECT_DOUBLE_EQ(f[0].angle, 45.0 * kDegToRad);
    // With one frame per row, row 5's cell is handle 5.
    EXPECT_EQ(f[0].handle, flash->image->handles[5]);
    EXPECT_EQ(f[0].colorR, 0);
    EXPECT_EQ(f[0].colorG, 255);
    EXPECT_EQ(f[0].blendMode, BlendAdd);
    EXPECT_EQ(f[0].blendParam, 255);

    // The colour override replaces the tint.
    g_ColorOverrideOn = 1;
    g_ColorOverride = 0x404040;
    f = DrawOnce(*flash);
    EXPECT_EQ(f.at(0).colorG, 0x40);
    g_ColorOverrideOn = 0;

    const auto c = DrawOnce(*child);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_STREQ(c[0].op, "DrawImageRotatedPivotXY");
    EXPECT_DOUBLE_EQ(c[0].scale, 1.0);
    // A scale of 0.5 draws 1 wide and 0.5 tall.
    EXPECT_DOUBLE_EQ(c[0].scaleY, 0.5);
    EXPECT_EQ(c[0].handle, child->image->handles[5]);

    const auto p = DrawOnce(*plode);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_STREQ(p[0].op, "DrawImageRotated");
    // Row 6 of four frames, frame 2: handle 26.
    EXPECT_EQ(p[0].handle, plode->image->handles[static_cast<size_t>(6 * 4 + 2)]);
    EXPECT_DOUBLE_EQ(p[0].scale, 1.25);

    // A row the picture lacks is damaged image data: nothing is drawn, nothing breaks.
    plode->row = 7;
    EXPECT_TRUE(DrawOnce(*plode).empty());
}

}  // namespace
