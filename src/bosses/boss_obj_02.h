// The second boss, of the section Boss2: eleven phases on the stage frame, with four spells and a
// route gate. First only its glowing core, which crosses the play area and dashes through it along
// warning rays; then its true shape and name, fans, hops with rings and aimed lasers; spell 0, a
// run of nuclear blasts aimed by charging lasers; spell 1, a rain of nuclear bullets circling the
// centre; after a passed gate, beams that sweep after the player, spell 2 with rings of drifting
// cores, an interlude, and spell 3 from above the play area as the core again; then it dies. Its
// last spell is closed by the section script.
#pragma once

#include <memory>
#include <vector>

#include "enemies/zako_obj_base.h"

class cBGObj_CloudHeaven;
class cImgData;
class cLaserObj_Mother;

class cBossObj_02 : public cZakoObjBase {
public:
    static constexpr int kPhaseCount = 11;
    static constexpr int kLife = 999999;

    cBossObj_02();
    // Beams still following the work angle keep the heading they have.
    ~cBossObj_02() override;

    bool Update() override;
    void Draw() override;
    // Off the left edge, at rest and out of reach; its life and a work value.
    void Setup() override;
    // The current phase, by the phase table.
    void Pattern() override;
    BossState GetBossState() const override;

    // What the Boss2 script hands the boss once it is made: the stage frame its phases read and
    // the first cloud layer, which the boss keeps without reading. A boss without a stage frame
    // stands still.
    void AttachStage(const int* frame, cBGObj_CloudHeaven* clouds);

    // ---- fields, in the game's order after the enemy base ----
    cBGObj_CloudHeaven* background = nullptr;
    const int* stageFrame = nullptr;
    int hue = 0;    // 0..360
    int phase = 1;  // 1..11; 12 once dead
    bool circleShown = false;
    const cImgData* circleEntry = nullptr;  // "Boss_FenCircle"; null while the table lacks it

private:
    // Set-up, entrance and first attacks.
    void Phase1();
    void Phase2();
    void Phase3();
    // Nuclear spells and route gate.
    void Phase4();
    void Phase5();
    void Phase6();
    // Tracking lasers, spell 2 and the interlude.
    void Phase7();
    void Phase8();
    void Phase9();
    // Last spell and death.
    void Phase10();
    void Phase11();

    int Frame() const { return *stageFrame; }
    // The picture of an entry of the enemy table, the hit sizes following at the current scale;
    // a table without the entry leaves the picture as it is.
    void TakeImage(const char* key);
    // A beam head from the boss whose heading is the work angle plus offset every frame.
    void FollowWorkAngle(const std::shared_ptr<cLaserObj_Mother>& head, double offset);
    // A spell begins: its banner resting showFrames updates, the card, and space behind the fight.
    void BeginSpell(int spell, int showFrames);
    // An aimed laser from the boss that rides along with it.
    void FireBoundLaser(int duration, int delay);

    // Phase 1.
    void EnterAsCore(int a);
    void RunDashes();
    void Dash(int startAge, int delay, double cx, double cy, double angle);
    void DropIn();
    void ShowTrueShape();
    // Phase 3.
    void FireOpeningFans(int f);
    void HopWithRings(int f);
    void FireLaserGate();
    void FireSpray(int times, const char* key, int row, int speedBase, int speedRange);
    // Phase 4.
    void NuclearBlast(int frame, bool follow, int delay, double angle, double scale, double count);
    void FireAimedBlasts(int first, int last, bool inclusive);
    void FireSweepBlasts(int first, double turn);
    // Phase 5.
    void RainNuclear(int f);
    // Phase 6.
    void JudgeGate(int f);
    // Phase 7.
    void TrackPlayer();
    void SprayBehindBeams();
    // Phase 8.
    void AddCoreRing();
    void SpinSpray();
    // Phase 9.
    void FireTwinFans();
    void HopWithLasers(int f);
    void SweepBeam(int f);
    void WalkBlasts(int f);
    void FireLaserCurtain();
    // Phase 10.
    void RiseAsCore();
    void RainFromAbove(int f);
    // Phase 11.
    void ExplodeNear(int kind, double halfWidth, bool sound);

    // Heads that follow the work angle, let go of when the boss goes.
    std::vector<std::weak_ptr<cLaserObj_Mother>> m_Followers;
};
