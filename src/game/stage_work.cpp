/*
 * Defines the table of section labels and the wave selection, which falls back to wave 0 for an
 * index outside the range.
 */
#include "game/stage_work.h"

const char g_SectionLabels[11][10] = {"ERROR", "Session1", "Boss1",  "Session2",
                                      "Boss2", "Session3", "Boss3",  "Final",
                                      "Extra", "Endless",  "Shiyoku"};

SpawnWave* StageWork::SelectWave(int index) {
    // The unsigned cast turns a negative index such as -1 into a huge value, so it also falls to
    // wave 0.
    currentWave = static_cast<unsigned>(index) < kWaveCount ? index : 0;
    return &waves[currentWave];
}
