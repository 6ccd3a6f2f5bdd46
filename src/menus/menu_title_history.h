// Chronicle: the door to the rankings, the play data and the achievements.
#pragma once

#include <memory>

#include "game/menu_system.h"

class cMenu_TitleHistory : public cMenuTask {
public:
    static constexpr int kRowRanking = 0;
    static constexpr int kRowPlayData = 1;
    static constexpr int kRowAchieve = 2;

    bool Update() override;
    void Draw() override;
};

std::unique_ptr<cMenuTask> MakeMenuTitleHistory();
