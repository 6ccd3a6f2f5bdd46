// A run that has just finished, as the screens after it find it: the game's parameters (with the
// settings copied in at its start), a record and an input log for every section played and the
// ranking of Normal filled with known scores; a throw-away folder to save replays in.
#pragma once

#include <cstring>
#include <string>

#include "core/system_conf.h"
#include "game/play_data.h"
#include "game/play_params.h"
#include "game/score_system.h"
#include "game/stage_work.h"
#include "menus/menu_fixture.h"
#include "support/test_support.h"

class FinishedRunFixture : public MenuFixture {
protected:
    // Normal's ranking holds 10000, 9000, ..., 1000.
    static constexpr int64_t kTenthScore = 1000;

    void SetUp() override {
        MenuFixture::SetUp();
        m_SavedConf = cSystemConf::GetInstance();
        m_Folder.MakeFolder("Replay");
    }

    void TearDown() override {
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_SavedConf;
        MenuFixture::TearDown();
    }

    // A full game ends in section 3, a practice is of section 2; the score is spread over the
    // played sections; the credits and the clear flag go to the last section's record.
    static void FinishRun(PlayMode mode, int64_t score, int creditsUsed = 0, int clearFlag = 0) {
        const int section = mode == PlayMode::FullGame   ? 3
                            : mode == PlayMode::Practice ? 2
                                                         : SectionExtra;
        PlayParams& params = cGameSystem::GetInstance().params;
        params = PlayParams{};
        params.mode = mode;
        params.level = mode == PlayMode::Extra ? 3 : 1;
        params.section = section;
        params.firstSection = mode == PlayMode::FullGame ? 1 : section;
        params.speedCode = 2;
        params.shotType = 1;
        params.spellType = 2;
        params.lives = 3;
        params.lifeCapCode = mode == PlayMode::Extra ? 5 : 4;
        params.seed = 4242;
        params.settings = cSystemConf::GetInstance();
        g_Difficulty = params.level;
        auto& table = cPlayData::GetInstance().rankings[1];
        for (size_t j = 0; j < table.size(); ++j) {
            table[j].score = kTenthScore * static_cast<int64_t>(10 - j);
            std::strcpy(table[j].name, "OLD");
        }

        cScoreSystem& scores = cScoreSystem::GetInstance();
        scores.ResetRecords();
        scores.params = &params;
        cInputSystem& input = cInputSystem::GetInstance();
        input.ClearReplayLog();
        for (int s = params.firstSection; s <= section; ++s) {
            StageRecord& record = scores.records[static_cast<size_t>(s)];
            record.score = score / (section - params.firstSection + 1);
            record.kills = 10 * s;
            input.logs[static_cast<size_t>(s)] = {{0, 0}, {uint32_t(30 + s), 0x15}};
        }
        scores.records[static_cast<size_t>(params.firstSection)].score +=
            score % (section - params.firstSection + 1);
        StageRecord& last = scores.records[static_cast<size_t>(section)];
        last.creditsUsed = creditsUsed;
        last.routeFlag = clearFlag;
        scores.current = &last;
    }

    static void SetStoredName(const char* name) {
        char* stored = cSystemConf::GetInstance().name;
        std::memset(stored, 0, sizeof(cSystemConf::name));
        std::memcpy(stored, name, std::min(std::strlen(name), sizeof(cSystemConf::name)));
    }

    // Frames until the running transition has covered (or uncovered) the screen.
    static void FramesUntilTransitionDone() {
        for (int i = 0; i < 60 && !cScreenSystem::GetInstance().IsTransitionDone(); ++i) Frame();
    }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Current{m_Folder.Path()};

private:
    SystemConfImage m_SavedConf;
};
