// The Final section's own memory beside the stage work.
#pragma once

#include <cstdint>

class cBGObj_CloudEscape;

// Set once the section has asked for its stage clear; cleared at its frame 0.
extern uint8_t g_FinalClearRequested;
// The cloud stream made at frame 0, which the final boss's adder hands to the boss.
extern cBGObj_CloudEscape* g_FinalCloudEscape;
