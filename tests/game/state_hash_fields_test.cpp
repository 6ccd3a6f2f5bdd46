// What the state hash misses, found by playing on: every field of the classes the hash reads, and
// every global a game update reads, is changed in turn at one update of a running game, which then
// plays on with the same input. A change the hash does not show at once must show at no later
// hash either: one that does is read by a later update and left out of the hash, and two games
// that hold it differently part unseen. Fields left out on purpose pass by the same rule.
//
// And every field such a class declares in its header is named here, with its change or the
// reason it has none, so that a field added to one of them fails here until it is named.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/final_script.h"
#include "core/draw_layers.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/session1_script.h"
#include "enemies/session2_script.h"
#include "enemies/session3_script.h"
#include "game/state_hash.h"
#include "game_fixture.h"
#include "objects/obj_extra.h"
#include "still_objects.h"
#include "support/section_pilot.h"
#include "support/test_support.h"

namespace {

// ---- changes ----

// Another value of the field: a flag turns over, a count falls by a third and one more (rises by
// one from zero or below), a real moves by half.
template <class T>
void Nudge(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        value = !value;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        value = value == 0 ? 1 : 0;
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(static_cast<std::underlying_type_t<T>>(value) + 1);
    } else if constexpr (std::is_floating_point_v<T>) {
        value += 0.5;
    } else if constexpr (std::is_integral_v<T>) {
        value = value > 0 ? static_cast<T>(value - value / 3 - 1) : static_cast<T>(value + 1);
    } else if constexpr (std::is_same_v<T, cFrameCounter>) {
        Nudge(value.count);
    } else if constexpr (std::is_array_v<T>) {
        for (auto& element : value) Nudge(element);
    } else {
        for (auto& element : value) Nudge(element);  // std::array
    }
}

// One field of the running game, changed in every instance the game holds, or left alone.
struct FieldChange {
    std::string name;              // as its class declares it
    std::string fullName;          // with its class
    std::function<void()> change;  // empty: left alone
    const char* why = nullptr;     // why it is left alone
};

// Where a class declares its fields: a header of the source tree and the class's name there.
struct Declaration {
    const char* header;
    const char* type;
};

// A class the hash reads: the fields its header declares (and those of the bases named with it),
// each with its change or the reason it has none.
struct ClassFields {
    std::string name;
    std::vector<Declaration> declarations;
    std::vector<FieldChange> fields;
};

template <class C>
class cFieldsOf {
public:
    using Where = std::function<std::vector<C*>()>;

    // where: every instance the running game holds.
    cFieldsOf(std::string className, std::vector<Declaration> declarations, Where where)
        : m_Fields{std::move(className), std::move(declarations), {}}, m_Where(std::move(where)) {}

    // A field changed by Nudge in every instance.
    template <class T, class Owner>
    cFieldsOf& Change(const char* name, T Owner::*member) {
        return Change(name, member, [](T& value) { Nudge(value); });
    }
    // A field changed its own way in every instance.
    template <class T, class Owner, class F>
    cFieldsOf& Change(const char* name, T Owner::*member, F change) {
        static_assert(std::is_base_of_v<Owner, C>);
        const Where where = m_Where;
        return Add(name, [where, member, change] {
            for (C* object : where()) change(static_cast<Owner&>(*object).*member);
        });
    }
    // A field changed in all instances at once, as one change.
    template <class T, class Owner>
    cFieldsOf& ChangeTogether(const char* name, T Owner::*, std::function<void()> change) {
        static_assert(std::is_base_of_v<Owner, C>);
        return Add(name, std::move(change));
    }
    // A private field, changed through the class's own operations.
    cFieldsOf& ChangePrivate(const char* name, std::function<void(C&)> change) {
        const Where where = m_Where;
        return Add(name, [where, change] {
            for (C* object : where()) change(*object);
        });
    }
    // A field the test leaves alone, and why.
    template <class T, class Owner>
    cFieldsOf& Leave(const char* name, T Owner::*, const char* why) {
        static_assert(std::is_base_of_v<Owner, C>);
        return LeavePrivate(name, why);
    }
    cFieldsOf& LeavePrivate(const char* name, const char* why) {
        m_Fields.fields.push_back({name, m_Fields.name + "::" + name, nullptr, why});
        return *this;
    }

    ClassFields Done() const { return m_Fields; }

private:
    cFieldsOf& Add(const char* name, std::function<void()> change) {
        m_Fields.fields.push_back({name, m_Fields.name + "::" + name, std::move(change)});
        return *this;
    }

    ClassFields m_Fields;
    Where m_Where;
};

template <class C>
std::vector<C*> One(C& object) {
    return {&object};
}

std::vector<cMasterBase*> AllManagers() {
    return {
        &cPlayer::GetInstance(),     &cPShot::GetInstance(), &cBullet::GetInstance(),
        &cLaser::GetInstance(),      &cZako::GetInstance(),  &cEffect::GetInstance(),
        &cBackGround::GetInstance(), &cItem::GetInstance(),
    };
}

std::vector<cObjBase*> AllObjects() {
    std::vector<cObjBase*> objects;
    for (cMasterBase* manager : AllManagers()) {
        for (const auto& object : manager->live) objects.push_back(object.get());
    }
    return objects;
}

// ---- the classes the hash reads ----

const char* const kPicture = "a picture of the data set's tables, the same in every game";

