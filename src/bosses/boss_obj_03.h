// The third boss, three sisters of one class told apart by their index: 0 Kerris, 1 Odessa,
// 2 Tamsin. All three run the same nine phases on the stage frame, each taking her own part. First
// an orbit together, then a solo spell each while the other two wait above (spell 0 by sister 2,
// 1 by sister 1, 2 by sister 0); sister 0's route gate; after a passed gate they come back with
// escorts, dance a formation whose width swings through zero, cast spell 3 in two halves of the
// play area and spell 4 on an orbit joined by a triangle of beams, and die together. Spell 4 is
// closed by the section script.
#pragma once

#include <memory>

#include "enemies/zako_obj_base.h"

class cImgData;

class cBossObj_03 : public cZakoObjBase {
public:
    static constexpr int kPhaseCount = 9;
    static constexpr int kLife = 999999;
    static constexpr int kSisters = 3;

    // Sister 0, 1 or 2; any other number is taken as the nearest of them.
    explicit cBossObj_03(int sister);

    bool Update() override;
    void Draw() override;
    // The current phase, by the phase table; nothing while no stage frame is published.
    void Pattern() override;
    BossState GetBossState() const override;

    // ---- fields, in the game's order after the enemy base ----
    int sister;
    int hue;        // 0..179; the three start a third of a cycle apart
    int phase = 1;  // 1..9; 10 once dead
    cImgData* circleEntry = nullptr;
    // The sister the beams of spell 4 run to: 0 to 1, 1 to 2, 2 to 0. Set by the Boss3 script; a
    // sister that has gone draws no beam to her.
    std::weak_ptr<cBossObj_03> next;
    // The volley period of the solo spells.
    int period = 0;

    // Spell 4's beam to the next sister, laid anew every frame.
    void LayBeam();

private:
    // Opening and the three solo spells.
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    // The route gate.
    void Phase5();
    // The ensemble and spells 3 and 4.
    void Phase6();
    void Phase7();
    void Phase8();
    // Death.
    void Phase9();

    // ---- shared steps of the phases ----
    static int Frame();
    void RaisePhase() { ++phase; }
    // Every frame of a phase: the section's damage and erased counts rise by amount each.
    static void CountTime(int amount);
    // A spell begins: erase flags as the caller left them, banner, the sky's pulse, the card.
    void BeginSpell(int spell, int showFrames);
    // A spell ends: bullets erased (lasers too when asked), pulse off, the card judged, one
    // extend, then the spray.
    void EndSpell(bool eraseLasers, int spray);
    static void SetPulse(bool on);
    // Up out of sight in 30 frames, no longer hit.
    void Leave(double toX, double toY);
    // Back in, eased over 30 frames, hit again.
    void Return(double toX, double toY);
    // The circle grows from 0.75 to 1.5 (or shrinks back) over the 30 frames from start.
    void GrowCircle(int f, int start);
    void ShrinkCircle(int f, int start);
    static bool IsWithinFrames(int f, int start);
    // Five white ripples from the sister.
    void AddPhaseRipples() const;
    void AddCharge(int life, int particles, double distance, double scale);
    std::weak_ptr<cObjBase> Self() const;
    // Heads all round from the sister, the first at angle base, step degrees apart.
    void FireLaserRing(int listId, int colourRow, int tailLife, bool visibleHead, double base,
                       int step, double speed) const;

    // Phase 1.
    void Orbit(int f);
    void FireOpeningVolleys(int f);
    void FireLaserRings(int f);
    void FireLaserBursts(int f);
    // Phase 2.
    void RainNotes(int f);
    void SteerRain(int f);
    // Phase 6.
    void AddEscorts(int f);
    void StepFormation(int f);
    void FireFormationNotes(int f);
    // Phase 7.
    void PlayLeftHalf(int f);
    void PlayRightHalf(int f);
    void PlayWalls(int f);
    // Phase 8.
    void StepOrbitRadius(int f);
    void FireOrbitVolleys(int f, double centreX, double centreY);
    void BreakFormation();
    // Phase 9.
    void Explode(int f);
    void Jolt();
    cVec2 Scatter(int k) const;
};
