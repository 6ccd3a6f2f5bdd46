// The small enemies of Session3 (type ids 301..311).
// Each overrides Setup and Pattern (303_07 only Setup); moving, damage, death and drawing are the
// base class's, but for the satellites 303_06 draws around itself.
#pragma once

#include <cstdint>
#include <memory>

#include "enemies/zako_obj_base.h"

// A slow shooter that fires straight down and, on the harder levels, at the player.
class cZakoObj03_01 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A turret spraying fast rings that turn toward the centre (variant not 0).
class cZakoObj03_02 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// Fades in and spirals outward from where it was made.
class cZakoObj03_03 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A body (variant 0) circling its spawn point behind a magic circle; broken, it bursts into four
// parts (other variants) that fire once and vanish.
class cZakoObj03_04 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    uint8_t isCore = 0;

private:
    void PatternBody();
    void PatternPart();
};

// A chain head (variant 0 or 2) trailing links (other variants) that scatter at their minimum
// life.
class cZakoObj03_05 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    int32_t chainMode = 0;  // 1 or 2: a head; 0: a link
    int32_t chainEnd = 0;   // the head's minimum life as the script gave it

private:
    void PatternHead();
    void PatternLink();
    void FireScatter();
};

// A mid-boss circling on its own spot with six drawn satellites, homing lasers and rings.
class cZakoObj03_06 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
    void Draw() override;

    double satelliteAngle = 0.0;
};

// Flies at the player and nothing else.
class cZakoObj03_07 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
};

// Spirals in from far out onto its spawn point, shedding star fans, and vanishes.
class cZakoObj03_08 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// A body (variant 0) on an ellipse around the play centre with satellites (other variants) on
// the same ellipse, each holding its body as owner.
class cZakoObj03_09 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;

    double turnRate = 0.0;  // degrees a frame along the ellipse

private:
    void PatternBody();
    void PatternSatellite();
};

// Thrown up, fires one shot near the player's way, falls.
class cZakoObj03_10 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};

// An unseen point that gathers a ripple and bursts into laser spokes at its minimum life.
class cZakoObj03_11 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};