ClassFields StageFields() {
    cFieldsOf<cStageSystem> f(
        "cStageSystem",
        {{"src/game/stage_work.h", "StageWork"}, {"src/game/stage_system.h", "cStageSystem"}},
        [] { return One(cStageSystem::GetInstance()); });
    f.Change("frame", &StageWork::frame)
        .Change("currentWave", &StageWork::currentWave)
        .Leave("waves", &StageWork::waves, "each wave's fields are changed as SpawnWave's")
        .Change("workReals", &StageWork::workReals)
        .Change("workInts", &StageWork::workInts)
        .Change("bonusCounters", &StageWork::bonusCounters)
        .Change("fullRoute", &StageWork::fullRoute)
        .Change("tutorialDone", &StageWork::tutorialDone)
        .Leave("script", &cStageSystem::script,
               "set with the section as it starts and never else; the section is hashed");
    return f.Done();
}

ClassFields WaveFields() {
    cFieldsOf<SpawnWave> f("SpawnWave", {{"src/game/spawn_wave.h", "SpawnWave"}}, [] {
        std::vector<SpawnWave*> waves;
        for (SpawnWave& wave : cStageSystem::GetInstance().waves) waves.push_back(&wave);
        return waves;
    });
    f.Change("state", &SpawnWave::state)
        .Leave("stageFrame", &SpawnWave::stageFrame, "the stage runner's frame, for every wave")
        .Change("alive", &SpawnWave::alive)
        .Change("spawned", &SpawnWave::spawned)
        .Change("count", &SpawnWave::count)
        .Change("startFrame", &SpawnWave::startFrame)
        .Change("interval", &SpawnWave::interval)
        .Change("allSpawnedFrames", &SpawnWave::allSpawnedFrames)
        .Change("emptyFrames", &SpawnWave::emptyFrames);
    return f.Done();
}

ClassFields GameFields() {
    cFieldsOf<cGameSystem> f(
        "cGameSystem",
        {{"src/game/game_control.h", "cGameControl"}, {"src/game/game_system.h", "cGameSystem"}},
        [] { return One(cGameSystem::GetInstance()); });
    f.Change("playing", &cGameSystem::playing)
        .Leave("replay", &cGameSystem::replay,
               "a recording and its playback differ here by design: it chooses where the input "
               "comes from, and the hash sees the input")
        .Change("updatesPerFrame", &cGameSystem::updatesPerFrame)
        .Change("credits", &cGameSystem::credits)
        .Change("replayFirstSection", &cGameSystem::replayFirstSection)
        .Change("showEnding", &cGameSystem::showEnding)
        .Leave("params", &cGameSystem::params, "each parameter is changed as PlayParams'")
        .Change("randomAfterUpdate", &cGameSystem::randomAfterUpdate,
                [](RandomPosition& position) { ++position.draws; });
    return f.Done();
}

ClassFields ParamsFields() {
    cFieldsOf<PlayParams> f("PlayParams", {{"src/game/play_params.h", "PlayParams"}},
                            [] { return One(cGameSystem::GetInstance().params); });
    f.Change("mode", &PlayParams::mode)
        .Change("level", &PlayParams::level)
        .Change("section", &PlayParams::section)
        .Change("firstSection", &PlayParams::firstSection)
        .Change("speedCode", &PlayParams::speedCode)
        .Change("shotType", &PlayParams::shotType)
        .Change("spellType", &PlayParams::spellType)
        .Change("lives", &PlayParams::lives)
        .Change("lifeCapCode", &PlayParams::lifeCapCode)
        .Change("seed", &PlayParams::seed)
        .Change("settings", &PlayParams::settings,
                [](SystemConfImage& settings) { Nudge(settings.values); });
    return f.Done();
}

ClassFields InputFields() {
    cFieldsOf<cInputSystem> f("cInputSystem", {{"src/core/input_system.h", "cInputSystem"}},
                              [] { return One(cInputSystem::GetInstance()); });
    f.Change("deviceMask", &cInputSystem::deviceMask)
        .Change("deviceHold", &cInputSystem::deviceHold)
        .Change("mask", &cInputSystem::mask)
        .Change("hold", &cInputSystem::hold)
        .Change("lastLoggedMask", &cInputSystem::lastLoggedMask)
        .Change("lastLoggedFrame", &cInputSystem::lastLoggedFrame)
        .Leave("keyConf", &cInputSystem::keyConf,
               "the player's keys: where the input comes from, not the game's; the hash sees the "
               "input")
        .Change("hatDirection", &cInputSystem::hatDirection)
        .Leave("logPosition", &cInputSystem::logPosition,
               "a recording and its playback differ here by design: the entries written, or the "
               "entry in force; the hash sees the input it gives")
        .Leave("logs", &cInputSystem::logs,
               "the replay's input, written by a recording and read by a playback; the hash sees "
               "the input")
        .Change("frame", &cInputSystem::frame)
        .Change("section", &cInputSystem::section)
        .ChangePrivate("m_CountsKept",
                       [](cInputSystem& input) { input.KeepCountsForNextSection(); })
        .LeavePrivate("m_KeptHold", "changed with m_CountsKept, which keeps the counts");
    return f.Done();
}

ClassFields RecordFields() {
    cFieldsOf<StageRecord> f("StageRecord", {{"src/game/score_system.h", "StageRecord"}}, [] {
        std::vector<StageRecord*> records;
        for (StageRecord& record : cScoreSystem::GetInstance().records) records.push_back(&record);
        return records;
    });
    f.Change("score", &StageRecord::score)
        .Change("clearRank", &StageRecord::clearRank)
        .Change("routeFlag", &StageRecord::routeFlag)
        .Change("livesAtStart", &StageRecord::livesAtStart)
        .Change("damage", &StageRecord::damage)
        .Change("erased", &StageRecord::erased)
        .Change("itemPoints", &StageRecord::itemPoints)
        .Change("rate", &StageRecord::rate)
        .Change("kills", &StageRecord::kills)
        .Change("misses", &StageRecord::misses)
        .Change("creditsUsed", &StageRecord::creditsUsed)
        .Change("extends", &StageRecord::extends)
        .Change("reserved", &StageRecord::reserved);
    return f.Done();
}

