// The peaches enemies and bosses drop: thrown out, falling under a light gravity, homing in on
// the player once it is high up, close by or in fever, and collected by its touch.
#pragma once

#include <cstdint>

#include "core/master_base.h"

class cItem : public cMasterBase {
public:
    static constexpr int kLayer = 5;

    static cItem& GetInstance();

    // Reserves 5000 live slots: enemies drop items in sprays.
    cItem();

    // "Momo", worth 1, gone below the play area from age 60.
    static void AddMomo(double x, double y, double angle, double speed);
    // "KinMomo", worth 10, gone below the play area from age 180.
    static void AddKinMomo(double x, double y, double angle, double speed);

private:
    static void AddItem(const char* key, int value, int minLife, double x, double y, double angle,
                        double speed);
};

class cItemObj : public cObjBase {
public:
    bool Update() override;
    void Draw() override;
    // Slot after the five hooks: homing, gravity, the pulse and collection.
    virtual void Move();

    uint8_t homing = 0;
    int32_t value = 0;  // points for the section's record when collected

private:
    // Starts homing, re-aims, or gives it up while the ship is missed or absent.
    void FollowPlayer();
};
