// Enemy bullets: the spawners' geometry, a bullet's life from its first update to its end (area,
// fading, contact), its sprite's turn, and the special kinds: the growing bullet, the emitter
// with its random scatter and trails, and the figure bullets with their orbiting stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/img_library.h"
#include "objects/bullet_fixture.h"
#include "platform/kit_math.h"

namespace {

// One expected bullet: its heading in degrees and its speed, matched against each pending bullet's
// angle and speed in the order the spawner made them.
struct Shot {
    double heading;
    double speed;
};

// A named spawner call and the bullets it must leave on pending, in order; an empty list means the
// call must make nothing at all.
struct GeometryCase {
    const char* name;
    std::function<void()> spawn;
    std::vector<Shot> expected;
};

class BulletTest : public BulletFixture {};

// The fan cases are centred on the heading with even spacing. With 5 at 90 and spacing 10 they
// start at 90 - 2 * 10 = 70 and end at 110. With 2.5 they start at 90 - 1.5 * 10 / 2 = 82.5 and
// make three. The ring of 2.5 steps by 360 / 2.5 = 144, giving 10, 154 and 298. Layered fans are
// grouped by way: each heading gets every speed in turn, from 2 upward by the step.
TEST_F(BulletTest, SpawnersMakeTheirHeadingsAndSpeedsInOrder) {
    cBullet& b = cBullet::GetInstance();
    const GeometryCase cases[] = {
        {"fan of 5",
         [&] { b.AddFan(-1, "Bullet_M", 0, 30, 400, 100, 5, 90, 3, 10); },
         {{70, 3}, {80, 3}, {90, 3}, {100, 3}, {110, 3}}},
        {"fan of 1", [&] { b.AddFan(-1, "Bullet_M", 0, 30, 400, 100, 1, 90, 3, 10); }, {{90, 3}}},
        {"fan of 0", [&] { b.AddFan(-1, "Bullet_M", 0, 30, 400, 100, 0, 90, 3, 10); }, {}},
        {"fan of -2", [&] { b.AddFan(-1, "Bullet_M", 0, 30, 400, 100, -2, 90, 3, 10); }, {}},
        {"fan of 2.5",
         [&] { b.AddFan(-1, "Bullet_M", 0, 30, 400, 100, 2.5, 90, 3, 10); },
         {{82.5, 3}, {92.5, 3}, {102.5, 3}}},
        {"ring of 4",
         [&] { b.AddRing(-1, "Bullet_M", 0, 30, 400, 100, 4, 0, 2); },
         {{0, 2}, {90, 2}, {180, 2}, {270, 2}}},
        {"ring of 2.5",
         [&] { b.AddRing(-1, "Bullet_M", 0, 30, 400, 100, 2.5, 10, 2); },
         {{10, 2}, {154, 2}, {298, 2}}},
        {"ring of 0", [&] { b.AddRing(-1, "Bullet_M", 0, 30, 400, 100, 0, 0, 2); }, {}},
        {"ring of -3", [&] { b.AddRing(-1, "Bullet_M", 0, 30, 400, 100, -3, 0, 2); }, {}},
        {"layers 2 x 3",
         [&] { b.AddFanLayers(5, "Bullet_M", 0, 30, 400, 100, 2, 3, 90, 2, 20, 1); },
         {{80, 2}, {80, 3}, {80, 4}, {100, 2}, {100, 3}, {100, 4}}},
        {"layers 1 x 4, no spread",
         [&] { b.AddFanLayers(5, "Bullet_M", 0, 30, 400, 100, 1, 4, 45, 2, 0, 0.5); },
         {{45, 2}, {45, 2.5}, {45, 3}, {45, 3.5}}},
        {"layers of 0 ways",
         [&] { b.AddFanLayers(5, "Bullet_M", 0, 30, 400, 100, 0, 3, 90, 2, 20, 1); },
         {}},
        {"layers of 0 layers",
         [&] { b.AddFanLayers(5, "Bullet_M", 0, 30, 400, 100, 3, 0, 90, 2, 20, 1); },
         {}},
    };
    // A list the layered fans are handed but must not carry.
    ASSERT_TRUE(BeginObjExtra(5));
    // List 5 is given a modifier so that the extras check below proves the layered fans drop a
    // list they are handed. The fan and ring cases pass -1 and are expected to carry nothing
    // either.
    AddObjExtraSpeed(10, 1.0);
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing between cases keeps Pending to this case's bullets only.
        b.Clear();
        c.spawn();
        const auto made = Pending();
        ASSERT_EQ(made.size(), c.expected.size());
        for (size_t i = 0; i < made.size(); ++i) {
            const cBulletObj& o = *made[i];
            // The heading is compared with a tolerance because fractional spacing adds up
            // rounding. The speed has no such sum and is compared exactly.
            EXPECT_NEAR(o.angle, c.expected[i].heading, 1e-9) << i;
            EXPECT_DOUBLE_EQ(o.speed, c.expected[i].speed) << i;
            // The velocity must come from the same KitCos and KitSin on the heading in radians;
            // otherwise this exact comparison fails.
            EXPECT_DOUBLE_EQ(o.vx, o.speed * KitCos(o.angle * kDegToRad));
            EXPECT_DOUBLE_EQ(o.vy, o.speed * KitSin(o.angle * kDegToRad));
            EXPECT_EQ(o.x, 400);
            EXPECT_EQ(o.y, 100);
            EXPECT_EQ(o.layer, 13);
            EXPECT_EQ(o.minLife, 30);
            EXPECT_TRUE(o.extras.empty());
            // Every bullet's shared handle must point back at the bullet itself.
            EXPECT_EQ(o.GetShared().get(), &o);
        }
    }
}

