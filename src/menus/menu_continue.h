// The continue screen over the frozen game after the last life is lost: while credits remain it
// counts down from ten and the pause action takes the offer; otherwise, or once the count runs
// out, the game is over and the screen hands over to the advice (or, in a playback, to the scene
// that follows).
#pragma once

#include <cstdint>

#include "game/menu_system.h"

class cMenu_Continue : public cMenuTask {
public:
    enum State : int { kOffer, kGameOver };
    static constexpr int kCountDownStart = 10;
    // From this count on, OK and cancel hurry the count-down.
    static constexpr int kHurryFrom = 8;
    // Frames of "Game Over" before the advice.
    static constexpr int kGameOverFrames = 180;

    cMenu_Continue();

    bool Update() override;
    void Draw() override;

    int gameOverAlpha = 0;  // the game-over text fading in
    int state = kOffer;
    int countDown = kCountDownStart;
    // The count-down has run out and the black cover is on its way.
    uint8_t leaving = 0;

private:
    void UpdateOffer();
    // True when the offer was taken: the screen goes and the game resumes.
    bool TakeOffer();
    void UpdateGameOver();
    void DrawOffer();
    void DrawGameOver();
};
