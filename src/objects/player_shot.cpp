#include "objects/player_shot.h"

cPShot& cPShot::GetInstance() {
    static cPShot instance;
    return instance;
}
