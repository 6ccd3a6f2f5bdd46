// The second boss's arrival in section "Boss2": a red disc floods the play area and fades, then,
// when the boss itself arrives, her name plate over scrolling caution bands with sirens and a
// shake. Both count their own frames and only keep the stage-frame pointer they are given.
#pragma once

#include "game/game_event.h"

// The red disc: grows from a point right of the centre over 20 frames, holds, fades over 45 to
// 74; lives 91 updates.
class cEventBoss2Start : public cEventBase {
public:
    static constexpr int kLastFrame = 90;

    explicit cEventBoss2Start(const int* stageFrame) : cEventBase(stageFrame) {}

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int radius = 0;
    int alpha = 0;
};

// The name plate: the cut-in comes in as a wide line narrowing to half size with a breathing
// glow, stays, and leaves stretching out; the screen shakes for its whole life. Lives 261 updates.
class cEventBoss2Name : public cEventBase {
public:
    static constexpr int kLastFrame = 260;

    explicit cEventBoss2Name(const int* stageFrame) : cEventBase(stageFrame) {}

    bool Update() override;
    void Draw() override;

    int counter = 0;
    double scaleX = 0.0;
    double scaleY = 0.0;
    int alpha = 0;
    int scroll = 0;  // pixels the caution bands have travelled
    int pulse = 0;   // alpha of the glowing copies
    int age = 0;     // the overlay's flicker
};
