// What the five bosses share, written once: the update and draw steps that differ from a small
// enemy's (driven by a small record of each class's looks), the phase dispatch over a table of
// phase functions, spell start and end with the KinMomo spray, the erase of bullets and lasers
// together, the route gates and the ring of ripples before a boss dies. A boss's fight is timed by
// the stage frame, not won by damage: its life only feeds the score and the rate, and nothing here
// removes a boss whose life runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "enemies/zako_obj_base.h"
#include "game/game_event.h"

class cImgData;

// How a class's circle is tinted by its hue counter.
enum class BossTint {
    Hue,          // HsvToRgb(brightness, counter, 1.0), through the colour override
    DoubleHue,    // HsvToRgb(brightness, 2 x counter, 1.0), through the colour override
    RedToYellow,  // red 255, green 125 + 125 cos(counter degrees), blue 0; no override
};

// The per-class looks of the boss frame.
struct BossLook {
    int hueLast;  // the hue counter runs 0..hueLast, then starts again at 0
    BossTint tint;
    bool damageFrameOnly;   // the damage picture by frame alone, not variant x frames + frame
    bool noBodyWhileClear;  // the body is not drawn while the alpha is 0
};

// The circle behind a boss as this frame draws it.
struct BossCircle {
    bool shown = false;
    const cImgData* entry = nullptr;
    int cell = 0;  // of the entry's pictures
    double scale = 1.0;
    int brightness = 255;  // of the hue tints
};

// ---- update and draw ----

// What every boss's Update does after its phase ran: the scripted move, the animation, damage
// into score, the hit flash, the circle's turn, the hue counter and the invulnerability
// countdown. No ageing, no spin, no leaving the play area. Returns alive.
bool UpdateBossFrame(cZakoObjBase& boss, const BossLook& look, int& hue);
// Life lost since the last frame, however many hits took it, is one step of damage: counted,
// paid at the new rate times 10, one hit sound. A boss never dies of it.
void CountBossDamage(cZakoObjBase& boss);
// The hit flash, the circle's turn by 3 degrees, the hue counter's step and the invulnerability
// countdown.
void StepBossMarks(cZakoObjBase& boss, const BossLook& look, int& hue);
// The circle (tinted by the hue counter, at half alpha), then the body or, while the flash is
// on, its damage picture; then the hit area.
void DrawBossFrame(cZakoObjBase& boss, const BossLook& look, const BossCircle& circle, int hue);

// ---- phases ----

// Runs phase number phase (from 1) of the boss's table; any other number runs nothing.
template <class Boss, size_t N>
void RunBossPhase(Boss& boss, void (Boss::*const (&phases)[N])(), int phase) {
    if (phase < 1 || static_cast<size_t>(phase) > N) return;
    (boss.*phases[phase - 1])();
}

// The next phase runs from the next frame; the age and minimum life, phase-local, start again.
void EndBossPhase(cZakoObjBase& boss, int& phase);
// An eased move to (x, y) in frames: shapes 8 and 2.
void GlideBoss(cZakoObjBase& boss, int frames, double x, double y);

// ---- spells ----

// A spell begins: its banner joins the event list, the score system marks the card running and
// starts it. The class's own background switch is the caller's.
void BeginBossSpell(std::unique_ptr<cEventBase> banner, int spellIndex);
// A spell ends: judged by the score system, one extend unless told otherwise, then sprayCount
// KinMomo from the boss. The class's switches and its move are the caller's.
void EndBossSpell(const cZakoObjBase& boss, int sprayCount, bool extend = true);
// count KinMomo from (x, y), upwards: each draws its speed (1 to 4) before its angle.
void SprayKinMomo(int count, double x, double y);

// ---- the erase ----

// Bullets and lasers together: every enemy bullet and laser part fades out without hitting from
// its next update, until the erase stops (the bullet and laser managers' own erases).
void StartBossErase();
void StopBossErase();

// ---- route gates ----

// A boss's route gate: at its frame the spells it names must all have been captured, with no
// credit used (in the section, or by the final boss in the whole game); else the boss plays the
// section's short music, stops colliding and leaves at leaveFrame, asking for the stage clear
// with flag 0.
struct RouteGate {
    int section;
    int gateFrame;
    int firstSpell;  // the spells tested: firstSpell..lastSpell
    int lastSpell;
    bool allRecords;  // credits counted over every section's record
    int failMusic;
    int leaveFrame;
};

// The gates of every boss, in the order they are met.
std::span<const RouteGate> GetRouteGates();
// The index-th gate of a section (the final boss has two); null when it has none.
const RouteGate* FindRouteGate(int section, int index = 0);
bool IsRouteGatePassed(const RouteGate& gate);
// At the gate frame: true when passed (the caller takes its pass steps). Otherwise the fail
// steps: the boss stops colliding, the short music from the gate frame on, the player's input
// locked, fever off.
bool CrossRouteGate(cZakoObjBase& boss, const RouteGate& gate);
// Every frame after a failed gate: at the leave frame the leaver (if any) heads straight up at
// speed 2 and the stage clear with flag 0 is asked for, once, whatever awards are still showing.
void LeaveAfterFailedGate(cZakoObjBase* leaver, const RouteGate& gate, int frame,
                          uint8_t& clearRequested);

// ---- death ----

// Ripples from (x, y), the scale step running from first by step while it stays at most last
// (a running sum, so where it lands is the doubles' business).
void AddRippleRun(int alphaStep, int colour, double x, double y, double first, double step,
                  double last);
// The ring shortly before a boss dies: 18 white ripples, scale steps 0.1 to 0.95.
void AddDeathRing(double x, double y);
