// The running game: starting, retrying, continuing and ending play, the game updates of each
// displayed frame and the drawing of the play. Also the play parameters a game starts with,
// which replays and ranking entries keep.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/system_conf.h"

struct StageRecord;

// Stored byte for byte in replay files and ranking entries.
struct PlayParams {
    int32_t mode = 0;   // 0 full game from section 1, 1 practice, 2 Extra
    int32_t level = 0;  // 0 Easy, 1 Normal, 2 Lunatic, 3 Extra
    int32_t section = 0;
    int32_t firstSection = 0;
    int32_t speedCode = 0;
    int32_t shotType = 0;   // 0 STRAIGHT, 1 WIDE, 2 ROLLING
    int32_t spellType = 0;  // 0 BOMB, 1 THUNDER, 2 KAIHOU
    int32_t lives = 2;
    int32_t lifeCapCode = 4;
    int32_t seed = 0;
    // The settings when the game began; game-play settings are read from here, not from the
    // live settings, so a replay plays with the settings it was recorded with.
    SystemConfImage settings{};
};
static_assert(sizeof(PlayParams) == 508, "PlayParams is a 508-byte file record");
static_assert(offsetof(PlayParams, seed) == 36 && offsetof(PlayParams, settings) == 40);
static_assert(std::endian::native == std::endian::little, "file records are little-endian");

class cGameSystem {
public:
    static constexpr int kFreePlayCredits = 10;

    static cGameSystem& GetInstance();

    // One displayed frame of play: 0 to 12 game updates. False when not playing and not forced.
    bool Update(bool force);
    // Background base, the draw layers, the bonus banner. False when not playing and not forced.
    bool Draw(bool force, bool clip);
    // Clears everything a section leaves behind.
    void Reset();
    void SetLevel(int level);
    // A new game, or with replay parameters (and the replay's section records) a playback.
    // A playback whose sections lie outside 0..10 is refused: false, and nothing changes.
    bool Start(int mode, int section, const PlayParams* replayParams,
               const StageRecord* replayRecords);
    void Retry();
    void NextSection();
    void End();
    void UseCredit();
    void StartTutorial();

    uint8_t playing = 0;
    uint8_t replay = 0;
    int updatesPerFrame = 1;
    int credits = 0;  // 10 is free play
    int replayFirstSection = 0;
    uint8_t showEnding = 0;
    PlayParams params;

private:
    void StartSectionCommon();
    void ResetMenuForSection(bool pauseAllowed);
    void ResetSoundForSection();
    int CreditsForLevel() const;
    void CountPlay(bool retry);
    void ShowScoreDisplay(bool sidePanelInfo);
};
