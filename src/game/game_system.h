// The running game: starting, retrying, continuing and ending play, the game updates of each
// displayed frame and the drawing of the play.
#pragma once

#include <cstdint>

#include "game/game_control.h"
#include "game/play_params.h"
#include "platform/kit.h"

struct StageRecord;

class cGameSystem final : public cGameControl {
public:
    static cGameSystem& GetInstance();

    // One displayed frame of play: 0 to 12 game updates. False when not playing and not forced.
    bool Update(bool force) override;
    // Background base, the draw layers, the bonus banner. False when not playing and not forced.
    bool Draw(bool force, bool clip) override;
    // Clears everything a section leaves behind.
    void Reset() override;
    void SetLevel(int level) override;
    // A new game, or with replay parameters (and the replay's section records) a playback.
    // A playback whose sections lie outside 0..10 is refused: false, and nothing changes.
    bool Start(PlayMode mode, int section, const PlayParams* replayParams,
               const StageRecord* replayRecords) override;
    bool StartFromMenu(const MenuGameStart& start) override;
    void Retry() override;
    void KeepCountsForNextSection() override;
    void NextSection() override;
    void End() override;
    void UseCredit() override;
    int GetCredits() const override { return credits; }
    void StartTutorial() override;
    void PrepareDemoStage() override;
    // No game, no replay, no credits, default parameters: the game as the program starts.
    void ResetToIdle();

    PlayParams& GetPlayParams() override { return params; }
    bool IsReplay() const override { return replay != 0; }
    bool IsEndingShown() const override { return showEnding != 0; }
    void SetUpdatesPerFrame(int updates) override { updatesPerFrame = updates; }

    uint8_t playing = 0;
    uint8_t replay = 0;
    int updatesPerFrame = 1;
    int credits = 0;  // 10 is free play
    int replayFirstSection = 0;
    uint8_t showEnding = 0;
    PlayParams params;
    // Where the last game update left the generator, for the state hash: every update reseeds it,
    // so this is the seed it took and the numbers it drew. The drawing and the menus draw from
    // the same generator between updates, which no update reads.
    RandomPosition randomAfterUpdate;

private:
    void StartSectionCommon();
    int CreditsForLevel() const;
    void CountPlay(bool retry);
};
