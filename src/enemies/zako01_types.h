// The small enemies and mid-bosses of Session1 (type ids 101..114). Each overrides only Setup and
// Pattern; moving, damage, death and drawing are the base class's.
#pragma once

#include <cstdint>

#include "enemies/zako_obj_base.h"

// A drifting shooter that swerves toward the centre and fires aimed shots.
class cZakoObj01_01 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// Dives in, brakes and turns back up, firing aimed shots.
class cZakoObj01_02 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A body flanked by two untouchable parts (variant not 0) that go with it.
class cZakoObj01_03 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// Comes in, waits behind its magic circle, then leaves along param with a volley.
class cZakoObj01_04 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// Lunges at the player and stands to fire rings.
class cZakoObj01_05 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A growing mid-boss with six orbiting laser parts (variant not 0).
class cZakoObj01_06 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

private:
    void PatternBody();
    void PatternPart();
};

// Crosses the screen with an eased glide, bursts rings, then falls.
class cZakoObj01_07 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A body trailed by two type-103 parts, spraying bullets to both sides.
class cZakoObj01_08 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// Circles the upper screen on an ellipse, alternating small and large rings.
class cZakoObj01_09 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    int32_t fireInterval = 0;  // the firing period chosen at set-up
};

// A mid-boss (variant 0) sending out rings of orbiting children (variant above 0), each ring
// colour with its own weapon; pays a stage bonus once 13 rings went out.
class cZakoObj01_10 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    uint8_t bonusGiven = 0;

private:
    void PatternBody();
    void SendRing();
    void PatternChild();
    void FireChildWeapon(const cZakoObjBase& body);
};

// Flies along its spawn heading and nothing else.
class cZakoObj01_11 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
};

// An untouchable star trail that bursts at its minimum life and vanishes.
class cZakoObj01_12 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

private:
    void Burst();
};

// The first boss's orbiting emitter; reads the boss's phase and stage frame over its parent link.
class cZakoObj01_13 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    int32_t lastPhase = 0;    // the parent's phase seen in the last update
    int32_t spawnNumber = 0;  // the variant it was made with; variant itself is the orbit radius

private:
    void Orbit(const cObjBase& body);
    void PatternPhase2(const cObjBase& body);
    void PatternPhase3(const cObjBase& body, int f);
    void TurnPhase3(int f);
    void FirePhase3(const cObjBase& body, int f);
    void PatternPhase4(const cObjBase& body, int f);
};

// A sparkling bullet-seed of the first boss: curls, then darts at the player.
class cZakoObj01_14 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};
