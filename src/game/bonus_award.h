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
    static constexpr int kLevelKinds = 4;
    static constexpr int kMaxLevel = 99;
    // A banner lasts frames 0..100.
    static constexpr int kBannerLastFrame = 100;

    static cGameBonus& GetInstance();

    cGameBonus() = default;
    ~cGameBonus() override;

    // Queue emptied, banner stopped, levels and stage bonuses back to 0 (every section).
    void Reset();
    // Each of the four kinds rises at most one level a call when its counter reached the next
    // threshold, queueing an award for the new level.
    void CheckLevels();
    // One more stage bonus of the section, paid by the current rate.
    void AddStageBonus();
    int GetStageBonusCount() const { return stageBonusCount; }
    // The lamps the score display shows for the section's stage bonuses.
    void SetStageBonusSlots(int slots) { stageBonusSlots = slots; }
    bool HasPendingAwards() const { return !awards.empty(); }
    // The banner: begins with the oldest award (merged with the following awards of its kind),
    // pays it, slides through the play area for 101 updates and drops the awards it stood for.
    void Step();
    // The banner while an award is queued.
    void Draw();

    // Percent of the way from the kind's last threshold to its next, for the score display.
    int64_t GetRateProgress() const;
    int64_t GetFeverProgress() const;
    int64_t GetKillProgress() const;
    int64_t GetEraseProgress() const;

    std::deque<BonusAward> awards;
    int bannerCount = 0;
    int bannerKind = 0;
    int64_t bannerAmount = 0;
    int bannerFrame = 0;
    double bannerX = 0.0;
    double bannerY = 0.0;
    std::array<int, kLevelKinds> levels{};
    int stageBonusCount = 0;
    int stageBonusSlots = 0;
};
