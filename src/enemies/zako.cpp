#include "enemies/zako.h"

#include "game/enemy_access.h"

cZako& cZako::GetInstance() {
    static cZako instance;
    return instance;
}

cMasterBase& GetEnemyManager() {
    return cZako::GetInstance();
}

cZako::cZako() {
    LoadCsv("data/img/Enemy/Obj_Zako.csv");
}
