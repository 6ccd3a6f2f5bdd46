/*
 * Runs the player's ship and the singleton manager that holds it. CreatePlayer builds a
 * cPlayerObj, sets it up and queues it in the manager's pending list. Each update then either
 * glides the ship toward a target, or moves it, reads input (volleys, spells, fever) and checks
 * collisions, before UpdateMiss handles a hit. A hit leads, once the invincibility wait ends, to a
 * respawn or a continue request. Most decisions read shared singletons: the score system (fever
 * state, spell gauge, lives), the input hold counts and the screen geometry. cDemoPlayerObj reuses
 * the shooting and spell code under a scripted mode with no input, collisions or misses.
 */
#include "objects/player.h"

#include <algorithm>
#include <cmath>

#include "core/game_math.h"
#include "core/img_library.h"
#include "core/input_system.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "core/system_conf.h"
#include "core/text_format.h"
#include "game/enemy_access.h"
#include "game/game_control.h"
#include "game/menu_system.h"
#include "game/play_params.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/laser.h"
#include "objects/player_shot.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// The values of params->shotType and tutorialShotType that FireVolley switches on; any other value
// fires nothing.
enum ShotType : int { ShotStraight = 0, ShotWide = 1, ShotRolling = 2 };
// GetSpellCost gives -1 for anything else, so CastSpell's default branch is reached only by
// SpellKaihou.
enum SpellType : int { SpellBomb = 0, SpellThunder = 1, SpellKaihou = 2 };
// Volley shot kinds of the shot manager: "PShot1", "PShot2", "PShot3".
enum VolleyKind : int { VolleyDart = 0, VolleyNeedle = 1, VolleyOrbit = 2 };

// Replaces the ship's own speed in Move for as long as fever is on.
constexpr double kFeverSpeed = 15.0;
constexpr double kEdgeMargin = 16.0;
// The gauge ring is drawn as spellGauge over this value, e.g. a gauge of 600 fills 50% of the
// circle.
constexpr int kSpellGaugeFull = 1200;

constexpr int kSeMiss = 13;
constexpr int kSeThunder = 14;
constexpr int kSeWind = 15;
constexpr int kSeKaihou = 16;
constexpr int kSeFeverStart = 17;
constexpr int kSeFeverReady = 18;

constexpr int kMissFrames = 90;
constexpr int kRespawnInvincible = 150;
constexpr int kRespawnGlide = 30;
constexpr double kRespawnStartY = 650.0;
constexpr double kRespawnEndY = 550.0;

constexpr int kDemoSpellPeriod = 60;
// Half the width the demo ship sweeps over, measured from the play area's centre.
constexpr double kDemoSweep = 100.0;

// The first cell of an entry, or 0 when there is none.
ImageHandle FirstHandle(const cImgData* entry) {
    // Draw calls get handle 0 when an image entry is missing or has no cells, instead of
    // dereferencing null.
    return entry != nullptr && !entry->handles.empty() ? entry->handles.front() : 0;
}

cScoreSystem& Score() {
    return cScoreSystem::GetInstance();
}

void RequestSe(int index) {
    cSoundSystem::GetInstance().RequestSe(index);
}

// The ring's alpha step by the "Fever Start Wave." setting: the higher, the longer it lasts.
int GetRippleAlphaStep(int wave) {
    // Settings 0 and anything above 2 take the default, the quickest fade.
    switch (wave) {
        case 1:
            return -10;
        case 2:
            return -5;
        default:
            return -20;
    }
}

}  // namespace

double GetPlayerSpeed(int speedCode) {
    // Code 2 gives 8 pixels a frame; a negative code or one of 5 and up gives 1.0 rather than
    // reading outside the table.
    static constexpr double kSpeeds[5] = {4.0, 6.0, 8.0, 10.0, 15.0};
    return speedCode >= 0 && speedCode < 5 ? kSpeeds[speedCode] : 1.0;
}

