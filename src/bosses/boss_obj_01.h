// The first boss, of the section Boss1: eight phases on the stage frame, with three spells and a
// route gate. Star streams on a turning ellipse; six star emitters that carry spell 0; fans,
// curving lasers and rings of familiars, then a rain of lasers from a source that follows the
// player (spell 1); after a passed gate, dashes through the play area while the forest road turns
// and slides beneath (spell 2); then it dies. Its last spell is closed by the section script.
#pragma once

#include <cstdint>

#include "enemies/zako_obj_base.h"

class cBGObj_ForestLoad;

class cBossObj_01 : public cZakoObjBase {
public:
    static constexpr int kPhaseCount = 8;
    static constexpr int kLife = 999999;

    cBossObj_01() = default;

    bool Update() override;
    void Draw() override;
    // Life, a work value, the circle's scale and nine ripples of random pale colours.
    void Setup() override;
    // The current phase, by the phase table.
    void Pattern() override;
    BossState GetBossState() const override;

    // What the Boss1 script hands the boss once it is made: the stage frame its phases read and
    // the forest road it steers. A boss without a stage frame stands still.
    void AttachStage(const int* frame, cBGObj_ForestLoad* road);

    // ---- fields, in the game's order after the enemy base ----
    cBGObj_ForestLoad* background = nullptr;
    const int* stageFrame = nullptr;
    int hue = 0;    // 0..360
    int phase = 1;  // 1..8; 9 once dead
    // Phase 6: where the laser rain comes from and how wide it scatters.
    double laserSourceX = 0.0;
    double laserSourceY = 0.0;
    double scatterWidth = 0.0;
    // Phase 7: the heading's turn step, the road's stored point and its step.
    double turnStep = 0.0;
    double storedX = 0.0;
    double storedY = 0.0;
    double pointStepX = 0.0;
    double pointStepY = 0.0;

private:
    // Opening and first spell.
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    // Second spell and route gate.
    void Phase5();
    void Phase6();
    // Last spell and death.
    void Phase7();
    void Phase8();

    int Frame() const { return *stageFrame; }
    void SetStarsOn(bool on);

    // Phase 1.
    void FireStarStream();
    void FollowEllipse();
    // Phase 3.
    void Hop(int f);
    void FireStarRings(int f);
    // Phase 5.
    void FireTwinFans();
    void FireScatter(int f);
    void FireLaserWheel();
    void FireHomingFan();
    void AddFamiliarRings(int f);
    // Phase 6.
    void RainLasers();
    void RainStars();
    void JudgeGate(int f);
    // Phase 7: its four sets of dashes and the road that turns and slides with them.
    void DashThroughCentre(int f);
    void TurnToSet2(int f);
    void DashFollowing(int f, bool vertical);
    void TurnToSet3(int f);
    void DashFinale(int f);
    void DashAlongHeading(double distance);
    void TeleportTo(double toX, double toY, double heading);
    void FireTrailLasers(int times, const int (&bounds)[3]);
    void FireTrailStars();
    void FireHomingLasers();
    void SetRoadRotation(double degrees);
    void StoreRoadPoint();
    void SlideRoad();
    // Phase 8.
    void Explode(int f);
};
