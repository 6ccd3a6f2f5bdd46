// What the records and the families may ask of the running game. The game system answers; it
// sits above them, so they reach it only through this.
#pragma once

struct PlayParams;

class cGameControl {
public:
    // The parameters of the running game (or of the last one).
    virtual PlayParams& GetPlayParams() = 0;
    // The running game plays a replay back.
    virtual bool IsReplay() const = 0;
    // The ending is shown at the end of this game.
    virtual bool IsEndingShown() const = 0;
    // Game updates in this displayed frame; read again after every update, so a raise takes
    // effect in the same frame.
    virtual void SetUpdatesPerFrame(int updates) = 0;
    // Clears everything a section leaves behind.
    virtual void Reset() = 0;
    virtual void Retry() = 0;
    virtual void End() = 0;
    // A game in the default section at Normal: the tutorial, then the player select.
    virtual void StartTutorial() = 0;

protected:
    ~cGameControl() = default;
};

// The running game; built on first use.
cGameControl& GetGameControl();
