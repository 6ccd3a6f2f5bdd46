// The enemy manager (enemies, bosses, familiars) and owner of the enemy image table, with the
// ways enemies come into the game: the factory by type id and the adders.
#pragma once

#include <memory>

#include "core/master_base.h"
#include "core/vec2.h"
#include "enemies/zako_obj_base.h"

class cBGObj_CloudEscapeEx;
class cBossObj_01;
class cBossObj_02;
class cBossObj_03;
class cBossObj_F;
class cBossObj_Ex;

// The object of the class a type id names, counted in the wave of waveIndex (wave 0 when the
// index is outside 0..99), which becomes the current wave. Not initialised, in no list.
std::shared_ptr<cZakoObjBase> MakeZako(int typeId, int waveIndex);

// The arguments of one cZako::AddZako call.
struct ZakoAddCall {
    int waveIndex = 0;
    int typeId = 0;
    cVec2 pos;
    double angle = 0.0;
    double speed = 0.0;
    const char* imageKey = nullptr;
    int imageRow = 0;
    int minLife = 0;
    double param = 0.0;
    int variant = 0;
    // Added by another enemy's Setup: a child, not a placement of the caller.
    bool bySetup = false;
};
// Tests only: called with the arguments of every AddZako before the enemy is made, so a test can
// check what a script placed and when. The game never sets one; null (the default) turns it off.
using ZakoAddObserver = void (*)(const ZakoAddCall& call);

class cZako : public cMasterBase {
public:
    static constexpr int kLayer = 7;
    static constexpr const char* kTablePath = "data/img/Enemy/Obj_Zako.csv";

    static cZako& GetInstance();

    // Loads the enemy image table and keeps its two circle entries.
    cZako();

    // Every small enemy: made by MakeZako, set up on layer 7 with the sprite of imageKey, the
    // minimum life, param and variant, then its Setup; live from the next flush. Heading in
    // degrees, speed in pixels per frame.
    static std::shared_ptr<cZakoObjBase> AddZako(int waveIndex, int typeId, cVec2 pos, double angle,
                                                 double speed, const char* imageKey, int imageRow,
                                                 int minLife, double param, int variant);
    static void SetAddObserver(ZakoAddObserver observer);
    // The bosses, each from its own section script. The bosses sit above the enemies, so these
    // are defined with them (bosses/).
    static std::shared_ptr<cBossObj_01> AddBoss01(cVec2 pos, double angle, double speed);
    static std::shared_ptr<cBossObj_02> AddBoss02();
    static std::shared_ptr<cBossObj_03> AddBoss03(int sister);
    static std::shared_ptr<cBossObj_F> AddBossFinal(const int* stageFrame);
    // The extra boss, made by its constructor (no Setup) on the stage frame it reads, keeping the
    // escape background.
    static std::shared_ptr<cBossObj_Ex> AddBossEx(const int* stageFrame,
                                                  cBGObj_CloudEscapeEx* escape);

    // The entries the base class draws its boss circle and magic circle from; null while the
    // table lacks them.
    cImgData* GetCircleEntry();
    cImgData* GetMagicCircleEntry();

private:
    // Init on layer 7 with full alpha, alpha blending, row 0 and scale 1, Setup, lastLife, then
    // the pending list: what every boss adder but the sisters' does.
    void AdmitBoss(const std::shared_ptr<cZakoObjBase>& boss, cVec2 pos, double angle, double speed,
                   const char* imageKey, bool takeSpin);

    cImgData* m_Circle = nullptr;
    cImgData* m_MagicCircle = nullptr;
};
