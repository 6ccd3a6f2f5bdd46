// The Boss1 section's own memory beside the stage work.
#pragma once

#include <cstdint>

class cBGObj_ForestLoad;

// Set once the section has asked for its stage clear (by the script, or by the boss after a failed
// gate), so that it asks once; cleared at its frame 0.
extern uint8_t g_Boss1ClearRequested;
// The forest road made at frame 0, which the boss steers.
extern cBGObj_ForestLoad* g_Boss1ForestLoad;