ClassFields ScoreFields() {
    cFieldsOf<cScoreSystem> f("cScoreSystem", {{"src/game/score_system.h", "cScoreSystem"}},
                              [] { return One(cScoreSystem::GetInstance()); });
    f.Change("current", &cScoreSystem::current,
             [](StageRecord*& current) {
                 cScoreSystem& score = cScoreSystem::GetInstance();
                 current = current == &score.records[0] ? &score.records[1] : &score.records[0];
             })
        .Leave("records", &cScoreSystem::records,
               "each record's fields are changed as StageRecord's")
        .Change("sidePanelsShown", &cScoreSystem::sidePanelsShown)
        .Change("sidePanelStyle", &cScoreSystem::sidePanelStyle)
        .Change("fieldHudShown", &cScoreSystem::fieldHudShown)
        .Change("sidePanelInfoShown", &cScoreSystem::sidePanelInfoShown)
        .Leave("scoreFrame", &cScoreSystem::scoreFrame, kPicture)
        .Change("rainbowColour", &cScoreSystem::rainbowColour)
        .Change("rainbowStep", &cScoreSystem::rainbowStep)
        .Change("revolutionCount", &cScoreSystem::revolutionCount)
        .Change("revolutionBlink", &cScoreSystem::revolutionBlink)
        .Change("gaugesFrozen", &cScoreSystem::gaugesFrozen)
        .Leave("params", &cScoreSystem::params, "the game's own parameters, changed as PlayParams'")
        .Change("lives", &cScoreSystem::lives)
        .Change("spellGauge", &cScoreSystem::spellGauge)
        .Change("feverTime", &cScoreSystem::feverTime)
        .Change("feverMax", &cScoreSystem::feverMax)
        .Change("feverOn", &cScoreSystem::feverOn)
        .Change("feverExtends", &cScoreSystem::feverExtends)
        .Change("bossSection", &cScoreSystem::bossSection)
        .Change("spellActive", &cScoreSystem::spellActive)
        .Change("spellIndex", &cScoreSystem::spellIndex)
        .Change("spellName", &cScoreSystem::spellName, [](std::string& name) { name += "!"; })
        .Change("spellBonus", &cScoreSystem::spellBonus)
        .Change("spellNorma", &cScoreSystem::spellNorma)
        .Change("spellAttempts", &cScoreSystem::spellAttempts)
        .Change("spellCaptures", &cScoreSystem::spellCaptures)
        .Change("spellCount", &cScoreSystem::spellCount)
        .Change("spellRate", &cScoreSystem::spellRate)
        .Change("spellOutcome", &cScoreSystem::spellOutcome)
        .Change("bossPhase", &cScoreSystem::bossPhase)
        .Change("extraMode", &cScoreSystem::extraMode)
        .Leave("extraQuad", &cScoreSystem::extraQuad,
               "the Extra's screen effect: a render target and the drawing's figures")
        .Leave("extraSavedTarget", &cScoreSystem::extraSavedTarget,
               "the drawing's target, kept while the Extra's effect draws")
        .Change("extraCounter", &cScoreSystem::extraCounter)
        .Change("extraFactor", &cScoreSystem::extraFactor)
        .Change("extraFactorNext", &cScoreSystem::extraFactorNext);
    return f.Done();
}

ClassFields BonusFields() {
    cFieldsOf<cGameBonus> f("cGameBonus", {{"src/game/bonus_award.h", "cGameBonus"}},
                            [] { return One(cGameBonus::GetInstance()); });
    f.Change("awards", &cGameBonus::awards,
             [](std::deque<BonusAward>& awards) {
                 awards.push_back({5, 1000});
             })
        .Change("bannerCount", &cGameBonus::bannerCount)
        .Change("bannerKind", &cGameBonus::bannerKind)
        .Change("bannerAmount", &cGameBonus::bannerAmount)
        .Change("bannerFrame", &cGameBonus::bannerFrame)
        .Change("bannerX", &cGameBonus::bannerX)
        .Change("bannerY", &cGameBonus::bannerY)
        .Change("levels", &cGameBonus::levels)
        .Change("stageBonusCount", &cGameBonus::stageBonusCount)
        .Change("stageBonusSlots", &cGameBonus::stageBonusSlots);
    return f.Done();
}

ClassFields AwardFields() {
    cFieldsOf<BonusAward> f("BonusAward", {{"src/game/bonus_award.h", "BonusAward"}}, [] {
        std::vector<BonusAward*> awards;
        for (BonusAward& award : cGameBonus::GetInstance().awards) awards.push_back(&award);
        return awards;
    });
    f.Change("kind", &BonusAward::kind).Change("amount", &BonusAward::amount);
    return f.Done();
}

std::vector<cPlayerObj*> CurrentShip() {
    const std::shared_ptr<cPlayerObj> ship = cPlayer::GetPlayerObj();
    if (ship == nullptr) return {};
    return {ship.get()};
}

