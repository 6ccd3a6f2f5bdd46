// Presentation objects that are not game objects (openings, warnings, the tutorial, cut-ins,
// banners) and the list that owns them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/img_library.h"

class cEventBase {
public:
    // An event keyed to the stage frame reads it through stageFrame; one that counts its own
    // frames gets null.
    explicit cEventBase(const int* stageFrame = nullptr) : stageFrame(stageFrame) {}
    virtual ~cEventBase() = default;
    // One game frame; false removes the event from the list. Every step of the timeline happens
    // here, so that a paused game keeps drawing its events as they stand.
    virtual bool Update() = 0;
    // Draws the current state once per displayed frame; never advances the timeline.
    virtual void Draw() = 0;
    virtual void Hook() {}

    // Read-only: the stage runner owns the count. Read in Update and Draw, after the stage step
    // of the same game update.
    const int* stageFrame;
};

class cGameEvent : public cImgLibrary {
public:
    static cGameEvent& GetInstance();

    ~cGameEvent() override;

    // Takes ownership; the event is updated from the next walk of the list on.
    void Add(std::unique_ptr<cEventBase> event);
    // Openings and warnings made by their creators (event_factories.h) and appended, each given
    // the stage frame's address; the Session1 opening times itself on it, the Session2 events
    // count their own frames.
    void AddStage1Start(const int* stageFrame);
    void AddStage2Start(const int* stageFrame);
    void AddSt2Warning(const int* stageFrame);
    // The tutorial, which sets *doneFlag when it has ended.
    void AddTutorial(const int* stageFrame, uint8_t* doneFlag);
    // The bosses' openings, name cards and spell banners, made by their creators and appended.
    void AddBoss1Start(const int* stageFrame);
    void AddBoss1Spell(const int* stageFrame, int spell);
    void AddBoss2Start(const int* stageFrame);
    void AddBoss3Name(const int* stageFrame);
    void AddBoss3Spell(int spell, int showFrames);
    void AddBossFStart();
    void AddBossFinalSpell(int spell, int showFrames);
    // One walk in list order: every event is updated once, finished ones are removed at once and
    // the rest keep their order. Events added during the walk wait for the next one.
    void Update();
    void Clear();

    std::vector<std::unique_ptr<cEventBase>> events;
};