// The ring of three uses list 0 and row 6, then a single Add with no list (-1) and row 2. That
// gives four pending bullets, the ring first.
TEST_F(BulletTest, AddSetsUpTheBulletFromItsEntryAndCopiesItsList) {
    ASSERT_TRUE(BeginObjExtra(0));  // 0 is an identifier like any other
    AddObjExtraAngle(3, 45);
    AddObjExtraSpeed(5, 2);
    cBullet& b = cBullet::GetInstance();
    b.AddRing(0, "Bullet_StarS", 6, 45, 300, 200, 3, 0, 4);
    b.Add(-1, "Bullet_StarS", 2, 45, 300, 200, 0, 4);
    const auto made = Pending();
    ASSERT_EQ(made.size(), 4u);
    const ObjExtraList& list = GetObjExtraList(0);
    for (int i = 0; i < 3; ++i) {
        // The modifiers are shared, not copied.
        ASSERT_EQ(made[i]->extras.size(), 2u);
        EXPECT_EQ(made[i]->extras[0], list[0]);
        EXPECT_EQ(made[i]->extras[1], list[1]);
        // The ring's row argument reaches each of its bullets.
        EXPECT_EQ(made[i]->row, 6);
    }
    EXPECT_TRUE(made[3]->extras.empty());
    // The hit size is taken from the image entry looked up by key, so the entry is fetched to
    // compare against.
    const cImgData* star = b.GetBulletImage("Bullet_StarS");
    const cBulletObj& o = *made[3];
    EXPECT_EQ(o.image, star);
    EXPECT_EQ(o.row, 2);
    EXPECT_EQ(o.minLife, 45);
    EXPECT_EQ(o.age.Get(), 0);
    EXPECT_EQ(o.alpha, 255);
    EXPECT_EQ(o.blendMode, 1);
    EXPECT_EQ(o.scale, 1.0);
    EXPECT_TRUE(o.collidable);
    EXPECT_EQ(o.hitSizeX, star->hitSizeX);
    EXPECT_EQ(o.spinAngle, 0.0);
    EXPECT_FALSE(o.fading);
    // Made during a pass, live only after the flush.
    EXPECT_TRUE(b.live.empty());
    b.Flush();
    EXPECT_EQ(b.live.size(), 4u);
}