ClassFields ShipFields() {
    cFieldsOf<cPlayerObj> f("cPlayerObj", {{"src/objects/player.h", "cPlayerObj"}}, CurrentShip);
    f.Leave("manager", &cPlayerObj::manager, "the ships' manager, the same for every ship")
        .Leave("params", &cPlayerObj::params, "the game's own parameters, changed as PlayParams'")
        .Change("invincibleFrames", &cPlayerObj::invincibleFrames)
        .Change("shotCooldown", &cPlayerObj::shotCooldown)
        .Change("volleyCounter", &cPlayerObj::volleyCounter)
        .Change("feverReadySeArmed", &cPlayerObj::feverReadySeArmed)
        .Change("ringIndex", &cPlayerObj::ringIndex)
        .Change("positionRing", &cPlayerObj::positionRing,
                [](cPlayerObj::RingSlot(&ring)[cPlayerObj::kRingSlots]) {
                    for (auto& slot : ring) slot.x += 0.5;
                })
        .Change("inputLocked", &cPlayerObj::inputLocked)
        .Change("disabled", &cPlayerObj::disabled)
        .Leave("hitAreaImage", &cPlayerObj::hitAreaImage, kPicture)
        .Leave("feverGaugeImage", &cPlayerObj::feverGaugeImage, kPicture)
        .Leave("gaugeRingImage", &cPlayerObj::gaugeRingImage, kPicture)
        .Leave("windImage", &cPlayerObj::windImage, kPicture)
        .Change("hitAreaAngle", &cPlayerObj::hitAreaAngle)
        .Change("windAngle", &cPlayerObj::windAngle)
        .Change("tutorialControl", &cPlayerObj::tutorialControl)
        .Change("tutorialMoveAllowed", &cPlayerObj::tutorialMoveAllowed)
        .Change("tutorialSpeedCode", &cPlayerObj::tutorialSpeedCode)
        .Change("tutorialShotAllowed", &cPlayerObj::tutorialShotAllowed)
        .Change("tutorialShotType", &cPlayerObj::tutorialShotType)
        .Change("tutorialSpellAllowed", &cPlayerObj::tutorialSpellAllowed)
        .Change("tutorialSpellType", &cPlayerObj::tutorialSpellType)
        .Change("tutorialFeverAllowed", &cPlayerObj::tutorialFeverAllowed);
    return f.Done();
}

// Each object of a family takes the picture of the next one of the family that has another.
void ChangeImages() {
    for (cMasterBase* manager : AllManagers()) {
        std::vector<cObjBase*> objects;
        for (const auto& object : manager->live) objects.push_back(object.get());
        for (size_t i = 0; i < objects.size(); ++i) {
            for (size_t j = 1; j < objects.size(); ++j) {
                cObjBase* other = objects[(i + j) % objects.size()];
                if (other->image != objects[i]->image) {
                    objects[i]->image = other->image;
                    break;
                }
            }
        }
    }
}

ClassFields ObjectFields() {
    cFieldsOf<cObjBase> f("cObjBase", {{"src/core/obj_base.h", "cObjBase"}}, AllObjects);
    f.Change("alive", &cObjBase::alive)
        .Leave("self", &cObjBase::self, "the object itself")
        .Change("layer", &cObjBase::layer)
        .Change("x", &cObjBase::x)
        .Change("y", &cObjBase::y)
        .Change("vx", &cObjBase::vx)
        .Change("vy", &cObjBase::vy)
        .Change("angle", &cObjBase::angle)
        .Change("speed", &cObjBase::speed)
        .Change("angularSpeed", &cObjBase::angularSpeed)
        .Change("acceleration", &cObjBase::acceleration)
        .Change("collidable", &cObjBase::collidable)
        .Change("hitSizeX", &cObjBase::hitSizeX)
        .Change("hitSizeY", &cObjBase::hitSizeY)
        .Change("hits", &cObjBase::hits)
        .Change("life", &cObjBase::life)
        .Change("age", &cObjBase::age)
        .Change("minLife", &cObjBase::minLife)
        .ChangeTogether("image", &cObjBase::image, ChangeImages)
        .Change("alpha", &cObjBase::alpha)
        .Change("colour", &cObjBase::colour)
        .Change("blendMode", &cObjBase::blendMode)
        .Change("row", &cObjBase::row)
        .Change("frame", &cObjBase::frame)
        .Change("frameWait", &cObjBase::frameWait)
        .Change("scale", &cObjBase::scale)
        .Leave("drawSlot", &cObjBase::drawSlot,
               "where the draw layers filed the object, filed again at every update");
    return f.Done();
}

ClassFields ManagerFields() {
    cFieldsOf<cMasterBase> f("cMasterBase", {{"src/core/master_base.h", "cMasterBase"}},
                             AllManagers);
    f.Change("live", &cMasterBase::live,
             [](std::vector<cMasterBase::ObjPtr>& live) {
                 if (!live.empty()) live.pop_back();
             })
        .Change("pending", &cMasterBase::pending,
                [](std::vector<cMasterBase::ObjPtr>& pending) {
                    pending.push_back(std::make_shared<cStillObj>());
                })
        .Change("someDied", &cMasterBase::someDied)
        .LeavePrivate("m_Released",
                      "empty between updates: the flush lets them go before it returns");
    return f.Done();
}

// The managers' own fields, after what every manager has.
template <class M>
cFieldsOf<M> ManagerPart(const char* name, const char* header) {
    return cFieldsOf<M>(name, {{header, name}}, [] { return One(M::GetInstance()); });
}

ClassFields PlayerManagerFields() {
    cFieldsOf<cPlayer> f = ManagerPart<cPlayer>("cPlayer", "src/objects/player.h");
    f.Leave("currentPlayer", &cPlayer::currentPlayer,
            "the current ship, whose fields are changed as cPlayerObj's");
    return f.Done();
}

