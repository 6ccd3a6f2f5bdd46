#include "enemies/zako_obj_base.h"

#include "game/spawn_wave.h"

cZakoObjBase::cZakoObjBase(SpawnWave* wave) : wave(wave) {
    if (wave != nullptr) wave->Join();
}

cZakoObjBase::~cZakoObjBase() {
    if (wave != nullptr) wave->Leave();
}

bool cZakoObjBase::Update() {
    return alive != 0;
}

void cZakoObjBase::Draw() {}

void cZakoObjBase::Stop() {
    eased = 0;
    vx = 0.0;
    vy = 0.0;
    moveStep = 0;
    moveFrames = 0;
}

double cZakoObjBase::GetDistanceSq(const cObjBase& other) {
    if (!alive || life <= 0 || !targetable || !collidable) return -1.0;
    return (other.y - y) * (other.y - y) + (other.x - x) * (other.x - x);
}

bool cZakoObjBase::IsHit() {
    return flash != 0;
}

void cZakoObjBase::MoveTo(int frames, double x, double y) {
    (void)frames, (void)x, (void)y;
}

void cZakoObjBase::MoveToEased(int frames, double x, double y, int startPreset, int endPreset) {
    (void)frames, (void)x, (void)y, (void)startPreset, (void)endPreset;
}

void cZakoObjBase::MoveToPointEased(int frames, int startPreset, cVec2 target) {
    MoveToEased(frames, target.x, target.y, startPreset, 2);
}

void cZakoObjBase::Wander(int frames, int minY, int maxY, int minX, int maxX) {
    (void)frames, (void)minY, (void)maxY, (void)minX, (void)maxX;
}

void cZakoObjBase::WanderEased(int frames, int maxY) {
    (void)frames, (void)maxY;
}

void cZakoObjBase::SetOwner(const std::shared_ptr<cZakoObjBase>& newOwner, SpawnWave* newWave) {
    owner = newOwner;
    if (newWave != nullptr) {
        wave = newWave;
        wave->Join();
    }
}

void cZakoObjBase::UpdateDamage() {}

void cZakoObjBase::Die() {}

void cZakoObjBase::DrawCircles() {}

void cZakoObjBase::DrawBody() {}

cVec2 cZakoObjBase::PickWanderPoint(int minY, int maxY, int minX, int maxX) {
    (void)minY, (void)maxY, (void)minX, (void)maxX;
    return {x, y};
}
