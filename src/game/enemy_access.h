// The enemy manager as the families below the enemies see it: the player and its shots collide
// with it and the shots aim at it. Defined with the enemies, which sit above the objects.
#pragma once

class cMasterBase;

cMasterBase& GetEnemyManager();