template <class M>
ClassFields ErasingManagerFields(const char* name, const char* header) {
    cFieldsOf<M> f = ManagerPart<M>(name, header);
    f.ChangePrivate("m_Erasing", [](M& manager) {
        if (manager.IsErasing()) {
            manager.StopErase();
        } else {
            manager.StartErase();
        }
    });
    return f.Done();
}

ClassFields ShotManagerFields() {
    cFieldsOf<cPShot> f = ManagerPart<cPShot>("cPShot", "src/objects/player_shot.h");
    f.ChangePrivate("m_DistanceList", [](cPShot& manager) { manager.ClearDistanceList(); });
    return f.Done();
}

ClassFields EnemyManagerFields() {
    cFieldsOf<cZako> f = ManagerPart<cZako>("cZako", "src/enemies/zako.h");
    f.LeavePrivate("m_Circle", kPicture).LeavePrivate("m_MagicCircle", kPicture);
    return f.Done();
}

ClassFields BackgroundManagerFields() {
    cFieldsOf<cBackGround> f =
        ManagerPart<cBackGround>("cBackGround", "src/background/background.h");
    f.Change("baseColorOn", &cBackGround::baseColorOn)
        .Change("baseColor", &cBackGround::baseColor)
        .Change("gridOn", &cBackGround::gridOn)
        .Change("gridColor", &cBackGround::gridColor);
    return f.Done();
}

ClassFields EventFields() {
    cFieldsOf<cGameEvent> f("cGameEvent", {{"src/game/game_event.h", "cGameEvent"}},
                            [] { return One(cGameEvent::GetInstance()); });
    f.Change("events", &cGameEvent::events, [](std::vector<std::unique_ptr<cEventBase>>& events) {
        events.push_back(std::make_unique<cStillEvent>());
    });
    return f.Done();
}

ClassFields GeometryFields() {
    cFieldsOf<cScreenGeometry> f("cScreenGeometry",
                                 {{"src/core/screen_geometry.h", "cScreenGeometry"}},
                                 [] { return One(cScreenGeometry::GetInstance()); });
    f.Change("screenWidth", &cScreenGeometry::screenWidth)
        .Change("screenHeight", &cScreenGeometry::screenHeight)
        .Change("screenCenterX", &cScreenGeometry::screenCenterX)
        .Change("screenCenterY", &cScreenGeometry::screenCenterY)
        .Change("playLeft", &cScreenGeometry::playLeft)
        .Change("playTop", &cScreenGeometry::playTop)
        .Change("playRight", &cScreenGeometry::playRight)
        .Change("playBottom", &cScreenGeometry::playBottom)
        .Change("playCenterX", &cScreenGeometry::playCenterX)
        .Change("playCenterY", &cScreenGeometry::playCenterY);
    return f.Done();
}

ClassFields MenuFields() {
    cFieldsOf<cMenuSystem> f("cMenuSystem", {{"src/game/menu_system.h", "cMenuSystem"}},
                             [] { return One(cMenuSystem::GetInstance()); });
    f.Change("gameRunsUnderMenu", &cMenuSystem::gameRunsUnderMenu)
        .Change("pauseAllowed", &cMenuSystem::pauseAllowed)
        .Change("stageClearPending", &cMenuSystem::stageClearPending)
        .Change("clearSection", &cMenuSystem::clearSection)
        .Change("clearFlag", &cMenuSystem::clearFlag);
    return f.Done();
}

// Every class the hash reads. Their bases that hold no game (the image tables of cImgLibrary,
// the menu stack's screens of cMenuMgr) are not among them: while a screen holds the game no
// update runs, and the hash is taken after updates.
std::vector<ClassFields> AllClasses() {
    return {
        StageFields(),
        WaveFields(),
        GameFields(),
        ParamsFields(),
        InputFields(),
        RecordFields(),
        ScoreFields(),
        BonusFields(),
        AwardFields(),
        ShipFields(),
        ObjectFields(),
        ManagerFields(),
        PlayerManagerFields(),
        ErasingManagerFields<cBullet>("cBullet", "src/objects/bullet.h"),
        ErasingManagerFields<cLaser>("cLaser", "src/objects/laser.h"),
        ShotManagerFields(),
        EnemyManagerFields(),
        BackgroundManagerFields(),
        ManagerPart<cEffect>("cEffect", "src/objects/effect.h").Done(),
        ManagerPart<cItem>("cItem", "src/objects/item.h").Done(),
        EventFields(),
        GeometryFields(),
        MenuFields(),
    };
}

template <class T>
FieldChange Global(const char* name, T& global) {
    return {name, name, [&global] { Nudge(global); }};
}

// The globals a game update reads, beside the classes above.
std::vector<FieldChange> GlobalChanges() {
    return {
        Global("g_Difficulty", g_Difficulty),
        Global("g_LaserFlicker", g_LaserFlicker),
        Global("g_Session1LaneCounts", g_Session1LaneCounts),
        Global("g_Session1ClearRequested", g_Session1ClearRequested),
        Global("g_Session2ClearRequested", g_Session2ClearRequested),
        Global("g_Session3ClearRequested", g_Session3ClearRequested),
        Global("g_Boss1ClearRequested", g_Boss1ClearRequested),
        Global("g_Boss2ClearRequested", g_Boss2ClearRequested),
        Global("g_Boss3ClearRequested", g_Boss3ClearRequested),
        Global("g_FinalClearRequested", g_FinalClearRequested),
        Global("g_SpaceBackdrop", g_SpaceBackdrop),
        Global("g_ClipToPlayArea", g_ClipToPlayArea),
        Global("g_ColorOverrideOn", g_ColorOverrideOn),
        Global("g_ColorOverride", g_ColorOverride),
        Global("g_ShowHitAreas", g_ShowHitAreas),
        Global("g_SoundActive", g_SoundActive),
        Global("g_ObjExtraRegistry.currentId", g_ObjExtraRegistry.currentId),
        {"g_ObjExtraRegistry.lists", "g_ObjExtraRegistry.lists", [] { ClearObjExtra(); }},
        Global("the live settings", cSystemConf::GetInstance().values),
    };
}

