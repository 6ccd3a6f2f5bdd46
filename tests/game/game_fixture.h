// A clean game for each test: no game running, no screen on the menu stack, nothing held, no
// play time; and the main loop's update step for tests that run whole frames.
#pragma once

#include <gtest/gtest.h>

#include "background/background.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/obj_base.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/headless/headless.h"
#include "support/section_tables.h"
#include "support/test_support.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        Clean();
    }
    void TearDown() override { Clean(); }

    static void Clean() {
        cMenuSystem::GetInstance().ResetStack();
        cScreenSystem::GetInstance().ClearEffect();
        cGameSystem::GetInstance().ResetToIdle();
        cInputSystem::GetInstance().ReleaseAll();
        cPlayData::GetInstance().Clear();
        cPlayer::GetInstance().currentPlayer.reset();
        g_Difficulty = 1;
        // A silent scene's mute lasts to the next sound step, which tests without a main loop
        // never take.
        cSoundSystem::GetInstance().muted = 0;
    }

    // One pass of the main loop's update step: the menu stack, then the game unless it is held.
    static void RunFrame() {
        if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
    }

    static void LoadSectionTables() { testsupport::LoadSectionTables(); }

    static int StageFrame() { return cStageSystem::GetInstance().frame.Get(); }

    // Play parameters of a recorded game, with an input log that never changes for its section.
    static PlayParams ReplayParams(int firstSection, int section, int seed) {
        PlayParams params;
        params.mode = PlayMode::FullGame;
        params.level = 1;
        params.section = section;
        params.firstSection = firstSection;
        params.seed = seed;
        cInputSystem& input = cInputSystem::GetInstance();
        input.logs[section] = {{0, 0}, {kInputLogEndFrame, 0}};
        return params;
    }
};