int GetSpellCost(int spellType) {
    switch (spellType) {
        case SpellBomb:
            return 400;
        case SpellThunder:
            return 200;
        case SpellKaihou:
            return 600;
        default:
            return -1;
    }
}

// ---- the manager ----

cPlayer& cPlayer::GetInstance() {
    // Built on first use and shared by all callers, so every static helper reaches the same
    // currentPlayer.
    static cPlayer instance;
    return instance;
}

cPlayer::~cPlayer() {
    currentPlayer.reset();
}

std::shared_ptr<cPlayerObj> cPlayer::GetPlayerObj() {
    return GetInstance().currentPlayer;
}

PlayerView GetPlayerView() {
    PlayerView view;
    // With no current player the view is returned exactly as PlayerView default-constructs it.
    if (const std::shared_ptr<cPlayerObj>& player = cPlayer::GetInstance().currentPlayer) {
        view.present = true;
        view.life = player->life;
        view.x = player->x;
        view.y = player->y;
    }
    return view;
}

void LockPlayerInput() {
    if (const std::shared_ptr<cPlayerObj>& player = cPlayer::GetInstance().currentPlayer) {
        // Only this ship is locked: a ship made later by CreatePlayer starts with inputLocked at 0
        // and takes input again.
        player->inputLocked = 1;
    }
}

std::shared_ptr<cPlayerObj> cPlayer::CreatePlayer(double x, double y) {
    cPlayer& manager = GetInstance();
    PlayParams* params = &GetGameControl().GetPlayParams();
    // The manager drops its reference to the old ship first; the new ship's constructor then
    // points g_pPlayerX/Y at itself.
    manager.currentPlayer.reset();
    manager.currentPlayer = std::make_shared<cPlayerObj>(&manager, params);
    const std::shared_ptr<cPlayerObj>& player = manager.currentPlayer;
    // The speed comes from the play parameters' speed code, e.g. code 2 moves the ship 8 pixels a
    // frame.
    player->Init(cPlayerObj::kLayer, player, x, y, 0.0, GetPlayerSpeed(params->speedCode), 255,
                 BlendAlpha, manager.FindImgData("PlayerImg"), 0, 1.0);
    // Zeroed so the first drawn frame uses the still cell, because DrawBody chooses left, right or
    // still from the sign of vx.
    player->vx = 0.0;
    player->vy = 0.0;
    manager.pending.push_back(player);
    return player;
}

std::shared_ptr<cPlayerObj> cPlayer::RespawnPlayer() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    // Made through CreatePlayer, so the respawned ship replaces currentPlayer and takes fresh
    // params and images.
    std::shared_ptr<cPlayerObj> player = CreatePlayer(geometry.GetPlayCenterX(), kRespawnStartY);
    player->invincibleFrames = kRespawnInvincible;
    // Worked example: from y 650 to 550 over 30 frames gives vy = -100 / 30, about -3.33 a frame,
    // with age set to 30, so Update skips control until the glide ends.
    player->GlideTo(geometry.GetPlayCenterX(), kRespawnEndY, kRespawnGlide);
    return player;
}

std::shared_ptr<cDemoPlayerObj> cPlayer::CreateDemoPlayer(double x, double y) {
    cPlayer& manager = GetInstance();
    // Never stored in currentPlayer, yet its constructor still points g_pPlayerX/Y at this ship.
    auto demo = std::make_shared<cDemoPlayerObj>(&manager, &GetGameControl().GetPlayParams());
    // Speed 0, so Move leaves it in place until the select screen sets a speed.
    demo->Init(cPlayerObj::kLayer, demo, x, y, 0.0, 0.0, 255, BlendAlpha,
               manager.FindImgData("PlayerImg"), 0, 1.0);
    demo->vx = 0.0;
    demo->vy = 0.0;
    manager.pending.push_back(demo);
    return demo;
}

// ---- the player ----

