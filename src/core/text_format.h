// Colour conversion and number text for the score display and the menus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kit.h"

// value 0..255, hue in degrees, saturation 0..1.
ColorValue HsvToRgb(int value, double hue, double saturation);

std::string FormatInt64(int64_t value);
// Digits grouped by four from the right, as the game shows scores: 123456789 -> "1,2345,6789".
std::string FormatNumber(int64_t value);
// The grouped number in black with an edge of the given colour, its right edge at x.
void DrawNumberRight(int x, int y, FontHandle font, int64_t value, ColorValue color);
