// One enemy formation of a section script: which stage frames release its members, how many
// have been released and how many are still alive. The stage runner owns 100 of them.
#pragma once

#include <cstdint>

#include "core/frame_counter.h"

struct SpawnWave {
    SpawnWave() = default;
    // Idle, bound to the stage frame, every counter 0.
    explicit SpawnWave(const int* stageFrame) : stageFrame(stageFrame) {}

    // A new run of count members from startFrame, one every interval frames. Members of an
    // earlier run that still exist keep counting in alive.
    void Start(int count, int startFrame, int interval);
    // True on each spawn frame of the run, counting the spawn; after the last one the wave is
    // all spawned, or closed when close is set. Ask once per frame.
    bool IsSpawnFrame(bool close);
    // True once all are spawned and a frame has ended with none alive; close takes the wave out
    // of the test, so a run answers true once.
    bool IsCleared(bool close);
    void Close() { state = 3; }
    int GetAlive() const { return alive; }
    int GetSpawned() const { return spawned; }
    // An enemy joins or leaves the formation.
    void Join() { ++alive; }
    void Leave() { --alive; }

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
