// Laser walls: the root that follows its owner, the row of pieces it lays, and how they end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/game_math.h"
#include "laser_fixture.h"
#include "platform/kit_math.h"

namespace {

class LaserWallTest : public LaserFixture {
public:
    static std::shared_ptr<cLaserObj_Wall> AddWall(const std::shared_ptr<cObjBase>& owner,
                                                   int pieces, double angle, double scale) {
        auto root = std::make_shared<cLaserObj_Wall>(pieces, 3, owner, angle, scale);
        cLaser::GetInstance().AddObj(root);
        return root;
    }
    static std::vector<std::shared_ptr<cLaserObj_Wall>> Pieces() {
        std::vector<std::shared_ptr<cLaserObj_Wall>> out;
        for (auto& w : Live<cLaserObj_Wall>())
            if (w->isPiece) out.push_back(w);
        return out;
    }
};

std::shared_ptr<cObjBase> MakeOwner(double x, double y) {
    auto owner = std::make_shared<cObjBase>();
    owner->x = x;
    owner->y = y;
    return owner;
}

TEST_F(LaserWallTest, PiecesLieInARowFromTheOwnerAndFollowIt) {
    auto owner = MakeOwner(300, 200);
    auto root = AddWall(owner, 5, 30, 1.0);
    EXPECT_DOUBLE_EQ(root->x, 300);
    EXPECT_EQ(root->image, cLaser::GetInstance().GetImgData("Dummy"));
    EXPECT_EQ(root->minLife, 99999);
    Flush();
    Pass();  // the root lays its pieces in its first update
    ASSERT_EQ(Pending<cLaserObj_Wall>().size(), 5u);
    Flush();
    for (int k = 0; k < 3; ++k) {
        owner->x += 10;
        owner->y -= 4;
        Step();
        const auto pieces = Pieces();
        ASSERT_EQ(pieces.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const cLaserObj_Wall& p = *pieces[i];
            EXPECT_EQ(p.number, i);
            EXPECT_EQ(p.row, 3);
            // The root moved first in this pass, so the pieces sit on the owner.
            EXPECT_DOUBLE_EQ(p.x, owner->x + i * 1.0 * 24 * KitCos(30 * kDegToRad)) << i;
            EXPECT_DOUBLE_EQ(p.y, owner->y + i * 1.0 * 24 * KitSin(30 * kDegToRad)) << i;
        }
    }
    // The root draws nothing; a piece is drawn wider across the row.
    EXPECT_TRUE(DrawOf(*root).empty());
    const std::vector<kit::DrawRecord> calls = DrawOf(*Pieces()[2]);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].op, "DrawImageRotatedPivotXY");
    EXPECT_EQ(calls[0].handle, RowHandle("LaserBase", 3));
    EXPECT_DOUBLE_EQ(calls[0].scale, 1.0);
    EXPECT_DOUBLE_EQ(calls[0].scaleY, 1.5);
    EXPECT_EQ(calls[0].blendMode, 2);
}

TEST_F(LaserWallTest, WallEndsInTheFirstUpdateAfterItsOwnerIsGone) {
    auto owner = MakeOwner(300, 200);
    std::weak_ptr<cLaserObj_Wall> root = AddWall(owner, 10, 90, 1.5);
    Flush();
    for (int k = 0; k < 5; ++k) Step();
    ASSERT_EQ(Pieces().size(), 10u);
    // A piece lies 36 pixels further along at scale 1.5.
    EXPECT_NEAR(Pieces()[9]->y - Pieces()[0]->y, 9 * 36 * KitSin(90 * kDegToRad), 1e-9);
    const int age = root.lock()->age.Get();
    owner.reset();
    Step();
    EXPECT_TRUE(cLaser::GetInstance().live.empty());
    EXPECT_TRUE(root.expired());
    EXPECT_GT(age, 0);
}

TEST_F(LaserWallTest, OwnerAliveFlagDoesNotEndTheWallOnlyItsRelease) {
    auto owner = MakeOwner(300, 200);
    AddWall(owner, 2, 0, 1.0);
    Flush();
    owner->alive = 0;  // still held by someone: the wall watches the reference, not the flag
    for (int k = 0; k < 3; ++k) Step();
    EXPECT_EQ(Live<cLaserObj_Wall>().size(), 3u);
}

TEST_F(LaserWallTest, RootOfAnOwnerAlreadyGoneEndsAtOnceWithoutPieces) {
    std::weak_ptr<cObjBase> gone;
    {
        auto owner = MakeOwner(1, 2);
        gone = owner;
    }
    auto root = AddWall(nullptr, 4, 0, 1.0);
    auto root2 = std::make_shared<cLaserObj_Wall>(4, 0, gone, 0.0, 1.0);
    cLaser::GetInstance().AddObj(root2);
    EXPECT_DOUBLE_EQ(root2->x, 0.0);
    Flush();
    Pass();
    EXPECT_TRUE(cLaser::GetInstance().pending.empty());
    EXPECT_FALSE(root->alive);
    EXPECT_FALSE(root2->alive);
    EXPECT_EQ(root->age.Get(), 0) << "no ageing in the update that ends it";
}

TEST_F(LaserWallTest, EraseFlagSetAsTheRootLaysItsPiecesEndsThemOneUpdateLater) {
    auto owner = MakeOwner(300, 200);
    std::weak_ptr<cLaserObj_Wall> root = AddWall(owner, 3, 0, 1.0);
    Flush();
    cLaser::GetInstance().StartErase();
    Step();  // the root lays its pieces and starts fading; they start one update later
    EXPECT_EQ(root.lock()->alpha, 245);
    int rootEnd = -1, piecesEnd = -1;
    for (int k = 2; k < 40 && piecesEnd < 0; ++k) {
        Step();
        if (rootEnd < 0 && root.expired()) rootEnd = k;
        const auto pieces = Pieces();
        if (!pieces.empty()) {
            EXPECT_EQ(pieces[0]->alpha, 255 - 10 * (k - 1)) << k;
            EXPECT_FALSE(pieces[0]->collidable);
            EXPECT_DOUBLE_EQ(pieces[2]->x, 348) << "never moved by a root that is gone";
        } else {
            piecesEnd = k;
        }
    }
    // The root fades out in its 25th update and is released at that flush; its pieces are
    // released a flush later, having read nothing of it in between.
    EXPECT_EQ(rootEnd, 25);
    EXPECT_EQ(piecesEnd, 26);
}

TEST_F(LaserWallTest, PieceWhoseRootIsGoneEndsWithoutReadingIt) {
    auto owner = MakeOwner(300, 200);
    std::weak_ptr<cLaserObj_Wall> root = AddWall(owner, 2, 0, 1.0);
    Flush();
    Step();
    Step();
    root.lock()->alive = 0;  // ended by some other hand while the owner lives
    Step();
    EXPECT_TRUE(root.expired());
    ASSERT_EQ(Pieces().size(), 2u);
    Step();
    EXPECT_TRUE(Pieces().empty());
}

}  // namespace
