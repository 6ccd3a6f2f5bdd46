// What the records may see of, and ask of, the current player. Defined with the player, which
// sits above the records.
#pragma once

struct PlayerView {
    bool present = false;  // false: no current player, the rest is 0
    int life = 0;
    double x = 0.0;
    double y = 0.0;
};

PlayerView GetPlayerView();
// The current player, if any, takes no more shots, spells or fever; it still moves and is hit.
void LockPlayerInput();
