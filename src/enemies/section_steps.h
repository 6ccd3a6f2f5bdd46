// Steps that every section script takes the same way.
#pragma once

#include <cstdint>

// The stage-clear screen for section with the route's flag, asked for once: as soon as no bonus
// award waits to be shown, and only while requested is 0, which it then sets. Each section keeps
// its own requested flag and clears it at its frame 0.
void RequestStageClearOnce(uint8_t& requested, int section, int routeFlag);
