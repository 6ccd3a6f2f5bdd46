// The stage runner: the stage frame, the running section's script and the 100 spawn waves, plus
// the work fields in which the section scripts keep their memory between frames.
#pragma once

#include "game/stage_work.h"

class cStageSystem : public StageWork {
public:
    // A section script: called once per game update with the runner, before any object moves.
    using Script = void (*)(cStageSystem& stage);

    static cStageSystem& GetInstance();

    cStageSystem();

    // Stage frame 0, waves and work fields cleared, the section's script installed and the
    // score system told whether this is a boss section.
    void Start(int section);
    // The script (seeing the frame before it advances), the waves' counters, then frame + 1.
    void Update();

    // The section scripts; their bodies live with the enemies (enemies/section_scripts.h) and, for
    // the boss sections, with the bosses (bosses/boss_section_scripts.h).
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

    Script script = nullptr;

private:
    void ResetSection();
};
