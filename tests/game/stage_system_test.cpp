/*
 * Tests the cStageSystem singleton, which cScoreSystem's state is checked alongside. Start picks a
 * section's script and sets the score's boss and spell settings. Update runs the script and then
 * advances the frame, and it also counts wave timers. SelectWave maps any wave index to a wave.
 * Each test reuses the same instances, so every test but the last calls Start before it reads any
 * state.
 */
#include "game/stage_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/score_system.h"

namespace {

// Sections 1 to 10 each get their own row. Every other value, whether below 1 or above 10, falls
// back to ScriptDefault with the boss flag on and no spells.
TEST(StageSystemTest, EachSectionGetsItsScriptAndBossSetting) {
    struct Case {
        int section;
        cStageSystem::Script script;
        bool boss;
        int spells;
    };
    // -2147483647 - 1 writes INT_MIN without an integer literal that overflows int.
    const Case cases[] = {
        {-1, &cStageSystem::ScriptDefault, true, 0},
        {0, &cStageSystem::ScriptDefault, true, 0},
        {1, &cStageSystem::ScriptSession1, false, 0},
        {2, &cStageSystem::ScriptBoss1, true, 3},
        {3, &cStageSystem::ScriptSession2, false, 0},
        {4, &cStageSystem::ScriptBoss2, true, 4},
        {5, &cStageSystem::ScriptSession3, false, 0},
        {6, &cStageSystem::ScriptBoss3, true, 5},
        {7, &cStageSystem::ScriptFinalBoss, true, 8},
        {8, &cStageSystem::ScriptExtra, true, 10},
        {9, &cStageSystem::DoNothing, false, 0},
        {10, &cStageSystem::DoNothing, true, 10},
        {11, &cStageSystem::ScriptDefault, true, 0},
        {-2147483647 - 1, &cStageSystem::ScriptDefault, true, 0},
    };
    cStageSystem& stage = cStageSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    for (const Case& c : cases) {
        // These are set to nonzero before every Start, so the checks below show that each
        // section's Start clears them.
        score.spellOutcome[2] = 1;
        score.spellActive = 1;
        stage.Start(c.section);
        EXPECT_EQ(stage.script, c.script) << "section " << c.section;
        EXPECT_EQ(score.bossSection, c.boss ? 1 : 0) << "section " << c.section;
        EXPECT_EQ(score.spellCount, c.spells) << "section " << c.section;
        EXPECT_EQ(score.spellOutcome[2], 0);
        EXPECT_EQ(score.spellActive, 0);
    }

    const char* labels[] = {"ERROR", "Session1", "Boss1", "Session2", "Boss2",  "Session3",
                            "Boss3", "Final",    "Extra", "Endless",  "Shiyoku"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_STREQ(g_SectionLabels[i], labels[i]);
        // Byte 9 is read even for short labels such as "Boss1", so each label needs at least ten
        // chars of storage, zero at that byte.
        EXPECT_EQ(g_SectionLabels[i][9], '\0');
    }
}

// Script is a plain function pointer that takes only the stage, so the frames it sees are kept in
// a global.
std::vector<int> g_FramesSeen;
void RecordFrame(cStageSystem& stage) {
    g_FramesSeen.push_back(stage.frame.Get());
}

TEST(StageSystemTest, TheScriptSeesTheFrameBeforeItAdvances) {
    cStageSystem& stage = cStageSystem::GetInstance();
    stage.Start(SectionEndless);
    stage.Update();
    EXPECT_EQ(stage.frame.Get(), 1);  // sections without content still count frames

    g_FramesSeen.clear();
    stage.Start(SectionSession1);
    stage.script = &RecordFrame;
    stage.Update();
    stage.Update();
    // The first Update runs the script at frame 0 and then advances to 1; the second sees 1 and
    // ends at 2.
    EXPECT_EQ(g_FramesSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(stage.frame.Get(), 2);
}

TEST(StageSystemTest, WavesCountOnlyOnceAllSpawnedAndStartClearsEverything) {
    cStageSystem& stage = cStageSystem::GetInstance();
    stage.Start(SectionSession1);
    // With no script, Update still advances the frame and the wave counters.
    stage.script = nullptr;    // what the player select does
    stage.waves[1].state = 1;  // still spawning
    stage.waves[2].state = 2;  // all spawned, all gone
    stage.waves[3].state = 3;  // closed, one member still alive
    stage.waves[3].alive = 1;
    // Over two updates, a wave counts allSpawnedFrames only from state 2 on. It counts emptyFrames
    // only when alive is 0 as well, so wave 3 (alive 1) stays at 0.
    stage.Update();
    stage.Update();
    EXPECT_EQ(stage.frame.Get(), 2);
    EXPECT_EQ(stage.waves[1].allSpawnedFrames.Get(), 0);
    EXPECT_EQ(stage.waves[2].allSpawnedFrames.Get(), 2);
    EXPECT_EQ(stage.waves[2].emptyFrames.Get(), 2);
    EXPECT_EQ(stage.waves[3].allSpawnedFrames.Get(), 2);
    EXPECT_EQ(stage.waves[3].emptyFrames.Get(), 0);

    stage.currentWave = 5;
    stage.workReals[3] = 1.5;
    stage.workInts[9] = 4;
    stage.bonusCounters[0] = 2;
    stage.fullRoute = 1;
    stage.tutorialDone = 1;
    stage.Start(SectionSession2);
    EXPECT_EQ(stage.frame.Get(), 0);
    // Start keeps currentWave but zeroes the work arrays, counters and flags. It also points each
    // wave's stageFrame at the stage's frame counter.
    EXPECT_EQ(stage.currentWave, 5);  // kept across sections
    EXPECT_EQ(stage.workReals[3], 0.0);
    EXPECT_EQ(stage.workInts[9], 0);
    EXPECT_EQ(stage.bonusCounters[0], 0);
    EXPECT_EQ(stage.fullRoute, 0);
    EXPECT_EQ(stage.tutorialDone, 0);
    for (const SpawnWave& wave : stage.waves) {
        EXPECT_EQ(wave.state, 0);
        EXPECT_EQ(wave.alive, 0);
        EXPECT_EQ(wave.emptyFrames.Get(), 0);
        EXPECT_EQ(wave.stageFrame, &stage.frame.count);
    }
}

TEST(StageSystemTest, OutOfRangeWaveIndicesSelectTheCatchAllWave) {
    cStageSystem& stage = cStageSystem::GetInstance();
    // Indices 0 to 99 select that wave and make it current. Index 100, negative values and larger
    // ones select waves[0] and set currentWave to 0.
    EXPECT_EQ(stage.SelectWave(0), &stage.waves[0]);
    EXPECT_EQ(stage.SelectWave(99), &stage.waves[99]);
    EXPECT_EQ(stage.currentWave, 99);  // the selected wave becomes the current one
    EXPECT_EQ(stage.SelectWave(100), &stage.waves[0]);
    EXPECT_EQ(stage.currentWave, 0);
    EXPECT_EQ(stage.SelectWave(-1), &stage.waves[0]);
    EXPECT_EQ(stage.SelectWave(250), &stage.waves[0]);
    EXPECT_EQ(stage.currentWave, 0);
}

}  // namespace
