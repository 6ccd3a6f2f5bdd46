// Score bonuses of a running game: levels that rise with the section's counters, stage bonuses
// and spell-card results, each announced by a banner that pays its amount.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "core/img_library.h"

struct BonusAward {
    int32_t kind = 0;  // 0..3 levels, 4 spell captured, 5 stage bonus, 6 spell failed
    int64_t amount = 0;
};

class cGameBonus : public cImgLibrary {
public:
    static cGameBonus& GetInstance();

    ~cGameBonus() override;

    // Queue emptied, banner stopped, levels and stage bonuses back to 0 (every section).
    void Reset();
    // The level check, the banner step and its drawing come with the bonus rules; the game
    // update already calls them in their place.
    void CheckLevels();
    void Step();
    void Draw();

    std::deque<BonusAward> awards;
    int bannerCount = 0;
    int bannerKind = 0;
    int64_t bannerAmount = 0;
    int bannerFrame = 0;
    double bannerX = 0.0;
    double bannerY = 0.0;
    std::array<int, 4> levels{};
    int stageBonusCount = 0;
    int stageBonusSlots = 0;
};