// A table without the player's entries leaves them empty: the ship is then drawn without them
// and, lacking a hit size, touches nothing.
cPlayerObj::cPlayerObj(cPlayer* manager, PlayParams* params) : manager(manager), params(params) {
    // These pointers reach into this object and are valid only while it lives; each newer ship
    // overwrites them.
    g_pPlayerX = &x;
    g_pPlayerY = &y;
    if (manager == nullptr) return;
    // Looked up only when the setting is on; DrawBody draws the hit area only when this is not
    // null.
    if (GetSetting(kSettingShowHitArea)) hitAreaImage = manager->FindImgData("PlayerHitArea");
    feverGaugeImage = manager->FindImgData("PlayerFeverGauge");
    gaugeRingImage = manager->FindImgData("PlayerFeverBar");
    windImage = manager->FindImgData("PlayerWind");
}

int cPlayerObj::GetSetting(int slot) const {
    // With no params every setting reads as 0; the slot itself is not range-checked here.
    return params != nullptr ? params->settings.values[slot] : 0;
}

void cPlayerObj::GlideTo(double targetX, double targetY, int frames) {
    minLife = 0;
    if (frames < 1) {
        x = targetX;
        y = targetY;
        vx = 0.0;
        vy = 0.0;
        age.Set(0);
        return;
    }
    // Each step covers an equal share of the distance, so after `frames` updates the ship sits at
    // the target, up to rounding.
    vx = (targetX - x) / frames;
    vy = (targetY - y) / frames;
    age.Set(frames);
}

void cPlayerObj::CopyTutorialFields(const cPlayerObj& from) {
    tutorialControl = from.tutorialControl;
    tutorialMoveAllowed = from.tutorialMoveAllowed;
    tutorialSpeedCode = from.tutorialSpeedCode;
    tutorialShotAllowed = from.tutorialShotAllowed;
    tutorialShotType = from.tutorialShotType;
    tutorialSpellAllowed = from.tutorialSpellAllowed;
    tutorialSpellType = from.tutorialSpellType;
    tutorialFeverAllowed = from.tutorialFeverAllowed;
}

bool cPlayerObj::Update() {
    if (age.Get() != 0) {
        // Gliding in: no control and no collisions until the glide ends.
        x += vx;
        y += vy;
        age.Set(age.Get() - 1);
        if (age.Get() == 0) {
            vx = 0.0;
            vy = 0.0;
        }
    } else if (!disabled && alive && life != 0) {
        Move();
        if (!inputLocked) HandleInput();
        CheckHits();
    }
    // Runs even while gliding or disabled, so a miss already under way still finishes.
    UpdateMiss();
    AdvanceAnimation();
    // Only this setting records positions; DrawBody reads them back as afterimages.
    if (GetSetting(kSettingFeverOkEffect)) {
        // A slot index from outside 0..5 starts the ring over instead of writing past it.
        if (ringIndex < 0 || ringIndex >= kRingSlots) ringIndex = 0;
        positionRing[ringIndex] = {x, y};
        if (++ringIndex >= kRingSlots) ringIndex = 0;
    }
    if (invincibleFrames > 0) --invincibleFrames;
    // Turns false once UpdateMiss has cleared alive.
    return alive != 0;
}

void cPlayerObj::ClampToPlayArea() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // If the play area were narrower than twice the margin, the later min would win and the ship
    // would sit at the right or bottom edge.
    x = std::max(x, g.GetPlayLeft() + kEdgeMargin);
    x = std::min(x, g.GetPlayRight() - kEdgeMargin);
    y = std::max(y, g.GetPlayTop() + kEdgeMargin);
    y = std::min(y, g.GetPlayBottom() - kEdgeMargin);
}

