#include "enemies/zako.h"

#include "game/enemy_access.h"

cZako& cZako::GetInstance() {
    static cZako instance;
    return instance;
}

cZako::cZako() {
    LoadCsv("data/img/Enemy/Obj_Zako.csv");
}

cMasterBase& GetEnemyManager() {
    return cZako::GetInstance();
}
