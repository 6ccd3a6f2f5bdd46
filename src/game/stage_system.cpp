/*
 * Runs one section of the stage. Start clears the frame counter, the spawn waves and the work
 * arrays, picks the section's script from a table, and tells the score system whether the section
 * is a boss section and how many spell cards it has. Update then calls that script once a frame
 * and ages each wave that has finished spawning. Only after that does it advance the frame, so a
 * script and its waves see the same frame number.
 */
#include "game/stage_system.h"

#include "bosses/boss_section_scripts.h"
#include "enemies/section_scripts.h"
#include "game/score_system.h"

namespace {

struct SectionSetup {
    cStageSystem::Script script;
    bool bossSection;
    int spellCount;
};

// Indexed by section id; sections 9 and 10 run DoNothing, and only 10 is a boss section.
constexpr SectionSetup kSections[11] = {
    {&cStageSystem::ScriptDefault, true, 0}, {&cStageSystem::ScriptSession1, false, 0},
    {&cStageSystem::ScriptBoss1, true, 3},   {&cStageSystem::ScriptSession2, false, 0},
    {&cStageSystem::ScriptBoss2, true, 4},   {&cStageSystem::ScriptSession3, false, 0},
    {&cStageSystem::ScriptBoss3, true, 5},   {&cStageSystem::ScriptFinalBoss, true, 8},
    {&cStageSystem::ScriptExtra, true, 10},  {&cStageSystem::DoNothing, false, 0},
    {&cStageSystem::DoNothing, true, 10},
};

// Ids outside the table run the default script as a boss section without spells.
constexpr SectionSetup kOtherSection = {&cStageSystem::ScriptDefault, true, 0};

}  // namespace

cStageSystem& cStageSystem::GetInstance() {
    static cStageSystem instance;
    return instance;
}

StageWork& GetStageWork() {
    return cStageSystem::GetInstance();
}

cStageSystem::cStageSystem() {
    ResetSection();
    // The constructor matches the default script: a boss section without spells.
    cScoreSystem::GetInstance().SetBossSection(true, 0);
    script = &cStageSystem::ScriptDefault;
}

void cStageSystem::ResetSection() {
    frame.Set(0);
    // Each wave is bound to this frame count, which IsSpawnFrame compares against.
    waves.fill(SpawnWave(&frame.count));
    workReals.fill(0.0);
    workInts.fill(0);
    bonusCounters.fill(0);
    fullRoute = 0;
    tutorialDone = 0;
}

void cStageSystem::Start(int section) {
    ResetSection();
    const SectionSetup& setup =
        section >= 0 && section <= SectionShiyoku ? kSections[section] : kOtherSection;
    script = setup.script;
    cScoreSystem::GetInstance().SetBossSection(setup.bossSection, setup.spellCount);
}

void cStageSystem::Update() {
    if (script != nullptr) script(*this);
    for (SpawnWave& wave : waves) {
        if (wave.state >= 2) {
            ++wave.allSpawnedFrames.count;
            // emptyFrames counts frames that ended with nothing alive after spawning, and
            // IsCleared tests it.
            if (wave.alive == 0) ++wave.emptyFrames.count;
        }
    }
    ++frame.count;
}

void cStageSystem::ScriptDefault(cStageSystem& stage) {
    RunDefaultScript(stage);
}

void cStageSystem::ScriptSession1(cStageSystem& stage) {
    RunSession1Script(stage);
}

void cStageSystem::ScriptBoss1(cStageSystem& stage) {
    RunBoss1Script(stage);
}

void cStageSystem::ScriptSession2(cStageSystem& stage) {
    RunSession2Script(stage);
}

void cStageSystem::ScriptBoss2(cStageSystem& stage) {
    RunBoss2Script(stage);
}

void cStageSystem::ScriptSession3(cStageSystem& stage) {
    RunSession3Script(stage);
}

void cStageSystem::ScriptBoss3(cStageSystem& stage) {
    RunBoss3Script(stage);
}

void cStageSystem::ScriptFinalBoss(cStageSystem& stage) {
    RunFinalBossScript(stage);
}

void cStageSystem::ScriptExtra(cStageSystem& stage) {
    RunExtraScript(stage);
}
