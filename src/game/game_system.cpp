/*
 * Runs the game behind cGameControl as one lazily built instance. Start, Retry, NextSection and
 * StartTutorial follow the same order: clear what the last section left through Reset, set the
 * input logs and the score records, fill params, then call score.StartGame and the stage start and
 * create the player. Update runs a variable number of game updates per displayed frame, each
 * reseeding the generator, stepping input, stage, object managers, bonuses, events, music and
 * score in that order. Draw only draws the base, the layers and the bonus banner.
 */
#include "game/game_system.h"

#include <string_view>

#include "background/background.h"
#include "core/draw_layers.h"
#include "core/game_math.h"
#include "core/input_system.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/menu_system.h"
#include "game/object_managers.h"
#include "game/play_data.h"
#include "game/play_draw.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/obj_extra.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"

namespace {

// A new game's seed is drawn from GetRandomInt with this range; a playback keeps the seed stored
// in its parameters.
constexpr int kSeedRange = 100000000;

// Valid record and input-log indices are 0 to kSectionCount - 1.
bool IsSectionId(int section) {
    return section >= 0 && section < cScoreSystem::kSectionCount;
}

}  // namespace

cGameSystem& cGameSystem::GetInstance() {
    static cGameSystem instance;
    return instance;
}

cGameControl& GetGameControl() {
    return cGameSystem::GetInstance();
}

bool cGameSystem::Update(bool force) {
    // With no game running only a forced call does anything. The count goes back to 1 on every
    // displayed frame, so a raise lasts one frame.
    if (!playing && !force) return false;
    updatesPerFrame = 1;

    cInputSystem& input = cInputSystem::GetInstance();
    cMenuSystem& menu = cMenuSystem::GetInstance();
    // Playback speed from the live keys: shot pauses, spell runs 3 updates, fever 6; the later
    // test wins.
    if (replay && menu.IsEmpty()) {
        if (input.deviceHold[kActionShot] != 0) updatesPerFrame = 0;
        if (input.deviceHold[kActionSpell] != 0) updatesPerFrame = 3;
        if (input.deviceHold[kActionFever] != 0) updatesPerFrame = 6;
    }
    // Only when the pause key's hold value is exactly 1 and the menu accepts the pause: the music
    // stops, sound is switched off, no update runs this frame and the screen shake freezes.
    if (input.deviceHold[kActionPause] == 1 && menu.PushPause()) {
        cSoundSystem::GetInstance().StopBgm();
        g_SoundActive = 0;
        updatesPerFrame = 0;
        cScreenSystem::GetInstance().FreezeShake(true);
    }

    cStageSystem& stage = cStageSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    cGameBonus& bonus = cGameBonus::GetInstance();
    // updatesPerFrame is read again after every update: a script that raises it gets the extra
    // updates in this same frame.
    for (int done = 0; done < updatesPerFrame; ++done) {
        // Replays repeat because every update draws from the same generator state.
        SeedRandom(params.seed + stage.frame.Get());
        // Per update, so the layer counts hold only what this update queues.
        ResetDrawLayerCounts();
        // Before the stage step, so the stage sees this frame's input, looked up by the stage
        // frame and section the update is about to run.
        input.StepReplay(replay != 0, stage.frame.Get(), params.section);
        stage.Update();
        // Every manager updates before any manager flushes.
        ForEachManager([](std::string_view, cMasterBase& manager) { manager.UpdateAll(); });
        ForEachManager([](std::string_view, cMasterBase& manager) { manager.Flush(); });
        // Level bonuses are not checked in boss sections, but Step still runs there, so queued
        // banners carry on.
        if (!score.bossSection) bonus.CheckLevels();
        bonus.Step();
        cGameEvent::GetInstance().Update();
        cSoundSystem::GetInstance().SyncBgm();
        score.Update();
        // The generator position after the last update of the frame.
        randomAfterUpdate = GetRandomPosition();
    }
    return true;
}

bool cGameSystem::Draw(bool force, bool clip) {
    if (!playing && !force) return false;
    // Draw may consume random numbers freely: each update reseeds before it runs. GetRandomInt
    // returning 100 gives 1.0.
    g_LaserFlicker = (GetRandomInt(200) + 900.0) / 1000.0;
    cBackGround::GetInstance().DrawBase();
    DrawLayers(clip);
    cGameBonus::GetInstance().Draw();
    return true;
}

// Clears objects, erasing, overlays, one-shot sounds, events, shake and bonuses; score records,
// params, credits and the replay flag are left as they are.
void cGameSystem::Reset() {
    cScreenGeometry::GetInstance().SetStandardPlayArea();

    cPlayer::GetInstance().Clear();
    cPShot::GetInstance().Clear();
    cPShot::GetInstance().ClearDistanceList();
    cZako::GetInstance().Clear();
    cBullet::GetInstance().Clear();
    cLaser::GetInstance().Clear();
    cEffect::GetInstance().Clear();
    cBackGround::GetInstance().Clear();
    cItem::GetInstance().Clear();

    g_ClipToPlayArea = 1;
    cBullet::GetInstance().StopErase();
    cLaser::GetInstance().StopErase();
    g_ColorOverrideOn = 0;
    ClearDrawLayers();

    cSoundSystem::GetInstance().ClearOneShots();
    g_SoundActive = 1;
    ClearObjExtra();
    cGameEvent::GetInstance().Clear();

    cScreenSystem::GetInstance().StopShake();

    cGameBonus::GetInstance().Reset();
    randomAfterUpdate = {};
}

