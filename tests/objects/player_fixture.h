// A played-back game of the empty section 9 for the player and its items: the input comes from
// the section's input log, as a replay feeds it, and every frame is a full game update.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/input_system.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "support/test_support.h"

class PlayerFixture : public GameFixture {
protected:
    static constexpr int kSection = 9;

    void SetUp() override {
        GameFixture::SetUp();
        const testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cPlayer::GetInstance().LoadCsv("data/img/Player/Obj_Player.csv");
        cPShot::GetInstance().LoadCsv("data/img/Player/Obj_PShot.csv");
        cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
        cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
    }
    void TearDown() override {
        SetRandomDrawObserver(nullptr);
        GameFixture::TearDown();
    }

    static PlayParams Params(int speedCode = 2, int shotType = 0, int spellType = 0) {
        PlayParams params;
        params.mode = PlayMode::Practice;
        params.level = 1;
        params.section = kSection;
        params.firstSection = kSection;
        params.seed = 77;
        params.speedCode = speedCode;
        params.shotType = shotType;
        params.spellType = spellType;
        params.settings = DefaultSystemConf();
        return params;
    }

    static uint32_t Mask(std::initializer_list<int> actions) {
        uint32_t mask = 0;
        for (int action : actions) mask |= 1u << action;
        return mask;
    }

    // Plays the section back with these (stage frame, mask) entries; the first frame runs at
    // once, so the player is live and acts on the next one (stage frame 1).
    static void StartReplay(std::vector<InputLogEntry> entries, const PlayParams& params) {
        if (entries.empty() || entries.front().frame != 0) entries.insert(entries.begin(), {0, 0});
        entries.push_back({kInputLogEndFrame, 0});
        cInputSystem::GetInstance().logs[kSection] = std::move(entries);
        ASSERT_TRUE(cGameSystem::GetInstance().Start(params.mode, kSection, &params, nullptr));
        RunFrame();
        ASSERT_NE(cPlayer::GetPlayerObj(), nullptr);
        ASSERT_EQ(cPlayer::GetInstance().live.size(), 1u);
    }
    // Masks for the frames from 1 on, one per frame, then nothing held.
    static void StartReplayFrames(const std::vector<uint32_t>& masks, const PlayParams& params) {
        std::vector<InputLogEntry> entries{{0, 0}};
        for (size_t i = 0; i < masks.size(); ++i) {
            entries.push_back({static_cast<uint32_t>(i + 1), masks[i]});
        }
        entries.push_back({static_cast<uint32_t>(masks.size() + 1), 0});
        StartReplay(std::move(entries), params);
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) RunFrame();
    }

    static cPlayerObj& Player() { return *cPlayer::GetPlayerObj(); }
    static cScoreSystem& Score() { return cScoreSystem::GetInstance(); }

    static bool SeRequested(int index) {
        return cSoundSystem::GetInstance().effects[static_cast<size_t>(index)].requested != 0;
    }
    static void ClearSeRequests() {
        for (SoundSlot& slot : cSoundSystem::GetInstance().effects) slot.requested = 0;
    }

    // A plain round object of the given radius, live in the manager at once, so that the next
    // update's collision sweeps see it.
    static std::shared_ptr<cObjBase> PlaceProbe(cMasterBase& manager, double x, double y,
                                                double radius = 4.0, int life = 5) {
        auto probe = std::make_shared<cObjBase>();
        probe->self = probe;
        probe->x = x;
        probe->y = y;
        probe->collidable = 1;
        probe->hitSizeX = radius;
        probe->life = life;
        manager.live.push_back(probe);
        return probe;
    }
};
