// What the records and the families may ask of the running game. The game system answers; it
// sits above them, so they reach it only through this.
#pragma once

#include "game/play_params.h"

struct StageRecord;

// A game that a start screen hands over once its white cover is complete: a new game with the
// player's choices, or the playback of a replay whose input logs are loaded already.
struct MenuGameStart {
    PlayMode mode = PlayMode::FullGame;
    int section = 0;
    int level = 0;
    // A new game's choices; a playback brings its own parameters.
    int speedCode = 0;
    int shotType = 0;
    int spellType = 0;
    int lives = 2;
    int lifeCapCode = 4;
    // Set for a playback.
    const PlayParams* replayParams = nullptr;
    const StageRecord* replayRecords = nullptr;
};

class cGameControl {
public:
    // Credits of a free-play game: they never run out.
    static constexpr int kFreePlayCredits = 10;

    // The parameters of the running game (or of the last one).
    virtual PlayParams& GetPlayParams() = 0;
    // The running game plays a replay back.
    virtual bool IsReplay() const = 0;
    // Continues left; kFreePlayCredits or more is free play.
    virtual int GetCredits() const = 0;
    // After the last life is lost: one credit used and counted, the player back in play.
    virtual void UseCredit() = 0;
    // The ending is shown at the end of this game.
    virtual bool IsEndingShown() const = 0;
    // Game updates in this displayed frame; read again after every update, so a raise takes
    // effect in the same frame.
    virtual void SetUpdatesPerFrame(int updates) = 0;
    // Clears everything a section leaves behind.
    virtual void Reset() = 0;
    virtual void Retry() = 0;
    // The section's result is over: the key counts go on into the next section as they stand
    // now, also where the section runs on under its advice first, which a playback goes past.
    virtual void KeepCountsForNextSection() = 0;
    // The next section of the running game, with a fresh player.
    virtual void NextSection() = 0;
    virtual void End() = 0;
    // Levels outside 1..4 are kept as 0 in the play parameters; -1 leaves the difficulty.
    virtual void SetLevel(int level) = 0;
    // A new game (no replay parameters), or a playback; false when a playback is refused.
    virtual bool Start(PlayMode mode, int section, const PlayParams* replayParams,
                       const StageRecord* replayRecords) = 0;
    // The game start of every start screen: a new game's input logs emptied, the music stopped,
    // the level set, a new game's choices written with a copy of the settings, the game started,
    // every screen asked to go and the white cover drawn back. False when a playback is refused:
    // then only the music and the level have changed.
    virtual bool StartFromMenu(const MenuGameStart& start) = 0;
    // An empty stage for a screen that runs the play as a demonstration: no script, black base,
    // fresh records at section 0, no replay.
    virtual void PrepareDemoStage() = 0;
    // One displayed frame of play and its drawing; forced, they run with no game playing.
    virtual bool Update(bool force) = 0;
    virtual bool Draw(bool force, bool clip) = 0;
    // A game in the default section at Normal: the tutorial, then the player select.
    virtual void StartTutorial() = 0;

protected:
    ~cGameControl() = default;
};

// The running game; built on first use.
cGameControl& GetGameControl();
