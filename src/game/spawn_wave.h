// One enemy formation of a section script: which stage frames release its members, how many
// have been released and how many are still alive. The stage runner owns 100 of them.
#pragma once

#include <cstdint>

#include "core/frame_counter.h"

struct SpawnWave {
    SpawnWave() = default;
    // Idle, bound to the stage frame, every counter 0.
    explicit SpawnWave(const int* stageFrame) : stageFrame(stageFrame) {}

    // The formation operations the section scripts drive (start, spawn frames, cleared test)
    // come with the enemies; the stage runner itself only resets waves and advances the two
    // counters below.

    int32_t state = 0;  // 0 idle, 1 spawning, 2 all spawned, 3 closed
    const int* stageFrame = nullptr;
    int32_t alive = 0;
    int32_t spawned = 0;
    int32_t count = 0;
    int32_t startFrame = 0;
    int32_t interval = 0;
    cFrameCounter allSpawnedFrames;
    cFrameCounter emptyFrames;
};
