// Fixed-width labels of the start parameters and results, as the practice, replay and ranking
// screens print them, and the colour each level's texts are edged with.
#pragma once

#include "platform/kit.h"

extern const char LevelLabels[5][16];
extern const char SpeedLabels[5][16];
extern const char ShotLabels[3][16];
extern const char SpellLabels[3][16];
// Life-cap codes 0..4 (caps 1, 3, 5, 7, 9); the Extra's code 5 has no cap and no label.
extern const char LifeCapLabels[5][16];
// Clear ranks 0 (best) .. 10.
extern const char RankLabels[11][16];

// The entry of a table for a value, or "" for a value outside the table.
template <typename T, int N>
const char* LabelOf(const T (&table)[N], int value) {
    return value >= 0 && value < N ? table[value] : "";
}

// The label of a value; a value outside its table (a damaged replay, say) gives "".
const char* SectionLabel(int section);
const char* LevelLabel(int level);
const char* SpeedLabel(int speedCode);
const char* ShotLabel(int shotType);
const char* SpellLabel(int spellType);
const char* LifeCapLabel(int lifeCapCode);
const char* RankLabel(int clearRank);

// Easy green, Normal blue, Lunatic red, Extra magenta; white for any other level.
ColorValue LevelColour(int level);
