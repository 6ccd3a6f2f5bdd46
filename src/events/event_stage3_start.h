// The Session3 opening: the same black band and caption as the Session2 opening, on a tighter
// timeline (in over 30 updates, a short drift, out over 30). Counts its own frames; lives 101
// updates.
#pragma once

#include "game/game_event.h"

class cEventStage3Start : public cEventBase {
public:
    static constexpr int kLastFrame = 100;

    cEventStage3Start() : cEventBase(nullptr) {}

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int captionX = 0;
    int captionAlpha = 0;
    int band = 0;  // half-height of the black band
};
