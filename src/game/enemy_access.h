// The enemy manager as the families below the enemies see it: the player's shots aim at it and
// collide with it. Defined with the enemies, which sit above the objects.
#pragma once

class cMasterBase;

cMasterBase& GetEnemyManager();