void cGameSystem::SetLevel(int level) {
    // Example: 5 stores 0 in params and 5 as the difficulty; -1 stores 0 and leaves the difficulty
    // unchanged.
    params.level = level >= 1 && level <= 4 ? level : 0;
    if (level != -1) g_Difficulty = level;
}

// The steps every section start shares; the menu and sound reset follow Reset, and sound is given
// the stage frame to follow.
void cGameSystem::StartSectionCommon() {
    Reset();
    cMenuSystem::GetInstance().ResetForSection(true);
    cSoundSystem::GetInstance().ResetForSection(&cStageSystem::GetInstance().frame);
}

int cGameSystem::CreditsForLevel() const {
    // Level 0 is free play; level 1 gives playTime / 1800 + 1 (5400 gives 4); level 2 gives
    // playTime / 3600 (5400 gives 1); every other level gets none.
    const uint32_t seconds = static_cast<uint32_t>(cPlayData::GetInstance().playTime);
    switch (params.level) {
        case 0:
            return kFreePlayCredits;
        case 1:
            return static_cast<int>(seconds / 1800 + 1);
        case 2:
            return static_cast<int>(seconds / 3600);
        default:
            return 0;
    }
}

void cGameSystem::CountPlay(bool retry) {
    // Levels with no stats slot are not counted.
    if (params.level < 0 || params.level >= cPlayData::kLevelCount) return;
    PlayStats& stats = cPlayData::GetInstance().stats[params.level];
    ++stats.playCount;
    if (params.mode == PlayMode::Practice) {
        ++stats.practiceCount;
    } else {
        ++stats.fullSequenceCount;
    }
    if (retry) ++stats.retryCount;
}

bool cGameSystem::Start(PlayMode mode, int section, const PlayParams* replayParams,
                        const StageRecord* replayRecords) {
    // A damaged replay must not pick a record or an input log outside the 11 sections.
    if (replayParams != nullptr && (!IsSectionId(section) || !IsSectionId(replayParams->section) ||
                                    !IsSectionId(replayParams->firstSection))) {
        return false;
    }

    StartSectionCommon();
    playing = 1;
    // A game or a playback starts from nothing held, also a playback from a later section of a
    // full game: what was held before that section is not in its log. A new game's logs start
    // empty, whatever a game before left in them, so that each begins with its frame 0; a
    // playback's were filled from its file and are read from their start.
    cInputSystem& input = cInputSystem::GetInstance();
    if (replayParams != nullptr) {
        input.RewindReplayLog();
        input.ReleaseGameKeys();
    } else {
        input.ClearReplayLog();
    }
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.ResetRecords();
    score.StartSection(section);

    if (replayParams != nullptr) {
        replay = 1;
        credits = 0;
        // Kept so that Retry restarts a playback where it began, not at its first recorded
        // section.
        replayFirstSection = section;
        params = *replayParams;
        params.section = section;
        // A playback joined later takes the earlier sections' records from the file and this
        // section's starting lives: firstSection 2 and section 5 copy records 2, 3 and 4 and read
        // lives from record 5.
        if (replayRecords != nullptr && params.firstSection < section) {
            for (int s = params.firstSection; s < section; ++s) score.records[s] = replayRecords[s];
            params.lives = replayRecords[section].livesAtStart;
        }
    } else {
        replay = 0;
        credits = CreditsForLevel();
        params.mode = mode;
        params.section = section;
        params.firstSection = section;
        // Each new game draws its own seed; Update seeds every update from it plus the stage
        // frame.
        params.seed = GetRandomInt(kSeedRange);
        CountPlay(false);
    }

    // params must be final here: score takes its address and the stage starts from params.section.
    score.StartGame(&params, params.level);
    cStageSystem::GetInstance().Start(params.section);
    cPlayer::CreatePlayer(400.0, 500.0);
    score.ShowDisplay(true, true);
    return true;
}

bool cGameSystem::StartFromMenu(const MenuGameStart& start) {
    const bool playback = start.replayParams != nullptr;
    cSoundSystem::GetInstance().StopBgm();
    // The level is set before the playback check, so a refused playback still changes it.
    SetLevel(start.level);
    if (!playback) {
        SetStartChoices(params, start.speedCode, start.shotType, start.lives, start.lifeCapCode,
                        start.spellType);
    }
    // A refusal returns before the menu is cleared and the cover drawn back.
    if (!Start(start.mode, start.section, start.replayParams, start.replayRecords)) return false;
    cMenuSystem::GetInstance().RequestClear();
    cScreenSystem::GetInstance().StartTransitionUp(true);
    return true;
}

