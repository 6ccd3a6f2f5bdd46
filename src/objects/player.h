// The player's manager and the ship the user steers: movement, volleys of the three shot types,
// the three spells, fever with its wind, hits, the miss sequence with its respawn, and the
// scripted ship of the player-select screen.
#pragma once

#include <cstdint>
#include <memory>

#include "core/master_base.h"

struct PlayParams;
class cImgData;
class cPlayer;

// Spell-gauge cost of a spell type (0 BOMB 400, 1 THUNDER 200, 2 KAIHOU 600); -1 for any other
// type, which casts nothing.
int GetSpellCost(int spellType);

class cPlayerObj : public cObjBase {
public:
    static constexpr int kLayer = 10;
    static constexpr int kRingSlots = 6;
    // The spell button held this many updates casts again every update; counts 2 to 8 cast
    // nothing, so a tap never casts twice.
    static constexpr int kSpellRepeatHold = 9;

    // Publishes g_pPlayerX/Y: whatever aims at the player aims at the newest ship.
    cPlayerObj(cPlayer* manager, PlayParams* params);

    bool Update() override;
    void Draw() override;
    // Slot after the five hooks: the direction actions, or the tutorial's speed.
    virtual void Move();

    void HandleInput();
    void Shoot(int shotType);
    void CastSpell(int spellType);
    void UpdateFever(int feverHold, int feverType);
    void CheckHits();
    void UpdateMiss();

    // Speed from the speed table (4, 6, 8, 10, 15; any other code 1); the pixels a frame.
    int SetSpeedCode(int speedCode);
    // Moves to (x, y) in frames updates without control or collisions. Fewer than one frame puts
    // the ship there at once rather than dividing by zero.
    void GlideTo(double x, double y, int frames);
    // The tutorial's eight fields, as a tutorial respawn hands them on.
    void CopyTutorialFields(const cPlayerObj& from);

    cPlayer* manager;
    PlayParams* params;
    // While above 0 bullets, lasers and enemies do not hit; the body blinks.
    int32_t invincibleFrames = 0;
    int32_t shotCooldown = 0;
    int32_t volleyCounter = 0;
    uint8_t feverReadySeArmed = 0;
    int32_t ringIndex = 0;
    struct RingSlot {
        double x = 0.0;
        double y = 0.0;
    };
    RingSlot positionRing[kRingSlots] = {};
    uint8_t inputLocked = 0;  // no shots, spells or fever; movement and collisions go on
    uint8_t disabled = 0;     // no movement, input or collision checks
    cImgData* hitAreaImage = nullptr;
    cImgData* feverGaugeImage = nullptr;
    cImgData* gaugeRingImage = nullptr;
    cImgData* windImage = nullptr;
    double hitAreaAngle = 0.0;
    double windAngle = 0.0;
    uint8_t tutorialControl = 0;
    uint8_t tutorialMoveAllowed = 0;
    int32_t tutorialSpeedCode = 2;
    uint8_t tutorialShotAllowed = 0;
    int32_t tutorialShotType = 0;
    uint8_t tutorialSpellAllowed = 0;
    int32_t tutorialSpellType = 0;
    uint8_t tutorialFeverAllowed = 0;

protected:
    // The 16-pixel margin inside the play area.
    void ClampToPlayArea();

private:
    int GetSetting(int slot) const;
    void FireVolley(int shotType);
    void DrawGauges(bool feverOn);
    void DrawBody(bool feverOn);
};

// The ship of the player-select screen: sweeps, shoots or casts as the screen says; never hit.
class cDemoPlayerObj : public cPlayerObj {
public:
    using cPlayerObj::cPlayerObj;

    bool Update() override;
    void Move() override;
    // The volley goes on where it stands, now of the new type.
    void SetShotType(int shotType);

    int32_t demoMode = 0;  // 0 idle, 1 move, 2 shoot, 3 spell
    int32_t demoShotType = 0;
    int32_t demoSpellType = 0;
};

class cPlayer : public cMasterBase {
public:
    static cPlayer& GetInstance();

    // Releases the current player before the objects.
    ~cPlayer() override;

    // Empty when there is none.
    static std::shared_ptr<cPlayerObj> GetPlayerObj();
    // A new current player at (x, y); the previous one is left to its own end.
    static std::shared_ptr<cPlayerObj> CreatePlayer(double x, double y);
    // Brought back from below the play area, rising to y 550 in 30 frames, invincible for 150.
    static std::shared_ptr<cPlayerObj> RespawnPlayer();
    // Standing still at (x, y) until the player-select screen gives it a speed and a mode; it
    // does not become the current player.
    static std::shared_ptr<cDemoPlayerObj> CreateDemoPlayer(double x, double y);

    std::shared_ptr<cPlayerObj> currentPlayer;
};

// Pixels per frame of a speed code 0..4; any other code crawls at 1.
double GetPlayerSpeed(int speedCode);
