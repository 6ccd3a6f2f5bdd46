// The Boss3 section's own memory beside the stage work.
#pragma once

#include <cstdint>

// Set once the section has asked for its stage clear; cleared at its frame 0.
extern uint8_t g_Boss3ClearRequested;
// The stage frame the sisters' phases read, set when the sisters are made. The cloud circle they
// steer is published in g_pCloudCircle.
extern const int* g_Boss3StageFrame;
