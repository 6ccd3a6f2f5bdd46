// Trail lasers: straight, homing and bouncing heads with the pieces they leave, and the standing
// pieces callers place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/game_math.h"
#include "laser_fixture.h"
#include "platform/kit_math.h"

namespace {

// Adds helpers that count the pieces a head leaves, update by update.
class LaserTrailTest : public LaserFixture {
public:
    // Ages (of the head) in which it left a trail piece, over the given number of updates.
    static std::vector<int> EmitAges(const std::shared_ptr<cLaserObj>& head, int updates) {
        std::vector<int> ages;
        for (int k = 0; k < updates; ++k) {
            // The age is read before the pass, so each entry is the age that update processed.
            const int age = head->age.Get();
            Pass();
            if (!Pending<cLaserObj_Tail>().empty()) ages.push_back(age);
            // Pieces are dropped before the flush, so none go live and each pass sees only the
            // pieces made in it.
            cLaser::GetInstance().pending.clear();
            Flush();
        }
        return ages;
    }
    // Returns from, from+step, and so on, stopping below the limit: (0, 5, 13) gives 0, 5, 10.
    static std::vector<int> Multiples(int from, int step, int below) {
        std::vector<int> out;
        for (int a = from; a < below; a += step) out.push_back(a);
        return out;
    }
};

// The interval comes from the truncated speed: 1.9 truncates to 1 and gives 6, and 5.99 gives 2.
// Every other input here, including 0.5, negatives, 6 or more, ±1e300 and NaN, gives 1.
TEST_F(LaserTrailTest, EmitIntervalFollowsTheTruncatedSpeed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double speed;
        int interval;
    };
    for (const Case c : {Case{1, 6}, Case{2, 5}, Case{3, 3}, Case{4, 2}, Case{5, 2}, Case{6, 1},
                         Case{0.5, 1}, Case{1.9, 6}, Case{5.99, 2}, Case{-3, 1}, Case{12, 1},
                         Case{1e300, 1}, Case{-1e300, 1}, Case{nan, 1}}) {
        EXPECT_EQ(cLaserObj::EmitIntervalFor(c.speed), c.interval) << c.speed;
    }
    // Through a head: pieces every interval frames from its first update.
    for (const Case c :
         {Case{1, 6}, Case{2, 5}, Case{3, 3}, Case{4, 2}, Case{5, 2}, Case{6, 1}, Case{0.5, 1}}) {
        Clean();
        // With no delay the head emits in its first update and then every interval updates after
        // that.
        auto head = cLaser::AddSingleMother(-1, 0, 0, 0, true, false, 400, 300, 90, c.speed);
        EXPECT_EQ(head->emitInterval, c.interval);
        Flush();
        EXPECT_EQ(EmitAges(head, 13), Multiples(0, c.interval, 13)) << c.speed;
    }
}

TEST_F(LaserTrailTest, TrailHeadChargesThenLeavesPiecesWhereItWas) {
    // Delay 10 and speed 3: the head moves from its first update. The sound is requested and the
    // first piece is left at age 10, and later pieces come every 3 updates.
    auto head = cLaser::AddSingleMother(-1, 5, 7, 10, false, true, 400, 100, 90, 3);
    EXPECT_EQ(head->image, cLaser::GetInstance().GetImgData("Dummy"));
    EXPECT_EQ(head->minLife, 30);
    EXPECT_EQ(head->blendMode, 2);
    Flush();
    std::vector<int> ages;
    for (int age = 0; age < 20; ++age) {
        ClearSoundRequests();
        const double y = head->y;
        Pass();
        EXPECT_DOUBLE_EQ(head->y, y + head->vy) << "it moves from its first update";
        EXPECT_EQ(SoundRequested(5), age == 10) << age;
        auto tails = Pending<cLaserObj_Tail>();
        if (!tails.empty()) {
            ages.push_back(age);
            ASSERT_EQ(tails.size(), 1u);
            const cLaserObj_Tail& t = *tails[0];
            // The piece lies where the head is after that pass's move.
            EXPECT_DOUBLE_EQ(t.x, head->x);
            EXPECT_DOUBLE_EQ(t.y, head->y);
            EXPECT_DOUBLE_EQ(t.angle, 90);
            EXPECT_DOUBLE_EQ(t.speed, 0);
            EXPECT_DOUBLE_EQ(t.scale, 0.5);
            EXPECT_EQ(t.lifeFrames, 7);
            EXPECT_EQ(t.row, 5);
            EXPECT_TRUE(t.collidable);
        }
        Flush();
    }
    EXPECT_EQ(ages, (std::vector<int>{10, 13, 16, 19}));  // every 3 frames from the delay
    // A head made with these arguments uses the LaserCore image rather than Dummy.
    EXPECT_EQ(cLaser::AddSingleMother(-1, 0, 0, 0, true, false, 0, 0, 0, 1)->image,
              cLaser::GetInstance().GetImgData("LaserCore"));
}

