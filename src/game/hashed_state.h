// What the state hash reads, class by class: each class it reads lists its state here once, every
// field it declares (public or not), hashed or left out with the reason, in the order the hash
// takes them (game/state_list.h tells the kinds of entry). The hash (state_hash.cpp) walks the
// game's instances through these lists, and so do its tests: tests/game/state_hash_fields_test.cpp
// changes every field the lists reach at some moments of running games and plays on, sets each list
// beside the fields and bases the compiler lays out for its class, and sets the globals named here
// beside the writable globals the game library defines.
//
// One thing is left out by design, and no list names it: the fields the families' classes add to
// the object and event bases (an enemy's cZakoObjBase::invulnerableFrames, a boss's phase and its
// frame in it, a bullet's motion modifiers and its fade, an event's own frames...). Every object is
// hashed through cObjBase (where it is, how it moves, its hit shape, life and age) and the events
// by how many run; the ship alone, whose fields many systems read, is listed whole. A game that
// holds a family's field otherwise shows once the objects move, fire or score by it: at a later
// hash, not at the one after the change. The field tests check none of them either.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "background/bg_cloud_heaven.h"
#include "bosses/boss1_script.h"
#include "bosses/boss2_script.h"
#include "bosses/boss3_script.h"
#include "bosses/final_script.h"
#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "enemies/session1_script.h"
#include "enemies/session2_script.h"
#include "enemies/session3_script.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/object_managers.h"
#include "game/play_draw.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "game/state_list.h"
#include "objects/obj_extra.h"
#include "objects/player.h"

