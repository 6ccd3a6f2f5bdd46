// The pause menu over the frozen game: it dims the play in, offers to go back, retry or end the
// game, and dims out again before the game goes on.
#pragma once

#include "game/menu_system.h"

class cMenu_Pause : public cMenuTask {
public:
    enum State : int { kOpening, kActive, kClosing };
    enum Entry : int { kReturnGame, kRetry, kEndGame };
    // Frames of the dim in and of the dim out.
    static constexpr int kDimFrames = 61;

    cMenu_Pause();

    bool Update() override;
    void Draw() override;

    // Rises to 61 while opening and falls back while closing; the drawing alphas follow it.
    int dimStep = 0;
    int state = kOpening;

private:
    void UpdateOpening();
    void UpdateActive();
    void UpdateClosing();
};
