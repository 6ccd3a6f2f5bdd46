// The effect manager and its effects: colour flashes, explosion puffs, rings, charge-ups with
// their particles, the aiming ray of a laser, the binding cage and its burst, and the score
// pop-up. Effects are only seen: they never collide. Each one ends by itself (fade, shrink,
// life over, anchor gone) or once it has left the play area after its minLife.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/master_base.h"
#include "core/vec2.h"

class cEffect : public cMasterBase {
public:
    cEffect();
    static cEffect& GetInstance();

    // An additive "Effect_Color" flash of the colour row: its alpha falls from 255 and its scale
    // shrinks to 0 over life frames while it drifts at speed along angle.
    static void AddFlash(int life, int colourRow, int colour, int layer, double x, double y,
                         double angle, double speed, double scale);
    // A charge-up bound to anchor: particles start about distance away within angle +- spread
    // and close in; a converging ring marks its last 30 frames. playSound asks for the short
    // charge sound below 90 frames of life, the long one otherwise.
    static void AddChargeDirected(int life, int colourRow, int particlesPerFrame, bool playSound,
                                  int layer, const std::weak_ptr<cObjBase>& anchor, double angle,
                                  double spread, double distance, double particleScale);
    // AddChargeDirected all around the anchor.
    static void AddCharge(int life, int colourRow, int particlesPerFrame, bool playSound, int layer,
                          const std::weak_ptr<cObjBase>& anchor, double distance,
                          double particleScale);
    // One charge particle, distance away from its anchor along angle, in the anchor's row.
    static void AddChargeChild(int life, int layer, const std::weak_ptr<cObjBase>& anchor,
                               double angle, double distance, double scale);
    // One explosion puff of an entry of the effect table.
    static void AddPlode(int life, std::string_view imageKey, int row, int layer, double x,
                         double y, double angle, double speed, double scale);
    // A burst of puffs: type 0 (or any outside 1..5) the three small ones, 5 the largest.
    static void AddExplosion(int type, bool playSound, int layer, double x, double y);
    // A ring growing from scale 0 by scaleStep a frame while its alpha changes by alphaStep.
    static void AddRipple(int alphaStep, int colour, double x, double y, double scaleStep);
    // A ring that follows anchor and closes in on it from startScale over life frames.
    static void AddRippleConverge(int life, const std::weak_ptr<cObjBase>& anchor,
                                  double startScale);
    // A warning line 1000 pixels long from (x, y) along angle that widens, then fades out from
    // fadeStart.
    static void AddRayLine(int fadeStart, int colour, double x, double y, double angle);
};

// Every effect kind. Update is the shared one: the kind's Move, then removal outside the play
// area (widened by hitSizeX) once the age has reached minLife, then age + 1.
class cEffectObj : public cObjBase {
public:
    bool Update() override;
    virtual void Move() = 0;
};

class cEffectObj_Flash : public cEffectObj {
public:
    void Draw() override;
    void Move() override;

    int alphaStep = 0;
    double scaleStep = 0.0;
};

class cEffectObj_Plode : public cEffectObj {
public:
    void Draw() override;
    void Move() override;

    int alphaStep = 0;
};

class cEffectObj_Ripple : public cEffectObj {
public:
    void Draw() override;  // the same as the puff's
    void Move() override;

    std::weak_ptr<cObjBase> anchor;  // empty for a ring that stays where it was made
    int alphaStep = 0;
    double scaleStep = 0.0;
};

class cEffectObj_Charge : public cEffectObj {
public:
    void Draw() override;
    void Move() override;

    std::weak_ptr<cObjBase> anchor;
    double distance = 0.0;
    double spread = 0.0;  // degrees either side of angle
    double particleScale = 0.0;
    int particlesPerFrame = 0;
};

class cEffectObj_ChargeChild : public cEffectObj {
public:
    void Draw() override;
    void Move() override;

    std::weak_ptr<cObjBase> anchor;
    double distance = 0.0;
    double distanceStep = 0.0;  // distance / life
    int alphaStep = 0;          // 250 / life
};

class cEffectObj_RayLine : public cEffectObj {
public:
    void Draw() override;
    void Move() override;

    int fadeStart = 0;
    int lineWidth = 0;
};

// The binding cage: red lines close in on the target, then its picture pulses on it until the
// creator's counter reaches endFrame, and it fades out growing. Made by its creator and handed to
// the effect manager with AddObj.
class cEffectObj_Bind1 : public cEffectObj {
public:
    // endFrameRef must outlive the effect (the creator passes its stage frame).
    cEffectObj_Bind1(const int* endFrameRef, int endFrame, const std::string& imageKey,
                     std::shared_ptr<cObjBase> target);
    cEffectObj_Bind1(const int* endFrameRef, int endFrame, std::shared_ptr<cObjBase> target,
                     const std::string& imageKey)
        : cEffectObj_Bind1(endFrameRef, endFrame, imageKey, std::move(target)) {}

    void Draw() override;
    void Move() override;

    const int* endFrameRef;
    int endFrame;
    std::shared_ptr<cObjBase> boundTarget;
    std::string imageKey;
    int cageGap = 999;
    int lineAlpha = 255;
};

// The binding burst: a picture that swells to 1.5 and fades over 60 frames, drawn three times in
// red tints. Handed to the effect manager with AddObj.
class cEffectObj_Bind2 : public cEffectObj {
public:
    cEffectObj_Bind2(const std::string& imageKey, double x, double y);

    void Draw() override;
    void Move() override;
};

// A score pop-up: one row of "Effect_Ufo" rising slowly while it fades. Handed to the effect
// manager with AddObj.
class cEffectObj_UfoScore : public cEffectObj {
public:
    cEffectObj_UfoScore(int ufoRow, double x, double y);
    cEffectObj_UfoScore(cVec2 pos, int ufoRow) : cEffectObj_UfoScore(ufoRow, pos.x, pos.y) {}

    void Draw() override;
    void Move() override;

    int ufoRow;
};
