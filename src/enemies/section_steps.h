// Steps that every section script takes the same way.
#pragma once

#include <cstdint>

// The stage-clear screen for section with the route's flag, asked for at once and only while
// requested is 0, which it then sets. Each section keeps its own requested flag and clears it at
// its frame 0. The boss sections end this way, on their frames.
void RequestStageClearOnce(uint8_t& requested, int section, int routeFlag);
// A stage section's route end: the same, but only once no bonus award waits to be shown, so it
// may come some frames after the route's end frame.
void RequestStageClearAfterAwards(uint8_t& requested, int section, int routeFlag);

// The current ship, if there is one, stands at (x, y) at once.
void PlacePlayer(double x, double y);
// The current ship, if there is one, flies itself to (x, y) in frames updates without control.
void GlidePlayer(double x, double y, int frames);
// The current ship's locks: input-locked takes no shots, spells or fever (it still moves and is
// hit); disabled takes no input at all and is never hit.
void SetPlayerInputLocked(bool locked);
void SetPlayerDisabled(bool disabled);
// A scene hurried: while the function key is held on the devices (the live key, also during a
// replay, not the replayed input) the rest of the displayed frame runs updates game updates.
// Nothing is skipped; the scene is only shown faster.
void HurryWhileFunctionHeld(int updates);
