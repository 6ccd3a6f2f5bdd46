#include "objects/laser.h"

uint8_t g_EraseLasers = 0;

cLaser& cLaser::GetInstance() {
    static cLaser instance;
    return instance;
}
