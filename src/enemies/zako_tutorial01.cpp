#include "enemies/zako_tutorial01.h"

#include "core/game_math.h"

void cZakoObj_Tutorial01::Setup() {
    SetKillTerms(30, 3, variant == 1 ? 100 : 3, 500);
    fireStart = GetRandomInt(30);  // drawn as the game always did; nothing reads it
    ShowBossCircle(0.5);
}

void cZakoObj_Tutorial01::Pattern() {
    if (variant != 0 && age.IsEvery(0, 99999, 30)) FireBullet("Bullet_L", GetAngleToPlayer(), 3.0);
}
