/*
 * Each function turns one of the final boss's familiar requests into an object of its own type
 * through one shared template, so every familiar is built and registered with the enemy manager
 * the same way.
 */
#include "bosses/bossf_familiars.h"

#include <memory>

#include "bosses/zako_obj_f.h"
#include "enemies/zako.h"

namespace {

// Arguments are copied and passed on to the familiar's constructor; Summon keeps no pointer of its
// own, so the enemy manager holds the new object.
template <class Familiar, class... Args>
void Summon(Args... args) {
    cZako::GetInstance().AddObj(std::make_shared<Familiar>(args...));
}

}  // namespace

void AddFinalPillar(cVec2 pos, double heading) {
    Summon<cZakoObjFinal_01>(pos, heading);
}

// The familiar reads the stage frame through frame, so the pointed-to counter must stay valid
// while it lives.
void AddFinalTurret(const int* frame, cVec2 pos) {
    Summon<cZakoObjFinal_02>(frame, pos);
}

void AddFinalSinker(const int* frame, cVec2 pos) {
    Summon<cZakoObjFinal_03>(frame, pos);
}

void AddFinalRocket(const int* frame, cVec2 pos, double heading, double workAngle) {
    Summon<cZakoObjFinal_04>(frame, pos, heading, workAngle);
}

void AddFinalBurster(const int* frame, cVec2 pos) {
    Summon<cZakoObjFinal_05>(frame, pos);
}

void AddFinalWallCarrier(const int* frame, cVec2 pos, double wallAngle) {
    Summon<cZakoObjFinal_06>(frame, pos, wallAngle);
}

void AddFinalSatellite(cVec2 pos, double heading) {
    Summon<cZakoObjFinal_07_01>(pos, heading);
}

void AddFinalRoamer(const int* frame, cVec2 pos, double heading) {
    Summon<cZakoObjFinal_07_02>(frame, pos, heading);
}

void AddFinalStriker(bool aimed, cVec2 centre, double angle) {
    Summon<cZakoObjFinal_07_02>(aimed, centre, angle);
}
