/*
 * Runs the second boss's sky layers. SetKind picks a layer's picture, scale and blend once; Move
 * applies the kind's own step and then the sideways scroll; Draw lays three copies of the picture
 * and, for the space kind, a starfield. All layers read the shared g_SpaceBackdrop, and each
 * layer's destructor clears it.
 */
#include "background/bg_cloud_heaven.h"

#include <cmath>

#include "background/background.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

bool g_SpaceBackdrop = false;

namespace {

constexpr int kSpaceAlpha = 220;     // the cloud dims over space
constexpr int kBackdropRadius = 50;  // the starfield circles the play centre
constexpr int kBackdropAlpha = 150;
constexpr double kBackdropScale = 1.5;

// The size of the entry's first cell; 0 x 0 without one.
void MeasureFirstCell(const cImgData* entry, int& width, int& height) {
    ImageHandle cell;
    // A nonzero GetImageSize counts as failure. A layer with no readable cell gets width 0, and
    // its x never wraps.
    if (!PickBackGroundCell(entry, 0, cell) || GetImageSize(cell, &width, &height) != 0) {
        width = 0;
        height = 0;
    }
}

}  // namespace

cBGObj_CloudHeaven::~cBGObj_CloudHeaven() {
    g_SpaceBackdrop = false;
}

void cBGObj_CloudHeaven::SetKind(int kindValue) {
    kind = kindValue;
    cBackGround& library = cBackGround::GetInstance();
    switch (kind) {
        case kCloudWithSpace:
            image = library.FindImgData("Boss2Cloud");
            backdropImage = library.FindImgData("Space");
            MeasureFirstCell(image, imageWidth, imageHeight);
            scale = 1.0;
            break;
        case kCloudBand:
            image = library.FindImgData("Cloud_Scroll");
            MeasureFirstCell(image, imageWidth, imageHeight);
            // Turned upright, it repeats at its height.
            turn = 90.0;
            imageWidth = imageHeight;
            scale = 1.0;
            break;
        case kSunLight:
            image = library.FindImgData("SunLight");
            MeasureFirstCell(image, imageWidth, imageHeight);
            scale = 0.8;
            blendMode = BlendAdd;
            break;
        default:
            break;
    }
}

void cBGObj_CloudHeaven::Move() {
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    switch (kind) {
        case kSunLight:
            // Example: a draw of 10 gives 0.800, the scale SetKind set.
            scale = (GetRandomInt(20) + 790) / 1000.0;  // a flicker
            turn += 0.01;
            break;
        case kCloudBand:
            // In space the band stays in the draw loop and is hidden by alpha 0.
            alpha = g_SpaceBackdrop ? 0 : 255;
            break;
        case kCloudWithSpace:
            if (g_SpaceBackdrop) {
                alpha = kSpaceAlpha;
                const double a = backdropAngle * kDegToRad;
                backdropPoint = {geo.GetPlayCenterX() + kBackdropRadius * KitCos(a),
                                 geo.GetPlayCenterY() + kBackdropRadius * KitSin(a)};
                // The point circles the play centre at radius 50, one degree a frame. After 360 it
                // resets to 0, so a round takes 361 frames.
                backdropAngle = backdropAngle >= 360 ? 0 : backdropAngle + 1;
            } else {
                alpha = 255;
            }
            break;
        default:
            break;
    }
    // The sky only scrolls sideways.
    x += vx;
    const double centreX = geo.GetPlayCenterX();
    // Example: with width 640 and centre 320, an x falling to -320 jumps to 320.
    if (x <= centreX - imageWidth) x += imageWidth;
    if (x >= centreX + imageWidth) x -= imageWidth;
}

void cBGObj_CloudHeaven::Draw() {
    ApplyDrawColor(&colour);
    SetBlendMode(blendMode, alpha);
    ImageHandle cell;
    if (PickBackGroundCell(image, 0, cell)) {
        const int drawX = static_cast<int>(x), drawY = static_cast<int>(y);
        // Copies at x and a width either side cover the screen whichever way x has just wrapped.
        for (int copyX : {drawX, drawX - imageWidth, drawX + imageWidth})
            DrawImageRotated(copyX, drawY, scale, turn * kDegToRad, cell, 1, 0);
    }
    // Drawn after the cloud, with the tint reset to white and its own alpha of 150.
    if (!g_SpaceBackdrop || !PickBackGroundCell(backdropImage, 0, cell)) return;
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, kBackdropAlpha);
    DrawImageRotated(static_cast<int>(backdropPoint.x), static_cast<int>(backdropPoint.y),
                     kBackdropScale, 0.0, cell, 1, 0);
}
