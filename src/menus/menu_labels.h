// Fixed-width labels of the start parameters, as the practice, replay and ranking screens print
// them.
#pragma once

extern const char LevelLabels[5][16];
extern const char SpeedLabels[5][16];
extern const char ShotLabels[3][16];
extern const char SpellLabels[3][16];
// The life cap by its code 0..4.
extern const char LifeCapLabels[5][16];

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
