// The title menu's way out of the program: set by its End entry, read by the main loop. It sits
// with the menu stack so that the screens can reach it.
#pragma once

#include <cstdint>

// 0 until the player chooses to quit; the main loop ends once the pass that saw it is done.
extern uint8_t g_QuitRequest;
