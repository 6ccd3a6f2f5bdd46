// What every screen shares beside cMenuTask: the three help lines, the two separator lines that
// frame them, and reading a press.
#pragma once

#include "platform/kit.h"

// White help lines at x 200, y 505, 530 and 555; an empty text shows nothing.
void DrawMenuHelp(const char* line1, const char* line2, const char* line3);
// Menu text: black with a white edge.
void DrawMenuText(int x, int y, const char* text, FontHandle font);
// Menu text centred on the screen's centre x (width measured over at most 64 characters).
void DrawMenuTextCentred(int y, const char* text, FontHandle font);
// Grey lines across the screen at y 500 and 500 + gap (screens pass 60, round the help lines).
void DrawMenuSeparators(int gap);
// Any of the buttons, shot to function, held on the devices: how a screen that only shows
// something is left.
bool IsAnyButtonHeld();
// The action pressed this frame: held on the devices, and not held the frame before.
bool IsActionPressed(int action);