void cPlayerObj::Move() {
    if (tutorialControl) {
        // Held still by the tutorial: the velocity keeps its last value for the facing.
        if (!tutorialMoveAllowed) return;
        // The tutorial's speed code overrides the ship's speed on every update it allows movement.
        speed = GetPlayerSpeed(tutorialSpeedCode);
    }
    // Cleared each update, so with no direction held the ship stops and is drawn with its still
    // cell.
    vx = 0.0;
    vy = 0.0;
    const double s = Score().feverOn ? kFeverSpeed : speed;
    const int* hold = cInputSystem::GetInstance().hold;
    // Later tests win: down over up, right over left; diagonals are not slowed.
    if (hold[kActionUp] != 0) vy = -s;
    if (hold[kActionDown] != 0) vy = s;
    if (hold[kActionLeft] != 0) vx = -s;
    if (hold[kActionRight] != 0) vx = s;
    x += vx;
    y += vy;
    ClampToPlayArea();
}

void cPlayerObj::HandleInput() {
    const int* hold = cInputSystem::GetInstance().hold;
    // Called on every held update; Shoot's cooldown decides on which of them a volley actually
    // goes out.
    if (hold[kActionShot] != 0) Shoot(params != nullptr ? params->shotType : 0);
    const int spellHold = hold[kActionSpell];
    if (spellHold == 1 || spellHold >= kSpellRepeatHold) {
        CastSpell(params != nullptr ? params->spellType : 0);
    }
    // Called every update, pressed or not, because it also plays the fever wind, ends fever on
    // release and arms the ready sound.
    UpdateFever(hold[kActionFever], GetSetting(kSettingFeverType));
}

void cPlayerObj::Shoot(int shotType) {
    if (tutorialControl) {
        if (!tutorialShotAllowed) return;
        shotType = tutorialShotType;
    }
    // The cooldown runs only while the button is held.
    if (shotCooldown != 0) {
        --shotCooldown;
        return;
    }
    // A cooldown of 2 counts down 2, 1, 0 over the next held updates, so a volley goes out every
    // third update, or every second during fever.
    shotCooldown = Score().feverOn ? 1 : 2;
    FireVolley(shotType);
}

void cPlayerObj::FireVolley(int shotType) {
    cPShot& shots = cPShot::GetInstance();
    // Doubles the shot size argument and, for some shot types, the spacing while fever is on.
    const double s = Score().feverOn ? 2.0 : 1.0;
    const int c = volleyCounter;
    int top = 0;
    switch (shotType) {
        case ShotStraight:
            shots.AddVolleyShot(VolleyNeedle, x - 15.0, y - 30.0, -90.0, 40.0, s);
            shots.AddVolleyShot(VolleyNeedle, x + 15.0, y - 30.0, -90.0, 40.0, s);
            // Four shots round an ellipse 40 s wide and 10 high above the ship, turning with c.
            for (int quarter = 0; quarter < 4; ++quarter) {
                // Angles are in degrees: with c = 1 and quarter 0, t is 12 degrees; the four shots
                // stay 90 degrees apart as c turns the ring.
                const double t = (12.0 * c + 90.0 * quarter) * kDegToRad;
                shots.AddVolleyShot(VolleyOrbit, x + 40.0 * s * KitCos(t),
                                    y - 50.0 + 10.0 * KitSin(t), -90.0, 35.0, s);
            }
            top = 30;
            break;
        case ShotWide:
            shots.AddVolleyShot(VolleyNeedle, x - 15.0 * s, y - 30.0, -90.0, 40.0, s);
            shots.AddVolleyShot(VolleyNeedle, x + 15.0 * s, y - 30.0, -90.0, 40.0, s);
            shots.AddVolleyShot(VolleyDart, x - 30.0, y - 30.0, -90.0 - 3.0 * c, 35.0, s);
            shots.AddVolleyShot(VolleyDart, x - 40.0, y - 30.0, -100.0 - 3.0 * c, 35.0, s);
            shots.AddVolleyShot(VolleyDart, x + 30.0, y - 30.0, -90.0 + 3.0 * c, 35.0, s);
            shots.AddVolleyShot(VolleyDart, x + 40.0, y - 30.0, -80.0 + 3.0 * c, 35.0, s);
            // The counter cycles 0, 1, 2, fanning the outer darts by up to 6 degrees on each side.
            top = 2;
            break;
        case ShotRolling:
            for (int k = 0; k < 8; ++k) {
                shots.AddVolleyShot(VolleyDart, x, y, 45.0 * k + 10.0 * c, 40.0, s);
            }
            // Eight darts 45 degrees apart, the whole star turned 10 degrees a volley over the
            // counter's 45 steps.
            top = 44;
            break;
        default:
            return;  // no such type: nothing is fired and the pattern stands still
    }
    // Wraps after top: with top 30, c = 30 gives 31, which is above 30, so the counter returns to
    // 0.
    volleyCounter = c + 1 > top ? 0 : c + 1;
}