// Every change of the catalogue, class by class, then the globals.
std::vector<FieldChange> AllChanges() {
    std::vector<FieldChange> all;
    for (const ClassFields& fields : AllClasses()) {
        for (const FieldChange& field : fields.fields) {
            if (field.change) all.push_back(field);
        }
    }
    for (const FieldChange& change : GlobalChanges()) all.push_back(change);
    return all;
}

// ---- the fields a header declares ----

std::string WithoutComments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else if (text[i] == '#' && (i == 0 || text[i - 1] == '\n')) {
            while (i < text.size() && text[i] != '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the words stand at the place in the text, not within longer names.
bool WordsAt(const std::string& text, size_t at, const std::string& words) {
    const size_t end = at + words.size();
    return text.compare(at, words.size(), words) == 0 && (at == 0 || !IsNameChar(text[at - 1])) &&
           (end >= text.size() || !IsNameChar(text[end]));
}

bool StartsWithWord(const std::string& text, const char* word) {
    return WordsAt(text, 0, word);
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Whether a declaration is a function's: an operator, or a parenthesis outside template
// arguments before any initializer.
bool DeclaresFunction(const std::string& statement) {
    for (size_t at = statement.find("operator"); at != std::string::npos;
         at = statement.find("operator", at + 1)) {
        if (WordsAt(statement, at, "operator")) return true;
    }
    int angles = 0;
    for (const char c : statement) {
        if (c == '<') ++angles;
        if (c == '>') --angles;
        if (c == '=' && angles == 0) return false;
        if (c == '(' && angles == 0) return true;
    }
    return false;
}

// The names one field declaration declares ("int a = 0, b[2] = {};" declares a and b).
std::vector<std::string> DeclaredNames(const std::string& statement) {
    std::vector<std::string> pieces(1);
    int depth = 0;
    for (const char c : statement) {
        if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
        if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
        if (c == ',' && depth == 0) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    std::vector<std::string> names;
    for (std::string piece : pieces) {
        piece = piece.substr(0, piece.find_first_of("={"));
        piece = piece.substr(0, piece.find('['));
        const size_t end = piece.find_last_not_of(" \t\n");
        if (end == std::string::npos) continue;
        size_t begin = end;
        while (begin > 0 && IsNameChar(piece[begin - 1])) --begin;
        names.push_back(piece.substr(begin, end - begin + 1));
    }
    return names;
}

// The fields the class declares in its body in the header, in order: every declaration that is
// not a function's, a type's, a static, an alias or a friend. Nothing when the header does not
// define the class.
std::optional<std::vector<std::string>> DeclaredFieldsIn(const std::string& source,
                                                         const std::string& type) {
    const std::string text = WithoutComments(source);
    size_t body = std::string::npos;
    for (const char* key : {"class ", "struct "}) {
        const std::string head = key + type;
        for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
            if (!WordsAt(text, at, head)) continue;
            const size_t open = text.find_first_of("{;", at + head.size());
            if (open != std::string::npos && text[open] == '{') {
                body = open + 1;
                break;
            }
        }
        if (body != std::string::npos) break;
    }
    if (body == std::string::npos) return std::nullopt;

    // The text from an opening brace to its closing one, both included.
    const auto block = [&text](size_t open) {
        int depth = 0;
        size_t i = open;
        for (; i < text.size(); ++i) {
            if (text[i] == '{') ++depth;
            if (text[i] == '}' && --depth == 0) break;
        }
        return text.substr(open, i - open + 1);
    };
    std::vector<std::string> fields;
    std::string statement;
    bool typeDeclared = false;  // a nested type's body went by: its statement ends at its ';'
    for (size_t i = body; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') break;  // the class's own end
        if (c == '{') {
            const std::string inner = block(i);
            i += inner.size() - 1;
            const std::string head = Trimmed(statement);
            if (StartsWithWord(head, "struct") || StartsWithWord(head, "class") ||
                StartsWithWord(head, "enum") || StartsWithWord(head, "union")) {
                typeDeclared = true;
            } else if (DeclaresFunction(head)) {
                statement.clear();  // a body, with no ';' after it
            } else {
                statement += inner;  // a brace initializer
            }
            continue;
        }
        if (c == ':' && (Trimmed(statement) == "public" || Trimmed(statement) == "private" ||
                         Trimmed(statement) == "protected")) {
            statement.clear();
            continue;
        }
        if (c != ';') {
            statement += c;
            continue;
        }
        const std::string head = Trimmed(statement);
        statement.clear();
        if (typeDeclared) {
            typeDeclared = false;
            continue;
        }
        bool skipped = head.empty() || DeclaresFunction(head);
        for (const char* word : {"static", "using", "friend", "typedef", "template", "struct",
                                 "class", "enum", "union"}) {
            skipped = skipped || StartsWithWord(head, word);
        }
        if (skipped) continue;
        for (const std::string& name : DeclaredNames(head)) fields.push_back(name);
    }
    return fields;
}

std::optional<std::vector<std::string>> DeclaredFields(const std::string& header,
                                                       const std::string& type) {
    std::ifstream file(header);
    std::stringstream text;
    text << file.rdbuf();
    return DeclaredFieldsIn(text.str(), type);
}

// ---- the catalogue holds every field ----

// The parser of declarations finds the fields of a class however they are written, and nothing
// else.
TEST(StateHashFieldsTest, TheFieldsOfAClassAreFoundInItsHeader) {
    const std::string header = R"(
#include "x.h"
struct Other { int notThis = 0; };
// class cThing { int inAComment; };
class cThing : public cBase, private cOther {
public:
    static constexpr int kCount = 3;  // int notAField;
    using Step = void (*)(cThing&);
    explicit cThing(const int* frame = nullptr) : frame(frame) {}
    cThing(const cThing&) = delete;
    cThing& operator=(const cThing&) = delete;
    virtual ~cThing() = default;
    virtual bool Update() { return true; }
    bool operator==(const cThing&) const = default;
    template <class T>
    void Each(T visit) { for (int i : counts) visit(i); }
    struct Slot {
        double x = 0.0;
    };
    enum Kind : int { KindA, KindB };

    int first = 0;
    std::array<int, kCount> counts{};
    Slot slots[kCount] = {};
    std::map<std::pair<int, int>, std::vector<int>> table;
    int clipX1 = 0, clipY1 = 0;
    float scale[2] = {1, 1}, offset[2] = {0, 0};
    Step step = &cThing::Nothing;
    const int* frame;
    /* int alsoNotAField; */
protected:
    uint8_t m_Flag = 0;
private:
    std::function<void()> m_Done;
};
int afterTheClass = 0;
)";
    const std::vector<std::string> expected = {"first",  "counts", "slots",  "table",
                                               "clipX1", "clipY1", "scale",  "offset",
                                               "step",   "frame",  "m_Flag", "m_Done"};
    EXPECT_EQ(DeclaredFieldsIn(header, "cThing"), expected);
    EXPECT_EQ(DeclaredFieldsIn(header, "Other"), std::vector<std::string>{"notThis"});
    EXPECT_EQ(DeclaredFieldsIn(header, "cMissing"), std::nullopt);
}

// Every field a class the hash reads declares is named in the catalogue, with its change or the
// reason it has none, and the catalogue names none the class no longer has. A field added to one
// of those classes fails here until it is named; the play-on test then tells whether the hash
// must take it.
TEST(StateHashFieldsTest, EveryFieldOfTheClassesTheHashReadsIsNamed) {
    for (const ClassFields& fields : AllClasses()) {
        SCOPED_TRACE(fields.name);
        std::vector<std::string> declared;
        for (const Declaration& declaration : fields.declarations) {
            const std::optional<std::vector<std::string>> names = DeclaredFields(
                std::string(TOVRA_SOURCE_DIR) + "/" + declaration.header, declaration.type);
            ASSERT_TRUE(names.has_value())
                << declaration.type << " is not defined in " << declaration.header;
            declared.insert(declared.end(), names->begin(), names->end());
        }
        std::vector<std::string> named;
        for (const FieldChange& field : fields.fields) named.push_back(field.name);
        std::sort(declared.begin(), declared.end());
        std::sort(named.begin(), named.end());
        std::vector<std::string> unnamed, gone;
        std::set_difference(declared.begin(), declared.end(), named.begin(), named.end(),
                            std::back_inserter(unnamed));
        std::set_difference(named.begin(), named.end(), declared.begin(), declared.end(),
                            std::back_inserter(gone));
        for (const std::string& name : unnamed) {
            ADD_FAILURE() << fields.name << "::" << name
                          << " is not named among the fields the hash reads: name it, with its "
                             "change or the reason it has none";
        }
        for (const std::string& name : gone) {
            ADD_FAILURE() << fields.name << "::" << name << " is named but not declared";
        }
    }
}

// ---- playing on ----

constexpr int kPlayOn = 400;

// A frame as the main loop runs it for the game: the devices polled, the menus, the game.
void PlayFrame(uint32_t actions) {
    testsupport::HoldActions(actions);
    cInputSystem::GetInstance().Poll();
    if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
}

// A game played on in a process of its own, from where this one stands; what it says comes back
// through a pipe.
class cPlayOn {
public:
    explicit cPlayOn(const std::function<std::vector<uint64_t>()>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::fflush(nullptr);
        m_Pid = fork();
        if (m_Pid == 0) {
            close(fds[0]);
            int code = 0;
            std::vector<uint64_t> said;
            // Nothing may leave the child but what it says: the test framework would go on to
            // run the remaining tests there.
            try {
                said = body();
            } catch (...) {
                code = 3;
            }
            const char* bytes = reinterpret_cast<const char*>(said.data());
            size_t left = said.size() * sizeof(uint64_t);
            while (left > 0) {
                const ssize_t wrote = write(fds[1], bytes, left);
                if (wrote <= 0) _exit(4);
                bytes += wrote;
                left -= static_cast<size_t>(wrote);
            }
            _exit(code);
        }
        close(fds[1]);
        m_Fd = fds[0];
    }
    // What the child said; empty when it did not end well.
    std::vector<uint64_t> Finish() {
        std::vector<char> bytes;
        char buffer[4096];
        ssize_t got = 0;
        while (m_Fd >= 0 && (got = read(m_Fd, buffer, sizeof(buffer))) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        if (m_Fd >= 0) close(m_Fd);
        int status = 0;
        if (m_Pid <= 0 || waitpid(m_Pid, &status, 0) != m_Pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            return {};
        }
        std::vector<uint64_t> said(bytes.size() / sizeof(uint64_t));
        std::memcpy(said.data(), bytes.data(), said.size() * sizeof(uint64_t));
        return said;
    }

private:
    pid_t m_Pid = -1;
    int m_Fd = -1;
};

// Runs the bodies, as many at a time as there are cores, and gives what each said, in order.
std::vector<std::vector<uint64_t>> PlayEachOn(
    const std::vector<std::function<std::vector<uint64_t>()>>& bodies) {
    const size_t atOnce = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<uint64_t>> said(bodies.size());
    std::vector<std::pair<size_t, std::unique_ptr<cPlayOn>>> running;
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (running.size() >= atOnce) {
            said[running.front().first] = running.front().second->Finish();
            running.erase(running.begin());
        }
        running.emplace_back(i, std::make_unique<cPlayOn>(bodies[i]));
    }
    for (auto& [index, child] : running) said[index] = child->Finish();
    return said;
}

struct Scenario {
    const char* name;
    PlayMode mode;
    int section;
    int level;
    int changeAt;  // updates played before the change
    bool carefulPilot;
};

void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

class StateHashPlayOnTest : public GameFixture, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadSectionTables();
    }
    void TearDown() override {
        headless::ResetInput();
        GameFixture::TearDown();
    }
};

