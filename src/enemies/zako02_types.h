// The second stage's small enemies, type ids 1 to 18. Each class gives only its Setup and its
// Pattern; flight, scripted moves, damage, death and drawing are the enemy base's.
#pragma once

#include <cstdint>
#include <memory>

#include "enemies/zako_obj_base.h"

class cLaserObj_Mother;

// A turning flier; with a variant, a caster in a circle that bursts into a ring of fliers.
class cZakoObj01 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A slow caster that enters shielded and fires bursts and a widening pair.
class cZakoObj02 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A small flier with aimed shots.
class cZakoObj03 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A shielded diver that fires layered fans.
class cZakoObj04 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A rammer that dashes at the player with one shot.
class cZakoObj05 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A beam caster that rises away once its beam is spent.
class cZakoObj06 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A flier that makes a half turn.
class cZakoObj07 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A gliding body (variant 0) carrying four firing parts (variant not 0).
class cZakoObj08 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    double swayOffset = 0.0;  // start x minus the glide's target x

private:
    void PatternBody();
    void PatternPart();
};

// A sprinkler of slow bullets.
class cZakoObj09 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A flier that turns at the player and fires along its way.
class cZakoObj10 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A snake: a head (variant 0) trailing five segments (variant not 0) that turn where it turned.
class cZakoObj11 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A flier that swerves sideways and fires loose shots.
class cZakoObj12 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A large caster that throws out orbiting fliers of type 14.
class cZakoObj13 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// An orbiter about its parent; it goes with it.
class cZakoObj14 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A caster that spirals in large from the background, shrinks into place and fires lasers.
class cZakoObj15 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    // Hands its sweeping beams their last heading, so none reads this object once it is gone.
    ~cZakoObj15() override;
    void Setup() override;
    void Pattern() override;

    double orbitAngle = 0.0;   // degrees
    double orbitRadius = 0.0;  // pixels

private:
    void SpiralIn();
    void ShrinkIntoPlace();
    void OpenFire();
    void FireBeams();

    std::weak_ptr<cLaserObj_Mother> m_Sweepers[2];
};

// A shielded spawner (variant 0) of fliers (variant not 0) that all dash at once.
class cZakoObj16 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A laser caster that glides in, fires and leaves.
class cZakoObj17 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// The core the second boss grows: it swells by itself and shrinks with the damage it takes.
class cZakoObj18 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    int32_t lastLifeSeen = 0;
};
