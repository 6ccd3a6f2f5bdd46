// A boss section played headless with the real tables and music: the game started as a practice
// of the section, the ship out of play (never hit, never firing) so that the boss runs its whole
// timeline, and game updates run one at a time with the menus left out, so that the game goes on
// past its stage-clear requests. Frames are the stage frame as the bosses see it: the one the
// script saw in that update, plus one.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "bosses/boss_frame.h"
#include "core/sound_system.h"
#include "game/game_fixture.h"

class BossFixture : public GameFixture {
protected:
    struct Request {
        int frame;
        int section;
        int flag;
    };

    static void SetUpTestSuite() {
        const testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        // Loaded once: the short music of a failed gate is told apart by its handle.
        if (cSoundSystem::GetInstance().music.at(0).handle == 0) cSoundSystem::GetInstance().Load();
    }

    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
        m_Requests.clear();
        m_GateOutcome = -1;
    }

    // A practice game of the section at the level, the ship taken out of play.
    void StartSection(int section, int level) {
        SeedRandom(4242);
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(level);
        game.params.lives = 9;
        ASSERT_TRUE(game.Start(PlayMode::Practice, section, nullptr, nullptr));
        m_Section = section;
        cPlayer::GetPlayerObj()->disabled = 1;
    }

    // Every gate of the section decided this way at its frame: 1 all its spells captured, 0 all
    // failed, -1 as played.
    void ForceGates(int outcome) { m_GateOutcome = outcome; }

    // Game updates until the bosses' frame reaches frame; after each, after(frame). Every
    // stage-clear request is noted, then taken back, so that a later one shows too.
    void RunUntil(int frame, const std::function<void(int)>& after = {}) {
        cGameSystem& game = cGameSystem::GetInstance();
        cMenuSystem& menu = cMenuSystem::GetInstance();
        while (BossFrame() < frame) {
            const int next = BossFrame() + 1;
            ForceGatesAt(next);
            game.Update(false);
            if (menu.stageClearPending != 0) {
                m_Requests.push_back({BossFrame(), menu.clearSection, menu.clearFlag});
                menu.stageClearPending = 0;
            }
            if (after) after(BossFrame());
        }
    }

    static int BossFrame() { return cStageSystem::GetInstance().frame.Get(); }

    // The live boss of a class, if any.
    template <class Boss>
    static std::shared_ptr<Boss> FindBoss() {
        for (const auto& obj : cZako::GetInstance().live) {
            if (auto boss = std::dynamic_pointer_cast<Boss>(obj)) return boss;
        }
        return nullptr;
    }

    std::vector<Request> m_Requests;

private:
    void ForceGatesAt(int frame) {
        if (m_GateOutcome < 0) return;
        for (const RouteGate& gate : GetRouteGates()) {
            if (gate.section != m_Section || gate.gateFrame != frame) continue;
            cScoreSystem& score = cScoreSystem::GetInstance();
            for (int spell = gate.firstSpell; spell <= gate.lastSpell; ++spell)
                score.spellOutcome.at(static_cast<size_t>(spell)) = m_GateOutcome != 0 ? 1 : 2;
        }
    }

    int m_Section = 0;
    int m_GateOutcome = -1;
};
