#include "objects/laser_obj.h"

int cLaserObj::EmitIntervalFor(double) {
    return 1;
}

cImgData* cLaserObj::GetImage(std::string_view) {
    return nullptr;
}

ImageHandle cLaserObj::GetRowHandle() const {
    return 0;
}

void cLaserObj::StepFading() {}

void cLaserObj::RebuildVelocity() {}
