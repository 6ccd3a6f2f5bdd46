#include "game/spawn_wave.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/stage_system.h"

namespace {

// The frames on which a run answers IsSpawnFrame, asked once a frame from 0 to 200.
TEST(SpawnWaveTest, ARunAnswersOnItsSpawnFramesOnly) {
    struct Case {
        const char* name;
        bool start;
        int count, startFrame, interval;
        bool close;
        std::vector<int> frames;
        int endState;
        int endSpawned;
    };
    const Case cases[] = {
        {"ten at interval 10",
         true,
         10,
         20,
         10,
         false,
         {20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
         2,
         10},
        {"ten at interval 10, closing",
         true,
         10,
         20,
         10,
         true,
         {20, 30, 40, 50, 60, 70, 80, 90, 100, 110},
         3,
         10},
        {"one at interval 0", true, 1, 7, 0, false, {7}, 2, 1},
        // Every member shares the one spawn frame, which counts once: the run never ends.
        {"three at interval 0", true, 3, 7, 0, false, {7}, 1, 1},
        {"no members", true, 0, 7, 1, false, {}, 1, 0},
        {"never started", false, 3, 7, 1, false, {}, 0, 0},
        {"started before frame 0", true, 3, -10, 10, false, {0, 10}, 1, 2},
        // Far apart spawn frames do not wrap around onto the current frame.
        {"huge interval", true, 3, 5, 2147483647, false, {5}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int frame = 0;
        SpawnWave wave(&frame);
        if (c.start) wave.Start(c.count, c.startFrame, c.interval);
        std::vector<int> answered;
        for (frame = 0; frame <= 200; ++frame) {
            if (wave.IsSpawnFrame(c.close)) answered.push_back(frame);
        }
        EXPECT_EQ(answered, c.frames);
        EXPECT_EQ(wave.state, c.endState);
        EXPECT_EQ(wave.GetSpawned(), c.endSpawned);
    }
}

TEST(SpawnWaveTest, AWaveBoundToNoFrameHasNoSpawnFrames) {
    SpawnWave wave;
    wave.Start(2, 0, 0);
    EXPECT_FALSE(wave.IsSpawnFrame(false));
    EXPECT_EQ(wave.state, 1);
}

TEST(SpawnWaveTest, StartResetsTheRunButKeepsCountingLiveMembers) {
    int frame = 0;
    SpawnWave wave(&frame);
    wave.Join();
    wave.state = 3;
    wave.spawned = 4;
    wave.allSpawnedFrames.Set(9);
    wave.emptyFrames.Set(3);
    wave.Start(5, 60, 4);
    EXPECT_EQ(wave.state, 1);
    EXPECT_EQ(wave.count, 5);
    EXPECT_EQ(wave.startFrame, 60);
    EXPECT_EQ(wave.interval, 4);
    EXPECT_EQ(wave.GetSpawned(), 0);
    EXPECT_EQ(wave.allSpawnedFrames.Get(), 0);
    EXPECT_EQ(wave.emptyFrames.Get(), 0);
    EXPECT_EQ(wave.GetAlive(), 1);
    wave.Close();
    EXPECT_EQ(wave.state, 3);
}

// The runner's side of a formation: members join on their spawn frames and leave when the enemy
// pass destroys them; the runner counts the frames after the script call.
class SpawnWaveRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.Start(SectionEndless);
        stage.script = nullptr;
    }
    void TearDown() override { stage.Start(SectionEndless); }

    // One game frame: the script's question, a member for a spawn, the runner's step.
    bool Frame(SpawnWave& wave, bool closeOnSpawn = false) {
        if (wave.IsSpawnFrame(closeOnSpawn)) wave.Join();
        stage.Update();
        return wave.IsCleared(false);
    }

    cStageSystem& stage = cStageSystem::GetInstance();
};

TEST_F(SpawnWaveRunTest, ClearedTwoFramesAfterTheLastMemberIsDestroyed) {
    SpawnWave& wave = *stage.SelectWave(3);
    wave.Start(2, 0, 5);
    for (int f = 0; f <= 5; ++f) Frame(wave);  // members at 0 and 5
    EXPECT_EQ(wave.state, 2);
    EXPECT_EQ(wave.allSpawnedFrames.Get(), 1);
    wave.Leave();
    wave.Leave();  // both go in the enemy pass of frame 5, after the runner's step
    EXPECT_FALSE(wave.IsCleared(false));  // frame 6's script call
    stage.Update();
    // Frame 7's script call: the first to see a frame that ended empty.
    EXPECT_TRUE(wave.IsCleared(false));
    EXPECT_TRUE(wave.IsCleared(false));  // without close it keeps answering
    EXPECT_EQ(wave.state, 2);
    EXPECT_TRUE(wave.IsCleared(true));
    EXPECT_EQ(wave.state, 3);
    EXPECT_FALSE(wave.IsCleared(true));  // a closed run answers once
    // The counters run on in state 3, and emptyFrames is never lowered.
    const int all = wave.allSpawnedFrames.Get();
    wave.Join();
    stage.Update();
    EXPECT_EQ(wave.allSpawnedFrames.Get(), all + 1);
    EXPECT_EQ(wave.emptyFrames.Get(), 1);
}

TEST_F(SpawnWaveRunTest, MembersKilledBeforeTheLastSpawnDoNotClearTheRun) {
    SpawnWave& wave = *stage.SelectWave(4);
    wave.Start(3, 0, 10);
    for (int f = 0; f <= 20; ++f) {
        EXPECT_FALSE(wave.IsCleared(false)) << f;  // the script's question of frame f
        if (wave.IsSpawnFrame(false)) {
            wave.Join();
            wave.Leave();  // gone in the same frame
        }
        stage.Update();
    }
    EXPECT_EQ(wave.state, 2);
    EXPECT_EQ(wave.emptyFrames.Get(), 1);  // only the frame of the last spawn counted
    EXPECT_TRUE(wave.IsCleared(false));
}

TEST_F(SpawnWaveRunTest, ARestartedRunWaitsForTheMembersOfTheEarlierOne) {
    SpawnWave& wave = *stage.SelectWave(5);
    wave.Start(1, 0, 0);
    Frame(wave);  // one member, still alive
    wave.Start(1, 1, 0);
    Frame(wave);  // a second member
    wave.Leave();
    for (int f = 0; f < 5; ++f) EXPECT_FALSE(Frame(wave));
    wave.Leave();
    stage.Update();
    EXPECT_TRUE(wave.IsCleared(false));
}

TEST_F(SpawnWaveRunTest, ClosingOnTheLastSpawnTakesTheRunOutOfTheClearedTest) {
    SpawnWave& wave = *stage.SelectWave(6);
    wave.Start(1, 0, 0);
    Frame(wave, true);
    EXPECT_EQ(wave.state, 3);
    wave.Leave();
    for (int f = 0; f < 4; ++f) EXPECT_FALSE(Frame(wave));
    EXPECT_GT(wave.emptyFrames.Get(), 0);  // counted, but never answered
}

}  // namespace
