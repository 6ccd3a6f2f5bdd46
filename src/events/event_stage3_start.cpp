#include "events/event_stage3_start.h"

#include <memory>

#include "events/caption_band.h"
#include "game/event_factories.h"

namespace {

constexpr int kCaptionDrift = 15;  // it drifts from this far right of the centre to as far left
constexpr int kOutStart = 70;      // the caption leaves from this count

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage3Start() {
    return std::make_unique<cEventStage3Start>();
}

bool cEventStage3Start::Update() {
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

void cEventStage3Start::Draw() {
    DrawCaptionBand("St3_StartStr", captionX, captionAlpha, band);
}
