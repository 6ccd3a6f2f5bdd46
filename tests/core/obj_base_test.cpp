/*
 * Tests the object base's collision rules, contact damage, distance and play-area checks, setup
 * from an image entry, steering, drawing and frame animation. Shape and Make build bare objects
 * whose hit sizes, life and flags are set directly, so each case states only geometry and state; a
 * sizeY of 0 makes the object a circle of radius sizeX in these cases. ObjDrawTest creates a small
 * render target and lists it as the entry's second handle, so frame 1 selects it, and the headless
 * platform records every draw call for the checks to read back. Tests that point the player
 * position globals at their own storage put the previous pointers back before they return.
 */
#include "core/obj_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/screen_geometry.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Later fields have defaults (alive, collidable, life 1), so a case's initialiser lists only the
// fields up to the one it changes.
struct Shape {
    double x, y, sizeX, sizeY;
    int life = 1;
    uint8_t collidable = 1;
    uint8_t alive = 1;
};

// Unique ownership is enough here because HitTest and HitCheck take the other object by reference.
std::unique_ptr<cObjBase> Make(const Shape& s) {
    auto obj = std::make_unique<cObjBase>();
    obj->x = s.x;
    obj->y = s.y;
    obj->hitSizeX = s.sizeX;
    obj->hitSizeY = s.sizeY;
    obj->life = s.life;
    obj->collidable = s.collidable;
    obj->alive = s.alive;
    return obj;
}

// Sets the singleton's standard screen before its play area; the play-area cases below rely on
// that area running from x 175 to 625 and y 0 to 600.
void SetPlayArea() {
    cScreenGeometry& g = cScreenGeometry::GetInstance();
    g.SetStandardScreen();
    g.SetStandardPlayArea();
}

TEST(CollisionTest, HitTestCases) {
    struct Case {
        const char* name;
        Shape a, b;
        bool hit;
    };
    // Circles hit when touching: from (0,0) to (3,4) the distance is 5 = 3 + 2, and 4.001 on y
    // pushes them apart. Boxes with half-sizes 2 whose centres are 4 apart only touch, and that is
    // no hit, so boxes need strict overlap. A circle against a box hits only with its centre
    // strictly inside the box's height and its reach on x short of the box: 4.9 < 3 + 2 hits, 5
    // does not.
    const Case cases[] = {
        {"circles touching", {0, 0, 3, 0}, {3, 4, 2, 0}, true},
        {"circles apart", {0, 0, 3, 0}, {3, 4.001, 2, 0}, false},
        {"circles overlapping", {10, 10, 1, 0}, {10.5, 10, 1, 0}, true},
        {"box edges touching on x", {0, 0, 2, 2}, {4, 0, 2, 2}, false},
        {"box edges touching on y", {0, 0, 2, 2}, {0, 4, 2, 2}, false},
        {"box corners touching", {0, 0, 2, 2}, {4, 4, 2, 2}, false},
        {"boxes overlapping", {0, 0, 2, 2}, {3.9, -3.9, 2, 2}, true},
        {"circle centre inside box height", {0, -1.9, 3, 0}, {0, 0, 2, 2}, true},
        {"circle centre on box edge", {0, -2, 3, 0}, {0, 0, 2, 2}, false},
        {"circle over the corner, centre above", {0, -2.5, 3, 0}, {0, 0, 2, 2}, false},
        {"circle beside box, reach on x", {4.9, 0, 3, 0}, {0, 0, 2, 2}, true},
        {"circle beside box, x touching", {5, 0, 3, 0}, {0, 0, 2, 2}, false},
        {"zero hit size never collides", {0, 0, 0, 0}, {0, 0, 5, 0}, false},
        {"zero hit size box never collides", {0, 0, 0, 4}, {0, 0, 5, 5}, false},
        {"life 0 never collides", {0, 0, 3, 0, 0}, {0, 0, 3, 0}, false},
        {"negative life never collides", {0, 0, 3, 0}, {0, 0, 3, 0, -5}, false},
        {"not collidable", {0, 0, 3, 0, 1, 0}, {0, 0, 3, 0}, false},
        // Not alive but with life left: still collides in the frame it died.
        {"not alive but life left", {0, 0, 3, 0, 1, 1, 0}, {0, 0, 3, 0}, true},
    };
    // Each pair is tested in both orders, so a one-sided rule fails here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Make(c.a);
        auto b = Make(c.b);
        EXPECT_EQ(a->HitTest(*b), c.hit);
        EXPECT_EQ(b->HitTest(*a), c.hit);  // the rule is symmetric
    }
}

