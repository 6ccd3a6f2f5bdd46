// An object and a presentation event that do nothing and never end: something more in the play,
// for tests of what a game holds.
#pragma once

#include "core/obj_base.h"
#include "game/game_event.h"

class cStillObj : public cObjBase {
public:
    bool Update() override { return true; }
    void Draw() override {}
};

class cStillEvent : public cEventBase {
public:
    bool Update() override { return true; }
    void Draw() override {}
};
