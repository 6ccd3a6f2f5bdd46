/*
 * Paints the Boss3 sky into its own 1024-square picture each frame, lays that picture on the game
 * screen as a trapezoid, and then draws the pulse circles straight onto the screen. Move advances
 * the rotation, scroll, sway phase and pulse that Draw reads. g_pCloudCircle is the shared pointer
 * through which other code steers this sky, and the destructor clears it.
 */
#include "background/bg_cloud_circle.h"

#include <cmath>

#include "background/background.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "platform/kit_math.h"

cBGObj_CloudCircle* g_pCloudCircle = nullptr;

namespace {

constexpr double kPhaseStep = 0.1;
constexpr double kPulseTurn = 0.5;
constexpr ColorValue kSky = 0x000535;
constexpr int kSpaceAlpha = 25;
constexpr int kCloudAlpha = 100;
constexpr int kPulseAlpha = 100;
// The three pulse circles stand 120 degrees apart, as the game turns them.
constexpr double kThirdTurn = 2.0943333333333336;
constexpr double kTwoThirdsTurn = 4.188666666666667;

}  // namespace

cBGObj_CloudCircle::cBGObj_CloudCircle()
    : picture(CreateRenderTargetImage(kPictureSide, kPictureSide, 0)),
      spaceImage(cBackGround::GetInstance().FindImgData("Space")),
      pulseImage(cBackGround::GetInstance().FindImgData("Tamsi")) {}

cBGObj_CloudCircle::~cBGObj_CloudCircle() {
    if (picture != -1) DeleteHandle(picture);
    if (g_pCloudCircle == this) g_pCloudCircle = nullptr;
}

void cBGObj_CloudCircle::Move() {
    drawRotation += turnSpeed;
    y += scrollSpeed;
    // Example: y stepping to 1030 becomes 6.
    if (y > kPictureSide) y -= kPictureSide;
    phase += kPhaseStep;
    if (pulseOn) {
        // phase grows 0.1 a frame, so the sine's argument advances 1 degree a frame and the scale
        // swings between 0.9 and 1.1 over 360 frames.
        pulseScale = 1.0 + 0.1 * KitSin(phase * 10.0 * kDegToRad);
        pulseAngle += kPulseTurn;
    }
}

void cBGObj_CloudCircle::Draw() {
    if (!BeginOwnPicture(picture)) return;
    constexpr int kMid = kPictureSide / 2;
    const double p = phase * kDegToRad;
    ApplyDrawColor(&colour);
    SetBlendMode(BlendNone, 255);
    // An opaque fill with BlendNone, so the space and cloud layers always start from the plain sky
    // colour.
    DrawRect(0, 0, kPictureSide, kPictureSide, kSky, 1);
    ImageHandle cell;
    if (PickBackGroundCell(spaceImage, 0, cell)) {
        SetBlendMode(BlendAlpha, kSpaceAlpha);
        const int spaceX = kMid + static_cast<int>(200.0 * KitCos(p));
        // Two copies stand a picture's height apart around y, so the scrolling space layer leaves
        // no gap; spaceX sways 200 either side of the middle.
        DrawImageRotated(spaceX, static_cast<int>(y) - kMid, 2.0, 0.0, cell, 1, 0);
        DrawImageRotated(spaceX, static_cast<int>(y) + kMid, 2.0, 0.0, cell, 1, 0);
    }
    if (PickBackGroundCell(image, 0, cell)) {
        SetBlendMode(BlendAlpha, kCloudAlpha);
        const double turn = drawRotation * kDegToRad;
        // One cloud follows cos and the other sin, so they stay a quarter cycle apart and turn
        // opposite ways.
        DrawImageRotated(kMid + static_cast<int>(300.0 * KitCos(p)),
                         static_cast<int>(100.0 * KitCos(p)), 1.0, turn, cell, 1, 0);
        DrawImageRotated(kMid + static_cast<int>(300.0 * KitSin(p)),
                         static_cast<int>(100.0 * KitSin(p)), 1.0, -turn, cell, 1, 0);
    }

    cScreenSystem::GetInstance().SetGameTarget();
    SetBlendMode(BlendNone, 255);
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    // The top corners sit at the play area's edges, and the bottom corners at -1000 and 1400 on
    // row 800, so the picture widens downwards.
    DrawImageQuad(geo.GetPlayLeft(), 0, geo.GetPlayRight(), 0, 1400, 800, -1000, 800, picture, 0);
    if (!pulseOn || !PickBackGroundCell(pulseImage, 0, cell)) return;
    SetBlendMode(BlendAlpha, kPulseAlpha);
    const double a = pulseAngle * kDegToRad;
    const int cx = geo.GetPlayCenterX(), cy = geo.GetPlayCenterY();
    DrawImageRotated(cx, cy, pulseScale, a, cell, 1, 0);
    // Each further circle is 0.1 smaller and a third turn further round. At pulseScale 1.05 the
    // scales are 1.05, 0.95 and 0.85.
    DrawImageRotated(cx, cy, pulseScale - 0.1, a + kThirdTurn, cell, 1, 0);
    DrawImageRotated(cx, cy, pulseScale - 0.2, a + kTwoThirdsTurn, cell, 1, 0);
}