void cPlayerObj::CastSpell(int spellType) {
    if (tutorialControl) {
        if (!tutorialSpellAllowed) return;
        spellType = tutorialSpellType;
    }
    const int cost = GetSpellCost(spellType);
    cScoreSystem& score = Score();
    // An unknown type or a gauge short of the cost casts nothing and plays no sound.
    if (cost < 0 || score.spellGauge < cost) return;
    cPShot& shots = cPShot::GetInstance();
    int se = 0;
    switch (spellType) {
        case SpellBomb:
            shots.AddSparkBall(x, y, -90.0);
            se = kSeWind;
            break;
        case SpellThunder:
            shots.AddThunder(x, y);
            se = kSeThunder;
            break;
        default:
            shots.AddKaihouBurst(x, y);
            se = kSeKaihou;
            break;
    }
    // Paid only after the spell's shots have been added.
    score.SpendSpellGauge(cost);
    RequestSe(se);
}

void cPlayerObj::UpdateFever(int feverHold, int feverType) {
    // When the tutorial forbids fever, neither the fever toggle nor the ready-sound arming runs.
    if (tutorialControl && !tutorialFeverAllowed) return;
    cScoreSystem& score = Score();
    if (score.feverOn) {
        // Requested on every update of fever, and the wind image turns 25 degrees each time.
        RequestSe(kSeWind);
        windAngle += 25.0;
        // Toggle type: a fresh press ends it; hold type: letting go ends it.
        if ((feverType == 0 && feverHold == 1) || (feverType != 0 && feverHold == 0)) {
            score.EndFever();
        }
    } else if (score.IsFeverReady() && feverHold == 1) {
        score.StartFever();
        RequestSe(kSeFeverStart);
        cEffect::AddRipple(GetRippleAlphaStep(GetSetting(kSettingFeverStartWave)), -1, x, y, 0.5);
    }
    if (GetSetting(kSettingFeverOkSe)) {
        // Armed while fever is not ready; the first update that finds it ready plays the sound
        // once and disarms, so a ship made while already ready plays nothing.
        if (!score.IsFeverReady()) {
            feverReadySeArmed = 1;
        } else if (feverReadySeArmed) {
            feverReadySeArmed = 0;
            RequestSe(kSeFeverReady);
        }
    }
}

void cPlayerObj::CheckHits() {
    if (Score().feverOn) {
        // The wind erases the bullets it touches and wears the enemies down; nothing hurts.
        hitSizeX = windImage != nullptr ? windImage->hitSizeX : 0.0;
        hitSizeY = windImage != nullptr ? windImage->hitSizeY : 0.0;
        cBullet::GetInstance().HitAll(*this, 1, 0);
        GetEnemyManager().HitAll(*this, 1, 0);
    } else {
        hitSizeX = image != nullptr ? image->hitSizeX : 0.0;
        hitSizeY = image != nullptr ? image->hitSizeY : 0.0;
        // Invincibility, whether from a respawn or a miss, skips bullets, lasers and enemies only.
        if (invincibleFrames == 0) {
            cBullet::GetInstance().HitAll(*this, 1, 1);
            cLaser::GetInstance().HitAll(*this, 1, 1);
            GetEnemyManager().HitAll(*this, 0, 1);
        }
    }
    // Items are collected on every checked update, fever or invincibility alike.
    cItem::GetInstance().HitAll(*this, 1, 0);
}

