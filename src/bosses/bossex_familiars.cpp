// Until the saucers' own classes are in, each comes as a plain enemy with the saucer's picture,
// place, heading and speed: the boss's phases already run against these calls.
#include "bosses/bossex_familiars.h"

#include <memory>

#include "enemies/zako.h"

namespace {

void AddStandIn(int layer, cVec2 pos, double heading, double speed, int row, int minLife,
                int life) {
    cZako& zako = cZako::GetInstance();
    auto saucer = std::make_shared<cZakoObjBase>();
    saucer->Init(layer, nullptr, pos.x, pos.y, heading, speed, 255, BlendAlpha,
                 zako.FindImgData("Boss_UFO"), row, 1.0);
    saucer->minLife = minLife;
    saucer->life = life;
    saucer->lastLife = life;
    zako.AddObj(saucer);
}

}  // namespace

void AddExSwarm(cVec2 pos, double heading, double turn) {
    (void)turn;
    AddStandIn(7, pos, heading, 5.0, 1, 60, 9999);
}

void AddExGunner(const int* stageFrame, cVec2 pos) {
    (void)stageFrame;
    AddStandIn(7, pos, 0.0, 0.0, 1, 60, 100);
}

void AddExDiver(cVec2 pos, double heading, double speed) {
    AddStandIn(7, pos, heading, speed, 1, 50, 55);
}

void AddExMarcher(const int* stageFrame, cVec2 pos, double heading) {
    (void)stageFrame;
    AddStandIn(7, pos, heading, 0.0, 0, 150, 100);
}

void AddExTurret(const int* stageFrame, int index, cVec2 pos) {
    (void)stageFrame;
    (void)index;
    AddStandIn(7, pos, 0.0, 0.0, 2, 300, 300);
}

void AddExStreamer(const int* stageFrame, cVec2 pos, double heading) {
    (void)stageFrame;
    AddStandIn(15, pos, heading, 5.0, 0, 150, 10);
}
