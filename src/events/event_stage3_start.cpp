/*
 * Builds the Session3 opening, a caption-band event with no stage frame.
 */
#include "events/event_stage3_start.h"

#include <memory>

#include "game/event_factories.h"

std::unique_ptr<cEventBase> MakeEventStage3Start() {
    return std::make_unique<cEventStage3Start>();
}