// toSelf is the damage taken by the object whose HitCheck runs, toOther the damage to its
// argument. A side's hit count rises by one only when it takes non-zero damage: with {2, 5}, self
// goes 10 to 8 and other 10 to 5, each with one hit.
TEST(CollisionTest, HitCheckAppliesDamageOnlyOnContact) {
    struct Case {
        int toSelf, toOther;
        bool touching;
        int selfHits, selfLife, otherHits, otherLife;
    };
    const Case cases[] = {
        {0, 0, true, 0, 10, 0, 10},   // reports the contact, changes nothing
        {1, 0, true, 1, 9, 0, 10},    // items against the player: the item pays
        {0, 3, true, 0, 10, 1, 7},    // the other pays
        {2, 5, true, 1, 8, 1, 5},     // both pay
        {4, 4, false, 0, 10, 0, 10},  // no contact, no change
    };
    for (const Case& c : cases) {
        auto self = Make({0, 0, 3, 0, 10});
        // At x 1 the two radius-3 circles overlap; at x 100 they are far apart.
        auto other = Make({c.touching ? 1.0 : 100.0, 0, 3, 0, 10});
        EXPECT_EQ(self->HitCheck(*other, c.toSelf, c.toOther), c.touching);
        EXPECT_EQ(self->hits, c.selfHits);
        EXPECT_EQ(self->life, c.selfLife);
        EXPECT_EQ(other->hits, c.otherHits);
        EXPECT_EQ(other->life, c.otherLife);
        EXPECT_EQ(self->IsHit(), c.selfHits != 0);
    }
}

// From (175,0) to (178,4) dx is 3 and dy is 4, so the squared distance is 25.
TEST(ObjBaseTest, DistanceAndPlayArea) {
    SetPlayArea();
    auto a = Make({175, 0, 10, 0});
    auto b = Make({178, 4, 10, 0});
    EXPECT_EQ(a->GetDistanceSq(*b), 25.0);
    a->alive = 0;
    EXPECT_EQ(a->GetDistanceSq(*b), -1.0);  // dead: -1 whatever the distance
    // Only the caller's own alive flag gives -1; a dead argument is still measured.
    EXPECT_EQ(b->GetDistanceSq(*a), 25.0);

    // (175, 0) is the play area's corner: on the edge is inside.
    EXPECT_FALSE(a->IsOutOfPlayArea(0));
    struct Case {
        double x, y;
        int margin;
        bool out;
    };
    // The margin scales the object's hit size: with hitSizeX 10 and margin 2 the object may stand
    // 20 outside, so x 160 (15 out) is inside and 154.9 (20.1 out) is out.
    const Case cases[] = {
        {625, 600, 0, false},  {174.9, 300, 0, true}, {625.1, 300, 0, true},
        {400, -0.1, 0, true},  {400, 600.1, 0, true}, {160, 300, 2, false},  // 15 < 10 x 2
        {154.9, 300, 2, true},
    };
    for (const Case& c : cases) {
        a->x = c.x;
        a->y = c.y;
        EXPECT_EQ(a->IsOutOfPlayArea(c.margin), c.out) << c.x << "," << c.y << " m" << c.margin;
    }
}

