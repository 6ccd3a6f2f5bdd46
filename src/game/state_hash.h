// A fingerprint of the play after a game update, for replay and determinism checks: all that a
// later update reads and two games could hold differently, so that a game that went another way
// shows at the next hash, not thousands of updates later when its objects part.
//
// What it takes, and what it leaves out and why, is listed class by class in game/hashed_state.h:
// the stage runner, the game and its input, the play area, the result asked for, the score, the
// bonuses, the current ship, every object manager by manager, the presentation events and the
// game library's globals.
#pragma once

#include <cstdint>

uint64_t HashGameState();
