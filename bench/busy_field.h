// The busy frame of play: the player in fever, holding the shot and the fish spell, with 300
// player shots, 2,000 items homing in on it and 1,000 effects. Shared by the player benches and
// the test of the draws a dense frame takes.
#pragma once

#include <filesystem>

#include "core/input_system.h"
#include "core/master_base.h"
#include "core/system_conf.h"
#include "enemies/zako.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"

namespace busyframe {

constexpr int kSection = 9;  // the empty section: nothing but what the field brings
constexpr size_t kShots = 300;
constexpr size_t kItems = 2000;
constexpr size_t kEffects = 1000;

inline size_t CountOf(const cMasterBase& manager) {
    return manager.live.size() + manager.pending.size();
}

// The fish of the spell and their trails.
inline size_t CountFish() {
    const cImgData* fish = cPShot::GetInstance().FindImgData("PShot_Kaihou");
    size_t count = 0;
    for (const auto& shot : cPShot::GetInstance().live) count += shot->image == fish ? 1 : 0;
    return count;
}

// A game started through the game system; every update the field is topped up to its counts, as
// enemies dying all over the screen would keep it, fever is kept going and the fish come again as
// soon as the last one has gone.
struct BusyField {
    BusyField() {
        {
            const auto previous = std::filesystem::current_path();
            std::filesystem::current_path(TOVRA_DATA_DIR);
            cPlayer::GetInstance().LoadCsv("data/img/Player/Obj_Player.csv");
            cPShot::GetInstance().LoadCsv("data/img/Player/Obj_PShot.csv");
            cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
            cItem::GetInstance().LoadCsv("data/img/Item/Obj_Item.csv");
            cZako::GetInstance();
            std::filesystem::current_path(previous);
        }
        cGameSystem& game = cGameSystem::GetInstance();
        game.ResetToIdle();
        game.params.level = 1;
        game.params.speedCode = 2;
        game.params.shotType = 0;
        game.params.spellType = 2;  // the fish
        game.params.settings = DefaultSystemConf();
        SeedRandom(1);
        game.Start(PlayMode::FullGame, kSection, nullptr, nullptr);
        game.Update(false);  // the ship goes live
        cScoreSystem::GetInstance().StartFever();
        // Shot and spell held: a volley every other update in fever, the fish whenever the gauge
        // allows. The game's counts grow from the held mask, update by update.
        cInputSystem::GetInstance().deviceMask = (1u << kActionShot) | (1u << kActionSpell);
        for (int i = 0; i < 120; ++i) Update();  // the counts settle
    }
    ~BusyField() {
        cGameSystem::GetInstance().ResetToIdle();
        cGameSystem::GetInstance().Reset();
        cInputSystem::GetInstance().ReleaseAll();
        cMenuSystem::GetInstance().ResetStack();
    }

    void TopUp() {
        cScoreSystem& score = cScoreSystem::GetInstance();
        score.feverTime = score.feverMax;
        // Once the fish are gone the gauge holds one cast, which the held spell spends at once.
        if (CountFish() == 0) score.spellGauge = GetSpellCost(2);
        for (size_t n = CountOf(cPShot::GetInstance()); n < kShots; ++n, ++made) {
            cPShot::AddVolleyShot(made % 3, 185.0 + made * 37 % 430, 590.0, -90.0 + made % 7 - 3,
                                  8.0, 1.0);
        }
        for (size_t n = CountOf(cItem::GetInstance()); n < kItems; ++n, ++made) {
            cItem::AddMomo(185.0 + made * 53 % 430, 20.0 + made * 29 % 200, made % 360, 2.0);
        }
        for (size_t n = CountOf(cEffect::GetInstance()); n < kEffects;
             n = CountOf(cEffect::GetInstance()), ++made) {
            cEffect::AddExplosion(static_cast<int>(made % 6), false, 8, 185.0 + made * 41 % 430,
                                  20.0 + made * 31 % 560);
        }
    }
    void Update() {
        TopUp();
        cGameSystem::GetInstance().Update(false);
    }

    size_t made = 0;
};

}  // namespace busyframe
