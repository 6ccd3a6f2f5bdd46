// The question after every finished run outside a playback: save the replay? A run that used a
// credit cannot be saved. A lost Extra offers retry, save and end instead. When the run is done
// with, it goes on to the ranking name entry (full game, Extra) or back to the practice menu.
#pragma once

#include <cstdint>

#include "game/menu_system.h"

class cMenu_ReplaySaveAsk : public cMenuTask {
public:
    // The two-choice entries, and the three-choice ones.
    static constexpr int kYes = 0;
    static constexpr int kNo = 1;
    static constexpr int kRetry = 0;
    static constexpr int kSave = 1;
    static constexpr int kEnd = 2;

    // Ends the game (its records and input logs stay for the save) and decides the mode.
    cMenu_ReplaySaveAsk();

    bool Update() override;
    void Draw() override;

    uint8_t leaving = 0;
    // A lost Extra: retry, save, end.
    uint8_t threeChoice = 0;

private:
    void UpdateThreeChoice();
    void UpdateTwoChoice();
    void Leave();
    void DrawThreeChoice();
    void DrawTwoChoice();
};

// The run is done with: the ranking name entry for a full game or the Extra, else the practice
// scene. The replay list in save mode leads on the same way when it is left.
void LeadOnAfterReplaySave();
