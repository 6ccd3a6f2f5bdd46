// Placeholder until the Session3 opening arrives: an event that ends at once.
#include "game/event_factories.h"
#include "game/game_event.h"

namespace {

class cEventStage3Placeholder : public cEventBase {
public:
    cEventStage3Placeholder() : cEventBase(nullptr) {}
    bool Update() override { return false; }
    void Draw() override {}
};

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage3Start() {
    return std::make_unique<cEventStage3Placeholder>();
}
