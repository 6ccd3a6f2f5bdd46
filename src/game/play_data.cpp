#include "game/play_data.h"

cPlayData& cPlayData::GetInstance() {
    static cPlayData instance;
    return instance;
}