void cGameSystem::Retry() {
    Reset();
    playing = 1;
    cMenuSystem::GetInstance().ResetForSection(true);

    cScoreSystem& score = cScoreSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    // A playback rewinds its log and resets only the records from its first section on, keeping
    // the earlier ones copied in Start; a new game restarts at its first section with a fresh
    // seed, an empty log, all records reset and a retry counted.
    if (replay) {
        params.section = replayFirstSection;
        input.RewindReplayLog();
        input.ReleaseGameKeys();
        for (int s = replayFirstSection; s < cScoreSystem::kSectionCount; ++s) {
            score.ResetRecord(s);
        }
        score.StartSection(replayFirstSection);
        cStageSystem::GetInstance().Start(replayFirstSection);
    } else {
        credits = CreditsForLevel();
        params.section = params.firstSection;
        params.seed = GetRandomInt(kSeedRange);
        CountPlay(true);
        input.ClearReplayLog();
        score.ResetRecords();
        score.StartSection(params.section);
        cStageSystem::GetInstance().Start(params.section);
    }

    score.StartGame(&params, params.level);
    cPlayer::CreatePlayer(cScreenGeometry::GetInstance().GetPlayCenterX(), 500.0);
    score.ShowDisplay(true, true);
}

void cGameSystem::KeepCountsForNextSection() {
    cInputSystem::GetInstance().KeepCountsForNextSection();
}

void cGameSystem::NextSection() {
    StartSectionCommon();
    ++params.section;
    // The next section's log starts; keys held across the change go on counting.
    cInputSystem::GetInstance().StartNextSection();

    cScoreSystem& score = cScoreSystem::GetInstance();
    score.StartSection(params.section);
    // The current record, set by StartSection, gets the lives carried over; Start reads this value
    // when a playback begins at this section.
    score.current->livesAtStart = score.lives;
    cStageSystem::GetInstance().Start(params.section);
    cPlayer::CreatePlayer(cScreenGeometry::GetInstance().GetPlayCenterX(), 500.0);
    score.ShowDisplay(true, true);
}

void cGameSystem::End() {
    Reset();
    playing = 0;
    cScoreSystem::GetInstance().ShowDisplay(false, false);
}

void cGameSystem::UseCredit() {
    cScoreSystem& score = cScoreSystem::GetInstance();
    // The record of the section being played counts the credit, and its extends start again from
    // 0.
    StageRecord& record = score.records.at(params.section);
    ++record.creditsUsed;
    record.extends = 0;
    // Free play never decreases: 10 stays 10, while 3 becomes 2.
    if (credits < kFreePlayCredits) --credits;
    if (params.level >= 0 && params.level < cPlayData::kLevelCount) {
        ++cPlayData::GetInstance().stats[params.level].continueCount;
    }
    score.ContinueAfterCredit();
    cPlayer::RespawnPlayer();
}

void cGameSystem::StartTutorial() {
    showEnding = 0;
    cMenuSystem::GetInstance().ResetForSection(false);
    Reset();
    cSoundSystem& sound = cSoundSystem::GetInstance();
    sound.HaltBgm();
    sound.ResetForSection(&cStageSystem::GetInstance().frame);

    playing = 1;
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.ResetRecords();
    score.StartSection(SectionTutorial);

    replay = 0;
    params.mode = PlayMode::Practice;
    params.level = 1;
    params.section = SectionTutorial;
    params.firstSection = SectionTutorial;
    // Fixed parameters with seed 0, so every tutorial draws the same random numbers.
    params.seed = 0;
    params.speedCode = 0;
    params.shotType = 0;
    params.spellType = 0;
    params.lives = 2;
    params.lifeCapCode = 4;
    // A copy of the current settings, stored with the tutorial's parameters.
    params.settings = cSystemConf::GetInstance();
    // The tutorial's input counts from its first update, and its log begins with its frame 0,
    // as a game's do.
    cInputSystem::GetInstance().ClearReplayLog();

    score.StartGame(&params, 1);
    cStageSystem::GetInstance().Start(SectionTutorial);
    cPlayer::CreatePlayer(cScreenGeometry::GetInstance().GetPlayCenterX(), 500.0);
    score.ShowDisplay(true, false);
}

// Does not set playing, so Update and Draw run only when forced; with no script the stage runs
// empty.
void cGameSystem::PrepareDemoStage() {
    cBackGround& back = cBackGround::GetInstance();
    back.Clear();
    back.SetBaseColor(0x000000);
    cStageSystem::GetInstance().script = nullptr;
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.ResetRecords();
    score.StartSection(SectionTutorial);
    replay = 0;
}

void cGameSystem::ResetToIdle() {
    // End clears the play state; the rest returns the game to a new instance's values, including
    // default parameters.
    End();
    replay = 0;
    credits = 0;
    updatesPerFrame = 1;
    params = PlayParams{};
}
