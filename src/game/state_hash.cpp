#include "game/state_hash.h"

#include <bit>
#include <span>
#include <type_traits>

#include "background/background.h"
#include "background/bg_cloud_heaven.h"
#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/final_script.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "enemies/session1_script.h"
#include "enemies/session2_script.h"
#include "enemies/session3_script.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player.h"
#include "objects/player_shot.h"

namespace {

// FNV-1a, 64 bits, fed eight bytes at a time.
class cFnv64 {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            m_Hash ^= (value >> (8 * i)) & 0xFF;
            m_Hash *= 0x100000001B3ull;
        }
    }
    void Add(double value) { Add(std::bit_cast<uint64_t>(value)); }
    // Every integer goes in as its 64-bit value, so a field's width is not part of the hash.
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void Add(T value) {
        if constexpr (std::is_enum_v<T>) {
            Add(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_signed_v<T>) {
            Add(static_cast<uint64_t>(static_cast<int64_t>(value)));
        } else {
            Add(static_cast<uint64_t>(value));
        }
    }
    void Add(const cFrameCounter& counter) { Add(counter.Get()); }
    // The count first, so that a run of values does not pass for the start of a longer one.
    template <class T>
    void AddAll(std::span<const T> values) {
        Add(values.size());
        for (const T& value : values) Add(value);
    }
    uint64_t GetHash() const { return m_Hash; }

private:
    uint64_t m_Hash = 0xCBF29CE484222325ull;
};

// What the running section's script keeps beside the stage work: whether it has asked for its
// result, and Session1's count of enemies down each lane. The script sets it afresh at its first
// update, so until then it holds an earlier game's, and no update reads another section's.
void AddScriptMemory(cFnv64& fnv, const cStageSystem& stage) {
    if (stage.frame.Get() == 0) return;
    switch (cGameSystem::GetInstance().params.section) {
        case SectionSession1:
            fnv.Add(g_Session1ClearRequested);
            fnv.AddAll<int>(g_Session1LaneCounts);
            break;
        case SectionSession2:
            fnv.Add(g_Session2ClearRequested);
            break;
        case SectionSession3:
            fnv.Add(g_Session3ClearRequested);
            break;
        case SectionBoss1:
            fnv.Add(g_Boss1ClearRequested);
            break;
        case SectionBoss2:
            fnv.Add(g_Boss2ClearRequested);
            break;
        case SectionBoss3:
            fnv.Add(g_Boss3ClearRequested);
            break;
        case SectionFinal:
            fnv.Add(g_FinalClearRequested);
            break;
        default:
            break;
    }
}

void AddStage(cFnv64& fnv) {
    const cStageSystem& stage = cStageSystem::GetInstance();
    fnv.Add(stage.frame);
    for (const SpawnWave& wave : stage.waves) {
        fnv.Add(wave.state);
        fnv.Add(wave.alive);
        fnv.Add(wave.spawned);
        fnv.Add(wave.count);
        fnv.Add(wave.startFrame);
        fnv.Add(wave.interval);
        fnv.Add(wave.allSpawnedFrames);
        fnv.Add(wave.emptyFrames);
    }
    fnv.AddAll<double>(stage.workReals);
    fnv.AddAll<int>(stage.workInts);
    fnv.AddAll<int>(stage.bonusCounters);
    fnv.Add(stage.fullRoute);
    fnv.Add(stage.tutorialDone);
    AddScriptMemory(fnv, stage);
}

void AddGame(cFnv64& fnv) {
    const cGameSystem& game = cGameSystem::GetInstance();
    fnv.Add(game.playing);
    const PlayParams& params = game.params;
    fnv.Add(params.mode);
    fnv.Add(params.level);
    fnv.Add(params.section);
    fnv.Add(params.speedCode);
    fnv.Add(params.shotType);
    fnv.Add(params.spellType);
    fnv.Add(params.lifeCapCode);
    fnv.Add(params.seed);
    fnv.AddAll<int32_t>(params.settings.values);
    // The enemies and bosses read the level here, not in the parameters.
    fnv.Add(g_Difficulty);
    fnv.Add(game.randomAfterUpdate.seed);
    fnv.Add(game.randomAfterUpdate.draws);

    const cInputSystem& input = cInputSystem::GetInstance();
    fnv.Add(input.mask);
    fnv.AddAll<int>(input.hold);
    const int* kept = input.GetKeptCounts();
    fnv.Add(kept != nullptr);
    if (kept != nullptr) fnv.AddAll<int>(std::span(kept, kActionCount));

    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    fnv.Add(geometry.playLeft);
    fnv.Add(geometry.playTop);
    fnv.Add(geometry.playRight);
    fnv.Add(geometry.playBottom);
    fnv.Add(geometry.playCenterX);
    fnv.Add(geometry.playCenterY);

    const cMenuSystem& menu = cMenuSystem::GetInstance();
    fnv.Add(menu.stageClearPending);
    fnv.Add(menu.clearSection);
    fnv.Add(menu.clearFlag);
}