void cPlayerObj::UpdateMiss() {
    if (hits == 0 && life > 0) return;
    cScoreSystem& score = Score();
    // The hit work happens once: hits is cleared and life set to 0, so later updates skip straight
    // to the wait below.
    if (hits != 0) {
        invincibleFrames = kMissFrames;
        hits = 0;
        life = 0;
        alpha = 0;
        for (int i = 0; i < 3; ++i) cEffect::AddExplosion(5, false, 8, x, y);
        RequestSe(kSeMiss);
        score.EndFever();
        // The extra penalty is applied only in a boss section.
        if (score.bossSection) score.ApplyMissPenalty();
    }
    // Update counts the wait down after this, so the rest comes 90 frames after the hit.
    if (invincibleFrames != 0) return;
    alive = 0;
    // With no lives left no ship is made here; the menu system's continue request takes over.
    if (score.lives <= 0) {
        cMenuSystem::GetInstance().RequestContinue();
    } else if (tutorialControl) {
        // The tutorial never takes a life.
        cPlayer::RespawnPlayer()->CopyTutorialFields(*this);
    } else {
        score.TakeMissLife();
        cPlayer::RespawnPlayer();
    }
}

void cPlayerObj::Draw() {
    const bool feverOn = Score().feverOn != 0;
    DrawGauges(feverOn);
    // The blink of invincibility; a missed ship is not drawn at all.
    if (!alive || invincibleFrames % 3 != 0) return;
    DrawBody(feverOn);
}

void cPlayerObj::DrawGauges(bool feverOn) {
    const cScoreSystem& score = Score();
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    // The gauge circles are drawn one pixel up and left of the ship's truncated position.
    const int px = static_cast<int>(x) - 1;
    const int py = static_cast<int>(y) - 1;
    if (feverOn) {
        // The remaining fever time as a pie over the whole play area.
        SetBlendMode(BlendAlpha, GetSetting(kSettingFeverNowCircle) ? alpha : 0);
        const int rainbow = static_cast<int>(score.rainbowColour);
        ApplyDrawColor(&rainbow);
        // A fever ceiling of 0 shows an empty pie rather than dividing by it.
        const double left = score.feverMax > 0
                                ? static_cast<double>(score.feverTime) / score.feverMax * 100.0
                                : 0.0;
        DrawImageSector(g.GetPlayCenterX(), g.GetPlayCenterY(), left, FirstHandle(feverGaugeImage),
                        0.0);
    }
    // The empty ring is drawn full under the gauge, fainter than the ship by 50.
    SetBlendMode(BlendAlpha, alpha - 50);
    static constexpr int kEmptyRing = 0xC8C8C8;
    ApplyDrawColor(&kEmptyRing);
    DrawImageSector(px, py, 100.0, FirstHandle(gaugeRingImage), 0.0);

    int gaugeTint = 0xFF0000;
    // A full gauge takes precedence over merely affordable; when neither applies, the ring keeps
    // its first tint.
    if (score.spellGauge >= kSpellGaugeFull) {
        gaugeTint = 0x0064FF;
    } else if (score.CanCastSpell(params != nullptr ? params->spellType : 0)) {
        gaugeTint = 0x00C832;
    }
    ApplyDrawColor(&gaugeTint);
    DrawImageSector(px, py, static_cast<double>(score.spellGauge) / kSpellGaugeFull * 100.0,
                    FirstHandle(gaugeRingImage), 0.0);

    if (feverOn) {
        // During fever the wind is drawn at twice its size, turned by windAngle, which UpdateFever
        // advances.
        ApplyDrawColor(&colour);
        DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 2.0, windAngle * kDegToRad,
                         FirstHandle(windImage), 1, 0);
    }
}

