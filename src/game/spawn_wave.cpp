#include "game/spawn_wave.h"

void SpawnWave::Start(int count, int startFrame, int interval) {
    state = 1;
    this->count = count;
    this->startFrame = startFrame;
    this->interval = interval;
    spawned = 0;
    allSpawnedFrames.Set(0);
    emptyFrames.Set(0);
}

bool SpawnWave::IsSpawnFrame(bool close) {
    // A wave never bound to a stage frame has no spawn frames.
    if (state != 1 || count <= 0 || stageFrame == nullptr) return false;
    // Every spawn frame of the run counts, not only the next one. 64-bit, so that a far start
    // frame or a long interval cannot wrap onto the current frame.
    bool due = false;
    for (int64_t k = 0; k < count && !due; ++k) {
        due = *stageFrame == static_cast<int64_t>(startFrame) + k * interval;
    }
    if (!due) return false;
    ++spawned;
    if (spawned >= count) state = close ? 3 : 2;
    return true;
}

bool SpawnWave::IsCleared(bool close) {
    if (state != 2 || emptyFrames.count == 0) return false;
    if (close) state = 3;
    return true;
}