// A trail head's minimum life is 30, and it ends only once it has reached that age and is outside
// the widened area. Moving left at 1 per update from 200, the inside head is past 175 after about
// 26 updates, so age 30 still decides its end.
TEST_F(LaserTrailTest, TrailHeadEndsOnceOldEnoughAndOutsideTheWidenedArea) {
    // Starts outside: it lives until age 30 all the same, then ends at once.
    auto outside = cLaser::AddSingleMother(-1, 0, 0, 0, false, false, 100, 300, 180, 1);
    // Starts inside and leaves later.
    auto inside = cLaser::AddSingleMother(-1, 0, 0, 0, false, false, 200, 300, 180, 1);
    Flush();
    int outsideEnd = -1, insideEnd = -1;
    for (int age = 0; age < 80; ++age) {
        Step();
        if (!outside->alive && outsideEnd < 0) outsideEnd = age;
        if (!inside->alive && insideEnd < 0) insideEnd = age;
    }
    EXPECT_EQ(outsideEnd, 30);
    // Dummy heads have no hit size, so the widened area is the play area itself: x < 175.
    EXPECT_EQ(insideEnd, 30);
    EXPECT_LT(inside->x, 175);
}

// For its 60 homing updates the head turns at most 5 degrees per update toward the player at (400,
// 550); after that its velocity keeps its direction.
TEST_F(LaserTrailTest, HomingHeadSteersForItsHomingFramesThenFliesStraight) {
    auto player = cPlayer::CreatePlayer(400, 550);
    auto head = cLaser::AddHomingMother(-1, 2, 5, 60, 123, 456, false, 200, 100, 0, 4);
    EXPECT_EQ(head->image, cLaser::GetInstance().GetImgData("LaserCore"));
    EXPECT_EQ(head->minLife, 60);
    EXPECT_EQ(head->delay, 0);
    EXPECT_TRUE(head->homing);
    Flush();
    // Headings come from the velocity, and each update's change is measured in degrees.
    double heading = KitAtan2(head->vy, head->vx);
    double turned = 0.0;
    for (int age = 0; age < 90; ++age) {
        Step();
        const double now = KitAtan2(head->vy, head->vx);
        const double turn = std::fabs(now - heading) * kRadToDeg;
        if (age < 60) {
            EXPECT_LE(turn, 5.0 + 1e-6) << age;
            turned += turn;
        } else {
            EXPECT_NEAR(turn, 0.0, 1e-12) << age;
        }
        heading = now;
    }
    EXPECT_GT(turned, 45.0) << "it turned toward the player below";
}

// A trail piece loses 25 per update from update life+1 on. Its hit size drops to zero once alpha
// is 80 or less, and it ends once alpha is 0 or less.
TEST_F(LaserTrailTest, TrailPieceFadesAfterItsLifeAndStopsCollidingFirst) {
    struct Case {
        int lifeFrames;
        int firstFadeUpdate;  // 1-based
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{4, 5}}) {
        Clean();
        auto head = cLaser::AddSingleMother(-1, 0, c.lifeFrames, 0, true, false, 400, 300, 0, 0);
        Flush();
        Step();
        auto& live = cLaser::GetInstance().live;
        // The first live object is taken to be the head; removing it stops further pieces, so only
        // this one is followed.
        live.erase(live.begin());  // leave the piece alone
        auto tails = Live<cLaserObj_Tail>();
        ASSERT_EQ(tails.size(), 1u);
        const auto tail = tails[0];
        const double hitSize = tail->hitSizeX;
        EXPECT_GT(hitSize, 0);
        for (int k = 1; k < 30 && tail->alive; ++k) {
            Step();
            // With life 4 the first fade is in update 5, so at k = 7 there have been 3 fades and
            // alpha is 180.
            const int fades = std::max(0, k - c.firstFadeUpdate + 1);
            EXPECT_EQ(tail->alpha, 255 - 25 * fades) << k;
            EXPECT_EQ(tail->hitSizeX, tail->alpha <= 80 ? 0.0 : hitSize) << k;
            EXPECT_EQ(tail->alive != 0, 255 - 25 * fades > 0) << k;
        }
        // From 255: no hits after its 7th fading update (alpha 80), gone in its 11th (-20).
        EXPECT_EQ(tail->alpha, -20);
        EXPECT_EQ(tail->age.Get(), c.firstFadeUpdate + 10);
    }
}

