#include "objects/bullet.h"

uint8_t g_EraseBullets = 0;

cBullet& cBullet::GetInstance() {
    static cBullet instance;
    return instance;
}