// message runs a call and returns the text of a std::out_of_range it throws, or "no error". Any
// other exception escapes and fails the test. Each check only asks that the text contain the
// unknown key or the unregistered list number.
TEST_F(BulletTest, CallerMistakesNameTheKeyOrTheListAndMakeNothing) {
    cBullet& b = cBullet::GetInstance();
    auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const std::out_of_range& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message([&] { b.Add(-1, "Bullet_Nope", 0, 30, 400, 100, 0, 1); }).find("Bullet_Nope"),
              std::string::npos);
    EXPECT_NE(message([&] { b.AddFan(77, "Bullet_M", 0, 30, 400, 100, 3, 0, 1, 5); }).find("77"),
              std::string::npos);
    EXPECT_NE(message([&] { b.AddRing(4242, "Bullet_M", 0, 30, 400, 100, 3, 0, 1); }).find("4242"),
              std::string::npos);
    // The failed calls throw before making any bullet, so nothing is left pending.
    EXPECT_TRUE(b.pending.empty());
    // Registered later in the section, the same call works.
    ASSERT_TRUE(BeginObjExtra(77));
    // The same list number that failed above now spawns all three bullets.
    b.AddFan(77, "Bullet_M", 0, 30, 400, 100, 3, 0, 1, 5);
    EXPECT_EQ(b.pending.size(), 3u);
}

