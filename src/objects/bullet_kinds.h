// The special bullets: one that grows, an invisible emitter that sprays bullets and laser
// trails, and invisible figure bullets whose star children orbit them.
#pragma once

#include <memory>

#include "objects/bullet_obj.h"

// Grows (or shrinks) by growth every update; a hit never ends it and never counts as erased.
class cBulletNuclear : public cBulletObj {
public:
    bool Update() override;

    double growth = 0.0;
};

// Flies fast along its heading for 90 updates, leaving resting bullets that start moving later
// and, from Normal up, two curling laser trails every update. Never drawn, never hit.
class cBulletArdor : public cBulletObj {
public:
    // Registers the lists 10000 to 10002 its bullets and trails use, unless already known.
    cBulletArdor(double x, double y, double angle);
    bool Update() override;
};

// A figure bullet (figure 0 ring, 1 square, 2 triangle, 3 cross) makes its star children in its
// first update; they keep the figure around it and turn with it by orbitStep each update.
class cBulletZol : public cBulletObj {
public:
    // A figure bullet.
    cBulletZol(int figure, double x, double y, double angle, double speed, double orbitStep,
               double angleOffset);
    // A child of a figure bullet; speed holds its orbit radius.
    cBulletZol(std::shared_ptr<cBulletZol> parent, double x, double y, double angle, double radius,
               double orbitStep, double angleOffset);
    bool Update() override;

    int figure = 0;
    double orbitStep = 0.0;
    double angleOffset = 0.0;
    // A child keeps its figure bullet in memory, so it circles its last place once it is gone.
    std::shared_ptr<cBulletZol> parent;

private:
    void MakeChildren();
};
