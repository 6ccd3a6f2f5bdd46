// The enemy manager (enemies, bosses, familiars). The enemy factory and the adders come with
// the enemies.
#pragma once

#include "core/master_base.h"

class cZako : public cMasterBase {
public:
    static cZako& GetInstance();

    // Loads the enemy image table.
    cZako();
};
