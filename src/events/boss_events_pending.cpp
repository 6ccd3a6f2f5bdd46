// The boss presentation events ahead of their timelines: each ends on its first update, so that
// the bosses can already push them.
#include <memory>

#include "game/event_factories.h"
#include "game/game_event.h"

namespace {

// Every factory in this file returns one of these: its Update reports false on the first call, so
// the owner ends it after a single update, and its Draw paints nothing.
class cEventPending : public cEventBase {
public:
    bool Update() override { return false; }
    void Draw() override {}
};

// Each call makes a new object, so every push gets an event of its own.
std::unique_ptr<cEventBase> MakePending() {
    return std::make_unique<cEventPending>();
}

}  // namespace

// The arguments are not read: whatever stage frame pointer, spell index or boss type a caller
// passes, the result is the same empty event.
std::unique_ptr<cEventBase> MakeEventBoss1Start(const int*) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss1Spell(const int*, int) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss2Start(const int*) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss2Name(const int*) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss2Spell(int, int) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss3Name(const int*) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBoss3Spell(int, int) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossExStart() {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossFStart() {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossFinalSpell(int, int) {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossFinal_LastSpell() {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossFinal_Ora() {
    return MakePending();
}
std::unique_ptr<cEventBase> MakeEventBossEnd(int) {
    return MakePending();
}
