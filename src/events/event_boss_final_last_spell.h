// The title before the final boss's last spell: a white band opens across the screen centre,
// thin lines fan out from it, and "LAST SPELL" unfolds from a wide sliver; then all of it folds
// back into the centre line. Counts its own frames; lives 151 updates.
#pragma once

#include "game/game_event.h"

class cEventBossFinal_LastSpell : public cEventBase {
public:
    static constexpr int kLastFrame = 150;

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int alpha = 0;
    int bandWidth = 0;    // thickness of the centre band
    double spread = 0.0;  // how far the thin lines fan out, a whole number
    int inset = 0;        // how far the fan's origin stands from the centre line
    double titleScaleX = 0.0;
    double titleScaleY = 0.0;
};
