#include "objects/effect.h"

cEffect& cEffect::GetInstance() {
    static cEffect instance;
    return instance;
}
