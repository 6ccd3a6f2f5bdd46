#include "enemies/zako.h"

cZako& cZako::GetInstance() {
    static cZako instance;
    return instance;
}

cZako::cZako() {
    LoadCsv("data/img/Enemy/Obj_Zako.csv");
}
