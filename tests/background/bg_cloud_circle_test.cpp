// The third boss's sky: how it turns, scrolls, sways and pulses as the script and the sisters set
// it, how it paints its picture and lays it as a floor, and that nothing reaches it through
// g_pCloudCircle once it has gone.
#include "background/bg_cloud_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "background_fixture.h"
#include "core/game_math.h"
#include "platform/kit_math.h"

namespace {

using CloudCircleTest = BackGroundFixture;

// Creation loads exactly one texture, copies the two arguments into turnSpeed and scrollSpeed in
// that order, and sets layer 0 and minLife 999999. After 3001 updates the sky is still alive.
// Clean then releases both the sky and its picture and nulls g_pCloudCircle.
TEST_F(CloudCircleTest, MadeStillWithItsSpeedsAndPicture) {
    const int before = headless::LiveTextureCount();
    cBGObj_CloudCircle* sky = Mgr().AddCloudCircle(-0.1, 1.0);
    EXPECT_EQ(headless::LiveTextureCount(), before + 1);
    EXPECT_EQ(sky->turnSpeed, -0.1);
    EXPECT_EQ(sky->scrollSpeed, 1.0);
    EXPECT_EQ(sky->image, Mgr().FindImgData("CloudCircle"));
    EXPECT_EQ(sky->layer, 0);
    EXPECT_EQ(sky->minLife, 999999);
    int w = 0, h = 0;
    GetImageSize(sky->picture, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 1024);
    // The pointer is set by hand here, so this test checks only that Clean clears it, not who sets
    // it.
    g_pCloudCircle = sky;
    // The first Step admits the sky. The 3000 that follow stay far below minLife 999999, so the
    // sky must still be alive.
    Step();
    for (int i = 0; i < 3000; ++i) Step();
    EXPECT_TRUE(sky->alive);
    // The reset: the sky and its picture go, and so does the pointer the sisters read.
    Clean();
    EXPECT_EQ(g_pCloudCircle, nullptr);
    EXPECT_EQ(headless::LiveTextureCount(), before);
}

TEST_F(CloudCircleTest, TurnsScrollsWrappingAbove1024OnlyAndSwaysATenthOfADegreeAFrame) {
    cBGObj_CloudCircle* sky = Mgr().AddCloudCircle(-0.1, 1.0);
    // This Step only admits the sky, so the 52 counted frames below start from zero scroll, turn
    // and sway.
    Step();
    // The script's and the sisters' writes take effect from the next frame.
    sky->scrollSpeed = 20.0;
    sky->turnSpeed = -0.5;
    for (int i = 0; i < 52; ++i) Step();
    // 52 frames of 20 give 1040, which passes 1024 once and leaves 16.
    EXPECT_NEAR(sky->y, 52 * 20.0 - 1024.0, 1e-9);
    // The rotation is only summed, never wrapped: 52 frames of -0.5 give -26.
    EXPECT_NEAR(sky->drawRotation, -52 * 0.5, 1e-9);
    // The sway has no speed field: 52 frames of 0.1 give 5.2.
    EXPECT_NEAR(sky->phase, 5.2, 1e-9);
    sky->scrollSpeed = -3.0;
    // 1000 frames of -3 take y from 16 to -2984, because the wrap applies only above 1024.
    for (int i = 0; i < 1000; ++i) Step();
    EXPECT_NEAR(sky->y, 16.0 - 3000.0, 1e-9);  // never wrapped below
    EXPECT_TRUE(sky->alive);
}

// The pulse angle climbs 0.5 a frame only while pulseOn is set, and pulseScale follows it through
// the sine of phase times ten degrees. Switching off freezes both values, and switching on again
// continues from them. While on, three circles are drawn after the picture's four images.
TEST_F(CloudCircleTest, PulsesOnlyWhileSwitchedOnAndResumesWhereItStopped) {
    cBGObj_CloudCircle* sky = Mgr().AddCloudCircle(-0.1, 1.0);
    Step();
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(sky->pulseScale, 1.0);
    EXPECT_EQ(sky->pulseAngle, 0.0);
    sky->pulseOn = true;
    for (int i = 0; i < 20; ++i) Step();
    EXPECT_NEAR(sky->pulseAngle, 10.0, 1e-9);
    EXPECT_NEAR(sky->pulseScale, 1.0 + 0.1 * KitSin(sky->phase * 10.0 * kDegToRad), 1e-12);
    const double scale = sky->pulseScale;
    sky->pulseOn = false;
    for (int i = 0; i < 7; ++i) Step();
    EXPECT_EQ(sky->pulseScale, scale);
    EXPECT_NEAR(sky->pulseAngle, 10.0, 1e-9);
    // These four are the picture's own images, two Space copies and two clouds, as the next test
    // lists them.
    EXPECT_EQ(DrawsOf(*sky, "DrawImageRotated").size(), 4u);  // no circles
    sky->pulseOn = true;
    Step();
    EXPECT_NEAR(sky->pulseAngle, 10.5, 1e-9);
    const auto draws = DrawsOf(*sky, "DrawImageRotated");
    ASSERT_EQ(draws.size(), 7u);
    const ImageHandle circle = Cell("Tamsi");
    const double a = sky->pulseAngle * kDegToRad;
    for (int k = 0; k < 3; ++k) {
        const kit::DrawRecord& d = draws[static_cast<size_t>(4 + k)];
        EXPECT_EQ(d.handle, circle);
        EXPECT_EQ(d.x, 400);
        EXPECT_EQ(d.y, 300);
        // The rings shrink by 0.1 each, to pulseScale, pulseScale-0.1 and pulseScale-0.2, all
        // centred at 400,300.
        EXPECT_NEAR(d.scale, sky->pulseScale - 0.1 * k, 1e-12);
        EXPECT_EQ(d.blendParam, 100);
        // The circles go straight to the game target, not into the sky's picture.
        EXPECT_EQ(d.target, cScreenSystem::GetInstance().GetGameTarget());
    }
    EXPECT_DOUBLE_EQ(draws[4].angle, a);
    // Each ring adds the same fixed offset to the pulse angle, so the third ring's offset is
    // exactly twice the second's.
    EXPECT_DOUBLE_EQ(draws[5].angle, a + 2.0943333333333336);
    EXPECT_DOUBLE_EQ(draws[6].angle, a + 4.188666666666667);
}

// Draw fills the picture, paints two Space copies and two clouds into it, then lays the picture
// once as a quad on the game target.
TEST_F(CloudCircleTest, PaintsTheSkyIntoItsPictureAndLaysItAsAFloorWideningDownwards) {
    struct Case {
        double phase;
        int spaceX;
        int cloud1X, cloud1Y, cloud2X, cloud2Y;
    };
    // At 90 degrees the game's sine falls just short of 1.
    const Case cases[] = {{0.0, 712, 812, 100, 512, 0}, {90.0, 512, 512, 0, 811, 99}};
    cBGObj_CloudCircle* sky = Mgr().AddCloudCircle(-0.1, 1.0);
    // y 40 places the Space copies at 40-512 and 40+512. The rotation of 30 is given to the clouds
    // with opposite signs.
    sky->y = 40.0;
    sky->drawRotation = 30.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        sky->phase = k.phase;
        // Clearing the record first means Filter sees only this Draw's calls.
        headless::ClearDrawCalls();
        // Going from phase 0 to 90, the Space copy and first cloud move back to 512, and the
        // second cloud moves right and down. The just-short sine makes 812 and 100 truncate to 811
        // and 99.
        sky->Draw();
        const auto fills = Filter("DrawRect");
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].target, sky->picture);
        EXPECT_EQ(fills[0].color, static_cast<ColorValue>(0x000535));
        EXPECT_EQ(fills[0].x2, 1024);
        const auto images = Filter("DrawImageRotated");
        ASSERT_EQ(images.size(), 4u);
        EXPECT_EQ(images[0].handle, Cell("Space"));
        EXPECT_EQ(images[0].x, k.spaceX);
        EXPECT_EQ(images[0].y, 40 - 512);
        EXPECT_EQ(images[1].y, 40 + 512);
        EXPECT_EQ(images[0].scale, 2.0);
        EXPECT_EQ(images[0].blendParam, 25);
        EXPECT_EQ(images[2].handle, Cell("CloudCircle"));
        EXPECT_EQ(images[2].x, k.cloud1X);
        EXPECT_EQ(images[2].y, k.cloud1Y);
        EXPECT_DOUBLE_EQ(images[2].angle, 30.0 * kDegToRad);
        EXPECT_EQ(images[3].x, k.cloud2X);
        EXPECT_EQ(images[3].y, k.cloud2Y);
        EXPECT_DOUBLE_EQ(images[3].angle, -30.0 * kDegToRad);
        EXPECT_EQ(images[3].blendParam, 100);
        const auto floor = Filter("DrawImageQuad");
        ASSERT_EQ(floor.size(), 1u);
        EXPECT_EQ(floor[0].handle, sky->picture);
        EXPECT_EQ(floor[0].target, cScreenSystem::GetInstance().GetGameTarget());
        // The floor quad starts at x 175, y 0, and is drawn with no blending and not transparent.
        EXPECT_EQ(floor[0].x, 175);
        EXPECT_EQ(floor[0].y, 0);
        EXPECT_EQ(floor[0].blendMode, BlendNone);
        EXPECT_EQ(floor[0].transparent, 0);
    }
}

}  // namespace
