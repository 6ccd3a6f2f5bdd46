// What familiars and scripts may read of a boss: its phase and the stage frame it runs on, read
// through one typed reader that answers nothing once the boss has gone.
#pragma once

#include <memory>

class cZakoObjBase;

struct BossState {
    bool present = false;  // false: no boss (gone, dead or not a boss); the rest is 0
    int phase = 0;         // 0 for a boss that keeps no phase to tell
    int stageFrame = 0;
};

// The state of the boss behind the link: nothing when it has gone or is no longer alive.
BossState ReadBoss(const std::weak_ptr<cZakoObjBase>& boss);
