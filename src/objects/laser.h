// The laser manager. The laser parts and their creators come with the lasers.
#pragma once

#include <cstdint>

#include "core/master_base.h"

// While set, every laser part fades out without colliding.
extern uint8_t g_EraseLasers;

class cLaser : public cMasterBase {
public:
    static cLaser& GetInstance();
};
