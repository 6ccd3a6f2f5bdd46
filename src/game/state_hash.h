// A fingerprint of the play after a game update, for replay and determinism checks: the stage
// frame and, manager by manager in update order, every live object's position, life and age.
#pragma once

#include <cstdint>

uint64_t HashGameState();
