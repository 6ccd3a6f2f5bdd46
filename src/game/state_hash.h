// A fingerprint of the play after a game update, for replay and determinism checks: what a later
// update reads and two games could hold differently, so that a game that went another way shows at
// the next hash, not thousands of updates later when its objects part.
//
// What it takes, and what it leaves out and why, is listed class by class in game/hashed_state.h:
// the stage runner, the game and its input, the play area, the result asked for, the score, the
// bonuses, the current ship, every object manager by manager, the presentation events and the
// game library's globals. Left out by design: the fields the families' classes add to the object
// and event bases (an enemy's invulnerable frames, a boss's phase). Each object is taken through
// its base (place, motion, hit shape, life, age), so a game that holds one of those otherwise
// shows once the objects move, fire or score by it, a few updates later rather than at once.
#pragma once

#include <cstdint>

uint64_t HashGameState();