void AddRecord(cFnv64& fnv, const StageRecord& record) {
    fnv.Add(record.score);
    fnv.Add(record.clearRank);
    fnv.Add(record.routeFlag);
    fnv.Add(record.livesAtStart);
    fnv.Add(record.damage);
    fnv.Add(record.erased);
    fnv.Add(record.itemPoints);
    fnv.Add(record.rate);
    fnv.Add(record.kills);
    fnv.Add(record.misses);
    fnv.Add(record.creditsUsed);
    fnv.Add(record.extends);
    fnv.Add(record.reserved);
}

void AddScore(cFnv64& fnv) {
    const cScoreSystem& score = cScoreSystem::GetInstance();
    for (const StageRecord& record : score.records) AddRecord(fnv, record);
    fnv.Add(score.current == nullptr ? -1 : score.current - score.records.data());
    fnv.Add(score.lives);
    fnv.Add(score.spellGauge);
    fnv.Add(score.feverTime);
    fnv.Add(score.feverMax);
    fnv.Add(score.feverOn);
    fnv.Add(score.feverExtends);
    fnv.Add(score.revolutionCount);
    fnv.Add(score.gaugesFrozen);
    fnv.Add(score.bossSection);
    fnv.Add(score.extraMode);
    fnv.Add(score.spellCount);
    // Which card, its bonus and its norma stay from the last card (of any game) while none runs.
    fnv.Add(score.spellActive);
    if (score.spellActive) {
        fnv.Add(score.spellIndex);
        fnv.Add(score.spellBonus);
        fnv.Add(score.spellNorma);
    }
    fnv.AddAll<int>(score.spellRate);
    fnv.AddAll<int>(score.spellOutcome);
}

void AddBonuses(cFnv64& fnv) {
    const cGameBonus& bonus = cGameBonus::GetInstance();
    fnv.Add(bonus.awards.size());
    for (const BonusAward& award : bonus.awards) {
        fnv.Add(award.kind);
        fnv.Add(award.amount);
    }
    // The banner's kind, count and amount are taken as it starts, and stay from the last banner
    // while none runs.
    fnv.Add(bonus.bannerFrame);
    if (bonus.bannerFrame != 0) {
        fnv.Add(bonus.bannerKind);
        fnv.Add(bonus.bannerCount);
        fnv.Add(bonus.bannerAmount);
    }
    fnv.AddAll<int>(bonus.levels);
    fnv.Add(bonus.stageBonusCount);
}

void AddPlayer(cFnv64& fnv) {
    const std::shared_ptr<cPlayerObj> player = cPlayer::GetPlayerObj();
    fnv.Add(player != nullptr);
    if (player == nullptr) return;
    fnv.Add(player->invincibleFrames);
    fnv.Add(player->shotCooldown);
    fnv.Add(player->volleyCounter);
    fnv.Add(player->feverReadySeArmed);
    fnv.Add(player->inputLocked);
    fnv.Add(player->disabled);
    fnv.Add(player->tutorialControl);
    fnv.Add(player->tutorialMoveAllowed);
    fnv.Add(player->tutorialSpeedCode);
    fnv.Add(player->tutorialShotAllowed);
    fnv.Add(player->tutorialShotType);
    fnv.Add(player->tutorialSpellAllowed);
    fnv.Add(player->tutorialSpellType);
    fnv.Add(player->tutorialFeverAllowed);
}

void AddObject(cFnv64& fnv, const cObjBase& obj) {
    fnv.Add(obj.alive);
    fnv.Add(obj.x);
    fnv.Add(obj.y);
    fnv.Add(obj.vx);
    fnv.Add(obj.vy);
    fnv.Add(obj.angle);
    fnv.Add(obj.speed);
    fnv.Add(obj.angularSpeed);
    fnv.Add(obj.acceleration);
    fnv.Add(obj.collidable);
    fnv.Add(obj.hitSizeX);
    fnv.Add(obj.hitSizeY);
    fnv.Add(obj.hits);
    fnv.Add(obj.life);
    fnv.Add(obj.minLife);
    fnv.Add(obj.age);
    fnv.Add(obj.alpha);
    fnv.Add(obj.scale);
}

void AddObjects(cFnv64& fnv) {
    const cMasterBase* const managers[] = {
        &cPlayer::GetInstance(),     &cPShot::GetInstance(), &cBullet::GetInstance(),
        &cLaser::GetInstance(),      &cZako::GetInstance(),  &cEffect::GetInstance(),
        &cBackGround::GetInstance(), &cItem::GetInstance(),
    };
    for (const cMasterBase* manager : managers) {
        // The count keeps objects of one manager from passing for those of the next.
        fnv.Add(manager->live.size());
        for (const auto& obj : manager->live) AddObject(fnv, *obj);
        // Made outside an update, they join at the next one.
        fnv.Add(manager->pending.size());
        for (const auto& obj : manager->pending) AddObject(fnv, *obj);
    }
    fnv.Add(cBullet::GetInstance().IsErasing());
    fnv.Add(cLaser::GetInstance().IsErasing());
    fnv.Add(cGameEvent::GetInstance().events.size());
    // Boss2's clouds take their alpha from it at every update.
    fnv.Add(g_SpaceBackdrop);
}

}  // namespace

uint64_t HashGameState() {
    cFnv64 fnv;
    AddStage(fnv);
    AddGame(fnv);
    AddScore(fnv);
    AddBonuses(fnv);
    AddPlayer(fnv);
    AddObjects(fnv);
    return fnv.GetHash();
}
