#include "events/event_stage2_start.h"

#include <memory>

#include "events/caption_band.h"
#include "game/event_factories.h"

namespace {

constexpr int kCaptionDrift =
    40;  // the caption drifts from this far right of the centre to as far left
constexpr int kOutStart = 150;  // the caption leaves from this count

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage2Start(const int* stageFrame) {
    return std::make_unique<cEventStage2Start>(stageFrame);
}

bool cEventStage2Start::Update() {
    CaptionBandState state{captionX, captionAlpha, band};
    StepCaptionBand(counter, kCaptionDrift, kOutStart, state);
    captionX = state.captionX;
    captionAlpha = state.captionAlpha;
    band = state.band;
    if (counter < kLastFrame) {
        ++counter;
        return true;
    }
    counter = 0;
    return false;
}

void cEventStage2Start::Draw() {
    DrawCaptionBand("St2_StartStr", captionX, captionAlpha, band);
}
