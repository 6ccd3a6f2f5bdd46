/*
 * Holds the single event list: each Add method builds an event through its creator in
 * event_factories.h and appends it, Update gives every listed event one game frame, and Clear,
 * also run when the list is destroyed, frees them all.
 */
#include "game/game_event.h"

#include <utility>

#include "game/event_factories.h"

cGameEvent& cGameEvent::GetInstance() {
    static cGameEvent instance;
    return instance;
}

cGameEvent::~cGameEvent() {
    Clear();
}

void cGameEvent::Add(std::unique_ptr<cEventBase> event) {
    events.push_back(std::move(event));
}

void cGameEvent::AddStage1Start(const int* stageFrame) {
    Add(MakeEventStage1Start(stageFrame));
}

void cGameEvent::AddTutorial(const int* stageFrame, uint8_t* doneFlag) {
    Add(MakeEventTutorial(stageFrame, doneFlag));
}

void cGameEvent::AddStage2Start(const int* stageFrame) {
    Add(MakeEventStage2Start(stageFrame));
}

void cGameEvent::AddSt2Warning(const int* stageFrame) {
    Add(MakeEventSt2_Warning(stageFrame));
}

void cGameEvent::AddBoss1Start(const int* stageFrame) {
    Add(MakeEventBoss1Start(stageFrame));
}

void cGameEvent::AddBoss1Spell(const int* stageFrame, int spell) {
    Add(MakeEventBoss1Spell(stageFrame, spell));
}

void cGameEvent::AddBoss2Start(const int* stageFrame) {
    Add(MakeEventBoss2Start(stageFrame));
}

void cGameEvent::AddBoss3Name(const int* stageFrame) {
    Add(MakeEventBoss3Name(stageFrame));
}

void cGameEvent::AddBoss3Spell(int spell, int showFrames) {
    Add(MakeEventBoss3Spell(spell, showFrames));
}

void cGameEvent::AddBossFStart() {
    Add(MakeEventBossFStart());
}

void cGameEvent::AddBossFinalSpell(int spell, int showFrames) {
    Add(MakeEventBossFinalSpell(spell, showFrames));
}

void cGameEvent::Update() {
    // Indices, not iterators: an event may append to the list while it runs.
    size_t toVisit = events.size();
    size_t i = 0;
    while (toVisit > 0 && i < events.size()) {
        --toVisit;
        if (events[i]->Update()) {
            ++i;
        } else {
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void cGameEvent::Clear() {
    events.clear();
}
