// The section ids and what the section scripts work on: the stage frame, the 100 spawn waves and
// the work fields in which a script keeps its memory between frames. The stage runner is built
// on it; the scripts see only this.
#pragma once

#include <array>
#include <cstdint>

#include "core/frame_counter.h"
#include "game/spawn_wave.h"

// Section ids; any other id runs the default script.
enum SectionId : int {
    SectionTutorial = 0,
    SectionSession1 = 1,
    SectionBoss1 = 2,
    SectionSession2 = 3,
    SectionBoss2 = 4,
    SectionSession3 = 5,
    SectionBoss3 = 6,
    SectionFinal = 7,
    SectionExtra = 8,
    SectionEndless = 9,
    SectionShiyoku = 10,
};

// Labels of the sections 0..10, as the practice, replay and ranking screens show them.
extern const char g_SectionLabels[11][10];

struct StageWork {
    static constexpr int kWaveCount = 100;

    StageWork() = default;
    StageWork(const StageWork&) = delete;
    StageWork& operator=(const StageWork&) = delete;

    // The wave of an index, which becomes the current wave; indices outside 0..99 select
    // wave 0, the catch-all.
    SpawnWave* SelectWave(int index);

    // First field: the bosses read the stage frame through a pointer to the runner.
    cFrameCounter frame;
    int currentWave = 0;
    std::array<SpawnWave, kWaveCount> waves;
    std::array<double, 10> workReals{};
    std::array<int, 10> workInts{};
    std::array<int, 10> bonusCounters{};
    uint8_t fullRoute = 0;
    uint8_t tutorialDone = 0;
};

// The running stage's work, for the enemies that count themselves in its waves. Defined with the
// stage runner, which sits above the families.
StageWork& GetStageWork();
