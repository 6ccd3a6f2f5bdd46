// Session3's own memory beside the stage work, set at its frame 0.
#pragma once

#include <cstdint>

class cBGObj_StoneTailLoad;

// The stage-clear request was made.
extern uint8_t g_Session3ClearRequested;
// The stone road it turns and reshapes.
extern cBGObj_StoneTailLoad* g_Session3StoneTailLoad;
