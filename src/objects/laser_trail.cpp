#include "objects/laser_trail.h"

bool cLaserObj_SingleMother::Update() {
    return alive != 0;
}

void cLaserObj_SingleMother::Draw() {}

bool cLaserObj_Tail::Update() {
    return alive != 0;
}

void cLaserObj_Tail::Draw() {}

bool cLaserObj_PosTail::Update() {
    return alive != 0;
}

void cLaserObj_PosTail::Draw() {}

cLaserObj_Reflect::cLaserObj_Reflect() = default;

bool cLaserObj_Reflect::Update() {
    return alive != 0;
}
