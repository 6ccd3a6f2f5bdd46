// Fixed-width labels of the start parameters, as the practice, replay and ranking screens print
// them, and the plain menu text they are printed in.
#pragma once

#include "platform/kit.h"

extern const char LevelLabels[5][16];
extern const char SpeedLabels[5][16];
extern const char ShotLabels[3][16];
extern const char SpellLabels[3][16];

// The label of a value; a value outside its table (a damaged replay, say) gives "".
const char* SectionLabel(int section);
const char* LevelLabel(int level);
const char* SpeedLabel(int speedCode);
const char* ShotLabel(int shotType);
const char* SpellLabel(int spellType);

// Menu text: black with a white edge.
void DrawMenuText(int x, int y, const char* text, FontHandle font);
