// Presentation objects that are not game objects (openings, warnings, the tutorial, cut-ins,
// banners) and the list that owns them.
#pragma once

#include <memory>
#include <vector>

#include "core/img_library.h"

class cEventBase {
public:
    virtual ~cEventBase() = default;
    // False removes the event from the list.
    virtual bool Update() = 0;
    virtual void Draw() = 0;
    virtual void Hook() {}
};

class cGameEvent : public cImgLibrary {
public:
    static cGameEvent& GetInstance();

    ~cGameEvent() override;

    // Takes ownership; the event is updated from the next walk of the list on.
    void Add(std::unique_ptr<cEventBase> event);
    // One walk in list order: every event is updated once, finished ones are removed at once and
    // the rest keep their order. Events added during the walk wait for the next one.
    void Update();
    void Clear();

    std::vector<std::unique_ptr<cEventBase>> events;
};
