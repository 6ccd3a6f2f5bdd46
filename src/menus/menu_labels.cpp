/*
 * Defines the label tables the header declares and one lookup per table. Every lookup goes through
 * LabelOf, so an index outside its table gives an empty string rather than a read past the end.
 */
#include "menus/menu_labels.h"

#include "game/stage_work.h"

const char LevelLabels[5][16] = {"Easy", "Normal", "Lunatic", "Extra", "Shiyoku"};
const char SpeedLabels[5][16] = {">", "> >", "> > >", "> > > >", "> > > > >"};
const char ShotLabels[3][16] = {"Straight", "Wide", "Rolling"};
const char SpellLabels[3][16] = {"Bomb", "Thunder", "Kaihou"};
const char LifeCapLabels[5][16] = {"1", "-3-", "--5--", "---7---", "----9----"};
// The marks the section result stamps, best first.
const char RankLabels[11][16] = {"SS", "S", "AA", "A", "BB", "B", "CC", "C", "DD", "D", "E"};

namespace {

// Indexed by level 0..3 only. LevelLabels has five entries, so level 4 gets a label here but no
// colour and falls to white in LevelColour.
constexpr ColorValue kLevelColours[] = {0x00FF00, 0x007FFF, 0xFF0000, 0xFF00FF};

}  // namespace

const char* SectionLabel(int section) {
    return LabelOf(g_SectionLabels, section);
}
const char* LevelLabel(int level) {
    return LabelOf(LevelLabels, level);
}
const char* SpeedLabel(int speedCode) {
    return LabelOf(SpeedLabels, speedCode);
}
const char* ShotLabel(int shotType) {
    return LabelOf(ShotLabels, shotType);
}
const char* SpellLabel(int spellType) {
    return LabelOf(SpellLabels, spellType);
}
const char* LifeCapLabel(int lifeCapCode) {
    return LabelOf(LifeCapLabels, lifeCapCode);
}
const char* RankLabel(int clearRank) {
    return LabelOf(RankLabels, clearRank);
}

ColorValue LevelColour(int level) {
    // The range check keeps negative or large levels out of the four-entry table; for example,
    // level 4 or -1 both give 0xFFFFFF.
    return level >= 0 && level < 4 ? kLevelColours[level] : 0xFFFFFF;
}
