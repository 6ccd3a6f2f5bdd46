// A clean game for each test: no game running, no screen on the menu stack, nothing held, no
// play time; and the main loop's update step for tests that run whole frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/game_math.h"
#include "core/input_system.h"
#include "core/obj_base.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/stage_system.h"
#include "objects/player.h"
#include "platform/headless/headless.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        Clean();
    }
    void TearDown() override { Clean(); }

    static void Clean() {
        cMenuSystem& menu = cMenuSystem::GetInstance();
        menu.ClearTasks();
        menu.popRequest = menu.clearRequest = menu.retryRequest = menu.sceneChangeRequest = 0;
        menu.sceneId = 0;
        menu.sceneFlag = 0;
        menu.backdropAlpha = 255;
        menu.gameRunsUnderMenu = 0;
        menu.pauseAllowed = 1;
        menu.stageClearPending = 0;

        cGameSystem& game = cGameSystem::GetInstance();
        game.End();
        game.replay = 0;
        game.credits = 0;
        game.updatesPerFrame = 1;
        game.params = PlayParams{};

        cInputSystem& input = cInputSystem::GetInstance();
        std::fill(std::begin(input.deviceHold), std::end(input.deviceHold), 0);
        input.deviceMask = 0;
        input.ClearReplayLog();

        cPlayData& playData = cPlayData::GetInstance();
        playData.playTime = 0;
        playData.stats = {};
        cPlayer::GetInstance().currentPlayer.reset();
        g_Difficulty = 1;
    }

    // One pass of the main loop's update step: the menu stack, then the game unless it is held.
    static void RunFrame() {
        if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
    }

    static int StageFrame() { return cStageSystem::GetInstance().frame.Get(); }

    // Play parameters of a recorded game, with an input log that never changes for its section.
    static PlayParams ReplayParams(int firstSection, int section, int seed) {
        PlayParams params;
        params.mode = 0;
        params.level = 1;
        params.section = section;
        params.firstSection = firstSection;
        params.seed = seed;
        cInputSystem& input = cInputSystem::GetInstance();
        input.logs[section] = {{0, 0}, {kInputLogEndFrame, 0}};
        return params;
    }
};
