#include "events/event_stage2_start.h"

#include <cmath>
#include <memory>

#include "core/screen_geometry.h"
#include "events/caption_band.h"
#include "game/event_factories.h"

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
    DrawCaptionBand("St2_StartStr", captionX, captionAlpha, band);
}
