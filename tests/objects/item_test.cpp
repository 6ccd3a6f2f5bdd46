/*
 * Checks collectable items in a full game run from PlayerFixture: each case replays an input list,
 * spawns items through cItem's adders and runs frames. It covers falling under gravity with a
 * sideways pulse, homing on the ship when it is high up, close by or in fever, re-aiming every
 * sixth age, scattering on a miss or when no ship exists, points raising the fever ceiling,
 * removal below the play area and drawing. An item joins the live list during the frame after it
 * is added, so each case runs one frame before reading Items().
 */
#include "objects/item.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/game_math.h"
#include "core/key_conf.h"
#include "objects/player_fixture.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"

namespace {

using ItemTest = PlayerFixture;

// Copies the item manager's live list; every object there is taken to be an item.
std::vector<std::shared_ptr<cItemObj>> Items() {
    std::vector<std::shared_ptr<cItemObj>> items;
    for (const auto& obj : cItem::GetInstance().live) {
        items.push_back(std::static_pointer_cast<cItemObj>(obj));
    }
    return items;
}

TEST_F(ItemTest, AnItemFallsUnderGravityAndPulsesSideways) {
    StartReplayFrames({}, Params());
    cItem::AddMomo(250.0, 100.0, 0.0, 0.0);
    RunFrame();  // joins the manager
    const auto item = Items().at(0);
    EXPECT_EQ(item->value, 1);
    EXPECT_EQ(item->alpha, 200);
    EXPECT_EQ(item->minLife, 60);
    double y = 100.0;
    for (int age = 0; age < 20; ++age) {
        RunFrame();
        // The fall speed grows by 0.05 an update from 0, so after ages 0..2 y is 100 + 0.05 + 0.1
        // + 0.15 = 100.3.
        y += 0.05 * (age + 1);
        EXPECT_NEAR(item->y, y, 1e-9) << age;
        EXPECT_DOUBLE_EQ(item->x, 250.0);
        // The pulse moves 10 degrees each age, swinging the width between 0.8 and 1.2.
        EXPECT_DOUBLE_EQ(item->scale, 1.0 + 0.2 * KitCos(10.0 * age * kDegToRad));
        EXPECT_FALSE(item->homing);
    }
}

TEST_F(ItemTest, ItemsHomeWhenThePlayerIsHighUpCloseByOrInFever) {
    struct Case {
        const char* name;
        double playerY;
        double itemDx, itemDy;  // from the player
        bool fever;
        bool homes;
    };
    // An item homes when the player is above y 150, when it is strictly within 200 on both axes,
    // or during fever.
    const Case cases[] = {
        {"player above 150", 149.0, -150.0, 300.0, false, true},
        {"player at 150", 150.0, -150.0, 300.0, false, false},
        {"inside the 200 box", 500.0, -199.0, -199.0, false, true},
        {"on the box's x edge", 500.0, -200.0, -100.0, false, false},
        {"on the box's y edge", 500.0, 100.0, -200.0, false, false},
        {"fever", 500.0, -210.0, -300.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartReplayFrames({}, Params());
        Player().y = c.playerY;
        cItem::AddMomo(Player().x + c.itemDx, c.playerY + c.itemDy, 0.0, 0.0);
        RunFrame();
        if (c.fever) Score().StartFever();
        const auto item = Items().at(0);
        const double x = item->x, y = item->y;
        RunFrame();
        EXPECT_EQ(item->homing != 0, c.homes);
        if (c.homes) {
            // The heading is taken from the item's position before the frame, and the item moves
            // at 20 along it.
            const double a = KitAtan2(Player().y - y, Player().x - x) * kRadToDeg * kDegToRad;
            EXPECT_DOUBLE_EQ(item->vx, 20.0 * KitCos(a));
            EXPECT_DOUBLE_EQ(item->vy, 20.0 * KitSin(a));
        } else {
            // Not homing, it only gained one gravity step.
            EXPECT_DOUBLE_EQ(item->vy, 0.05);
        }
        Clean();
    }
}

TEST_F(ItemTest, AHomingItemReAimsEverySixthFrameOfItsAge) {
    // The player drifts right while an item far below homes on it.
    StartReplayFrames(std::vector<uint32_t>(14, Mask({kActionRight})), Params(0));
    // High enough that the item homes from far below.
    Player().y = 140.0;
    cItem::AddMomo(200.0, 560.0, 0.0, 0.0);
    RunFrame();
    const auto item = Items().at(0);
    double vx = 0.0, vy = 0.0;
    for (int age = 0; age < 13; ++age) {
        SCOPED_TRACE(age);
        const double x = item->x, y = item->y;
        RunFrame();
        // The heading is recomputed at ages 0, 6 and 12 and held between them.
        if (age % 6 == 0) {
            const double a = KitAtan2(Player().y - y, Player().x - x) * kRadToDeg * kDegToRad;
            vx = 20.0 * KitCos(a);
            vy = 20.0 * KitSin(a);
        }
        EXPECT_DOUBLE_EQ(item->vx, vx);
        EXPECT_DOUBLE_EQ(item->vy, vy);
        EXPECT_DOUBLE_EQ(item->x, x + vx);
    }
}

TEST_F(ItemTest, AMissScattersHomingItemsDownwardAndStopsNewHoming) {
    StartReplayFrames({}, Params());
    const double px = Player().x, py = Player().y;
    cItem::AddMomo(px - 150.0, py - 150.0, 0.0, 0.0);     // homes
    cItem::AddMomo(px + 300.0, py - 300.0, 0.0, 0.0);     // falls
    cItem::AddKinMomo(px + 100.0, py - 180.0, 0.0, 0.0);  // homes
    RunFrame();
    RunFrame();
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->homing && !items[1]->homing && items[2]->homing);
    const double fallerVy = items[1]->vy;

    // A bullet placed on the ship causes the miss.
    PlaceProbe(cBullet::GetInstance(), px, py);
    testsupport::cRandomDrawRecorder recorder;
    RunFrame();
    ASSERT_EQ(Player().life, 0);
    // One draw per homing item, in the manager's order.
    const std::vector<int> headings = recorder.ResultsOfBound(90000);
    ASSERT_EQ(headings.size(), 2u);
    const int scattered[] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        const auto& item = items[static_cast<size_t>(scattered[i])];
        // Each scattered item draws a heading of 45 to 135 degrees, so it flies at 2 downward
        // before gravity adds 0.05.
        const double t = (headings[static_cast<size_t>(i)] + 45000) / 1000.0 * kDegToRad;
        EXPECT_FALSE(item->homing);
        EXPECT_DOUBLE_EQ(item->vx, 2.0 * KitCos(t));
        EXPECT_DOUBLE_EQ(item->vy, 2.0 * KitSin(t) + 0.05);
        EXPECT_GT(item->vy, 0.0);
    }
    // An item that was not homing keeps falling as before.
    EXPECT_DOUBLE_EQ(items[1]->vy, fallerVy + 0.05);

