/*
 * Composes the finished game picture onto the back buffer once per frame. The game draws into
 * gameScreen, or into the quad's target while an effect is set, and Present runs that quad through
 * its shader onto gameScreen. gameScreen is then drawn rotated, scaled and shaken onto the back
 * buffer. A transition draws a masked fill over that and moves its border toward the target by at
 * most kBorderStep each Present. It ends by clearing patternImage, or by setting transitionHold to
 * 2 when a hold is set.
 */
#include "core/screen_system.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/screen_geometry.h"
#include "core/system_conf.h"

namespace {

constexpr double kDegreeToRadian = 0.01745277777777778;  // the game's 3.1415 / 180
// Turned a quarter, the 600-high picture is stretched to cover the 800-wide screen.
constexpr double kPortraitScale = 1.334;

// First cell of a transition picture, or -1 when its picture failed to load.
ImageHandle FirstCell(const cImgData* entry) {
    return entry && !entry->handles.empty() ? entry->handles.front() : -1;
}

}  // namespace

cScreenSystem& cScreenSystem::GetInstance() {
    static cScreenSystem instance;
    return instance;
}

cScreenSystem::~cScreenSystem() {
    quad.Release();
}

void cScreenSystem::CreateTargets() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    // Called again after a screen-mode change; the old screen would otherwise stay allocated.
    if (gameScreen > 0) DeleteHandle(gameScreen);
    gameScreen = CreateRenderTargetImage(geometry.screenWidth, geometry.screenHeight, 1);
    quad.Create(geometry.screenWidth, geometry.screenHeight);
}

void cScreenSystem::SetTransitionImages(bool white, int pattern) {
    fillImage = GetImgData(white ? "Blend_White" : "Blend_Black");
    char key[32];
    // %02d pads the number, so pattern 7 names "Blend_07".
    std::snprintf(key, sizeof key, "Blend_%02d", pattern);
    patternImage = GetImgData(key);
}

void cScreenSystem::StartTransitionDown(bool white) {
    // Each transition draws a fresh random pattern.
    SetTransitionImages(white, GetRandomInt(10));
    border = 255;
    borderTarget = 0;
    // With no hold, the transition ends by clearing patternImage instead of stopping at the
    // target.
    transitionHold = 0;
}

void cScreenSystem::StartTransitionUp(bool white) {
    SetTransitionImages(white, GetRandomInt(10));
    border = 0;
    borderTarget = 255;
    transitionHold = 0;
}

bool cScreenSystem::IsTransitionDone() const {
    // With a hold, the mask stays drawn at the target, and done means the target was reached.
    if (transitionHold != 0) return transitionHold == 2;
    return patternImage == nullptr;
}

ImageHandle cScreenSystem::GetGameTarget() const {
    // With an effect, game drawing lands on the quad's target, and Present later turns it into
    // gameScreen.
    return effect == kEffectNone ? gameScreen : quad.target;
}

void cScreenSystem::SetGameTarget() {
    SetDrawTarget(GetGameTarget());
}

void cScreenSystem::UpdateShake() {
    if (!shakeOn) return;
    // Frozen keeps the shake on but centred.
    if (shakeFrozen) {
        shakeX = 0;
        shakeY = 0;
        return;
    }
    // The offset is spread around zero by the amplitude, and a new one is drawn on each call.
    shakeX = GetRandomInt(2 * shakeAmpX) - shakeAmpX;
    shakeY = GetRandomInt(2 * shakeAmpY) - shakeAmpY;
}

void cScreenSystem::StartShake(int amplitude) {
    shakeOn = 1;
    shakeFrozen = 0;
    shakeAmpX = amplitude;
    shakeAmpY = amplitude;
}

void cScreenSystem::StopShake() {
    // The offsets are zeroed here because UpdateShake no longer runs while shakeOn is clear.
    shakeOn = 0;
    shakeX = 0;
    shakeY = 0;
}

void cScreenSystem::SetEffect(int id, std::initializer_list<float> params) {
    effect = id;
    // Parameters not given read 0, and any past the array's size are dropped.
    // SetEffect(kEffectMosaic, {4}) leaves p[1] at 0.
    std::fill(std::begin(effectParams), std::end(effectParams), 0.0f);
    std::copy_n(params.begin(), std::min(params.size(), std::size(effectParams)), effectParams);
}

void cScreenSystem::Present() {
    // Nothing is presented at alpha 0, and the transition does not advance either.
    if (screenAlpha == 0) return;
    SetBlendMode(BlendAlpha, 255);
    SetDrawColorScale(255, 255, 255);

    if (effect != kEffectNone) {
        SetDrawTarget(gameScreen);
        const float* p = effectParams;
        switch (effect) {
            case kEffectRaster:
                quad.SetRaster(p[0], p[1], p[2], p[3]);
                break;
            case kEffectPsyBack:
                quad.SetPsyBack(p[0], p[1]);
                break;
            case kEffectRadialBlur:
                quad.SetRadialBlur(p[0], p[1], p[2], p[3]);
                break;
            case kEffectMosaic:
                quad.SetMosaic(p[0], p[1]);
                break;
            case kEffectWaver:
                quad.SetWaver(p[0], p[1], p[2], p[3], p[4], p[5]);
                break;
            default:
                // Any other id draws with whatever shader and texture are bound.
                break;
        }
        quad.SetPos(0.0f, 0.0f);
        // Only the quad is drawn with this wrap mode, and the next call sets it back.
        SetTextureWrapMode(1, -1);
        quad.Draw();
        SetTextureWrapMode(3, -1);
        // The shader constants are cleared so that later draws do not inherit them.
        ResetPixelShaderConstants(0, 10);
    }

    SetDrawTarget(kBackBuffer);
    ClearDrawTarget();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, screenAlpha);

    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const int rotation = cSystemConf::GetInstance().values[kSettingScreenRotation];
    // Turned 90 or 270 degrees, the picture is drawn 1.334 times larger; any other angle keeps
    // scale 1.
    const double scale = rotation == 90 || rotation == 270 ? kPortraitScale : 1.0;
    DrawImageRotated(geometry.screenCenterX + shakeX, geometry.screenCenterY + shakeY, scale,
                     rotation * kDegreeToRadian, gameScreen, 0, 0);

    if (patternImage != nullptr) {
        // A fill or mask whose picture failed to load draws nothing, but the transition still
        // runs its course, so the screens waiting for it go on.
        DrawImageBlendMasked(0, 0, FirstCell(fillImage), 0, FirstCell(patternImage), border, 255);
        if (border != borderTarget) {
            // Never past the target: a border set off the 5-grid still arrives.
            const int gap = borderTarget - border;
            // A gap smaller than one step is closed exactly. At border 3 with target 0 the gap is
            // -3, so the border lands on 0.
            border += gap > 0 ? std::min(gap, kBorderStep) : std::max(gap, -kBorderStep);
        } else if (transitionHold != 0) {
            // The hold stays at 2, and the mask keeps drawing at the target on every frame.
            transitionHold = 2;
        } else {
            // Clearing the pattern stops the mask drawing and makes IsTransitionDone report true.
            patternImage = nullptr;
        }
    }
}
