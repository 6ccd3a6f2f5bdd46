// The effect manager. The effects and their creators come with the effects.
#pragma once

#include "core/master_base.h"

class cEffect : public cMasterBase {
public:
    static cEffect& GetInstance();
};