    // While the ship is missed no item homes, close by or not.
    recorder.draws.clear();
    Run(10);
    for (const auto& item : items) EXPECT_FALSE(item->homing);
    EXPECT_TRUE(recorder.ResultsOfBound(90000).empty());
}

TEST_F(ItemTest, WithoutAShipHomingItemsAreThrownAwayAsInAMiss) {
    StartReplayFrames({}, Params());
    cItem::AddMomo(Player().x, Player().y - 150.0, 0.0, 0.0);
    RunFrame();
    RunFrame();
    const auto item = Items().at(0);
    ASSERT_TRUE(item->homing);
    cPlayer::GetInstance().Clear();
    // With no ship left, homing items are thrown off as on a miss.
    cPlayer::GetInstance().currentPlayer.reset();
    RunFrame();
    EXPECT_FALSE(item->homing);
    EXPECT_GT(item->vy, 0.0);
}

TEST_F(ItemTest, CollectedPointsRaiseTheFeverCeilingBySixForEveryTen) {
    struct Case {
        int momo;
        int kinMomo;
        int points;
        int feverMax;
    };
    // A Momo is worth 1 point and a KinMomo 10; each full 10 points adds 6 to the ceiling of 600,
    // so 21 points give 612.
    const Case cases[] = {{9, 0, 9, 600}, {10, 0, 10, 606}, {0, 1, 10, 606}, {1, 2, 21, 612}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        StartReplayFrames({}, Params());
        for (int i = 0; i < c.momo; ++i) cItem::AddMomo(Player().x, Player().y, 0.0, 0.0);
        for (int i = 0; i < c.kinMomo; ++i) cItem::AddKinMomo(Player().x, Player().y, 0.0, 0.0);
        // Items placed on the ship are collected in the frame after they join.
        RunFrame();
        RunFrame();
        EXPECT_TRUE(Items().empty());
        EXPECT_EQ(Score().current->itemPoints, c.points);
        EXPECT_EQ(Score().feverMax, c.feverMax);
        Clean();
    }
}

TEST_F(ItemTest, ItemsBelowThePlayAreaLastUntilTheirMinimumLife) {
    struct Case {
        bool kin;
        int lastUpdate;  // the update that removes it
    };
    // A Momo is removed in the 61st update after joining, a KinMomo in the 181st.
    const Case cases[] = {{false, 61}, {true, 181}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kin);
        StartReplayFrames({}, Params());
        // Level with the ship's x edge of reach: it never homes.
        if (c.kin) {
            cItem::AddKinMomo(Player().x - 200.0, 610.0, 0.0, 0.0);
        } else {
            cItem::AddMomo(Player().x - 200.0, 610.0, 0.0, 0.0);
        }
        RunFrame();
        Run(c.lastUpdate - 1);
        EXPECT_EQ(Items().size(), 1u);
        RunFrame();
        EXPECT_TRUE(Items().empty());
        Clean();
    }
}

TEST_F(ItemTest, AnItemIsDrawnAroundItsCentreSqueezedSidewaysByItsPulse) {
    StartReplayFrames({}, Params());
    cItem::AddKinMomo(250.0, 100.0, 0.0, 0.0);
    RunFrame();
    // By age 4 the pulse has moved the width off 1.
    Run(4);
    const auto item = Items().at(0);
    headless::SetDrawRecording(true);
    headless::ClearDrawCalls();
    item->Draw();
    const std::vector<kit::DrawRecord> calls = headless::DrawCalls();
    headless::SetDrawRecording(false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].op, "DrawImageRotatedPivotXY");
    // The pivot of 16,16 draws the item around its centre.
    EXPECT_EQ(calls[0].pivotX, 16);
    EXPECT_EQ(calls[0].pivotY, 16);
    EXPECT_DOUBLE_EQ(calls[0].scale, item->scale);
    EXPECT_DOUBLE_EQ(calls[0].scaleY, 1.0);
    EXPECT_NE(item->scale, 1.0);
    // The item's alpha of 200 is passed as the blend value.
    EXPECT_EQ(calls[0].blendParam, 200);
}

}  // namespace
