// The extra boss, the whole of the section Extra: ten phases on the stage frame, no spells and no
// gate. Its life is a ring of 600: each time damage takes it below 1 the ring breaks, pays an award
// that grows with the rings broken, and is refilled. It comes hidden, fires, hides again behind
// waves of saucers, widens the play area to the whole screen, builds laser mazes, pays a bonus
// every frame under a laser rain, runs a Lissajous figure and ends the section itself.
#pragma once

#include <cstdint>

#include "enemies/zako_obj_base.h"

class cBGObj_CloudEscapeEx;
class cImgData;

class cBossObj_Ex : public cZakoObjBase {
public:
    static constexpr int kPhaseCount = 10;
    static constexpr int kRingLife = 600;

    // Hidden and not collidable at (play centre x, 150), reading its phases' timing through
    // stageFrame; the escape background is only kept.
    cBossObj_Ex(const int* stageFrame, cBGObj_CloudEscapeEx* escape);

    bool Update() override;
    void Draw() override;
    // The current phase, by the phase table.
    void Pattern() override;
    BossState GetBossState() const override;

    // The award of the next break with so many rings broken before it, and the picture of the
    // effect "Effect_Ufo" that shows it.
    struct RingAward {
        int64_t award;
        int picture;
    };
    static RingAward GetRingAward(int ringsBroken);
    // Damage below 1 breaks one ring: the award at the record's rate, its picture, an explosion,
    // 600 more life (the rest of the damage carries over), uncounted as damage.
    void BreakRing();

    // ---- fields, in the game's order after the enemy base ----
    int hue = 0;    // 0..179
    int phase = 1;  // 1..10; 10 from the ending on, until the stage clear takes the boss away
    cImgData* circleEntry = nullptr;
    int circleBrightness = 255;
    const int* stageFrame = nullptr;
    cBGObj_CloudEscapeEx* escape = nullptr;
    int ringsBroken = 0;
    // Work storage between phases: the row counter and last column, then the bonus per frame and
    // the flash row; the side of the top lines.
    int workValue = 0;
    uint8_t toggle = 0;

private:
    // Arrival and first attack.
    void Phase1();
    void Phase2();
    // The figure eight, the familiar waves, the marching rows.
    void Phase3();
    void Phase4();
    void Phase5();
    // Rings and laser mazes.
    void Phase6();
    void Phase7();
    // The bonus phase, the Lissajous figure and the ending.
    void Phase8();
    void Phase9();
    void Phase10();

    int Frame() const { return *stageFrame; }

    // Phase 2.
    void FireTwinFans(double angle, int startFrame, int baseSpeed);
    void FireAimedBurst(double spread);
    void FireRandomSpray(int colourRow);
    void FireTwinFanSeries(const int (&starts)[3], double turn);
    void FireLaserPairs(int maxSpeed);
    void AddRipplePair(int f);
    // Phase 3.
    void FlyFigureEight(int f);
    void AddSwarmRings(int f);
    // Phase 4.
    void AddGunnerWave(int f);
    void AddDiverLines(int f);
    // Phase 5.
    void AddMarchingRows(int f);
    void AddRowWave(int firstRow, int lastRow, bool pairs);
    void AddTopLine();
    void WidenPlayArea(int f);
    // Phase 7.
    void BuildVerticalMaze(int f);
    void MoveToColumn(int f);
    void FireCurtain(int column);
    void FireGapLasers();
    void BuildCrossMaze(int f);
    void FireSweeps(int f);
    // Phase 8.
    void FireSpiral(int f);
    void FireRain(int f);
    // Phase 9.
    void FlyLissajous(int f);
    void FireZolVolleys(int f);
    void FireFinalFlashes(int f);
    void PlayEnding();
};
