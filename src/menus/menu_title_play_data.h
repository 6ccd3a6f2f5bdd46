// The play statistics: how often each level was played, run through, practised, cleared, retried
// and continued, and how long the game has run.
#pragma once

#include <array>
#include <memory>

#include "game/menu_system.h"
#include "game/play_data_format.h"

class cMenu_TitlePlayData : public cMenuTask {
public:
    static constexpr int kLevels = 4;

    // Takes the statistics from the play data; a negative count or play time (a damaged record)
    // shows as 0.
    cMenu_TitlePlayData();

    bool Update() override;
    void Draw() override;

private:
    void DrawColumns() const;
    void DrawPlayTime() const;

    std::array<PlayStats, kLevels> m_Stats{};
    int m_PlayTime = 0;  // seconds
};

std::unique_ptr<cMenuTask> MakeMenuTitlePlayData();
