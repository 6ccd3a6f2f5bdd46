// The final boss, of the section Final: one timeline of sixteen phases on the stage frame, from
// its first volley at 2400 to its farewell at 23500, in step with the section's music. It cannot
// be shot down; it casts eight spells, passes two route gates (each fails for good on one spell
// missed or one credit used anywhere in the game), steers the sky of the escape background and
// ends by removing itself after the closing scene.
#pragma once

#include <cstdint>

#include "core/vec2.h"
#include "enemies/zako_obj_base.h"

class cBGObj_CloudEscape;
class cImgData;

class cBossObj_F : public cZakoObjBase {
public:
    static constexpr int kPhaseCount = 16;
    static constexpr int kLife = 9999999;
    static constexpr int kBeams = 5;

    // Read every frame through stageFrame (never written); escape is the section's sky, owned by
    // the background manager (null: the boss steers no sky).
    cBossObj_F(const int* stageFrame, cBGObj_CloudEscape* escape);

    bool Update() override;
    void Draw() override;
    // The current phase, by the phase table.
    void Pattern() override;
    BossState GetBossState() const override;

    // ---- fields, in the game's order after the enemy base ----
    int hue = 0;    // 0..179
    int phase = 1;  // 1..16; stays at 6 or 12 after a failed gate
    cImgData* circleEntry = nullptr;
    uint8_t circleBrightness = 255;  // 100 while spell 6 shrinks the boss
    const int* stageFrame;
    cBGObj_CloudEscape* escape;
    int counterLevel = 0;      // spell 4
    int counterDamage = 0;     // spell 4
    double corridorGap = 0.0;  // spell 5
    double beamAim[kBeams] = {};
    double beamSpread[kBeams] = {};

private:
    // Opening and spells 0 to 2.
    void Phase1();
    void Phase2();
    void Phase3();
    void Phase4();
    void Phase5();
    // Middle phases and spells 3 to 5.
    void Phase7();
    void Phase8();
    void Phase9();
    void Phase10();
    void Phase11();
    // Spell 6.
    void Phase13();
    // Last spell and the ending.
    void Phase14();
    void Phase15();
    void Phase16();
    // The two route gates.
    void Phase6();
    void Phase12();

    int Frame() const { return *stageFrame; }

    // ---- the steps every phase shares ----
    // Stop, then an eased move to (x, y) in 30 frames.
    void MoveToPoint(double toX, double toY);
    // Banner, glow, the card running, the card started. Spells 1 to 7 first lift the erase.
    void StartSpell(int spell);
    // Erase on, glow off, the card judged and closed with its extend, the shower (0: none), the
    // move back to (centre x, 150), the next phase.
    void EndSpell(int showerCount);
    // The spell counters of one frame: damage and erased counts k more each.
    static void CountSpellFrame(int k);
    void StopGlow();
    void SetSkyColour(int red, int green, int blue);
    void JudgeGate(int index, int showerCount);

    // ---- phase pieces ----
    // Phase 1.
    void SprayAwayFromPlayer();
    void FireAimedScatter(bool aimAfresh);
    void FireOpeningRing();
    void FireSweepLaser(double step);
    // Phase 5.
    void HoldPlayer(int f);
    void FireBindRings(int f);
    void FireBindHomingLasers(int f);
    void FireBindTurningLasers(int f);
    void FireHomingPair();
    void FireHomingToggled();
    // Phase 7.
    void FireDuskSpray(int f);
    void FireDuskBursts(int f);
    void FireDuskRings();
    void FireDuskFans();
    void FireDuskLasers();
    // Phase 10.
    void CounterFire();
    // Phase 13.
    void AddStrikeFormations(int f);
    void AddStrikeSpiral(int f);
    // Phase 15.
    void LastSpellBeam(int beam, int startOffset);
    // Phase 16.
    void PlayEndingExplosions(int f);
    void MovePlayerInEnding(int f);
    void RaiseWhiteLight(int f);
    void OpenViewToWholeScreen();
};
