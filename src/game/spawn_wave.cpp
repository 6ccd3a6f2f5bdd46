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
    (void)close;
    return false;
}

bool SpawnWave::IsCleared(bool close) {
    (void)close;
    return false;
}
