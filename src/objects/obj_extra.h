// Motion modifiers: numbered lists of small rules (turn, speed up, fire, fall) that bullets and
// laser heads copy when they are made. The modifier kinds and the operations that define and
// apply lists come with the projectiles; the game resets the registry at every section.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

class cObjExtra_Base;

struct ObjExtraRegistry {
    // Looked up by id only; the map's order never reaches the game.
    std::unordered_map<int, std::vector<std::shared_ptr<cObjExtra_Base>>> lists;
    int currentId = 0;  // the list the adders append to
};

extern ObjExtraRegistry g_ObjExtraRegistry;

// Empties the registry (currentId stays); objects keep the copies they already have.
void ClearObjExtra();
