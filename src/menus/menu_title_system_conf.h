// "Main System.": the game settings, one row per setting, changed in place with left and right.
// Nothing is saved here; the settings file is written when the program ends.
#pragma once

#include <memory>
#include <span>

#include "game/menu_system.h"

// One row of the game settings: the setting it changes (0..max, wrapping), the text of each
// value, and the three help lines (null stands for the description of the current value).
struct SystemConfRow {
    const char* label;
    int setting;
    int max;
    const char* (*valueText)(int value);
    const char* help[3];
    std::span<const char* const> descriptions;
};

class cMenu_TitleSystemConf : public cMenuTask {
public:
    static constexpr int kRowPlayerDefault = 10;
    static constexpr int kRowCount = 16;
    static const SystemConfRow kRows[kRowCount];

    // Brings each row's setting inside the row's values, so every text table is indexed safely.
    cMenu_TitleSystemConf();

    bool Update() override;
    void Draw() override;

    // The last row reachable: the player-default rows show only while "Player Default." is on.
    static int LastRow();
};

std::unique_ptr<cMenuTask> MakeMenuTitleSystemConf();