// The pilot plays the section to the change; the game then plays on from there, once as it was
// and once after each change, with the pilot's keys of the game as it was.
TEST_P(StateHashPlayOnTest, WhatTheHashLeavesOutNoLaterUpdateReads) {
    const Scenario& scenario = GetParam();
    SeedRandom(1414);
    cGameSystem& game = cGameSystem::GetInstance();
    game.SetLevel(scenario.level);
    game.params.speedCode = 2;
    game.params.lives = 9;
    ASSERT_TRUE(game.Start(scenario.mode, scenario.section, nullptr, nullptr));
    testsupport::cSectionPilot pilot;
    if (scenario.carefulPilot) pilot.PlayCarefully();
    for (int i = 0; i < scenario.changeAt; ++i) PlayFrame(pilot.ChooseActions());
    ASSERT_TRUE(cMenuSystem::GetInstance().IsEmpty()) << "the section ended before the change";

    // As it was: the hash now, then for each frame the pilot's keys and the hash after it.
    const std::vector<uint64_t> asItWas = cPlayOn([&pilot] {
                                              std::vector<uint64_t> said = {HashGameState()};
                                              for (int i = 0; i < kPlayOn; ++i) {
                                                  const uint32_t actions = pilot.ChooseActions();
                                                  PlayFrame(actions);
                                                  said.push_back(actions);
                                                  said.push_back(HashGameState());
                                              }
                                              return said;
                                          }).Finish();
    ASSERT_EQ(asItWas.size(), 1u + 2u * kPlayOn);
    std::vector<uint32_t> keys;
    std::vector<uint64_t> hashes = {asItWas[0]};
    for (int i = 0; i < kPlayOn; ++i) {
        keys.push_back(static_cast<uint32_t>(asItWas[1 + 2 * i]));
        hashes.push_back(asItWas[2 + 2 * i]);
    }

    std::vector<FieldChange> changes = {{"(nothing)", "(nothing)", [] {}}};
    for (const FieldChange& change : AllChanges()) {
        if (change.change) changes.push_back(change);
    }
    std::vector<std::function<std::vector<uint64_t>()>> bodies;
    for (const FieldChange& change : changes) {
        bodies.push_back([&change, &keys, &hashes] {
            change.change();
            std::vector<uint64_t> said = {HashGameState()};
            if (said[0] != hashes[0]) return said;
            for (const uint32_t actions : keys) {
                PlayFrame(actions);
                said.push_back(HashGameState());
            }
            return said;
        });
    }
    const std::vector<std::vector<uint64_t>> played = PlayEachOn(bodies);

    // The same keys give the same game: the test itself holds.
    ASSERT_EQ(played[0], hashes);
    for (size_t c = 1; c < changes.size(); ++c) {
        const std::vector<uint64_t>& after = played[c];
        if (after.empty()) {
            ADD_FAILURE() << changes[c].fullName << ": the game did not play on after the change";
            continue;
        }
        if (after[0] != hashes[0]) continue;  // the hash sees it at once
        for (size_t i = 1; i < after.size(); ++i) {
            if (after[i] != hashes[i]) {
                ADD_FAILURE() << changes[c].fullName
                              << ": left out of the hash, and read by an update: "
                              << "the hashes part " << i << " updates later";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sections, StateHashPlayOnTest,
    ::testing::Values(
        // Enemies, bullets, items and effects in the air, an award's banner and fever running.
        Scenario{"Session1", PlayMode::Practice, SectionSession1, 1, 1400, false},
        // The section asks for its result, which comes up over the game.
        Scenario{"Session1End", PlayMode::Practice, SectionSession1, 1, 7700, false},
        Scenario{"Session3Lunatic", PlayMode::Practice, SectionSession3, 2, 1500, false},
        // A spell card running.
        Scenario{"Boss1Spell", PlayMode::Practice, SectionBoss1, 1, 3500, false},
        // The clouds that give way to space.
        Scenario{"Boss2", PlayMode::Practice, SectionBoss2, 1, 2600, false},
        // Lasers by the hundred.
        Scenario{"Boss3Lunatic", PlayMode::Practice, SectionBoss3, 2, 1400, false},
        // The play area widened to the whole screen.
        Scenario{"ExtraWidened", PlayMode::Extra, SectionExtra, 3, 7700, true}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
