// Achievements, from the Chronicle menu: the 28 medals as four columns of seven icons, with the
// title and the three medal conditions of the one under the cursor. The last four stay secret
// until one of their medals is earned.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/menu_system.h"

class cMenu_TitleAchieve : public cMenuTask {
public:
    static constexpr int kAchievements = 28;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 7;  // the cursor is the row
    static constexpr int kMedalGold = 3;

    cMenu_TitleAchieve();

    bool Update() override;
    void Draw() override;

    // The entry under the cursor.
    int GetSelected() const { return column * kRows + cursor; }

    int unlocked = 0;  // entries with any medal
    int column = 0;
    int blink = 0;  // 0..60; the selected icon shows while bit 2 is set

private:
    void DrawSelectionBox();
    void DrawHeading() const;
    void DrawGrid() const;
    void DrawAchieveName(int entry) const;
    void DrawAchieveMedals(int entry) const;
    bool IsHidden(int entry) const;

    // Medals 0..3 as the play data held them when the screen opened; a damaged file can hold any
    // number there, and the medal picks the icon's row.
    std::array<int, kAchievements> m_Medals{};
};

std::unique_ptr<cMenuTask> MakeMenuTitleAchieve();
