#include "events/event_stage2_start.h"

#include <cmath>
#include <memory>

#include "core/screen_geometry.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

constexpr int kBand = 45;
constexpr int kCaptionDrift =
    40;  // the caption drifts from this far right of the centre to as far left
constexpr int kStartX = 800;

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage2Start(const int* stageFrame) {
    return std::make_unique<cEventStage2Start>(stageFrame);
}

bool cEventStage2Start::Update() {
    const int c = counter;
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    const double right = centreX + kCaptionDrift, left = centreX - kCaptionDrift;
    // In: the caption eases out from the right edge while the band opens.
    if (c >= 0 && c <= 29) {
        const double s = c / 29.0;
        captionX = static_cast<int>(kStartX - (right - kStartX) * s * (s - 2.0));
        captionAlpha = static_cast<int>(255.0 * c / 29.0);
        band = c == 29 ? kBand : static_cast<int>(kBand * (1.0 - std::pow(2.0, -10.0 * c / 29.0)));
    }
    if (c >= 30 && c <= 149) captionX = static_cast<int>((left - right) * (c - 30) / 119.0 + right);
    // Out: the caption speeds off to the left while the band closes.
    if (c >= 150 && c <= 179) {
        const double d = (c - 150) / 29.0;
        captionX = static_cast<int>((0.0 - left) * d * d + left);
        captionAlpha = static_cast<int>(255.0 - 255.0 * d);
        band = c == 150 ? kBand : static_cast<int>(kBand - kBand * std::pow(2.0, 10.0 * (d - 1.0)));
    }
    if (c < kLastFrame) {
        ++counter;
        return true;
    }
    counter = 0;
    return false;
}

void cEventStage2Start::Draw() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cy = g.GetPlayCenterY();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    DrawRect(g.GetPlayLeft(), cy - band, g.GetPlayRight(), cy + band, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendAlpha, captionAlpha);
    DrawImageRotated(captionX, cy, 1.0, 0.0, cGameEvent::GetInstance().GetHandle("St2_StartStr"), 1,
                     0);
    ResetClipArea();
}
