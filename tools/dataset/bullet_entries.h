// The bullet table's entries beyond "Bullet_M": every bullet the enemies, bosses and events fire.
#pragma once

#include <vector>

#include "image_tables.h"

namespace dataset {

void AppendBulletEntries(std::vector<ImageEntry>& entries);

}  // namespace dataset