TEST(ObjBaseTest, InitSetVelocityAndAim) {
    cImgData entry("E");
    entry.hitSizeX = 3.5;
    entry.hitSizeY = 2;
    auto obj = std::make_shared<cObjBase>();
    obj->life = 7;
    // Arguments in order: layer, shared self, x, y, angle, speed, alpha, blend mode, image entry,
    // row, scale. The hit sizes come from the entry times the scale: 3.5 x 2 = 7 and 2 x 2 = 4.
    obj->Init(13, obj, 100, 200, 90, 4, 128, BlendAdd, &entry, 2, 2.0);
    EXPECT_EQ(obj->GetShared(), obj);
    EXPECT_EQ(obj->layer, 13);
    EXPECT_EQ(obj->x, 100);
    EXPECT_EQ(obj->y, 200);
    EXPECT_EQ(obj->angle, 90);
    EXPECT_EQ(obj->speed, 4);
    EXPECT_EQ(obj->alpha, 128);
    EXPECT_EQ(obj->blendMode, BlendAdd);
    EXPECT_EQ(obj->image, &entry);
    EXPECT_EQ(obj->row, 2);
    EXPECT_EQ(obj->collidable, 1);
    EXPECT_EQ(obj->hitSizeX, 7.0);
    EXPECT_EQ(obj->hitSizeY, 4.0);
    EXPECT_EQ(obj->life, 7);  // left to the spawner
    // The game's own degree factor, not pi / 180.
    EXPECT_EQ(obj->vx, KitCos(90 * 0.01745277777777778) * 4);
    EXPECT_EQ(obj->vy, KitSin(90 * 0.01745277777777778) * 4);
    EXPECT_NE(obj->vx, 0.0);

    // Setting vx 3, vy 0 from (0, 3) shows that angle 0 points along +x.
    obj->SetVelocity(0, 3);
    EXPECT_EQ(obj->vx, 3.0);
    EXPECT_EQ(obj->vy, 0.0);
    EXPECT_EQ(obj->angle, 90);  // heading and speed stay
    obj->Stop();
    EXPECT_EQ(obj->vx, 0.0);
    EXPECT_EQ(obj->vy, 0.0);

    // Without an entry the hit fields keep their values.
    auto plain = std::make_shared<cObjBase>();
    plain->hitSizeX = 5;
    plain->Init(0, plain, 0, 0, 0, 0, 255, BlendAlpha, nullptr, 0, 3.0);
    EXPECT_EQ(plain->hitSizeX, 5.0);
    EXPECT_EQ(plain->collidable, 0);
    plain.reset();
    EXPECT_EQ(obj->GetShared(), obj);

    // The player stands 10 right of and 10 below the object at (100,200).
    double px = 110, py = 210;
    double* keptX = g_pPlayerX;
    double* keptY = g_pPlayerY;
    g_pPlayerX = &px;
    g_pPlayerY = &py;
    EXPECT_EQ(obj->GetAngleToPlayer(), KitAtan2(10.0, 10.0) * 57.29746936176985);
    g_pPlayerX = keptX;
    g_pPlayerY = keptY;
}

// The player object is destroyed while the globals point into it, so the checks below read what
// its destruction left behind.
TEST(ObjBaseTest, PlayerPositionOutlivesThePlayer) {
    double* keptX = g_pPlayerX;
    double* keptY = g_pPlayerY;
    auto player = std::make_unique<cObjBase>();
    player->x = 321;
    player->y = 456;
    g_pPlayerX = &player->x;
    g_pPlayerY = &player->y;
    auto enemy = Make({321, 400, 1, 0});
    player.reset();
    // The readers keep the last place the player was, never freed memory.
    ASSERT_NE(g_pPlayerX, nullptr);
    EXPECT_EQ(*g_pPlayerX, 321.0);
    EXPECT_EQ(*g_pPlayerY, 456.0);
    // The enemy at (321,400) has the player 56 below it and 0 across.
    EXPECT_EQ(enemy->GetAngleToPlayer(), KitAtan2(56.0, 0.0) * 57.29746936176985);
    g_pPlayerX = keptX;
    g_pPlayerY = keptY;
}

