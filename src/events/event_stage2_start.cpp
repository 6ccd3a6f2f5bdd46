/*
 * Builds the Session2 opening, a caption-band event on the given stage frame.
 */
#include "events/event_stage2_start.h"

#include <memory>

#include "game/event_factories.h"

std::unique_ptr<cEventBase> MakeEventStage2Start(const int* stageFrame) {
    return std::make_unique<cEventStage2Start>(stageFrame);
}
