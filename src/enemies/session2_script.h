// Session2's own memory beside the stage work.
#pragma once

#include <cstdint>

// Set once Session2 has asked for its stage clear, so that it asks once; cleared at its frame 0.
extern uint8_t g_Session2ClearRequested;
