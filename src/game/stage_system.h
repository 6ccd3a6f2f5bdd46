// The stage runner: the stage frame, the running section's script and the 100 spawn waves, plus
// the work fields in which the section scripts keep their memory between frames.
#pragma once

#include <array>
#include <cstdint>

#include "core/frame_counter.h"
#include "enemies/spawn_wave.h"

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

class cStageSystem {
public:
    // A section script: called once per game update with the runner, before any object moves.
    using Script = void (*)(cStageSystem& stage);
    static constexpr int kWaveCount = 100;

    static cStageSystem& GetInstance();

    cStageSystem();
    cStageSystem(const cStageSystem&) = delete;
    cStageSystem& operator=(const cStageSystem&) = delete;

    // Stage frame 0, waves and work fields cleared, the section's script installed and the
    // score system told whether this is a boss section.
    void Start(int section);
    // The script (seeing the frame before it advances), the waves' counters, then frame + 1.
    void Update();
    // Out-of-range indices select wave 0, the catch-all.
    SpawnWave* SelectWave(int index);

    // The section scripts.
    static void ScriptDefault(cStageSystem& stage);
    static void ScriptSession1(cStageSystem& stage);
    static void ScriptBoss1(cStageSystem& stage);
    static void ScriptSession2(cStageSystem& stage);
    static void ScriptBoss2(cStageSystem& stage);
    static void ScriptSession3(cStageSystem& stage);
    static void ScriptBoss3(cStageSystem& stage);
    static void ScriptFinalBoss(cStageSystem& stage);
    static void ScriptExtra(cStageSystem& stage);
    // The sections without content of their own.
    static void DoNothing(cStageSystem&) {}

    // First field: the bosses read the stage frame through a pointer to the runner.
    cFrameCounter frame;
    int currentWave = 0;
    Script script = nullptr;
    std::array<SpawnWave, kWaveCount> waves;
    std::array<double, 10> workReals{};
    std::array<int, 10> workInts{};
    std::array<int, 10> bonusCounters{};
    uint8_t fullRoute = 0;
    uint8_t tutorialDone = 0;

private:
    void ResetSection();
};
