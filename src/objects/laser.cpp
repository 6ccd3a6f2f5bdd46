#include "objects/laser.h"

uint8_t g_EraseLasers = 0;

cLaser::cLaser() {
    live.reserve(kReserved);
}

cLaser& cLaser::GetInstance() {
    static cLaser instance;
    return instance;
}

std::shared_ptr<cLaserObj_Mother> cLaser::AddMother(int, int, int, int, bool, bool, bool, double,
                                                    double, double) {
    return nullptr;
}

void cLaser::AddSegment(bool, const std::weak_ptr<cObjBase>&) {}

std::shared_ptr<cLaserObj_SingleMother> cLaser::AddSingleMother(int, int, int, int, bool, bool,
                                                                double, double, double, double) {
    return nullptr;
}

std::shared_ptr<cLaserObj_SingleMother> cLaser::AddHomingMother(int, int, int, int, int, int, bool,
                                                                double, double, double, double) {
    return nullptr;
}

void cLaser::AddTail(int, bool, const std::weak_ptr<cObjBase>&) {}

std::shared_ptr<cLaserObj_Reflect> cLaser::AddReflect(int, int, int, int, int, int, int, int, int,
                                                      double, double, double, double) {
    return nullptr;
}

void cLaser::AddPosTail(int, int, double, double, double, double) {}
