// The item manager. The items and their creators come with the items.
#pragma once

#include "core/master_base.h"

class cItem : public cMasterBase {
public:
    static cItem& GetInstance();
};
