// Beam lasers: the head's telegraph, firing, shrinking and end; its owner and angle binding; the
// pieces it fires and those made directly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_math.h"
#include "laser_fixture.h"
#include "platform/kit_math.h"

namespace {

class LaserBeamTest : public LaserFixture {};

struct BeamFrame {
    int pieces = 0;  // beam pieces made in the update
    double scale = 0.0;
    bool alive = false;
};

// Runs a head update by update; frame k is what the update that processed age k did.
std::vector<BeamFrame> RunHead(const std::shared_ptr<cLaserObj_Mother>& head, int updates) {
    std::vector<BeamFrame> frames;
    for (int k = 0; k < updates; ++k) {
        cLaser::GetInstance().UpdateAll();
        BeamFrame f;
        f.pieces =
            static_cast<int>(LaserFixture::Of<cLaserObj_A>(cLaser::GetInstance().pending).size());
        f.scale = head->scale;
        f.alive = head->alive != 0;
        frames.push_back(f);
        cLaser::GetInstance().Flush();
        // Pieces that left are of no interest here; keep the manager small.
    }
    return frames;
}

TEST_F(LaserBeamTest, DelayedBeamTelegraphsFiresShrinksAndEnds) {
    auto head = cLaser::AddMother(-1, 2, 60, 30, false, false, false, 400, 300, 90);
    EXPECT_EQ(head->image, cLaser::GetInstance().GetImgData("LaserCore"));
    EXPECT_EQ(head->layer, 11);
    EXPECT_DOUBLE_EQ(head->scale, 1.5);
    EXPECT_DOUBLE_EQ(head->speed, 40.0);
    EXPECT_EQ(head->blendMode, 1);
    Flush();

    const ImageHandle ray = cLaser::GetInstance().GetHandle("RayLine");
    std::vector<BeamFrame> frames;
    for (int k = 0; k < 66 && head->alive; ++k) {
        frames.push_back(RunHead(head, 1)[0]);
        // The telegraph is drawn after updates 1 to 30, fading in steps of 255 / 30 = 8.
        const std::vector<kit::DrawRecord> calls = DrawOf(*head);
        const int age = head->age.Get();
        if (age >= 1 && age <= 30) {
            ASSERT_EQ(calls.size(), 2u) << "age " << age;
            EXPECT_STREQ(calls[0].op, "DrawImageRotatedPivot");
            EXPECT_EQ(calls[0].handle, ray);
            EXPECT_EQ(calls[0].blendMode, 1);
            EXPECT_EQ(calls[0].blendParam, (30 - age) * 8) << "age " << age;
            EXPECT_EQ(calls[0].pivotX, 64);
            EXPECT_EQ(calls[0].pivotY, 64);
        } else {
            ASSERT_EQ(calls.size(), 1u) << "age " << age;
        }
        EXPECT_STREQ(calls.back().op, "DrawImageRotated");
        EXPECT_EQ(calls.back().handle, RowHandle("LaserCore", 2));
    }
    ASSERT_EQ(frames.size(), 65u);  // ends in the update that processed age 64
    for (int age = 0; age < 65; ++age) {
        EXPECT_EQ(frames[age].pieces, age >= 30 ? 1 : 0) << "age " << age;
        EXPECT_EQ(frames[age].alive, age < 64) << "age " << age;
    }
    const double shrink[] = {1.35, 1.2, 1.05, 0.9};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(frames[60 + i].scale, shrink[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(frames[59].scale, 1.5);
    Step();
    EXPECT_TRUE(Live<cLaserObj_Mother>().empty());
    EXPECT_FALSE(Live<cLaserObj_A>().empty());  // its pieces outlive it
}

TEST_F(LaserBeamTest, UndelayedBeamFiresAndFlashesInItsFirstUpdate) {
    struct Case {
        bool fireFlash, playSound, soundExpected;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                         Case{false, false, false}}) {
        Clean();
        auto head = cLaser::AddMother(-1, 0, 10, 0, false, c.playSound, c.fireFlash, 300, 200, 0);
        Flush();
        Pass();
        EXPECT_EQ(Pending<cLaserObj_A>().size(), 1u);
        EXPECT_EQ(SoundRequested(4), c.soundExpected) << c.fireFlash << c.playSound;
        Flush();
        ClearSoundRequests();
        Step();  // the flash and its sound belong to the first firing update only
        EXPECT_FALSE(SoundRequested(4));
    }
}

TEST_F(LaserBeamTest, BoundHeadSitsOnItsOwnerAndEndsWithItWithinTheDuration) {
    struct Case {
        int ownerDiesAtAge;  // the owner is dead before the update that processes this age
        int endAge;          // the update (by age) in which the head ends
    };
    // Duration 20: within it the head ends with its owner; after it, it shrinks out as usual.
    for (const Case c : {Case{0, 0}, Case{7, 7}, Case{19, 19}, Case{20, 24}, Case{22, 24}}) {
        Clean();
        auto owner = std::make_shared<cObjBase>();
        owner->x = 250;
        owner->y = 120;
        auto head = cLaser::AddMother(-1, 1, 20, 0, false, false, false, 400, 300, 45);
        head->SetOwner(owner);
        Flush();
        int endAge = -1;
        for (int age = 0; age < 40 && endAge < 0; ++age) {
            if (age == c.ownerDiesAtAge) owner->alive = 0;
            owner->x += 3;  // the head follows, and never moves on its own
            Step();
            EXPECT_DOUBLE_EQ(head->x, owner->x);
            EXPECT_DOUBLE_EQ(head->y, 120);
            if (!head->alive) endAge = age;
        }
        EXPECT_EQ(endAge, c.endAge) << "owner dies at " << c.ownerDiesAtAge;
        EXPECT_EQ(owner.use_count(), 2) << "the head keeps its owner until it is released";
        head.reset();  // the manager let it go at the flush that followed its end
        EXPECT_EQ(owner.use_count(), 1);
    }
}

TEST_F(LaserBeamTest, AngleReferenceOverridesTurningEveryFrame) {
    double bossAngle = 30.0;
    auto head = cLaser::AddMother(-1, 0, 100, 0, false, false, false, 400, 300, 0);
    head->angleRef = &bossAngle;
    head->angleOffset = 15.0;
    head->angularSpeed = 7.0;  // ignored while bound
    Flush();
    for (int k = 0; k < 5; ++k) {
        bossAngle += 2.0;
        Pass();
        EXPECT_DOUBLE_EQ(head->angle, bossAngle + 15.0);
        auto pieces = Pending<cLaserObj_A>();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_DOUBLE_EQ(pieces[0]->angle, bossAngle + 15.0);
        EXPECT_DOUBLE_EQ(pieces[0]->vx, 40.0 * KitCos((bossAngle + 15.0) * kDegToRad));
        Flush();
    }
    // Unbound, the angular speed turns it.
    head->angleRef = nullptr;
    const double before = head->angle;
    Step();
    EXPECT_DOUBLE_EQ(head->angle, before + 7.0);
}

TEST_F(LaserBeamTest, PiecesLeaveAheadWithAWobbleAndScalesFromTheGenerator) {
    auto head = cLaser::AddMother(-1, 3, 500, 0, false, false, false, 400, 300, 90);
    head->alpha = 200;
    Flush();
    SeedRandom(77);
    std::vector<int> draws;
    for (int i = 0; i < 100; ++i) draws.push_back(GetRandomInt(750));
    const int next = GetRandomInt(1000000);
    SeedRandom(77);
    std::vector<double> offsets;
    for (int age = 0; age < 100; ++age) {
        Pass();
        auto pieces = Pending<cLaserObj_A>();
        ASSERT_EQ(pieces.size(), 1u);
        const cLaserObj_A& p = *pieces[0];
        const double t = (90.0 + 20.0 * KitCos(age * 44 * kDegToRad)) * kDegToRad;
        EXPECT_DOUBLE_EQ(p.x, 400 + 7.5 * KitCos(t)) << age;
        EXPECT_DOUBLE_EQ(p.y, 300 + 7.5 * KitSin(t)) << age;
        EXPECT_DOUBLE_EQ(p.angle, 90.0);
        EXPECT_DOUBLE_EQ(p.speed, 40.0);
        EXPECT_DOUBLE_EQ(p.scale, 1.5 + draws[age] / 1000.0) << age;
        EXPECT_EQ(p.alpha, 200);
        EXPECT_EQ(p.blendMode, 2);
        EXPECT_EQ(p.row, 3);
        EXPECT_EQ(p.image, cLaser::GetInstance().GetImgData("LaserBase"));
        EXPECT_TRUE(p.GetShared());
        offsets.push_back(p.x - 400);
        // The spawn offset comes round again after 90 frames (to within the game's pi).
        if (age >= 90) EXPECT_NEAR(offsets[age], offsets[age - 90], 0.01) << age;
        // Keep only the head: the pieces are checked as they are made.
        cLaser::GetInstance().pending.clear();
    }
    EXPECT_EQ(GetRandomInt(1000000), next) << "one draw per piece, nothing else";
}

TEST_F(LaserBeamTest, PiecesFlyStraightUntilTheyLeaveThePlayArea) {
    auto head = cLaser::AddMother(-1, 0, 1, 0, false, false, false, 400, 560, 90);
    Flush();
    Step();
    auto pieces = Live<cLaserObj_A>();
    ASSERT_EQ(pieces.size(), 1u);
    const auto piece = pieces[0];
    const double margin = piece->hitSizeX * 2;
    double y = piece->y;
    int updates = 0;
    while (piece->alive && updates < 10) {
        Step();
        ++updates;
        y += 40.0 * KitSin(90 * kDegToRad);  // the game's pi: not quite straight down
        EXPECT_DOUBLE_EQ(piece->y, y);
        EXPECT_EQ(piece->age.Get(), 0) << "a piece does not age";
        EXPECT_EQ(piece->alive != 0, y <= 600 + margin);
    }
    EXPECT_EQ(updates, 2);
}

TEST_F(LaserBeamTest, PieceMadeDirectlyStartsAheadAtAlpha150WithoutSelf) {
    SeedRandom(5);
    const int r = GetRandomInt(750);
    SeedRandom(5);
    auto piece = std::make_shared<cLaserObj_A>(4, 100.0, 50.0, 2.0, 180.0);
    EXPECT_DOUBLE_EQ(piece->x, 100.0 + 7.5 * KitCos(180.0 * kDegToRad));
    EXPECT_DOUBLE_EQ(piece->y, 50.0 + 7.5 * KitSin(180.0 * kDegToRad));
    EXPECT_DOUBLE_EQ(piece->scale, 2.0 + r / 1000.0);
    EXPECT_EQ(piece->alpha, 150);
    EXPECT_EQ(piece->row, 4);
    EXPECT_FALSE(piece->GetShared());
    EXPECT_DOUBLE_EQ(piece->vx, 40.0 * KitCos(180.0 * kDegToRad));
    cLaser::GetInstance().AddObj(piece);
    EXPECT_EQ(piece->GetShared(), piece);

    const std::vector<kit::DrawRecord> calls = DrawOf(*piece);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].op, "DrawImageRotatedPivotXY");
    EXPECT_EQ(calls[0].handle, RowHandle("LaserBase", 4));
    EXPECT_DOUBLE_EQ(calls[0].scale, piece->scale * 1.5);
    EXPECT_DOUBLE_EQ(calls[0].scaleY, piece->scale);
    EXPECT_EQ(calls[0].pivotX, 32);
    EXPECT_EQ(calls[0].blendMode, 2);
    EXPECT_EQ(calls[0].blendParam, 150);
}

TEST_F(LaserBeamTest, HeadFlickersBetweenOneAndAHalfAndTwiceItsScale) {
    auto head = cLaser::AddMother(-1, 0, 10, 0, false, false, false, 400, 300, 0);
    Flush();
    Step();
    SeedRandom(9);
    const int r = GetRandomInt(500);
    SeedRandom(9);
    const std::vector<kit::DrawRecord> calls = DrawOf(*head);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_DOUBLE_EQ(calls[0].scale, 1.5 * (r + 1500) / 1000.0);
}

}  // namespace