void cPlayerObj::DrawBody(bool feverOn) {
    if (image == nullptr) return;
    // Cell variant by horizontal motion: 2 moving left, 1 moving right, 0 still or moving only
    // vertically.
    const int variant = vx < 0.0 ? 2 : vx > 0.0 ? 1 : 0;
    const int cell = image->CellIndex(row, variant, frame);
    // A cell the entry lacks is damaged image data: the body is left out.
    if (cell < 0 || static_cast<size_t>(cell) >= image->handles.size()) return;
    const ImageHandle handle = image->handles[static_cast<size_t>(cell)];

    if (GetSetting(kSettingFeverOkEffect) && (Score().IsFeverReady() || feverOn)) {
        // Afterimages at the recorded positions, the hue turning with the ring.
        const int tint = static_cast<int>(HsvToRgb(255, ringIndex * 36.0, 1.0));
        ApplyDrawColor(&tint);
        for (int k = 0; k < kRingSlots; ++k) {
            // Each older slot fades by 20: with alpha 255 the slots get 127, 107, 87, 67, 47 and
            // 27.
            SetBlendMode(BlendAdd, alpha / 2 - 20 * k);
            DrawImageRotated(static_cast<int>(positionRing[k].x),
                             static_cast<int>(positionRing[k].y), 1.2, 0.0, handle, 1, 0);
        }
    }
    ApplyDrawColor(&colour);
    SetBlendMode(BlendAlpha, alpha);
    DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0, 0.0, handle, 1, 0);

    if (hitAreaImage != nullptr) {
        SetBlendMode(BlendAlpha, alpha);
        DrawImageRotated(static_cast<int>(x), static_cast<int>(y), 1.0, hitAreaAngle * kDegToRad,
                         FirstHandle(hitAreaImage), 1, 0);
        // Advanced only when drawn, so the hit area turns one degree per drawn frame and pauses
        // while the ship blinks out.
        hitAreaAngle += 1.0;
    }
}

int cPlayerObj::SetSpeedCode(int speedCode) {
    // Returns the speed truncated to whole pixels, e.g. code 4 gives 15 and any unknown code gives
    // 1.
    speed = GetPlayerSpeed(speedCode);
    return static_cast<int>(speed);
}

// ---- the player-select ship ----

void cDemoPlayerObj::SetShotType(int shotType) {
    demoShotType = shotType;
}

bool cDemoPlayerObj::Update() {
    // Never calls CheckHits or UpdateMiss, so nothing hits this ship and it never misses.
    switch (demoMode) {
        case 1:
            Move();
            break;
        case 2:
            Shoot(demoShotType);
            break;
        case 3:
            // age times the spells: one every 61 frames.
            if (age.Get() < kDemoSpellPeriod) {
                age.Set(age.Get() + 1);
            } else {
                age.Set(0);
                CastSpell(demoSpellType);
            }
            break;
        default:
            break;
    }
    // Runs in every mode, idle included, so the ship animates even while standing still.
    AdvanceAnimation();
    return alive != 0;
}

void cDemoPlayerObj::Move() {
    // The velocity is rebuilt from angle and speed on every update; with the speed 0 set at
    // creation the ship does not move.
    SetVelocity(angle, speed);
    x += vx;
    y += vy;
    const double centre = cScreenGeometry::GetInstance().GetPlayCenterX();
    // Past either bound the heading switches to the opposite direction (0 or 180), so with a speed
    // the ship sweeps back and forth over 200 pixels; inside the bounds it keeps its heading.
    if (x < centre - kDemoSweep) angle = 0.0;
    if (x > centre + kDemoSweep) angle = 180.0;
    ClampToPlayArea();
}
