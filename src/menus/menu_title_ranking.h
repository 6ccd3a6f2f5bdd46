// The ranking of each level: ten places with the details of the selected one. Opened from the
// Chronicle, or after a game with the new place blinking; from there leaving ends the game's
// scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/menu_system.h"

// One place as the screen shows it. Taken from the play data when the screen is made, with every
// value that picks a label or a text held within its table, so a damaged record cannot lead the
// screen out of them.
struct RankingRow {
    int64_t score = 0;
    std::string name;
    int speedCode = 0;    // 0..4
    int shotType = 0;     // 0..2
    int spellType = 0;    // 0..2
    int lifeCapCode = 0;  // 0..4, or 5: no cap (the Extra), shown without a label
    // The Extra section's result.
    int clearRank = 10;                      // 0..10
    int rate = 0;                            // hundredths of a percent, not below 0
    int feverTime = 0;                       // not below 0
    std::array<int64_t, 7> sectionScores{};  // sections 1..7
};

// The cursor is the shown level 0..3; the counter blinks the highlighted place (0..20).
class cMenu_TitleRanking : public cMenuTask {
public:
    static constexpr int kLevels = 4;
    static constexpr int kPlaces = 10;
    static constexpr int kExtraLevel = 3;
    static constexpr int kBlinkCycle = 20;

    // level is clamped to 0..3; a place outside 1..10 highlights nothing.
    cMenu_TitleRanking(int level, int place);

    bool Update() override;
    void Draw() override;

    const RankingRow& Row(int level, int entry) const;

    int highlightPlace = -1;  // 1..10, or -1 for none
    int highlightLevel = 0;
    int selectedEntry = 0;  // 0..9

private:
    void DrawPlaces() const;
    void DrawDetails() const;
    void DrawExtraResult(const RankingRow& row) const;
    void DrawSectionScores(const RankingRow& row) const;

    std::array<std::array<RankingRow, kPlaces>, kLevels> m_Rows{};
};

// place 1..10 picks out and selects that place; -1 (the Chronicle's form) none.
std::unique_ptr<cMenuTask> MakeMenuTitleRanking(int level, int place = -1);