// The speed of 5 sets the length of every velocity SteerTowards produces below.
TEST(ObjBaseTest, SteerTowards) {
    auto target = std::make_shared<cObjBase>();
    auto obj = Make({100, 100, 1, 0});
    obj->speed = 5;

    // Target on the object itself: straight down at speed.
    target->x = 100;
    target->y = 100;
    obj->vx = 5;
    obj->vy = 0;
    obj->SteerTowards(target, 180);
    EXPECT_EQ(obj->vx, 0.0);
    EXPECT_EQ(obj->vy, 5.0);
    EXPECT_DOUBLE_EQ(obj->angle, KitAtan2(5.0, 0.0) * kRadToDeg);

    // Within the turn: the velocity takes the target's direction at speed.
    target->x = 200;
    target->y = 200;
    obj->vx = 5;
    obj->vy = 0;
    obj->SteerTowards(target, 90);
    EXPECT_NEAR(obj->vx, 5 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(obj->vy, 5 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(obj->angle, 45 * kRadToDeg * (3.141592653589793 / 180), 1e-9);

    // Beyond the turn: the velocity turns by the limit, towards the target's side.
    const double a = 10 * kDegToRad;
    obj->vx = 5;
    obj->vy = 0;
    obj->SteerTowards(target, 10);
    EXPECT_DOUBLE_EQ(obj->vx, 5 * KitCos(a));
    EXPECT_DOUBLE_EQ(obj->vy, 5 * KitSin(a));  // +a: clockwise on screen
    target->y = 0;
    obj->vx = 5;
    obj->vy = 0;
    obj->SteerTowards(target, 10);
    EXPECT_DOUBLE_EQ(obj->vx, 5 * KitCos(a));
    EXPECT_DOUBLE_EQ(obj->vy, -5 * KitSin(a));

    // A target that is gone: nothing changes.
    std::weak_ptr<cObjBase> gone = target;
    target.reset();
    obj->vx = 1;
    obj->vy = 2;
    obj->SteerTowards(gone, 10);
    EXPECT_EQ(obj->vx, 1.0);
    EXPECT_EQ(obj->vy, 2.0);
}

// Both SetUp and TearDown switch off the colour override and the hit-area switch, so a failed test
// leaves neither on for the next.
class ObjDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        g_ColorOverrideOn = 0;
        g_ShowHitAreas = 0;
        m_Image = CreateRenderTargetImage(8, 8, 1);
        ASSERT_GT(m_Image, 0);
        // Index 0 holds a number no image was created for; only frame 1 reaches the render target.
        m_Entry.handles = {1234567, m_Image};
    }
    void TearDown() override {
        g_ColorOverrideOn = 0;
        g_ShowHitAreas = 0;
        m_Entry.handles.clear();
        DeleteHandle(m_Image);
    }

    cImgData m_Entry{"T"};
    ImageHandle m_Image = -1;
};

// The colour 0x112233 splits with its high byte as red, as the checks on the record show.
TEST_F(ObjDrawTest, DefaultDrawUsesTheFrameCellAndTheColour) {
    cObjBase obj;
    obj.image = &m_Entry;
    obj.frame = 1;
    obj.x = 10.9;
    obj.y = -3.7;
    obj.angle = 90;
    obj.scale = 1.5;
    obj.alpha = 77;
    obj.blendMode = BlendAdd;
    obj.colour = 0x112233;
    obj.Draw();
    ASSERT_EQ(headless::DrawCalls().size(), 1u);
    const kit::DrawRecord& r = headless::DrawCalls()[0];
    EXPECT_STREQ(r.op, "DrawImageRotated");
    EXPECT_EQ(r.handle, m_Image);
    EXPECT_EQ(r.x, 10);  // truncated toward zero
    EXPECT_EQ(r.y, -3);
    EXPECT_EQ(r.scale, 1.5);
    EXPECT_EQ(r.angle, 90 * 0.01745277777777778);
    EXPECT_EQ(r.transparent, 1);
    EXPECT_EQ(r.mirror, 0);
    EXPECT_EQ(r.blendMode, BlendAdd);
    EXPECT_EQ(r.blendParam, 77);
    EXPECT_EQ(r.colorR, 0x11);
    EXPECT_EQ(r.colorG, 0x22);
    EXPECT_EQ(r.colorB, 0x33);

    // The override's low byte is red.
    headless::ClearDrawCalls();
    g_ColorOverrideOn = 1;
    g_ColorOverride = 0x405060;
    obj.Draw();
    ASSERT_EQ(headless::DrawCalls().size(), 1u);
    EXPECT_EQ(headless::DrawCalls()[0].colorR, 0x60);
    EXPECT_EQ(headless::DrawCalls()[0].colorG, 0x50);
    EXPECT_EQ(headless::DrawCalls()[0].colorB, 0x40);
    // Clearing turns the switch off without changing the stored override colour.
    ClearDrawColorOverride();
    EXPECT_EQ(g_ColorOverrideOn, 0);

    // A frame outside the cells, or no entry at all, draws nothing.
    headless::ClearDrawCalls();
    // With two handles, frames 2, -1 and 1000 each fall outside the list.
    for (int frame : {2, -1, 1000}) {
        obj.frame = frame;
        obj.Draw();
    }
    obj.image = nullptr;
    obj.frame = 0;
    obj.Draw();
    EXPECT_TRUE(headless::DrawCalls().empty());
}

