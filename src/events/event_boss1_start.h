// The first boss's entrance in section "Boss1", timed on the stage frame: black bars streak
// across the play area, the boss's name plates flicker in with a jitter, then her cut-in unfolds
// from a thin sliver, stays and folds away. Made when the script sees 790; ends at 1141.
#pragma once

#include <vector>

#include "game/game_event.h"

// A black bar across the play area; its half-height counts down and is its remaining life.
struct Boss1Bar {
    int x, y;
    int halfWidth;
    int halfHeight;
    int colour;  // 0xRRGGBB
};

class cEventBoss1Start : public cEventBase {
public:
    static constexpr int kEndFrame = 1141;

    explicit cEventBoss1Start(const int* stageFrame) : cEventBase(stageFrame) {}

    bool Update() override;
    void Draw() override;

    double scaleX = 0.0;
    double scaleY = 0.0;
    int age = 0;  // the overlay's flicker
    std::vector<Boss1Bar> bars;
};
