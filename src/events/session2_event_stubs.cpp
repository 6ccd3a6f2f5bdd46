// Placeholders until the Session2 opening and cloud warning arrive: events that end at once.
#include "game/event_factories.h"
#include "game/game_event.h"

namespace {

class cEventPlaceholder : public cEventBase {
public:
    using cEventBase::cEventBase;
    bool Update() override { return false; }
    void Draw() override {}
};

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage2Start(const int* stageFrame) {
    return std::make_unique<cEventPlaceholder>(stageFrame);
}

std::unique_ptr<cEventBase> MakeEventSt2_Warning(const int* stageFrame) {
    return std::make_unique<cEventPlaceholder>(stageFrame);
}
