/*
 * One maker for each extra-boss familiar; each builds the familiar and adds it straight to the
 * zako object list. Gunners, marchers, turrets and streamers also get the stage frame pointer.
 * Swarms and divers get only a position, a heading and a turn or speed.
 */
#include "bosses/bossex_familiars.h"

#include <memory>

#include "bosses/zako_obj_ex.h"
#include "enemies/zako.h"

void AddExSwarm(cVec2 pos, double heading, double turn) {
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_01>(pos, heading, turn));
}

void AddExGunner(const int* stageFrame, cVec2 pos) {
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_02>(stageFrame, pos));
}

void AddExDiver(cVec2 pos, double heading, double speed) {
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_03>(pos, heading, speed));
}

void AddExMarcher(const int* stageFrame, cVec2 pos, double heading) {
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_04>(stageFrame, pos, heading));
}

void AddExTurret(const int* stageFrame, int index, cVec2 pos) {
    // The turret is always made with false as its third argument.
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_05>(stageFrame, index, false, pos));
}

void AddExStreamer(const int* stageFrame, cVec2 pos, double heading) {
    // The boss hands the streamer a 0 that it keeps unread.
    cZako::GetInstance().AddObj(std::make_shared<cZakoObjEx_06>(stageFrame, 0, pos, heading));
}
