// The background manager: its fields and Clear, the base picture, every creator's set-up, the
// plain drifting picture, the wire floors and the flashes.
#include "background/background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "background_fixture.h"
#include "core/game_math.h"
#include "platform/kit_math.h"

namespace {

using BackGroundTest = BackGroundFixture;

// ---- the manager ----

TEST_F(BackGroundTest, FieldsAsBuiltAndAfterClear) {
    const cBackGround fresh;
    // A newly built manager starts with a white base. Clear, checked below, leaves it black
    // instead.
    EXPECT_EQ(fresh.baseColor, 0xFFFFFF);
    EXPECT_EQ(fresh.gridOn, 0);
    EXPECT_EQ(fresh.gridColor, 0xFFFFFF);

    // SetBaseColor also sets baseColorOn.
    Mgr().SetBaseColor(0x306030);
    EXPECT_EQ(Mgr().baseColorOn, 1);
    EXPECT_EQ(Mgr().baseColor, 0x306030);
    Mgr().gridOn = 1;
    Mgr().gridColor = 0x000000;
    Mgr().AddImage(17, "Cloud1", 100, 0xFFFFFF, {300, 100}, 90.0, 3.0, 0.0);
    // The Step moves the cloud from pending into live. The flash added after it stays pending,
    // which gives one of each for Clear to empty.
    Step();
    Mgr().AddFillScreen(0, 45, 255, 0xFFFFFF);
    ASSERT_EQ(Mgr().live.size(), 1u);
    ASSERT_EQ(Mgr().pending.size(), 1u);

    Mgr().Clear();
    EXPECT_TRUE(Mgr().live.empty());
    EXPECT_TRUE(Mgr().pending.empty());
    EXPECT_EQ(Mgr().baseColor, 0x000000);  // a game starts black until its script picks
    EXPECT_EQ(Mgr().gridOn, 0);
    EXPECT_EQ(Mgr().gridColor, 0xFFFFFF);
}

TEST_F(BackGroundTest, DrawBaseTintsTheBaseAndTheGridOnlyWhileOn) {
    struct Case {
        bool overrideOn;
        bool gridOn;
    };
    const int overrideColour = 0x102030;  // low byte red: (0x30, 0x20, 0x10) as a tint
    // All four combinations of override and grid are checked.
    for (const Case& c :
         {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "override " << c.overrideOn << " grid " << c.gridOn);
        Mgr().baseColor = 0x306090;
        Mgr().gridOn = c.gridOn;
        Mgr().gridColor = 0xA0B0C0;
        g_ColorOverrideOn = c.overrideOn;
        g_ColorOverride = overrideColour;
        headless::ClearDrawCalls();
        Mgr().DrawBase();
        const auto draws = Filter("DrawImage");
        // The grid is drawn only while gridOn is set, and always after the base.
        ASSERT_EQ(draws.size(), c.gridOn ? 2u : 1u);

        const kit::DrawRecord& base = draws[0];
        EXPECT_EQ(base.handle, Cell("Base"));
        // 175 is the standard play area's left edge, the same left edge as the flash's rectangle
        // below.
        EXPECT_EQ(base.x, 175);
        EXPECT_EQ(base.y, 0);
        EXPECT_EQ(base.transparent, 0);
        EXPECT_EQ(base.blendMode, BlendNone);
        EXPECT_EQ(base.blendParam, 255);
        // Red reads 0x30 either way: base 0x306090, with red in the high byte, gives (0x30, 0x60,
        // 0x90), and the override gives (0x30, 0x20, 0x10). Only green and blue tell the two
        // apart.
        EXPECT_EQ(base.colorR, 0x30);
        EXPECT_EQ(base.colorG, c.overrideOn ? 0x20 : 0x60);
        EXPECT_EQ(base.colorB, c.overrideOn ? 0x10 : 0x90);
        if (!c.gridOn) continue;
        const kit::DrawRecord& grid = draws[1];
        EXPECT_EQ(grid.handle, Cell("Grid"));
        EXPECT_EQ(grid.x, 175);
        EXPECT_EQ(grid.transparent, 1);  // the grid keeps the base showing through
        EXPECT_EQ(grid.blendMode, BlendNone);
        // While the override is on, it tints the grid as well as the base.
        EXPECT_EQ(grid.colorR, c.overrideOn ? 0x30 : 0xA0);
        EXPECT_EQ(grid.colorB, c.overrideOn ? 0x10 : 0xC0);
    }
}

// ---- creators ----

struct SetUpCase {
    // One creator call and the fields it must leave on the object it creates.
    const char* name;
    std::function<cObjBase*()> make;  // the creator's answer (or null when it answers nothing)
    int layer;
    const char* image;  // null: no image entry
    double x, y;
    double vx, vy;
    double angle, speed;
    int alpha;
    double scale;
    int colour;
    int minLife;
    double drawRotation;
};

TEST_F(BackGroundTest, EveryCreatorSetsItsObjectUp) {
    // 1.57075 radians is the heading the downward creators use, so their vx and vy are the speed
    // times these two values.
    const double c = KitCos(1.57075), s = KitSin(1.57075);
    // Wraps a creator that returns nothing so that it fits make and answers null.
    auto none = [](auto add) {
        return [add]() -> cObjBase* {
            add();
            return nullptr;
        };
    };
    const SetUpCase cases[] = {
        {"wire grid slow", none([] {
             Mgr().AddWireGrid(0, 7, 0x003264, {400, 0}, 0.5);
         }),
         0, "WireFrame32", 400, 0, 0.5 * c, 0.5 * s, 90, 0.5, 255, 1.0, 0x003264, 999999, 0},
        {"wire grid at 1", none([] {
             Mgr().AddWireGrid(1, 7, 0x006496, {416, 0}, 1.0);
         }),
         1, "WireFrame64", 416, 0, c, s, 90, 1.0, 255, 1.0, 0x006496, 999999, 0},
        {"wire grid just below 1", none([] {
             // A speed just below 1 still takes the 32 picture. The 64 picture needs a speed of at
             // least 1.
             Mgr().AddWireGrid(1, 7, 0, {416, 0}, 0.999);
         }),
         1, "WireFrame32", 416, 0, 0.999 * c, 0.999 * s, 90, 0.999, 255, 1.0, 0, 999999, 0},
        {"forest",
         [] {
             // The position passed to AddForest does not become x and y (both stay 0). It goes to
             // drawPos, as the next test shows.
             return Mgr().AddForest(9, {400, 300}, 0.0, 3.0);
         },
         0, "Forest", 0, 0, 3 * c, 3 * s, 0, 3.0, 255, 1.0, 0xFFFFFF, 999999, 0},
        // The rotation turns the picture and is the object's angle; it still moves straight down.
        {"turned forest",
         [] {
             return Mgr().AddForest(9, {400, 300}, 30.0, 3.0);
         },
         0, "Forest", 0, 0, 3 * c, 3 * s, 30, 3.0, 255, 1.0, 0xFFFFFF, 999999, 30},
        {"forest road",
         [] {
             return Mgr().AddForestLoad(9, {400, 300}, 0.0, 5.0);
         },
         0, "Forest", 0, 0, 5 * c, 5 * s, 0, 5.0, 255, 1.0, 0xFFFFFF, 999999, 0},
        {"cloud", none([] {
             // minLife 1000 is 2000 / 2, the speed with its fraction dropped. The alpha of 100 is
             // the third argument, and 12 becomes drawRotation.
             Mgr().AddImage(17, "Cloud2", 100, 0xC8C8C8, {300, -500}, 90, 2.5, 12.0);
         }),
         17, "Cloud2", 300, -500, 2.5 * KitCos(90 * kDegToRad), 2.5 * KitSin(90 * kDegToRad), 90,
         2.5, 100, 1.0, 0xC8C8C8, 1000, 12.0},
        // A kind without pictures shows the creator's own set-up; the kinds' pictures, scales
        // and blends are the sky's tests.
        {"cloud heaven",
         [] {
             // The first argument is the kind and the second the layer, so layer 1 here. The
             // heading is 180 and the scale is 0.
             return Mgr().AddCloudHeaven(3, 1, 250, {610, 250}, 1.0);
         },
         1, nullptr, 610, 250, KitCos(180 * kDegToRad), KitSin(180 * kDegToRad), 180, 1.0, 250, 0.0,
         0xFFFFFF, 999999, 0},
        {"flash", none([] { Mgr().AddFillScreen(9, 45, 255, 0xFFFFFF); }), 4, "Forest", 0, 0, 0, 0,
         0, 0.0, 255, 1.0, 0xFFFFFF, 70, 0},
        {"short flash", none([] { Mgr().AddFillScreen(9, 6, 150, 0x123456); }), 4, "Forest", 0, 0,
         0, 0, 0, 0.0, 150, 1.0, 0x123456, 21, 0},
        {"stone road", [] { return Mgr().AddStoneTailLoad(-1.0, 25.0); }, 0, nullptr, 0, 0,
         -KitCos(-90 * kDegToRad), -KitSin(-90 * kDegToRad), -90, -1.0, 255, 1.0, 0xFFFFFF, 999999,
         25.0},
        {"cloud circle", [] { return Mgr().AddCloudCircle(-0.1, 1.0); }, 0, "CloudCircle", 0, 0, 0,
         0, 0, 0.0, 255, 1.0, 0xFFFFFF, 999999, 0},
        // The escape skies' colour is the screen behind their ceiling.
        {"cloud escape", [] { return Mgr().AddCloudEscape(); }, 0, "CloudCircle", 0, 0, 0, 0, 0,
         0.0, 255, 1.0, 0x2965AD, 999999, 0},
        {"cloud escape ex", [] { return Mgr().AddCloudEscapeEx(); }, 0, "CloudCircle", 0, 0, 0, 0,
         0, 0.0, 255, 1.0, 0x0E0032, 999999, 0},
    };
    // Each case starts from a cleared manager, so exactly one object is pending.
    for (const SetUpCase& k : cases) {
        SCOPED_TRACE(k.name);
        Clean();
        cObjBase* answer = k.make();
        const auto obj = Pending<cBackGroundObj>();
        ASSERT_NE(obj, nullptr);
        if (answer) EXPECT_EQ(answer, obj.get());
        EXPECT_TRUE(Mgr().live.empty());  // live from the end of the frame
        // self is a weak pointer that leads back to the same shared object held in pending.
        EXPECT_EQ(obj->self.lock(), obj);
        EXPECT_EQ(obj->layer, k.layer);
        EXPECT_EQ(obj->image, k.image ? Mgr().FindImgData(k.image) : nullptr);
        EXPECT_EQ(obj->x, k.x);
        EXPECT_EQ(obj->y, k.y);
        // Velocities are products of trigonometric values, so they are compared within a
        // tolerance.
        EXPECT_NEAR(obj->vx, k.vx, 1e-12);
        EXPECT_NEAR(obj->vy, k.vy, 1e-12);
        EXPECT_EQ(obj->angle, k.angle);
        EXPECT_EQ(obj->speed, k.speed);
        EXPECT_EQ(obj->alpha, k.alpha);
        EXPECT_EQ(obj->blendMode, BlendAlpha);
        EXPECT_EQ(obj->row, 0);
        EXPECT_EQ(obj->scale, k.scale);
        EXPECT_EQ(obj->colour, k.colour);
        EXPECT_EQ(obj->age.Get(), 0);
        EXPECT_EQ(obj->minLife, k.minLife);
        EXPECT_EQ(obj->drawRotation, k.drawRotation);
        EXPECT_EQ(obj->hitSizeX, 0.0);  // backgrounds never collide
    }
}

TEST_F(BackGroundTest, CreatorsFillTheirKindsOwnFields) {
    // The returned pointer is the pending object, usable before any Step.
    cBGObj_Forest* forest = Mgr().AddForest(0, {400, 300}, 0.0, 3.0);
    EXPECT_EQ(forest->drawPos.x, 400.0);
    EXPECT_EQ(forest->drawPos.y, 300.0);
    cBGObj_ForestLoad* road = Mgr().AddForestLoad(0, {350, 250}, 0.0, 5.0);
    EXPECT_EQ(road->drawPos.x, 350.0);
    EXPECT_EQ(road->starOn, 0);
    EXPECT_EQ(road->groundImage, Mgr().FindImgData("Tuti"));
    EXPECT_EQ(road->treeImage, Mgr().FindImgData("ForestLoad"));
    EXPECT_EQ(road->starImage, Mgr().FindImgData("StarBack"));
    // Every layer offset starts at y 0.
    for (const cVec2& offset : road->layerOffsets) EXPECT_EQ(offset.y, 0.0);
    EXPECT_EQ(Mgr().AddCloudHeaven(1, 17, 150, {400, 590}, 2.0)->kind, 1);
    cBGObj_StoneTailLoad* stone = Mgr().AddStoneTailLoad(-1.0, 25.0);
    EXPECT_EQ(stone->leftTreeOffset, 50);
    EXPECT_EQ(stone->rightTreeOffset, 200);
    cBGObj_CloudCircle* circle = Mgr().AddCloudCircle(-0.1, 1.0);
    EXPECT_EQ(circle->turnSpeed, -0.1);
    EXPECT_EQ(circle->scrollSpeed, 1.0);
    // The five creator calls above leave five objects pending.
    EXPECT_EQ(Mgr().pending.size(), 5u);

    // The scripts steer through these.
    forest->SetDrawPos({500, 200});
    forest->AddRotation(15.0);
    // AddRotation accumulates: 0 + 15 - 5 = 10.
    forest->AddRotation(-5.0);
    EXPECT_EQ(forest->drawPos.x, 500.0);
    EXPECT_EQ(forest->drawPos.y, 200.0);
    EXPECT_EQ(forest->drawRotation, 10.0);
}

// 2000 / speed truncated; a speed below 1 in magnitude would divide by zero and lives as speed 1.
TEST_F(BackGroundTest, DriftingPictureMinimumLife) {
    struct Case {
        double speed;
        int minLife;
    };
    // The fraction is dropped before dividing: 2.999 becomes 2, giving 1000. -2.5 gives -1000.
    // Speeds of magnitude below 1, and NaN, live as speed 1, giving 2000. 2001 gives 0.
    const Case cases[] = {
        {2.5, 1000},
        {5.0, 400},
        {2.999, 1000},
        {1.0, 2000},
        {0.999, 2000},
        {0.5, 2000},
        {0.0, 2000},
        {-0.5, 2000},
        {-2.5, -1000},
        {2000.0, 1},
        {2001.0, 0},
        {1e300, 0},
        {std::numeric_limits<double>::quiet_NaN(), 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(GetDrifterMinLife(c.speed), c.minLife);
        Clean();
        // AddImage takes its minLife from the same rule.
        Mgr().AddImage(3, "Cloud1", 150, 0xFFFFFF, {300, 100}, 90.0, c.speed, 0.0);
        EXPECT_EQ(Pending<cBackGroundObj>()->minLife, c.minLife);
    }
}

TEST_F(BackGroundTest, DriftingPictureEndsOnceOutsideAndOldEnough) {
    // Speed 5 from y -500: below the play area long before its life of 400 is over.
    Mgr().AddImage(17, "Cloud3", 100, 0xFFFFFF, {300, -500}, 90.0, 5.0, 0.0);
    const auto cloud = Pending<cBackGroundObj>();
    // The first Step only moves the cloud from pending to live. The loop counts the updates after
    // it.
    Step();
    int updates = 0;
    while (cloud->alive && updates < 1000) {
        Step();
        ++updates;
    }
    EXPECT_EQ(updates, 401);  // ages 0..400
    // -500 + 401 × 5 = 1505, far below the play area by the time the life is over.
    EXPECT_NEAR(cloud->y, -500 + 401 * 5.0, 1e-4);
    EXPECT_TRUE(Mgr().live.empty());

    // One still inside the play area stays past its life.
    Clean();
    // A speed-0 picture at y 300 never leaves the play area, so 2100 updates, past its minLife of
    // 2000, do not remove it.
    Mgr().AddImage(0, "Cloud1", 100, 0xFFFFFF, {300, 300}, 90.0, 0.0, 0.0);
    Step();
    for (int i = 0; i < 2100; ++i) Step();
    EXPECT_EQ(Mgr().live.size(), 1u);
}

TEST_F(BackGroundTest, DriftingPictureDraw) {
    // The fractional position is truncated toward zero: 300.7 draws at 300 and -20.2 at -20.
    Mgr().AddImage(17, "Cloud1", 100, 0x405060, {300.7, -20.2}, 90.0, 2.0, 45.0);
    const auto cloud = Pending<cBackGroundObj>();
    for (bool overrideOn : {false, true}) {
        SCOPED_TRACE(overrideOn);
        g_ColorOverrideOn = overrideOn;
        // A black override sets every colour channel to 0 while it is on.
        g_ColorOverride = 0x000000;
        const auto draws = DrawsOf(*cloud, "DrawImage");
        ASSERT_EQ(draws.size(), 1u);
        const kit::DrawRecord& d = draws[0];
        EXPECT_EQ(d.op, std::string("DrawImageRotated"));
        EXPECT_EQ(d.handle, Cell("Cloud1"));
        EXPECT_EQ(d.x, 300);
        EXPECT_EQ(d.y, -20);
        EXPECT_EQ(d.scale, 1.0);
        // The 45-degree drawRotation reaches the kit in radians.
        EXPECT_DOUBLE_EQ(d.angle, 45.0 * kDegToRad);
        EXPECT_EQ(d.transparent, 1);
        EXPECT_EQ(d.blendMode, BlendAlpha);
        EXPECT_EQ(d.blendParam, 100);
        EXPECT_EQ(d.colorR, overrideOn ? 0 : 0x40);
        EXPECT_EQ(d.colorB, overrideOn ? 0 : 0x60);
    }
    // A row the picture lacks, or a key the table lacks, draws nothing.
    cloud->row = 3;
    EXPECT_TRUE(DrawsOf(*cloud, "DrawImage").empty());
    Clean();
    Mgr().AddImage(17, "NoSuchCloud", 100, 0xFFFFFF, {300, 100}, 90.0, 2.0, 0.0);
    EXPECT_TRUE(DrawsOf(*Pending<cBackGroundObj>(), "DrawImage").empty());
}

// ---- wire grid ----

TEST_F(BackGroundTest, WireGridSlidesAgainstThePlayer) {
    struct Case {
        double playerX;
        double speed;
        double gridX;
    };
    // The grid sits at 400 - (playerX - 400) × speed / 2. For example, player 500 at speed 1 gives
    // 350, and player 175 at speed 0.5 gives 456.25.
    const Case cases[] = {
        {400, 0.5, 400}, {400, 1.0, 400},    {500, 0.5, 375},
        {500, 1.0, 350}, {175, 0.5, 456.25}, {625, 1.0, 287.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.playerX << " at " << c.speed);
        Clean();
        m_PlayerX = c.playerX;
        Mgr().AddWireGrid(0, 0, 0x003264, {400, 0}, c.speed);
        const auto grid = Pending<cBGObj_WireGrid>();
        Step();
        Step();
        EXPECT_DOUBLE_EQ(grid->x, c.gridX);
        EXPECT_TRUE(grid->alive);
    }
}

TEST_F(BackGroundTest, WireGridScrollsAndWrapsByItsHeight) {
    struct Case {
        double speed;
        double startY;
        double afterY;
    };
    // Heading 90: vy is the speed up to the game's rounding of the angle.
    const Case cases[] = {
        {1.0, 0.0, 1.0},       {1.0, 1023.5, 0.5},     {0.5, 1023.75, 0.25},
        {-1.0, -1023.5, -0.5}, {-1.0, 1024.5, 1023.5},  // only the lower wrap: it is already back
                                                        // within range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        Clean();
        Mgr().AddWireGrid(0, 0, 0xFFFFFF, {400, c.startY}, c.speed);
        const auto grid = Pending<cBGObj_WireGrid>();
        Step();
        Step();
        EXPECT_NEAR(grid->y, c.afterY, 1e-6);
    }

    // Two copies 1024 apart, lifted by the play centre.
    Clean();
    // Player 500 at speed 1 puts the grid at x 350, where both copies are drawn.
    m_PlayerX = 500;
    Mgr().AddWireGrid(1, 0, 0x006496, {400, 100.9}, 1.0);
    const auto grid = Pending<cBGObj_WireGrid>();
    Step();
    Step();
    const auto draws = DrawsOf(*grid, "DrawImage");
    ASSERT_EQ(draws.size(), 2u);
    // The y is truncated before the offsets: 100.9 + 1 = 101.9 becomes 101, and the copies are
    // drawn at -623 and 401.
    const int y = static_cast<int>(grid->y);
    EXPECT_EQ(draws[0].y, y - 1024 + 300);
    EXPECT_EQ(draws[1].y, y + 300);
    for (const auto& d : draws) {
        EXPECT_EQ(d.handle, Cell("WireFrame64"));
        EXPECT_EQ(d.x, 350);
        EXPECT_EQ(d.scale, 1.0);
        EXPECT_EQ(d.angle, 0.0);
        EXPECT_EQ(d.transparent, 1);
        EXPECT_EQ(d.colorG, 0x64);
        EXPECT_EQ(d.colorB, 0x96);
    }
}

// ---- screen fill ----

TEST_F(BackGroundTest, FlashHoldsThenFadesFrameByFrame) {
    struct Case {
        int hold;
        int alpha;
        int updates;  // until it is removed
    };
    // Alpha 255 with hold 45 keeps 255 for 45 ages, then loses 10 per age down to 5. That is 70
    // recorded alphas plus the update that removes it, 71 in all.
    for (const Case& c : {Case{45, 255, 71}, Case{6, 150, 22}, Case{0, 30, 4}}) {
        SCOPED_TRACE(c.hold);
        Clean();
        Mgr().AddFillScreen(0, c.hold, c.alpha, 0xFFFFFF);
        const auto flash = Pending<cBGObj_FillScreen>();
        EXPECT_EQ(flash->startAlpha, c.alpha);
        Step();
        std::vector<int> alphas;  // after the update at each age, while it lives
        while (flash->alive && alphas.size() < 200) {
            Step();
            if (flash->alive) alphas.push_back(flash->alpha);
        }
        // The count includes the final update that removes the flash.
        ASSERT_EQ(static_cast<int>(alphas.size()) + 1, c.updates);
        for (int a = 0; a < static_cast<int>(alphas.size()); ++a) {
            // During the hold the alpha is unchanged. After it, each age takes away 10 more.
            const int expected = a < c.hold ? c.alpha : c.alpha - 10 * (a - c.hold + 1);
            ASSERT_EQ(alphas[static_cast<size_t>(a)], expected) << "age " << a;
        }
        // A flash whose alpha reaches exactly 0 still lives one more update, so 30 ends on 0 and
        // 255 ends on 5.
        EXPECT_EQ(alphas.back(), c.alpha % 10 == 0 ? 0 : c.alpha % 10);
        EXPECT_TRUE(Mgr().live.empty());
    }
}

TEST_F(BackGroundTest, FlashFadingPastAge9999NeverFades) {
    Mgr().AddFillScreen(0, 20000, 100, 0xFFFFFF);
    const auto flash = Pending<cBGObj_FillScreen>();
    Step();
    // At age 19995, with a hold of 20000, the ten updates cross the point where the fade is due,
    // yet nothing fades.
    flash->age.Set(19995);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(flash->alpha, 100);
    EXPECT_TRUE(flash->alive);
    // The same flash with its fade due inside the window fades.
    flash->age.Set(9999);
    flash->minLife = 10005;
    Step();
    EXPECT_EQ(flash->alpha, 90);
    Step();
    EXPECT_EQ(flash->alpha, 90);
}

TEST_F(BackGroundTest, FlashCoversThePlayAreaInItsOwnColour) {
    // The flash's own colour 0x80FF20 is read with red in the high byte, giving (0x80, 0xFF,
    // 0x20).
    Mgr().AddFillScreen(0, 45, 255, 0x80FF20);
    const auto flash = Pending<cBGObj_FillScreen>();
    g_ColorOverrideOn = 1;  // blacks out everything else, not the flash
    g_ColorOverride = 0;
    const auto draws = DrawsOf(*flash, "Draw");
    ASSERT_EQ(draws.size(), 1u);
    const kit::DrawRecord& d = draws[0];
    EXPECT_EQ(d.op, std::string("DrawRect"));
    EXPECT_EQ(d.x, 175);
    EXPECT_EQ(d.y, 0);
    // The rectangle spans the standard play area: 175 to 625 across and 0 to 600 down.
    EXPECT_EQ(d.x2, 625);
    EXPECT_EQ(d.y2, 600);
    // The rectangle's colour is white, and the flash's colour reaches the draw through the tint
    // channels.
    EXPECT_EQ(d.color, 0xFFFFFFu);
    EXPECT_EQ(d.transparent, 1);  // filled
    EXPECT_EQ(d.colorR, 0x80);
    EXPECT_EQ(d.colorG, 0xFF);
    EXPECT_EQ(d.colorB, 0x20);
    EXPECT_EQ(d.blendParam, 255);
}

}  // namespace
