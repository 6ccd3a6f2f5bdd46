// What the boss events draw alike: their pictures looked up by row, the speed-line overlay that
// flickers over every cut-in, and the second boss's scrolling caution bands.
#pragma once

#include <string_view>

#include "platform/kit.h"

// The cell (row, variant) of an event picture, or 0, which draws nothing, when the table lacks
// it: a spell index past a name plate's rows leaves the plate out instead of ending the game.
ImageHandle GetEventPicture(std::string_view key, int row = 0, int variant = 0);

// The overlay "IntLine" centred on (x, y), its variant count modulo 4.
void DrawIntLine(int x, int y, double scale, int count);

// Three bands drifting right and two rows of marks drifting left, by scroll pixels; then their
// glowing copies added at pulse.
void DrawCautionBands(int alpha, int pulse, int scroll);
