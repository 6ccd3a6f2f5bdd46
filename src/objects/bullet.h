// The enemy-bullet manager. The bullets and their creators come with the bullets.
#pragma once

#include <cstdint>

#include "core/master_base.h"

// While set, every enemy bullet fades out without colliding.
extern uint8_t g_EraseBullets;

class cBullet : public cMasterBase {
public:
    static cBullet& GetInstance();
};
