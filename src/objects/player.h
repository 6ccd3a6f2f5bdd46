// The player's manager and the player object. The ship's movement, shots, spells, fever, hits
// and miss sequence come with the player; for now the manager makes, remembers and respawns the
// current player, which stands where it was put.
#pragma once

#include <cstdint>
#include <memory>

#include "core/master_base.h"

struct PlayParams;
class cPlayer;

class cPlayerObj : public cObjBase {
public:
    cPlayerObj(cPlayer* manager, PlayParams* params) : manager(manager), params(params) {}

    cPlayer* manager;
    PlayParams* params;
    int32_t invincibleFrames = 0;
    uint8_t inputLocked = 0;  // no shots, spells or fever; movement and collisions go on
    uint8_t disabled = 0;     // no movement, input or collision checks
};

class cPlayer : public cMasterBase {
public:
    static cPlayer& GetInstance();

    // Empty when there is none.
    static std::shared_ptr<cPlayerObj> GetPlayerObj();
    // A new current player at (x, y); the previous one is left to its own end.
    static std::shared_ptr<cPlayerObj> CreatePlayer(double x, double y);
    // Brought back from below the play area, rising to y 550 in 30 frames, invincible for 150.
    static std::shared_ptr<cPlayerObj> RespawnPlayer();

    std::shared_ptr<cPlayerObj> currentPlayer;
};

// Pixels per frame of a speed code 0..4; any other code crawls at 1.
double GetPlayerSpeed(int speedCode);
