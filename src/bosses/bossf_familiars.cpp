// Until the familiars themselves are in, the boss's calls make nothing.
#include "bosses/bossf_familiars.h"

void AddFinalPillar(cVec2, double) {}
void AddFinalTurret(const int*, cVec2) {}
void AddFinalSinker(const int*, cVec2) {}
void AddFinalRocket(const int*, cVec2, double, double) {}
void AddFinalBurster(const int*, cVec2) {}
void AddFinalWallCarrier(const int*, cVec2, double) {}
void AddFinalSatellite(cVec2, double) {}
void AddFinalRoamer(const int*, cVec2, double) {}
void AddFinalStriker(bool, cVec2, double) {}
