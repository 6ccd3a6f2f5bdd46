// The player-shot manager and its one shot class. Everything the player fires is a cPShotObj:
// the volley shots of the three shot types and the objects of the three spells (the BOMB spark
// ball and its spark, the THUNDER beam, the KAIHOU fish and their trails). Each shot carries its
// damage and two functions chosen by its creator, one run every update and one that draws it.
// Shots live in draw layer 9 and test themselves against the enemy manager every frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "core/master_base.h"

class cPShotObj;

class cPShot : public cMasterBase {
public:
    // Reserves 1000 live slots: a volley makes up to eight shots every second or third frame.
    cPShot();
    static cPShot& GetInstance();

    // Every creator puts the new shot on the pending list; it flies from the next update on.

    // A shot of the key in layer 9 at alpha 255 with the volley functions and damage 1; the
    // other creators start from it.
    static void AddShot(std::shared_ptr<cPShotObj>& out, std::string_view imageKey, int blendMode,
                        double x, double y, double angle, double speed, double scale);
    // kind 0 "PShot1", 1 "PShot2", 2 "PShot3"; alpha 100, damage 2.
    static void AddVolleyShot(int kind, double x, double y, double angle, double speed,
                              double scale);
    // BOMB: a ball that bursts into a growing spark on its first enemy or at the top edge.
    static void AddSparkBall(double x, double y, double angle);
    static void AddSpark(double x, double y);
    // THUNDER: a beam from (x, y) toward the enemy nearest the player, straight up without one.
    static void AddThunder(double x, double y);
    // KAIHOU: one fish homing on target (none when it is gone) for its first 75 frames.
    static void AddKaihou(const std::weak_ptr<cObjBase>& target, double x, double y, double angle);
    // KAIHOU: the twelve fish, shared out over the enemies by their life.
    static void AddKaihouBurst(double x, double y);
    static void AddKaihouTrail(double x, double y, double angle);

    // Empties the distance list; the game does it whenever it resets, so no enemy of an ended
    // game or section outlives it there.
    void ClearDistanceList();

private:
    // Fills the distance list afresh with the enemies around the current player (around (x, y)
    // when there is none) and says where it was measured from.
    void ListEnemiesAroundPlayer(double x, double y, double& fromX, double& fromY);

    // The enemies around the player at the last THUNDER or KAIHOU cast, nearest first (ties in
    // the manager's order), kept until the next cast: an enemy in it that has died since still
    // exists, so a fish keeps steering to where it died and its wave still counts it alive.
    std::multimap<double, ObjPtr> m_DistanceList;
};

class cPShotObj : public cObjBase {
public:
    using StepFn = void (cPShotObj::*)();

    ~cPShotObj() override;
    bool Update() override;
    void Draw() override;
    // The beam's rectangle test; other shots never take part in a reversed sweep.
    bool HitCheck(cObjBase& other, int damageToSelf, int damageToOther) override;

    // Tests the shot against the enemy manager: a beam decides by its own HitCheck and takes
    // nothing, any other shot is tested by each enemy and pays for every contact.
    void HitEnemies();

    void UpdateVolleyShot();
    void DrawVolleyShot();
    void UpdateSparkBall();
    void UpdateSpark();
    void DrawSparkBall();
    void UpdateThunder();
    void DrawThunder();
    void UpdateKaihou();
    void DrawKaihou();
    void UpdateKaihouTrail();
    void DrawKaihouTrail();

    int32_t shotDamage = 0;
    uint8_t fading = 0;              // hit: the hit-spark fade runs
    int32_t beamMode = 0;            // 1 for the THUNDER beam
    int32_t hitImageIndex = 0;       // damage-flash cell a fading shot draws (0..3)
    double sparkle = 0.0;            // flicker factor renewed every frame by some kinds
    std::weak_ptr<cObjBase> target;  // the enemy a fish homes on
    StepFn updateFn = &cPShotObj::UpdateVolleyShot;
    StepFn drawFn = &cPShotObj::DrawVolleyShot;
};