TEST_F(ObjDrawTest, ApplyDrawColorAndHitAreas) {
    int colour = 0xA0B0C0;
    // The applied colour is taken by the next draw, here the rectangle.
    ApplyDrawColor(&colour);
    DrawRect(0, 0, 1, 1, 0, 1);
    ASSERT_EQ(headless::DrawCalls().size(), 1u);
    EXPECT_EQ(headless::DrawCalls()[0].colorR, 0xA0);
    EXPECT_EQ(headless::DrawCalls()[0].colorB, 0xC0);

    headless::ClearDrawCalls();
    // The circle's centre 50.5 and radius 4.5 reach the renderer as 50 and 4.
    auto circle = Make({50.5, 60, 4.5, 0});
    // Half-sizes 8 and 4 around (100,100) give the rectangle 92..108 by 96..104.
    auto box = Make({100, 100, 8, 4});
    circle->DrawHitArea(0xFF0000);
    EXPECT_TRUE(headless::DrawCalls().empty());  // switch off: nothing

    g_ShowHitAreas = 1;
    // The circle is drawn with alpha blending at the object's own alpha, 100.
    circle->alpha = 100;
    circle->DrawHitArea(0xFF0000);
    box->DrawHitArea(0x00FF00);
    const auto& calls = headless::DrawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_STREQ(calls[0].op, "DrawCircleShape");
    EXPECT_EQ(calls[0].x, 50);
    EXPECT_EQ(calls[0].x2, 4);  // radius
    EXPECT_EQ(calls[0].color, 0xFF0000u);
    EXPECT_EQ(calls[0].blendMode, BlendAlpha);
    EXPECT_EQ(calls[0].blendParam, 100);
    EXPECT_STREQ(calls[1].op, "DrawRect");
    EXPECT_EQ(calls[1].x, 92);
    EXPECT_EQ(calls[1].y, 96);
    EXPECT_EQ(calls[1].x2, 108);
    EXPECT_EQ(calls[1].y2, 104);
    EXPECT_EQ(calls[1].color, 0x00FF00u);
}

TEST(ObjBaseTest, AnimationHoldsEachFrameForTheWaitAndWraps) {
    struct Case {
        int frames, frameWait;
        std::vector<int> seen;  // frame after each step
    };
    // A wait of 0 advances every step; a wait of 1 holds each frame for two steps, so frame 0
    // shows once before the first hold and then 1, 1, 2, 2 follow. Strips of one or zero frames
    // stay on frame 0.
    const Case cases[] = {
        {3, 0, {1, 2, 0, 1, 2, 0}},
        {3, 1, {0, 1, 1, 2, 2, 0}},
        {1, 0, {0, 0, 0, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0, 0, 0}},  // no strip: the frame stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames, wait " + std::to_string(c.frameWait));
        cImgData entry("Strip");
        entry.frames = c.frames;
        entry.frameWait = c.frameWait;
        cObjBase obj;
        obj.image = &entry;
        std::vector<int> seen;
        for (size_t i = 0; i < c.seen.size(); ++i) {
            obj.AdvanceAnimation();
            seen.push_back(obj.frame);
        }
        EXPECT_EQ(seen, c.seen);
    }
    // An object with no image entry keeps frame 0.
    cObjBase bare;
    bare.AdvanceAnimation();
    EXPECT_EQ(bare.frame, 0);
}

}  // namespace
