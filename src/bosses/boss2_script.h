// The Boss2 section's own memory beside the stage work.
#pragma once

#include <cstdint>

class cBGObj_CloudHeaven;

inline constexpr int kBoss2CloudCount = 4;
// Set once the section has asked for its stage clear; cleared at its frame 0.
extern uint8_t g_Boss2ClearRequested;
// The four cloud layers made at frame 0, in the order made; the first is handed to the boss.
// The last two are gone from frame 450 on.
extern cBGObj_CloudHeaven* g_Boss2Clouds[kBoss2CloudCount];