namespace hashed {

// ---- the reasons said more than once ----

inline constexpr std::string_view kPicture =
    "a picture of the data set's tables, the same in every game";
// Reason text shared by the entries for the screen's size and centre and by an object's colour and
// blend mode.
inline constexpr std::string_view kDrawing = "only the drawing reads it";
// Shared by the input system's device, hat and logging fields. The hash takes mask and hold, the
// input the game acts on, so where that input came from need not be hashed.
inline constexpr std::string_view kInputSource =
    "where the input comes from; the hash sees the input the game reads";
// Shared by the score system's and the ship's params pointers. Both point at cGameSystem::params,
// whose fields cGameSystem's list hashes.
inline constexpr std::string_view kGameParams =
    "points at the game's own parameters, hashed with the game";
// Used for SpawnWave::stageFrame. The frame it points at is hashed through the stage work's own
// frame entry.
inline constexpr std::string_view kStageFramePointer =
    "points at the stage frame, hashed with the stage";
// Used for cGameSystem::credits. A recording and its playback can run the same play while holding
// different values here.
inline constexpr std::string_view kByDesign =
    "a recording and its playback hold it differently by design";
// Used in the globals' list for every singleton that WalkGameState walks whole. Naming them again
// there would take their fields twice.
inline constexpr std::string_view kWalked = "walked from the top: its fields are in its own list";
// Used for the score system's spell attempts and captures, which come from the play data rather
// than from the play.
inline constexpr std::string_view kSpellHistory =
    "the spell history's counts from the play data: a recording and its playback hold them "
    "differently by design";
// Shared by the score system's three extra mosaic fields.
inline constexpr std::string_view kMosaic = "the Extra's mosaic: the drawing's";
// Shared by the ship's ring index, its ring and each ring slot's x and y.
inline constexpr std::string_view kRing = "the ring of the ship's last places: the drawing's";
// Used for g_pPlayerX and g_pPlayerY. The value pointed at is hashed with the ship's object, so
// the pointer itself adds nothing.
inline constexpr std::string_view kShipPlace =
    "points at the ship's place, hashed with the objects, or at where the last ship was";
// Used for the two spare player coordinates in obj_base.cpp.
inline constexpr std::string_view kLastShipPlace =
    "where the last ship was, kept as it went: its place was hashed";
// Shared by the five shader globals.
inline constexpr std::string_view kScreenEffect = "a screen effect made at start-up: the drawing's";
// Shared by the seven background pointers that section scripts set. The object pointed at is
// hashed among the background manager's objects, so only the pointer is left out.
inline constexpr std::string_view kSectionBackground =
    "points at a background object the section's script made as the section started, which that "
    "script alone reads; the object is one of the background manager's";

// ---- the stage runner ----

template <>
struct StateOf<cFrameCounter> {
    using Bases = Types<>;
    // The stage frame count. ScriptRunning reads it through Get() to tell whether the section has
    // had its first update.
    static constexpr auto kEntries = std::tuple{Hash("count", &cFrameCounter::count)};
};

// One wave of the stage work. Every field is hashed except the pointer back to the stage frame.
template <>
struct StateOf<SpawnWave> {
    using Bases = Types<>;
    // The wave's state, its counts and its frame timings decide when the next enemy spawns, so all
    // of them are hashed.
    static constexpr auto kEntries = std::tuple{
        Hash("state", &SpawnWave::state),
        Keep("stageFrame", &SpawnWave::stageFrame, kStageFramePointer),
        Hash("alive", &SpawnWave::alive),
        Hash("spawned", &SpawnWave::spawned),
        Hash("count", &SpawnWave::count),
        Hash("startFrame", &SpawnWave::startFrame),
        Hash("interval", &SpawnWave::interval),
        Hash("allSpawnedFrames", &SpawnWave::allSpawnedFrames),
        Hash("emptyFrames", &SpawnWave::emptyFrames),
    };
};

// The stage system's base. cStageSystem lists it in Bases, so its fields are walked with the
// stage.
template <>
struct StateOf<StageWork> {
    using Bases = Types<>;
    // currentWave is left out because an update sets it before reading it. A stale value between
    // updates therefore cannot change any later update.
    static constexpr auto kEntries = std::tuple{
        Hash("frame", &StageWork::frame),
        Skip("currentWave", &StageWork::currentWave,
             "the wave last selected: an update selects a wave before it reads one"),
        Hash("waves", &StageWork::waves),
        Hash("workReals", &StageWork::workReals),
        Hash("workInts", &StageWork::workInts),
        Hash("bonusCounters", &StageWork::bonusCounters),
        Hash("fullRoute", &StageWork::fullRoute),
        Hash("tutorialDone", &StageWork::tutorialDone),
    };
};

// The section whose script has run at least once in this game: its script sets what it keeps
// beside the stage work afresh at its first update, so until then that holds an earlier game's,
// and no update reads another section's.
inline int ScriptRunning() {
    // Frame 0 means the current section's script has not run yet. Its globals may still hold an
    // earlier game's values, so no section counts as running.
    if (cStageSystem::GetInstance().frame.Get() == 0) return -1;
    // Once the frame has moved past 0, the running section is the one in the game's parameters.
    // For example, section 2 at frame 5 gives 2.
    return cGameSystem::GetInstance().params.section;
}
// Used as the predicate of a HashGlobal entry, so that a section's globals are hashed only while
// that section's script runs.
template <int Section>
bool Runs() {
    // For example, with SectionSession2 at a frame above 0, Runs<SectionSession2> is true and
    // every other section's Runs is false. Their leftover globals then stay out of the hash.
    return ScriptRunning() == Section;
}

// The stage system itself. Its StageWork base carries the frame and the waves; its own list adds
// the scripts' globals.
template <>
struct StateOf<cStageSystem> {
    using Bases = Types<StageWork>;
    // Each global is paired with the section that uses it. A game in Boss1 hashes only
    // g_Boss1ClearRequested, even though Session1's lane counts still hold whatever its last run
    // left.
    static constexpr auto kEntries = std::tuple{
        Keep("script", &cStageSystem::script,
             "set with the section as it starts and never else; the section is hashed"),
        // What the running section's script keeps beside the stage work: whether it has asked for
        // its result, and Session1's count of enemies down each lane.
        HashGlobal("g_Session1ClearRequested", &g_Session1ClearRequested, Runs<SectionSession1>),
        HashGlobal("g_Session1LaneCounts", &g_Session1LaneCounts, Runs<SectionSession1>),
        HashGlobal("g_Session2ClearRequested", &g_Session2ClearRequested, Runs<SectionSession2>),
        HashGlobal("g_Session3ClearRequested", &g_Session3ClearRequested, Runs<SectionSession3>),
        HashGlobal("g_Boss1ClearRequested", &g_Boss1ClearRequested, Runs<SectionBoss1>),
        HashGlobal("g_Boss2ClearRequested", &g_Boss2ClearRequested, Runs<SectionBoss2>),
        HashGlobal("g_Boss3ClearRequested", &g_Boss3ClearRequested, Runs<SectionBoss3>),
        HashGlobal("g_FinalClearRequested", &g_FinalClearRequested, Runs<SectionFinal>),
    };
};

// ---- the game ----

template <>
struct StateOf<cGameControl> {
    using Bases = Types<>;
    // Has no fields of its own. It is listed so that cGameSystem can name it in Bases and the
    // layout tests cover it.
    static constexpr auto kEntries = std::tuple{};
};

// The generator's position, kept as a seed plus the count of numbers drawn since that seed.
template <>
struct StateOf<RandomPosition> {
    using Bases = Types<>;
    // Both fields are needed: the same seed with a different number of draws gives a different
    // next number.
    static constexpr auto kEntries = std::tuple{
        Hash("seed", &RandomPosition::seed),
        Hash("draws", &RandomPosition::draws),
    };
};

// The settings image. The live settings and the game's copy in PlayParams::settings both hold one.
template <>
struct StateOf<SystemConfImage> {
    using Bases = Types<>;
    // Only the values take part in play. The header and the last name entered are the file's and
    // the name entry's.
    static constexpr auto kEntries = std::tuple{
        Skip("header", &SystemConfImage::header, "the file's header, which nothing in play reads"),
        Skip("name", &SystemConfImage::name, "the last name entered: the name entry's"),
        Hash("values", &SystemConfImage::values),
    };
};

// The parameters a game plays with, hashed whole as cGameSystem's params.
template <>
struct StateOf<PlayParams> {
    using Bases = Types<>;
    // firstSection and lives are read only when a game starts. Once play is under way the section
    // and the score system's lives carry their effect.
    static constexpr auto kEntries = std::tuple{
        Hash("mode", &PlayParams::mode),
        Hash("level", &PlayParams::level),
        Hash("section", &PlayParams::section),
        Skip("firstSection", &PlayParams::firstSection, "only a start reads it"),
        Hash("speedCode", &PlayParams::speedCode),
        Hash("shotType", &PlayParams::shotType),
        Hash("spellType", &PlayParams::spellType),
        Skip("lives", &PlayParams::lives, "only a start reads it"),
        Hash("lifeCapCode", &PlayParams::lifeCapCode),
        Hash("seed", &PlayParams::seed),
        Hash("settings", &PlayParams::settings),
    };
};

// The running game. cGameControl is named as its base even though that base adds no fields.
template <>
struct StateOf<cGameSystem> {
    using Bases = Types<cGameControl>;
    // g_Difficulty is hashed here, beside the parameters' level, because the enemies read the
    // global. The two could differ without the parameters showing it.
    static constexpr auto kEntries = std::tuple{
        Hash("playing", &cGameSystem::playing),
        Keep("replay", &cGameSystem::replay,
             "whether the game plays back: a recording and its playback differ here by design; "
             "it chooses where the input comes from, and the hash sees the input"),
        Skip("updatesPerFrame", &cGameSystem::updatesPerFrame,
             "how many updates the main loop runs in a frame, set afresh every frame"),
        Skip("credits", &cGameSystem::credits, kByDesign),
        Skip("replayFirstSection", &cGameSystem::replayFirstSection,
             "the section a playback starts from: only a start reads it"),
        Skip("showEnding", &cGameSystem::showEnding, "the menus' after the final section"),
        Hash("params", &cGameSystem::params),
        // The enemies and bosses read the level here, not in the parameters.
        HashGlobal("g_Difficulty", &g_Difficulty),
        Hash("randomAfterUpdate", &cGameSystem::randomAfterUpdate),
    };
};

// Turns the input system's kept counts into a value the hash can take. An empty optional stands
// for no counts being kept.
inline std::optional<std::array<int, kActionCount>> KeptCounts(const cInputSystem& input) {
    // A null pointer means no counts are kept for the next section.
    const int* kept = input.GetKeptCounts();
    // Returning nullopt rather than an array of zeros lets the hash tell "none kept" apart from
    // "kept, all zero".
    if (kept == nullptr) return std::nullopt;
    // kActionCount entries, one per action, the same length the copy reads.
    std::array<int, kActionCount> counts;
    // Copies the counts so that the optional owns them, rather than keeping a pointer into the
    // input system.
    std::copy(kept, kept + kActionCount, counts.begin());
    // The copied counts become the value of the m_CountsKept entry.
    return counts;
}

// The input system. Only mask, hold and the kept counts are hashed; the rest records where the
// input came from.
template <>
struct StateOf<cInputSystem> {
    using Bases = Types<>;
    // m_CountsKept and m_KeptHold are named by string and given their value through KeptCounts,
    // because the list cannot take them by member pointer as it does the public fields.
    static constexpr auto kEntries = std::tuple{
        Skip("deviceMask", &cInputSystem::deviceMask, kInputSource),
        Skip("deviceHold", &cInputSystem::deviceHold, kInputSource),
        Hash("mask", &cInputSystem::mask),
        Hash("hold", &cInputSystem::hold),
        Skip("lastLoggedMask", &cInputSystem::lastLoggedMask, kInputSource),
        Skip("lastLoggedFrame", &cInputSystem::lastLoggedFrame, kInputSource),
        Keep("keyConf", &cInputSystem::keyConf,
             "the player's keys: where the input comes from, not the game's; the hash sees the "
             "input"),
        Skip("hatDirection", &cInputSystem::hatDirection, kInputSource),
        Keep("logPosition", &cInputSystem::logPosition,
             "a recording and its playback differ here by design: the entries written, or the "
             "entry in force; the hash sees the input it gives"),
        Keep("logs", &cInputSystem::logs,
             "the replay's input, written by a recording and read by a playback; the hash sees "
             "the input"),
        Skip("frame", &cInputSystem::frame, kInputSource),
        Skip("section", &cInputSystem::section, kInputSource),
        // The counts kept for the next section, while kept.
        HashTold("m_CountsKept", KeptCounts),
        KeepTold<cInputSystem>("m_KeptHold", "told with m_CountsKept"),
    };
};

// The screen and the play area. The play area bounds the objects, while the screen only places the
// drawing.
template <>
struct StateOf<cScreenGeometry> {
    using Bases = Types<>;
    // The play area's four edges and centre are hashed, since play reads them. The screen's size
    // and centre are skipped as the drawing's.
    static constexpr auto kEntries = std::tuple{
        Skip("screenWidth", &cScreenGeometry::screenWidth, kDrawing),
        Skip("screenHeight", &cScreenGeometry::screenHeight, kDrawing),
        Skip("screenCenterX", &cScreenGeometry::screenCenterX, kDrawing),
        Skip("screenCenterY", &cScreenGeometry::screenCenterY, kDrawing),
        Hash("playLeft", &cScreenGeometry::playLeft),
        Hash("playTop", &cScreenGeometry::playTop),
        Hash("playRight", &cScreenGeometry::playRight),
        Hash("playBottom", &cScreenGeometry::playBottom),
        Hash("playCenterX", &cScreenGeometry::playCenterX),
        Hash("playCenterY", &cScreenGeometry::playCenterY),
    };
};

// Reason used for all of cImgLibrary's fields and for the image registry globals.
inline constexpr std::string_view kImageTables = "the image tables, the same in every game";

// The image library that several managers and systems derive from. It is listed once and reached
// through their Bases.
template <>
struct StateOf<cImgLibrary> {
    using Bases = Types<>;
    // All five fields are named by string and left out. They hold tables and caches that are the
    // same in every game.
    static constexpr auto kEntries = std::tuple{
        KeepTold<cImgLibrary>("m_Entries", kImageTables),
        KeepTold<cImgLibrary>("m_CsvPath", kImageTables),
        KeepTold<cImgLibrary>("m_DataCache", kImageTables),
        KeepTold<cImgLibrary>("m_HandleCache", kImageTables),
        KeepTold<cImgLibrary>("m_HandleAtCache", kImageTables),
    };
};

// The menu stack, a base of cMenuSystem.
template <>
struct StateOf<cMenuMgr> {
    using Bases = Types<>;
    // All three fields are left out. The result screen's frames follow from the hashed clear
    // request, so they are covered through it.
    static constexpr auto kEntries = std::tuple{
        KeepTold<cMenuMgr>("m_Tasks",
                           "the screens on the menu stack, which run between updates; the one a "
                           "game runs beneath (the result) comes up from the result asked for, "
                           "which is hashed, and counts its frames from there"),
        KeepTold<cMenuMgr>("m_Requests", "asked and carried out within the menus' own update"),
        KeepTold<cMenuMgr>("m_BackdropAlpha", "the menus' drawing"),
    };
};

// The menu system. Its Bases take in the image library and the menu stack before its own fields.
template <>
struct StateOf<cMenuSystem> {
    using Bases = Types<cImgLibrary, cMenuMgr>;
    // The three clear fields are hashed because an update reads them when a section ends. The
    // other two are set only by screens coming up or by the pause key.
    static constexpr auto kEntries = std::tuple{
        Skip("gameRunsUnderMenu", &cMenuSystem::gameRunsUnderMenu,
             "whether the game runs beneath a screen: set as a screen comes up"),
        Skip("pauseAllowed", &cMenuSystem::pauseAllowed, "the pause key's, read between updates"),
        Hash("stageClearPending", &cMenuSystem::stageClearPending),
        Hash("clearSection", &cMenuSystem::clearSection),
        Hash("clearFlag", &cMenuSystem::clearFlag),
    };
};

// ---- the score ----

template <>
struct StateOf<StageRecord> {
    using Bases = Types<>;
    // A section's record. Every one of its thirteen fields is hashed, including reserved.
    static constexpr auto kEntries = std::tuple{
        Hash("score", &StageRecord::score),
        Hash("clearRank", &StageRecord::clearRank),
        Hash("routeFlag", &StageRecord::routeFlag),
        Hash("livesAtStart", &StageRecord::livesAtStart),
        Hash("damage", &StageRecord::damage),
        Hash("erased", &StageRecord::erased),
        Hash("itemPoints", &StageRecord::itemPoints),
        Hash("rate", &StageRecord::rate),
        Hash("kills", &StageRecord::kills),
        Hash("misses", &StageRecord::misses),
        Hash("creditsUsed", &StageRecord::creditsUsed),
        Hash("extends", &StageRecord::extends),
        Hash("reserved", &StageRecord::reserved),
    };
};

// Which record is current, as its place among the records (-1: none).
inline int64_t CurrentRecord(const cScoreSystem& score) {
    // Hashes which record is current by its index rather than its address, so the value depends on
    // which record it is and not on where the records lie in memory. For example, records.data() +
    // 3 gives 3, and a null pointer gives -1.
    return score.current == nullptr ? -1 : score.current - score.records.data();
}
// Which card runs, its bonus and its norma stay from the last card (of any game) while none runs.
inline bool CardRuns(const cScoreSystem& score) {
    // The predicate of the three spell entries below, true while a card runs.
    return score.spellActive != 0;
}

// Reason shared by the score display's panel, HUD, rainbow, blink and spell-name fields.
inline constexpr std::string_view kScoreDisplay = "the score display's: the drawing's";

// The score system. Lives, gauges, fever and spell state are hashed; the display and the Extra's
// effect are left out.
template <>
struct StateOf<cScoreSystem> {
    using Bases = Types<cImgLibrary>;
    // current is hashed through CurrentRecord. spellIndex, spellBonus and spellNorma are hashed
    // only while CardRuns holds, so a stale card from another game cannot split two hashes while
    // no card runs.
    static constexpr auto kEntries = std::tuple{
        Hash("records", &cScoreSystem::records),
        HashAs("current", &cScoreSystem::current, CurrentRecord),
        Skip("sidePanelsShown", &cScoreSystem::sidePanelsShown, kScoreDisplay),
        Skip("sidePanelStyle", &cScoreSystem::sidePanelStyle, kScoreDisplay),
        Skip("fieldHudShown", &cScoreSystem::fieldHudShown, kScoreDisplay),
        Skip("sidePanelInfoShown", &cScoreSystem::sidePanelInfoShown, kScoreDisplay),
        Keep("scoreFrame", &cScoreSystem::scoreFrame, kPicture),
        Skip("rainbowColour", &cScoreSystem::rainbowColour, kScoreDisplay),
        Skip("rainbowStep", &cScoreSystem::rainbowStep, kScoreDisplay),
        Skip("revolutionBlink", &cScoreSystem::revolutionBlink, kScoreDisplay),
        Keep("params", &cScoreSystem::params, kGameParams),
        Hash("lives", &cScoreSystem::lives),
        Hash("spellGauge", &cScoreSystem::spellGauge),
        Hash("feverTime", &cScoreSystem::feverTime),
        Hash("feverMax", &cScoreSystem::feverMax),
        Hash("feverOn", &cScoreSystem::feverOn),
        Hash("feverExtends", &cScoreSystem::feverExtends),
        Hash("revolutionCount", &cScoreSystem::revolutionCount),
        Hash("gaugesFrozen", &cScoreSystem::gaugesFrozen),
        Hash("bossSection", &cScoreSystem::bossSection),
        Hash("extraMode", &cScoreSystem::extraMode),
        Hash("spellCount", &cScoreSystem::spellCount),
        Hash("spellActive", &cScoreSystem::spellActive),
        HashWhile("spellIndex", &cScoreSystem::spellIndex, CardRuns),
        HashWhile("spellBonus", &cScoreSystem::spellBonus, CardRuns),
        HashWhile("spellNorma", &cScoreSystem::spellNorma, CardRuns),
        Skip("spellName", &cScoreSystem::spellName, kScoreDisplay),
        Skip("spellAttempts", &cScoreSystem::spellAttempts, kSpellHistory),
        Skip("spellCaptures", &cScoreSystem::spellCaptures, kSpellHistory),
        Hash("spellRate", &cScoreSystem::spellRate),
        Hash("spellOutcome", &cScoreSystem::spellOutcome),
        Skip("bossPhase", &cScoreSystem::bossPhase, "the boss star's turn: the drawing's"),
        Keep("extraQuad", &cScoreSystem::extraQuad,
             "the Extra's screen effect: a render target and the drawing's figures"),
        Keep("extraSavedTarget", &cScoreSystem::extraSavedTarget,
             "the drawing's target, kept while the Extra's effect draws"),
        Skip("extraCounter", &cScoreSystem::extraCounter, kMosaic),
        Skip("extraFactor", &cScoreSystem::extraFactor, kMosaic),
        Skip("extraFactorNext", &cScoreSystem::extraFactorNext, kMosaic),
    };
};

// ---- the bonuses ----

template <>
struct StateOf<BonusAward> {
    using Bases = Types<>;
    // One awarded bonus: its kind and amount.
    static constexpr auto kEntries = std::tuple{
        Hash("kind", &BonusAward::kind),
        Hash("amount", &BonusAward::amount),
    };
};

// The banner's kind, count and amount are taken as it starts, and stay from the last banner while
// none runs.
inline bool BannerRuns(const cGameBonus& bonus) {
    // The banner runs while its frame is not 0. At 0 its kind, count and amount are left out of
    // the hash.
    return bonus.bannerFrame != 0;
}

// The bonus system. Its awards, levels and stage bonus count are hashed; the banner's details are
// hashed only while it shows.
template <>
struct StateOf<cGameBonus> {
    using Bases = Types<cImgLibrary>;
    // bannerFrame is hashed even at 0, so a banner starting or ending always changes the hash. The
    // banner's place and the stage bonus lamps are left out as the drawing's.
    static constexpr auto kEntries = std::tuple{
        Hash("awards", &cGameBonus::awards),
        Hash("bannerFrame", &cGameBonus::bannerFrame),
        HashWhile("bannerKind", &cGameBonus::bannerKind, BannerRuns),
        HashWhile("bannerCount", &cGameBonus::bannerCount, BannerRuns),
        HashWhile("bannerAmount", &cGameBonus::bannerAmount, BannerRuns),
        Skip("bannerX", &cGameBonus::bannerX, "the banner's place: the drawing's"),
        Skip("bannerY", &cGameBonus::bannerY, "the banner's place: the drawing's"),
        Hash("levels", &cGameBonus::levels),
        Hash("stageBonusCount", &cGameBonus::stageBonusCount),
        Skip("stageBonusSlots", &cGameBonus::stageBonusSlots, "the lamps the score display draws"),
    };
};

// ---- the objects ----

// Every object through its base; the fields its family's class adds are left out (see the top).

template <>
struct StateOf<cObjBase> {
    using Bases = Types<>;
    // Position, motion, hit shape, life, age, alpha and scale are hashed. Alpha and scale are
    // hashed even though the picture, colour and animation are skipped as the drawing's.
    static constexpr auto kEntries = std::tuple{
        Hash("alive", &cObjBase::alive),
        Keep("self", &cObjBase::self, "the object itself"),
        Skip("layer", &cObjBase::layer, "the draw layer: the drawing's"),
        Hash("x", &cObjBase::x),
        Hash("y", &cObjBase::y),
        Hash("vx", &cObjBase::vx),
        Hash("vy", &cObjBase::vy),
        Hash("angle", &cObjBase::angle),
        Hash("speed", &cObjBase::speed),
        Hash("angularSpeed", &cObjBase::angularSpeed),
        Hash("acceleration", &cObjBase::acceleration),
        Hash("collidable", &cObjBase::collidable),
        Hash("hitSizeX", &cObjBase::hitSizeX),
        Hash("hitSizeY", &cObjBase::hitSizeY),
        Hash("hits", &cObjBase::hits),
        Hash("life", &cObjBase::life),
        Hash("minLife", &cObjBase::minLife),
        Hash("age", &cObjBase::age),
        Hash("alpha", &cObjBase::alpha),
        Hash("scale", &cObjBase::scale),
        Skip("image", &cObjBase::image, "the picture: the drawing's"),
        Skip("colour", &cObjBase::colour, kDrawing),
        Skip("blendMode", &cObjBase::blendMode, kDrawing),
        Skip("row", &cObjBase::row, "the picture's row: the drawing's"),
        Skip("frame", &cObjBase::frame, "the animation's step: the drawing's"),
        Skip("frameWait", &cObjBase::frameWait, "the animation's step: the drawing's"),
        Keep("drawSlot", &cObjBase::drawSlot,
             "where the draw layers filed the object, filed again at every update"),
    };
};

// An entry in the ship's ring of recent places.
template <>
struct StateOf<cPlayerObj::RingSlot> {
    using Bases = Types<>;
    // Both coordinates are left out, as the whole ring is.
    static constexpr auto kEntries = std::tuple{
        Skip("x", &cPlayerObj::RingSlot::x, kRing),
        Skip("y", &cPlayerObj::RingSlot::y, kRing),
    };
};

// The ship, walked whole. Its cObjBase fields are hashed as well as its own.
template <>
struct StateOf<cPlayerObj> {
    using Bases = Types<cObjBase>;
    // The ship's timers, its lock flags and every tutorial flag are hashed. Its manager, params
    // and images are pointers or tables, and the ring and the spin angles are the drawing's.
    static constexpr auto kEntries = std::tuple{
        Keep("manager", &cPlayerObj::manager, "the ships' manager, the same for every ship"),
        Keep("params", &cPlayerObj::params, kGameParams),
        Hash("invincibleFrames", &cPlayerObj::invincibleFrames),
        Hash("shotCooldown", &cPlayerObj::shotCooldown),
        Hash("volleyCounter", &cPlayerObj::volleyCounter),
        Hash("feverReadySeArmed", &cPlayerObj::feverReadySeArmed),
        Skip("ringIndex", &cPlayerObj::ringIndex, kRing),
        Skip("positionRing", &cPlayerObj::positionRing, kRing),
        Hash("inputLocked", &cPlayerObj::inputLocked),
        Hash("disabled", &cPlayerObj::disabled),
        Keep("hitAreaImage", &cPlayerObj::hitAreaImage, kPicture),
        Keep("feverGaugeImage", &cPlayerObj::feverGaugeImage, kPicture),
        Keep("gaugeRingImage", &cPlayerObj::gaugeRingImage, kPicture),
        Keep("windImage", &cPlayerObj::windImage, kPicture),
        Skip("hitAreaAngle", &cPlayerObj::hitAreaAngle, "the hit area's turn: the drawing's"),
        Skip("windAngle", &cPlayerObj::windAngle, "the wind's turn: the drawing's"),
        Hash("tutorialControl", &cPlayerObj::tutorialControl),
        Hash("tutorialMoveAllowed", &cPlayerObj::tutorialMoveAllowed),
        Hash("tutorialSpeedCode", &cPlayerObj::tutorialSpeedCode),
        Hash("tutorialShotAllowed", &cPlayerObj::tutorialShotAllowed),
        Hash("tutorialShotType", &cPlayerObj::tutorialShotType),
        Hash("tutorialSpellAllowed", &cPlayerObj::tutorialSpellAllowed),
        Hash("tutorialSpellType", &cPlayerObj::tutorialSpellType),
        Hash("tutorialFeverAllowed", &cPlayerObj::tutorialFeverAllowed),
    };
};

// The object manager base, shared by the ship, shot, bullet, laser, enemy, effect, background and
// item managers.
template <>
struct StateOf<cMasterBase> {
    using Bases = Types<cImgLibrary>;
    // live and pending hold the objects. Walking a manager whole through this list reaches every
    // object, whether it is already live or still waiting to join.
    static constexpr auto kEntries = std::tuple{
        Hash("live", &cMasterBase::live),
        // Made outside an update, they join at the next one.
        Hash("pending", &cMasterBase::pending),
        Skip("someDied", &cMasterBase::someDied,
             "set by the first death and never cleared: the flush reads it only to pass over "
             "looking for the dead before any died"),
        KeepTold<cMasterBase>("m_Released",
                              "empty between updates: the flush lets them go before it returns"),
    };
};

// The ship's manager. Its pointer to the current ship is left out because WalkGameState walks that
// ship separately.
template <>
struct StateOf<cPlayer> {
    using Bases = Types<cMasterBase>;
    // Hashing it here would take the ship's fields a second time.
    static constexpr auto kEntries = std::tuple{
        Keep("currentPlayer", &cPlayer::currentPlayer,
             "the current ship: walked as the ship, and its object among the ships' objects"),
    };
};

// The shot manager. Its only own field is rebuilt by the update that reads it, so it adds nothing
// to the hash.
template <>
struct StateOf<cPShot> {
    using Bases = Types<cMasterBase>;
    // Named by string because it is not reached by member pointer, and left out.
    static constexpr auto kEntries = std::tuple{
        SkipTold<cPShot>("m_DistanceList",
                         "the enemies by distance for the homing shots, made afresh by the "
                         "update that reads it"),
    };
};

// Gives m_Erasing's value through the public IsErasing, for the HashTold entry below.
inline bool BulletsErased(const cBullet& bullets) {
    // True while the bullet manager is erasing its bullets.
    return bullets.IsErasing();
}
// The same for the lasers, through their own IsErasing.
inline bool LasersErased(const cLaser& lasers) {
    // True while the laser manager is erasing its lasers.
    return lasers.IsErasing();
}

// The bullet manager. Its erasing flag is hashed because it changes how the bullets behave.
template <>
struct StateOf<cBullet> {
    using Bases = Types<cMasterBase>;
    // The flag is hashed under the name m_Erasing, with its value taken from BulletsErased.
    static constexpr auto kEntries = std::tuple{HashTold("m_Erasing", BulletsErased)};
};

// The laser manager, treated the same way as the bullets.
template <>
struct StateOf<cLaser> {
    using Bases = Types<cMasterBase>;
    // The flag is hashed under the name m_Erasing, with its value taken from LasersErased.
    static constexpr auto kEntries = std::tuple{HashTold("m_Erasing", LasersErased)};
};

// The enemy manager. Its two picture fields are the same in every game.
template <>
struct StateOf<cZako> {
    using Bases = Types<cMasterBase>;
    // Both are named by string and left out with the picture reason.
    static constexpr auto kEntries = std::tuple{
        KeepTold<cZako>("m_Circle", kPicture),
        KeepTold<cZako>("m_MagicCircle", kPicture),
    };
};

// The effect manager adds no fields of its own. Its objects are walked through cMasterBase.
template <>
struct StateOf<cEffect> {
    using Bases = Types<cMasterBase>;
    // Empty, but listed so that the layout tests cover the class.
    static constexpr auto kEntries = std::tuple{};
};

// The background manager. Its own fields only colour and grid the drawing.
template <>
struct StateOf<cBackGround> {
    using Bases = Types<cMasterBase>;
    // All four fields are left out; the background objects themselves are hashed through the
    // manager base.
    static constexpr auto kEntries = std::tuple{
        Skip("baseColorOn", &cBackGround::baseColorOn, "the background's colour: the drawing's"),
        Skip("baseColor", &cBackGround::baseColor, "the background's colour: the drawing's"),
        Skip("gridOn", &cBackGround::gridOn, "the background's grid: the drawing's"),
        Skip("gridColor", &cBackGround::gridColor, "the background's grid: the drawing's"),
    };
};

// The item manager adds no fields of its own. Its items are walked through cMasterBase.
template <>
struct StateOf<cItem> {
    using Bases = Types<cMasterBase>;
    // Empty, but listed so that the layout tests cover the class.
    static constexpr auto kEntries = std::tuple{};
};

// ---- the presentation events ----

template <>
struct StateOf<cEventBase> {
    using Bases = Types<>;
    // The only field the event base declares. It points at the hashed stage frame or at nothing.
    static constexpr auto kEntries = std::tuple{
        Keep("stageFrame", &cEventBase::stageFrame,
             "points at the stage frame, hashed with the stage, or nowhere"),
    };
};

// The event system. Its image library base is listed; its own list hashes the events.
template <>
struct StateOf<cGameEvent> {
    using Bases = Types<cImgLibrary>;
    // How many run; each event's own fields are its family's.
    static constexpr auto kEntries = std::tuple{Hash("events", &cGameEvent::events)};
};

// ---- the game library's other globals ----

template <>
struct StateOf<ObjExtraRegistry> {
    using Bases = Types<>;
    // Both fields are left out, and the registry global holding them is skipped in the globals'
    // list as well.
    static constexpr auto kEntries = std::tuple{
        Skip("lists", &ObjExtraRegistry::lists,
             "the motion modifiers' lists the scripts define, the same in every game of a "
             "section; objects keep copies"),
        Skip("currentId", &ObjExtraRegistry::currentId,
             "the list the scripts' adders append to, set before they add"),
    };
};

// The live settings. All of its fields come from SystemConfImage.
template <>
struct StateOf<cSystemConf> {
    using Bases = Types<SystemConfImage>;
    // No fields of its own. The instance is left out in the globals' list, and this entry only
    // lets the layout tests cover the class.
    static constexpr auto kEntries = std::tuple{};
};

// Every writable global the game library defines, beside those the lists above take where the
// hash reads them (the scripts' memory with the stage, the level with the game).
struct GameGlobals {};

// Reason shared by the clip, colour override and hit area globals.
inline constexpr std::string_view kDrawingSwitch = "a switch of the drawing's";

// The globals' list. GameGlobals is empty, so every entry names a global rather than a member.
template <>
struct StateOf<GameGlobals> {
    using Bases = Types<>;
    // HashGlobal and SkipGlobal take a global by address. KeepNamed takes only a name, because
    // anonymous namespace members and function-local statics in other files cannot be addressed
    // from here; the tests match those names against the library's globals.
    static constexpr auto kEntries = std::tuple{
        // Boss2's clouds take their alpha from it at every update.
        HashGlobal("g_SpaceBackdrop", &g_SpaceBackdrop),
        SkipGlobal("g_LaserFlicker", &g_LaserFlicker, "the lasers' flicker: the drawing's"),
        SkipGlobal("g_ClipToPlayArea", &g_ClipToPlayArea, kDrawingSwitch),
        SkipGlobal("g_ColorOverrideOn", &g_ColorOverrideOn, kDrawingSwitch),
        SkipGlobal("g_ColorOverride", &g_ColorOverride, kDrawingSwitch),
        SkipGlobal("g_ShowHitAreas", &g_ShowHitAreas, kDrawingSwitch),
        SkipGlobal("g_SoundActive", &g_SoundActive, "the sound's switch"),
        SkipGlobal("g_ObjExtraRegistry", &g_ObjExtraRegistry, "the motion modifiers' registry"),
        SkipInstance("cSystemConf::GetInstance()::instance", &cSystemConf::GetInstance,
                     "the live settings: the game plays with its own copy in its parameters; "
                     "the music's keeping in step reads them"),
        KeepNamed("g_Boss1ForestLoad", kSectionBackground),
        KeepNamed("g_Boss2Clouds", kSectionBackground),
        KeepNamed("g_pCloudCircle", kSectionBackground),
        KeepNamed("g_FinalCloudEscape", kSectionBackground),
        KeepNamed("g_ExtraCloudEscapeEx", kSectionBackground),
        KeepNamed("g_Session1Forest", kSectionBackground),
        KeepNamed("g_Session3StoneTailLoad", kSectionBackground),
        KeepNamed("g_Boss3StageFrame",
                  "null, or the stage frame from when Boss3's script makes the sisters at a frame "
                  "of its own: it follows from the section and its frame, which are hashed"),
        KeepNamed("g_pPlayerX", kShipPlace),
        KeepNamed("g_pPlayerY", kShipPlace),
        KeepNamed("obj_base.cpp: (anonymous namespace)::g_SparePlayerX", kLastShipPlace),
        KeepNamed("obj_base.cpp: (anonymous namespace)::g_SparePlayerY", kLastShipPlace),
        KeepNamed("g_pMenuMgr", "points at the menu system"),
        KeepNamed("g_PracticeLevel", "the practice screen's"),
        KeepNamed("g_PracticeChoices", "the practice screen's"),
        KeepNamed("g_ReplayListPosition", "the replay screens'"),
        KeepNamed("g_QuitRequest", "the title menu's request to end the program"),
        KeepNamed("g_ShaderRaster", kScreenEffect),
        KeepNamed("g_ShaderPsyBack", kScreenEffect),
        KeepNamed("g_ShaderRadialBlur", kScreenEffect),
        KeepNamed("g_ShaderMosaic", kScreenEffect),
        KeepNamed("g_ShaderWaver", kScreenEffect),
        KeepNamed("draw_layers.cpp: (anonymous namespace)::g_Table",
                  "the draw layers' filing, emptied before every update files the objects"),
        KeepNamed("draw_layers.cpp: (anonymous namespace)::g_Round",
                  "the draw layers' filing round, which only tells one filing from the last"),
        KeepNamed("zako.cpp: (anonymous namespace)::g_SetupDepth",
                  "0 between updates: raised and lowered around one enemy's set-up"),
        KeepNamed("zako.cpp: (anonymous namespace)::g_AddObserver", "for tests; null in a game"),
        KeepNamed("bg_cloud_escape.cpp: (anonymous namespace)::kGlowLayouts",
                  "a table made at start-up, the same in every game"),
        KeepNamed("cEventBoss3Name::PaintCard(int)::kPortraitPictures",
                  "a table made on first use, the same in every game"),
        KeepNamed("GetKeyName(int)::buffer", "the key screen's"),
        KeepNamed("GetPadButtonName(int)::buffer", "the key screen's"),
        KeepNamed("img_library.cpp: (anonymous namespace)::MutableRegistry()::registry",
                  kImageTables),
        KeepNamed("img_library.cpp: (anonymous namespace)::TablesAhead()::tables", kImageTables),
        KeepNamed("archive_reader.cpp: (anonymous namespace)::cArchiveReader::GetInstance()::"
                  "instance",
                  "the data archives, the same in every game"),
        KeepNamed("cFontSystem::GetInstance()::fonts", "the fonts: the drawing's"),
        KeepNamed("cFramePacer::GetInstance()::pacer", "the main loop's pacing, between updates"),
        KeepNamed("cScreenSystem::GetInstance()::instance", "the screen: the drawing's"),
        KeepNamed("cSoundSystem::GetInstance()::instance",
                  "the sound, which plays what the game asks and tells the game nothing back"),
        KeepNamed("cPlayData::GetInstance()::instance",
                  "the play data: a recording and its playback hold it differently by design"),
        KeepNamed("cStageSystem::GetInstance()::instance", kWalked),
        KeepNamed("cGameSystem::GetInstance()::instance", kWalked),
        KeepNamed("cInputSystem::GetInstance()::instance", kWalked),
        KeepNamed("cScreenGeometry::GetInstance()::geometry", kWalked),
        KeepNamed("cMenuSystem::GetInstance()::instance", kWalked),
        KeepNamed("cScoreSystem::GetInstance()::instance", kWalked),
        KeepNamed("cGameBonus::GetInstance()::instance", kWalked),
        KeepNamed("cGameEvent::GetInstance()::instance", kWalked),
        KeepNamed("cPlayer::GetInstance()::instance", kWalked),
        KeepNamed("cPShot::GetInstance()::instance", kWalked),
        KeepNamed("cBullet::GetInstance()::instance", kWalked),
        KeepNamed("cLaser::GetInstance()::instance", kWalked),
        KeepNamed("cZako::GetInstance()::instance", kWalked),
        KeepNamed("cEffect::GetInstance()::instance", kWalked),
        KeepNamed("cBackGround::GetInstance()::instance", kWalked),
        KeepNamed("cItem::GetInstance()::instance", kWalked),
    };
};

// Every class with a list, for the tests that set the lists beside the compiler's layouts.
using ListedClasses =
    Types<cFrameCounter, SpawnWave, StageWork, cStageSystem, cGameControl, RandomPosition,
          SystemConfImage, PlayParams, cGameSystem, cInputSystem, cScreenGeometry, cImgLibrary,
          cMenuMgr, cMenuSystem, StageRecord, cScoreSystem, BonusAward, cGameBonus, cObjBase,
          cPlayerObj::RingSlot, cPlayerObj, cMasterBase, cPlayer, cPShot, cBullet, cLaser, cZako,
          cEffect, cBackGround, cItem, cEventBase, cGameEvent, ObjExtraRegistry, cSystemConf,
          GameGlobals>;

// The whole state a later update reads, in the hash's order.
template <class V>
void WalkGameState(V& visitor) {
    // Holds nothing: its list names the globals.
    GameGlobals globals;
    // A single walker carries the visitor through every walk below. The order of the calls is the
    // order the hash takes the state, so reordering them changes every hash.
    cWalker<V> walk(visitor);
    // The stage comes first: its frame, its waves, and the scripts' globals while their section
    // runs.
    walk.Whole(Path{nullptr, "cStageSystem"}, cStageSystem::GetInstance(), true);
    // Then the game's flags, its parameters, the level global and the generator as the last update
    // left it.
    walk.Whole(Path{nullptr, "cGameSystem"}, cGameSystem::GetInstance(), true);
    // Then the input the game read.
    walk.Whole(Path{nullptr, "cInputSystem"}, cInputSystem::GetInstance(), true);
    // Then the play area.
    walk.Whole(Path{nullptr, "cScreenGeometry"}, cScreenGeometry::GetInstance(), true);
    // Then the menus' clear fields.
    walk.Whole(Path{nullptr, "cMenuSystem"}, cMenuSystem::GetInstance(), true);
    // Then the records, lives, gauges and the running card.
    walk.Whole(Path{nullptr, "cScoreSystem"}, cScoreSystem::GetInstance(), true);
    // Then the bonuses.
    walk.Whole(Path{nullptr, "cGameBonus"}, cGameBonus::GetInstance(), true);
    // The current ship's own fields; its object's are among the objects.
    walk.OwnIfPresent(Path{nullptr, "the ship"}, cPlayer::GetPlayerObj().get());
    // Manager by manager, every object, live or waiting to join; then the managers' own fields.
    ForEachManager([&walk](std::string_view, cMasterBase& manager) {
        // In the first pass, each manager is taken as a cMasterBase, so this walk reaches its live
        // and pending objects through the base's list.
        walk.Whole(Path{nullptr, "the managers"}, manager, true);
    });
    // The second pass takes each manager as its own type, so its own list adds fields such as the
    // bullets' and lasers' erasing flags.
    ForEachManager([&walk](std::string_view name, auto& manager) {
        // Own rather than Whole, since the first pass has already walked the manager's base
        // fields.
        walk.Own(Path{nullptr, name}, manager, true);
    });
    // Events come after the objects, and only their count is hashed.
    walk.Whole(Path{nullptr, "cGameEvent"}, cGameEvent::GetInstance(), true);
    // The globals come last. The empty GameGlobals value only selects their list.
    walk.Whole(Path{nullptr, "the globals"}, globals, true);
}

}  // namespace hashed
