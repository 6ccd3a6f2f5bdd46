// The player-shot manager. The shots and their creators come with the player's shots.
#pragma once

#include "core/master_base.h"

class cPShot : public cMasterBase {
public:
    static cPShot& GetInstance();
};