TEST_F(LaserTrailTest, StandingPieceLivesItsLifeThenFades) {
    struct Case {
        int life;
        int collidingUpdates;
        int endUpdate;
    };
    // Life 20: collides 20 updates, then fades over 26 (255 to -5). Life 1: one frame. Life 0:
    // fades from its first update.
    for (const Case c : {Case{20, 20, 46}, Case{1, 1, 2}, Case{0, 0, 26}, Case{3, 3, 29}}) {
        Clean();
        // Life from the case, row 6, angle 30 and scale 2, which the piece keeps as is.
        cLaser::AddPosTail(c.life, 6, 300, 400, 30, 2.0);
        auto pieces = Pending<cLaserObj_PosTail>();
        ASSERT_EQ(pieces.size(), 1u);
        const auto piece = pieces[0];
        EXPECT_DOUBLE_EQ(piece->scale, 2.0);
        EXPECT_EQ(piece->minLife, c.life);
        Flush();
        int colliding = 0, end = -1;
        for (int k = 1; k <= 60 && end < 0; ++k) {
            Step();
            // Only updates in which the piece is both colliding and alive count.
            if (piece->collidable && piece->alive) ++colliding;
            if (!piece->alive) end = k;
        }
        EXPECT_EQ(colliding, c.collidingUpdates) << c.life;
        EXPECT_EQ(end, c.endUpdate) << c.life;
        EXPECT_DOUBLE_EQ(piece->x, 300);  // it never moves or leaves by the area test
    }
}

// The bounds are 190 on the left, 610 on the right and 15 at the top, with none at the bottom. A
// side wall makes the angle 180 - angle and the top makes it -angle, so the corner case goes from
// -170 to 350, then to 10.
TEST_F(LaserTrailTest, BouncingHeadMirrorsAtItsBounds) {
    struct Case {
        double x, y, angle;
        double after;
    };
    for (const Case c : {
             Case{189, 300, 170, 10},    // left wall, moving left and down
             Case{189, 300, -170, -10},  // left wall, moving left and up
             Case{190, 300, 180, 0},     // on the bound counts
             Case{611, 300, 10, 170},    // right wall
             Case{611, 300, -30, -150},  // right wall, upward
             Case{400, 15, -60, 60},     // top
             Case{189, 10, -170, 10},    // corner: sideways, then vertically
             Case{400, 900, 60, 60},     // no bottom bound
             Case{400, 300, 45, 45},     // inside: untouched
         }) {
        Clean();
        auto head = cLaser::AddReflect(1, 2, 0, 4, 5, 6, 7, 8, 9, c.x, c.y, c.angle, 5);
        Flush();
        Step();
        EXPECT_NEAR(head->angle, c.after, 1e-12) << c.x << "," << c.y << " " << c.angle;
        // The x after one update is the start plus 5 times cos of the new angle, so the mirroring
        // happens before the move.
        EXPECT_DOUBLE_EQ(head->x, c.x + 5 * KitCos(c.after * kDegToRad));
    }
}

TEST_F(LaserTrailTest, BouncingHeadStillBeyondABoundIsMirroredAgain) {
    // At speed 1 from x 180, one update only reaches about 180.98, which is still left of 190, so
    // the next update mirrors it back.
    auto head = cLaser::AddReflect(0, 0, 0, 0, 0, 0, 0, 0, 0, 180, 300, 170, 1);
    Flush();
    Step();  // mirrored to 10, moves to 180.98..
    EXPECT_NEAR(head->angle, 10, 1e-12);
    Step();  // still left of 190: mirrored back
    EXPECT_NEAR(head->angle, 170, 1e-12);
}

TEST_F(LaserTrailTest, BouncingHeadSoundsAtOnceLeavesPiecesAndLeavesThroughTheBottom) {
    // Speed 8 truncates to an interval of 1. The sound is requested at construction, before any
    // update. The minimum life is 120.
    auto head = cLaser::AddReflect(0, 0, 9, 0, 0, 0, 0, 0, 0, 400, 300, 60, 8);
    EXPECT_TRUE(SoundRequested(5));
    EXPECT_EQ(head->image, cLaser::GetInstance().GetImgData("Dummy"));
    EXPECT_EQ(head->row, 1);
    EXPECT_EQ(head->minLife, 120);
    EXPECT_EQ(head->boundBottom, cLaserObj_Reflect::kNoBound);
    Flush();
    int end = -1;
    for (int age = 0; age < 400 && end < 0; ++age) {
        Pass();
        auto tails = Pending<cLaserObj_Tail>();
        ASSERT_EQ(tails.size(), 1u) << "speed 8: a piece every frame";
        EXPECT_EQ(tails[0]->lifeFrames, 9);
        cLaser::GetInstance().pending.clear();
        Flush();
        // The head can overshoot a bound by at most one step of 8 before it is mirrored.
        EXPECT_GE(head->x, 190 - 8);
        EXPECT_LE(head->x, 610 + 8);
        EXPECT_GE(head->y, 15 - 8);
        if (!head->alive) end = age;
    }
    // With no bottom bound it can only leave downward, and not before its minimum life of 120.
    EXPECT_GE(end, 120);
    EXPECT_GT(head->y, 600);
}

}  // namespace
