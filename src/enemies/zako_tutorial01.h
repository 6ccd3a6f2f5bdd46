// The tutorial's practice target (type id 1001).
#pragma once

#include "enemies/zako_obj_base.h"

// A target to shoot at; one with a variant fires at the player.
class cZakoObj_Tutorial01 : public cZakoObjBase {
public:
    using cZakoObjBase::cZakoObjBase;
    void Setup() override;
    void Pattern() override;
};