// Each bullet has speed 0 and heading 0, so only its starting place decides the area test. The
// play area's left edge is 175 in the fixture. A lastUpdate of 60 + 1 = 61 shows the area test
// first applies in the update after minLife runs out.
TEST_F(BulletTest, MinimumLifeHoldsOffThePlayAreaTest) {
    struct Case {
        const char* name;
        double x, y;
        int minLife;
        int lastUpdate;  // the update in which the bullet ends; 0: still alive after 100
    };
    const Case cases[] = {
        {"outside, min life 60", 100, 100, 60, 61},
        {"outside, min life 0", 100, 100, 0, 1},
        // The margin is twice the hit radius (4.5): 9 pixels beyond the left edge still count.
        {"within the margin", 175 - 8, 300, 0, 0},
        {"just beyond the margin", 175 - 10, 300, 0, 1},
        {"inside", 400, 300, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        // The last two arguments, heading and speed, are both 0, so the bullet stays where it was
        // placed.
        cBullet::GetInstance().Add(-1, "Bullet_M", 0, c.minLife, c.x, c.y, 0, 0);
        auto o = FlushOne();
        int ended = 0;
        // The loop stops at the first update that finds the bullet dead, recording that update's
        // number.
        for (int u = 1; u <= 100 && !ended; ++u) {
            Step();
            if (!o->alive) ended = u;
        }
        EXPECT_EQ(ended, c.lastUpdate);
        // Leaving the area is not counted as an erased bullet.
        EXPECT_EQ(cScoreSystem::GetInstance().current->erased, 0);
    }
}

// Once erasing starts, alpha drops by 10 each update: 255 - 10 * u. That gives 245 after update 1,
// 15 after update 24 and 5 after update 25, when the bullet ends. The loop therefore records 25
// values.
TEST_F(BulletTest, ErasingFadesEveryBulletOutOverTwentyFiveUpdates) {
    cBullet& b = cBullet::GetInstance();
    b.Add(-1, "Bullet_M", 0, 30, 400, 300, 90, 1);
    auto o = FlushOne();
    // Three plain updates first show the bullet at full alpha before the erase begins.
    Step(3);
    EXPECT_EQ(o->alpha, 255);
    b.StartErase();
    std::vector<int> alphas;
    for (int u = 1; u <= 30 && o->alive; ++u) {
        Step();
        // The fading bullet can't be hit from the first faded update onward.
        EXPECT_FALSE(o->collidable) << u;
        alphas.push_back(o->alpha);
        if (u == 2) b.StopErase();  // once begun, the fade goes on
    }
    ASSERT_EQ(alphas.size(), 25u);
    EXPECT_EQ(alphas.front(), 245);
    EXPECT_EQ(alphas[23], 15);
    EXPECT_EQ(alphas.back(), 5);
    EXPECT_FALSE(o->alive);
    EXPECT_TRUE(b.live.empty());
    // Bullets removed by the fade don't add to the erased count.
    EXPECT_EQ(cScoreSystem::GetInstance().current->erased, 0);

    // A bullet made while the erase is on fades from its first update.
    b.StartErase();
    b.Add(-1, "Bullet_M", 0, 30, 400, 300, 90, 1);
    auto late = FlushOne();
    Step();
    EXPECT_TRUE(late->fading);
    EXPECT_EQ(late->alpha, 245);
}

// The drawn angle is the heading plus the entry's spin times the update count. For StarS that is
// 37 + 6 * u, and for StarL 200 - 4 * u. The check is in radians.
TEST_F(BulletTest, SpriteTurnsByTheEntrysSpin) {
    struct Case {
        const char* key;
        double heading;
        std::vector<double> drawn;  // drawing angle in degrees after updates 1, 2, 3
    };
    const Case cases[] = {
        {"Bullet_OnpuS", 37, {0, 0, 0}},         // spin 360: upright at every heading
        {"Bullet_M2", 37, {37, 37, 37}},         // spin 0: along the heading
        {"Bullet_StarS", 37, {43, 49, 55}},      // spin 6 a frame on top of the heading
        {"Bullet_StarL", 200, {196, 192, 188}},  // spin -4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Clean();
        // Row 3 and a small speed. The cell handle expected below is cell (3, 0, 0) of the same
        // entry.
        cBullet::GetInstance().Add(-1, c.key, 3, 30, 400, 300, c.heading, 0.5);
        auto o = FlushOne();
        for (double expected : c.drawn) {
            Step();
            // The call list is emptied after the update so that only this Draw's call is recorded.
            headless::ClearDrawCalls();
            o->Draw();
            ASSERT_EQ(headless::DrawCalls().size(), 1u);
            const kit::DrawRecord& d = headless::DrawCalls()[0];
            EXPECT_STREQ(d.op, "DrawImageRotated");
            EXPECT_NEAR(d.angle, expected * kDegToRad, 1e-9);
            EXPECT_EQ(d.handle, o->image->handles[o->image->CellIndex(3, 0, 0)]);
            // The draw position is the bullet's x cut to an int.
            EXPECT_EQ(d.x, static_cast<int>(o->x));
            EXPECT_EQ(d.blendMode, 1);
            EXPECT_EQ(d.blendParam, 255);
        }
    }
}

// Rows 8 and -1 and a very large row all fall outside Bullet_M's entry and must skip the draw.
TEST_F(BulletTest, ARowOrFrameOutsideTheEntryDrawsNothing) {
    cBullet::GetInstance().Add(-1, "Bullet_M", 0, 30, 400, 300, 0, 0);
    auto o = FlushOne();
    for (int row : {8, -1, 1 << 29}) {
        o->row = row;
        headless::ClearDrawCalls();
        o->Draw();
        EXPECT_TRUE(headless::DrawCalls().empty()) << row;
    }
    o->row = 7;
    o->frame = 1;  // one frame per row: this would be the next entry's memory
    headless::ClearDrawCalls();
    o->Draw();
    EXPECT_TRUE(headless::DrawCalls().empty());
    // Row 7 with frame 0 draws once, which shows that row 7 is in range and only the frame made
    // the previous draw fail.
    o->frame = 0;
    o->Draw();
    EXPECT_EQ(headless::DrawCalls().size(), 1u);
}

// A stand-in for the player: a small circle at the player position.
std::shared_ptr<cObjBase> MakePlayerBody(double x, double y) {
    auto p = std::make_shared<cObjBase>();
    p->x = x;
    p->y = y;
    p->collidable = 1;
    p->hitSizeX = 3;
    p->life = 1;
    return p;
}

// The first bullet sits on the player and the second is 50 pixels off. Both have speed 0, and one
// update runs before the contact check. The last HitAll argument is 1 normally and 0 in fever.
TEST_F(BulletTest, AContactEndsTheBulletNextUpdateAndCountsOneErased) {
    struct Case {
        const char* name;
        bool fever;  // the player tests with its wind and takes nothing
    };
    for (const Case c : {Case{"outside fever", false}, Case{"in fever", true}}) {
        SCOPED_TRACE(c.name);
        Clean();
        cBullet& b = cBullet::GetInstance();
        b.Add(-1, "Bullet_M", 0, 30, 400, 300, 90, 0);
        b.Add(-1, "Bullet_M", 0, 30, 450, 300, 90, 0);  // out of reach
        b.Flush();
        auto hit = Live()[0];
        auto missed = Live()[1];
        Step();
        auto player = MakePlayerBody(400, 300);
        b.HitAll(*player, 1, c.fever ? 0 : 1);
        // A contact takes the bullet's life and counts a hit on it, but the bullet stays alive
        // until its next update.
        EXPECT_EQ(hit->life, 0);
        EXPECT_EQ(hit->hits, 1);
        EXPECT_TRUE(hit->alive);
        EXPECT_EQ(player->hits, c.fever ? 0 : 1);
        EXPECT_EQ(cScoreSystem::GetInstance().current->erased, 0);
        // Life gone: it touches nothing more while it waits for its update.
        b.HitAll(*player, 1, 1);
        EXPECT_EQ(hit->hits, 1);
        Step();
        EXPECT_FALSE(hit->alive);
        EXPECT_TRUE(missed->alive);
        EXPECT_EQ(b.live.size(), 1u);
        // Only the bullet removed after its contact counts as erased, and its removal also raises
        // the rate.
        EXPECT_EQ(cScoreSystem::GetInstance().current->erased, 1);
        EXPECT_GE(cScoreSystem::GetInstance().current->rate, 1);
    }
}

TEST_F(BulletTest, NuclearGrowsWithItsHitSizeAndOutlivesAContact) {
    cBullet& b = cBullet::GetInstance();
    // The growing bullet uses the Bullet_Nuclear entry on layer 12 with a minLife of 30. It starts
    // at scale 1.0 and grows 0.5 each update. In this test it gets no row or modifier list from
    // its first two arguments.
    b.AddNuclear(7, 8, 400, 300, 90, 0, 1.0, 0.5);
    auto o = FlushOne();
    const cImgData* entry = b.GetBulletImage("Bullet_Nuclear");
    EXPECT_EQ(o->layer, 12);
    EXPECT_EQ(o->minLife, 30);
    EXPECT_EQ(o->row, 0);
    EXPECT_TRUE(o->extras.empty());
    EXPECT_EQ(o->image, entry);
    for (int u = 1; u <= 3; ++u) {
        Step();
        EXPECT_DOUBLE_EQ(o->scale, 1.0 + 0.5 * u);
        // The hit size follows the scale, so it always equals the entry's size times the current
        // scale.
        EXPECT_DOUBLE_EQ(o->hitSizeX, entry->hitSizeX * o->scale);
    }
    auto player = MakePlayerBody(400, 300);
    b.HitAll(*player, 1, 1);
    EXPECT_EQ(player->hits, 1);
    EXPECT_EQ(o->life, 0);
    // Five more updates after the contact: it stays alive, its hit count is cleared, and its scale
    // reaches 1 + 0.5 * 8 = 5.0. The contact removed nothing, so erased stays 0.
    Step(5);
    EXPECT_TRUE(o->alive);
    EXPECT_EQ(o->hits, 0);
    EXPECT_DOUBLE_EQ(o->scale, 5.0);
    EXPECT_EQ(cScoreSystem::GetInstance().current->erased, 0);
    player->hits = 0;
    b.HitAll(*player, 1, 1);
    EXPECT_EQ(player->hits, 0);  // its life is gone: it collides no more

    // Shrinking from 1.0 by 0.25 ends it in its fourth update, at scale 0.
    b.AddNuclear(0, 0, 400, 300, 0, 0, 1.0, -0.25);
    // Its scale goes 0.75, 0.5, 0.25 and then 0, and it ends in the update that reaches 0.
    auto shrinking = FlushOne();
    Step(3);
    EXPECT_TRUE(shrinking->alive);
    Step();
    EXPECT_FALSE(shrinking->alive);
    EXPECT_DOUBLE_EQ(shrinking->scale, 0.0);
}

// Each update the emitter makes, per bullet, three random draws. The heading and direction bounds
// are in thousandths of a degree; the third bound is the distance. It also makes trail heads on
// the laser manager's pending list. Difficulty 3 makes nothing.
TEST_F(BulletTest, ArdorScattersRestingBulletsAndTrailsByDifficulty) {
    struct Case {
        int difficulty;
        int bullets;     // per update
        int reach;       // the distance's bound
        int trailHeads;  // per update
    };
    const Case cases[] = {{0, 2, 30, 0}, {1, 3, 30, 2}, {2, 5, 60, 2}, {3, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        Clean();
        g_Difficulty = c.difficulty;
        cBullet& b = cBullet::GetInstance();
        auto emitter = std::make_shared<cBulletArdor>(400, 100, 90);
        b.AddObj(emitter);
        b.Flush();
        EXPECT_EQ(emitter->layer, 12);
        EXPECT_EQ(emitter->speed, 30);
        EXPECT_EQ(emitter->minLife, 90);
        EXPECT_FALSE(emitter->collidable);
        // The recorder collects every random draw's bound and result while it exists, so it is
        // made just before the single update it observes.
        const testsupport::cRandomDrawRecorder recorder;
        Step();
        // Per bullet: heading, direction, distance; nothing else draws.
        std::vector<int> expected;
        for (int i = 0; i < c.bullets; ++i)
            expected.insert(expected.end(), {360000, 360000, c.reach});
        EXPECT_EQ(recorder.Bounds(), expected);
        const auto made = Live();
        // The live list keeps the emitter first, then its bullets in the order their draws were
        // made.
        ASSERT_EQ(made.size(), static_cast<size_t>(c.bullets) + 1);  // the emitter stays first
        for (int i = 0; i < c.bullets; ++i) {
            const cBulletObj& o = *made[i + 1];
            // Each draw's result is its .second. Heading and direction are divided by 1000 into
            // degrees; the distance is used as drawn.
            const double a = recorder.draws[3 * i].second / 1000.0;
            const double dir = recorder.draws[3 * i + 1].second / 1000.0;
            const double r = recorder.draws[3 * i + 2].second;
            EXPECT_EQ(o.angle, a);
            // Bullets are placed around 400, 100, the emitter's place before its own move in the
            // same update.
            EXPECT_DOUBLE_EQ(o.x, 400 + r * KitCos(dir * kDegToRad));
            EXPECT_DOUBLE_EQ(o.y, 100 + r * KitSin(dir * kDegToRad));
            EXPECT_EQ(o.speed, 0);
            EXPECT_EQ(o.image, b.GetBulletImage("Bullet_M"));
            // Every scattered bullet carries list 10000.
            EXPECT_EQ(o.extras, GetObjExtraList(10000));
        }
        EXPECT_EQ(cLaser::GetInstance().pending.size(), static_cast<size_t>(c.trailHeads));
        // The emitter moves 30 along its heading of 90 each update.
        EXPECT_NEAR(emitter->y, 130, 1e-6);  // 30 along 90 degrees of 3.1415
    }
}

// The emitter registers lists 10000 to 10002 when it is built, even outside the manager. A second
// build adds nothing, so each list stays at one modifier. List 10001, made first here with a speed
// modifier, keeps it.
TEST_F(BulletTest, ArdorRegistersItsListsOnceAndItsBulletsWakeAtSixty) {
    ASSERT_TRUE(BeginObjExtra(10001));  // someone else defined this one first: it stays theirs
    AddObjExtraSpeed(0, 9);
    cBulletArdor first(400, 100, 90);
    cBulletArdor second(400, 100, 90);
    ASSERT_EQ(GetObjExtraList(10000).size(), 1u);
    ASSERT_EQ(GetObjExtraList(10001).size(), 1u);
    ASSERT_EQ(GetObjExtraList(10002).size(), 1u);
    EXPECT_NE(dynamic_cast<cObjExtra_Speed*>(GetObjExtraList(10001)[0].get()), nullptr);
    auto* turn = dynamic_cast<cObjExtra_AngleAdd*>(GetObjExtraList(10002)[0].get());
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->frame, 0);
    EXPECT_EQ(turn->value, -2.0);

    cBullet::GetInstance().Add(10000, "Bullet_M", 0, 30, 400, 300, 90, 0);
    auto o = FlushOne();
    // For 60 updates the bullet on list 10000 does not move despite heading 90.
    Step(60);
    EXPECT_EQ(o->y, 300);
    Step();
    // From update 61 its speed grows by 0.05 each update. It moves 0.05 in that update and 0.1 in
    // the next.
    EXPECT_DOUBLE_EQ(o->speed, 0.05);
    EXPECT_NEAR(o->y, 300 + 0.05, 1e-9);
    Step();
    EXPECT_NEAR(o->y, 300 + 0.05 + 0.1, 1e-9);
}

// The player is moved onto the emitter before every check, so any contact would show. The end at
// update 91 matches a minLife of 90 taking effect as in the minimum-life test.
TEST_F(BulletTest, ArdorIsNeverHitAndLeavesAfterNinetyUpdates) {
    g_Difficulty = 0;
    cBullet& b = cBullet::GetInstance();
    auto emitter = std::make_shared<cBulletArdor>(400, 300, 0);
    b.AddObj(emitter);
    b.Flush();
    auto player = MakePlayerBody(400, 300);
    int ended = 0;
    for (int u = 1; u <= 100 && !ended; ++u) {
        player->x = emitter->x;
        player->y = emitter->y;
        EXPECT_FALSE(emitter->HitCheck(*player, 1, 1)) << u;
        Step();
        if (!emitter->alive) ended = u;
    }
    EXPECT_EQ(ended, 91);
    headless::ClearDrawCalls();
    emitter->Draw();
    // The emitter has no picture of its own: drawing it records no call.
    EXPECT_TRUE(headless::DrawCalls().empty());
}

// One expected child: its angle around the figure and its distance from it. The test compares the
// distance with the child's speed.
struct Child {
    double angle;
    double radius;
};

// The expected shapes. Figure 0 is 15 stars 24 degrees apart at 80. Figure 1 is five points, each
// repeated at four corners, with its radius scaled by 0.7, making 20. Figure 2 is five points at
// three corners 120 degrees apart, making 15. Figure 3 is a centre plus four arms at four
// distances, making 17. Any other number gives none.
std::vector<Child> FigureChildren(int figure) {
    std::vector<Child> out;
    switch (figure) {
        case 0:
            for (int i = 0; i < 15; ++i) out.push_back({24.0 * i, 80});
            break;
        case 1:
            for (Child p : {Child{0, 141}, {14, 116}, {33.69, 102}, {56.3, 102}, {76, 116}})
                for (double corner : {-135, -45, 45, 135})
                    out.push_back({p.angle + corner, p.radius * 0.7});
            break;
        case 2:
            for (Child p : {Child{0, 100}, {13.9, 72.1}, {40.9, 52.9}, {79.1, 52.9}, {106.1, 72.1}})
                for (double corner : {-90, 30, 150}) out.push_back({p.angle + corner, p.radius});
            break;
        case 3:
            out.push_back({0, 0});
            for (double r : {25, 50, 75, 100})
                for (double arm : {0, 90, 180, -90}) out.push_back({arm, r});
            break;
    }
    return out;
}

TEST_F(BulletTest, FigureBulletsMakeTheirChildrenOnceInTheirShape) {
    struct Case {
        int figure;
        size_t children;
        int row;
    };
    // Each case gives the figure number, its child count and the row the figure uses. Figures 4
    // and -1 make no children and use row 0.
    const Case cases[] = {{0, 15, 0}, {1, 20, 5}, {2, 15, 2}, {3, 17, 4}, {4, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        Clean();
        cBullet& b = cBullet::GetInstance();
        // The last three arguments, 1, 3 and 10, come back below as the children's orbit step 3
        // and an angle offset of 10 added to every shape angle.
        auto figure = std::make_shared<cBulletZol>(c.figure, 400, 300, 90, 1, 3, 10);
        b.AddObj(figure);
        b.Flush();
        EXPECT_EQ(figure->layer, 12);
        EXPECT_EQ(figure->row, c.row);
        EXPECT_EQ(figure->minLife, 90);
        EXPECT_EQ(figure->image, nullptr);
        const testsupport::cRandomDrawRecorder recorder;
        Step();
        const auto kids = Live();
        ASSERT_EQ(kids.size(), c.children + 1);
        const std::vector<Child> shape = FigureChildren(c.figure);
        for (size_t i = 0; i < c.children; ++i) {
            // Index i + 1 because the figure itself stays first in the live list.
            auto* kid = dynamic_cast<cBulletZol*>(kids[i + 1].get());
            ASSERT_NE(kid, nullptr);
            EXPECT_EQ(kid->parent, figure);
            EXPECT_EQ(kid->layer, 14);
            EXPECT_EQ(kid->row, c.row);
            EXPECT_EQ(kid->image, b.GetBulletImage("Bullet_StarS"));
            EXPECT_NEAR(kid->angle, shape[i].angle + 10, 1e-9) << i;  // the angle offset
            EXPECT_NEAR(kid->speed, shape[i].radius, 1e-9) << i;
            EXPECT_EQ(kid->vx, 0);
            EXPECT_EQ(kid->angleOffset, 0);
            EXPECT_EQ(kid->orbitStep, 3);
        }
        Step(5);
        // Children are made only in the figure's first update; later updates add none.
        EXPECT_EQ(b.live.size(), c.children + 1);  // no more later
        EXPECT_TRUE(recorder.draws.empty());       // figures draw nothing from the generator
    }
}

TEST_F(BulletTest, ChildrenOrbitTheirFigureAndItsLastPlaceOnceItIsGone) {
    cBullet& b = cBullet::GetInstance();
    // Figure 0 with heading 0, speed 2, orbit step 5 and no angle offset.
    auto figure = std::make_shared<cBulletZol>(0, 400, 300, 0, 2, 5, 0);
    b.AddObj(figure);
    b.Flush();
    Step();  // the figure makes its children and moves on to (402, 300)
    // Live()[1] is the first child: angle 0 and distance 80.
    auto kid = std::dynamic_pointer_cast<cBulletZol>(Live()[1]);
    ASSERT_TRUE(kid);
    const double startAngle = kid->angle;  // 0
    Step();  // the figure, first in the list, moves to 404; its child then places itself
    EXPECT_NEAR(kid->x, 404 + 80 * KitCos(startAngle * kDegToRad), 1e-9);
    EXPECT_NEAR(kid->y, 300 + 80 * KitSin(startAngle * kDegToRad), 1e-9);
    // Each update a child places itself at its current angle from the figure's new position, then
    // adds the orbit step to its angle.
    EXPECT_DOUBLE_EQ(kid->angle, startAngle + 5);

    // The figure dies; its children keep it in memory and circle where it was.
    figure->alive = 0;
    // A dead figure leaves the live list on the next update.
    Step();
    EXPECT_EQ(std::find(b.live.begin(), b.live.end(), figure), b.live.end());
    const double lastX = figure->x, lastY = figure->y;
    // After the test drops its own pointer, the child's parent pointer still holds the figure. So
    // it keeps circling at 80 around the figure's last place.
    figure.reset();
    for (int u = 0; u < 30; ++u) Step();
    EXPECT_TRUE(kid->alive);
    EXPECT_NEAR(std::hypot(kid->x - lastX, kid->y - lastY), 80, 1e-9);
}

}  // namespace
