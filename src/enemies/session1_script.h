// Session1's own memory beside the stage work, reset at its frame 0, and the forest it steers
// all section long.
#pragma once

#include <cstdint>

class cBGObj_Forest;

inline constexpr int kSession1Lanes = 12;
// The stage-clear request was made.
extern uint8_t g_Session1ClearRequested;
// The enemies each of the twelve lanes has sent.
extern int g_Session1LaneCounts[kSession1Lanes];
extern cBGObj_Forest* g_Session1Forest;
// Grows (or shrinks) the Session1 forest's picture.
void AddForestScale(double delta);
