#include "objects/laser_beam.h"

bool cLaserObj_Mother::Update() {
    return alive != 0;
}

void cLaserObj_Mother::Draw() {}

void cLaserObj_Mother::SetOwner(const std::shared_ptr<cObjBase>& newOwner) {
    owner = newOwner;
}

cLaserObj_A::cLaserObj_A(int, double, double, double, double) {}

bool cLaserObj_A::Update() {
    return alive != 0;
}

void cLaserObj_A::Draw() {}
