#include "game/bonus_award.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "game/score_system.h"

namespace {

constexpr int kBannerSound = 20;
constexpr int64_t kLevelPay = 100000;
constexpr int64_t kStageBonusPay = 1000000;
constexpr double kBannerStartX = 800.0;
constexpr double kBannerY = 150.0;
constexpr double kBannerSlide = 40.0;

// 10000 << level: the rate that reaches the level. Past 49 the shift would leave 64 bits, so
// such a level is out of reach.
int64_t RateThreshold(int level) {
    if (level < 0) return 0;
    if (level > 49) return std::numeric_limits<int64_t>::max();
    return int64_t{10000} << level;
}

// Integer percent; a span of 0 counts as 1. Wide arithmetic, so that the unreachable levels
// past the 64-bit thresholds cannot overflow.
int64_t Percent(int64_t value, int64_t previous, int64_t next) {
    __int128 span = static_cast<__int128>(next) - previous;
    if (span == 0) span = 1;
    const __int128 percent = (static_cast<__int128>(value) - previous) * 100 / span;
    const __int128 lowest = std::numeric_limits<int64_t>::min();
    const __int128 highest = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(percent < lowest ? lowest : percent > highest ? highest : percent);
}

const StageRecord& CurrentRecord() {
    return *cScoreSystem::GetInstance().current;
}

}  // namespace

cGameBonus& cGameBonus::GetInstance() {
    static cGameBonus instance;
    return instance;
}

cGameBonus::~cGameBonus() {
    Reset();
}

void cGameBonus::Reset() {
    awards.clear();
    bannerFrame = 0;
    levels.fill(0);
    stageBonusCount = 0;
    stageBonusSlots = 2;
}

void cGameBonus::CheckLevels() {
    const cScoreSystem& score = cScoreSystem::GetInstance();
    const StageRecord& record = *score.current;
    const int64_t rate = record.rate;
    // Level up, and an award for the new level at the rate read before any of them.
    auto raise = [&](int kind) {
        const int level = ++levels[static_cast<size_t>(kind)];
        awards.push_back({kind, level * rate * kLevelPay});
    };
    if (levels[0] < kMaxLevel && rate >= RateThreshold(levels[0])) raise(0);
    if (levels[1] < kMaxLevel &&
        static_cast<int64_t>(score.feverMax) >= (static_cast<int64_t>(levels[1]) + 3) * 300)
        raise(1);
    if (levels[2] < kMaxLevel &&
        static_cast<int64_t>(record.kills) >= (static_cast<int64_t>(levels[2]) + 1) * 100)
        raise(2);
    if (levels[3] < kMaxLevel &&
        static_cast<int64_t>(record.erased) >= (static_cast<int64_t>(levels[3]) + 1) * 100)
        raise(3);
}

void cGameBonus::AddStageBonus() {
    ++stageBonusCount;
    awards.push_back(
        {5, static_cast<int64_t>(CurrentRecord().rate) * stageBonusCount * kStageBonusPay});
}

void cGameBonus::Step() {
    if (awards.empty()) return;
    if (bannerFrame == 0) {
        // Awards of one kind that wait together show as one banner.
        bannerKind = awards.front().kind;
        bannerAmount = 0;
        bannerCount = 0;
        for (const BonusAward& award : awards) {
            if (award.kind != bannerKind) break;
            bannerAmount += award.amount;
            ++bannerCount;
        }
        // A failed spell card shows its banner without sound or pay.
        if (bannerAmount != 0) {
            cSoundSystem::GetInstance().RequestSe(kBannerSound);
            cScoreSystem::GetInstance().current->score += bannerAmount;
        }
        bannerX = kBannerStartX;
        bannerY = kBannerY;
    }
    // Slides in from the right, stands in the middle, slides out to the left.
    if (bannerFrame <= 9 || bannerFrame >= 91) bannerX -= kBannerSlide;
    if (bannerFrame < kBannerLastFrame) {
        ++bannerFrame;
    } else {
        bannerFrame = 0;
        for (int i = 0; i < bannerCount && !awards.empty(); ++i) awards.pop_front();
    }
}

void cGameBonus::Draw() {
    if (awards.empty()) return;
    ImageHandle picture = 0;
    if (cImgData* entry = FindImgData("Bonus_Str")) {
        const int cell = entry->CellIndex(bannerKind, 0, 0);
        if (bannerKind >= 0 && cell >= 0 && static_cast<size_t>(cell) < entry->handles.size())
            picture = entry->handles[static_cast<size_t>(cell)];
    }
    cScoreSystem& score = cScoreSystem::GetInstance();
    const std::string amount = bannerAmount != 0 ? FormatNumber(bannerAmount) : std::string();
    const int x = static_cast<int>(bannerX);
    const int y = static_cast<int>(bannerY);
    auto pass = [&](int dx, int dy) {
        DrawImageRotated(x + dx, y + dy, 1.0, 0.0, picture, 1, 0);
        if (!amount.empty()) score.DrawNumberRed(x + dx - 16, y + dy - 4, amount, true);
    };
    // Shadow, a pulsing inverted glow one pixel up and left, then the banner itself.
    SetDrawColorScale(0, 0, 0);
    SetBlendMode(BlendNone, 255);
    pass(0, 0);
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendInvertAlpha, 120 + static_cast<int>(120.0 * SinDeg(bannerFrame * 15.0)));
    pass(-1, -1);
    SetBlendMode(BlendAdd, 255);
    pass(0, 0);
}

int64_t cGameBonus::GetRateProgress() const {
    const int level = levels[0];
    const int64_t previous = level > 0 ? RateThreshold(level - 1) : 0;
    return Percent(CurrentRecord().rate, previous, RateThreshold(level));
}

int64_t cGameBonus::GetFeverProgress() const {
    const int64_t level = levels[1];
    const int64_t previous = level > 0 ? (level + 2) * 300 : 600;
    return Percent(cScoreSystem::GetInstance().feverMax, previous, (level + 3) * 300);
}

int64_t cGameBonus::GetKillProgress() const {
    const int64_t level = levels[2];
    return Percent(CurrentRecord().kills, 100 * level, (level + 1) * 100);
}

int64_t cGameBonus::GetEraseProgress() const {
    const int64_t level = levels[3];
    return Percent(CurrentRecord().erased, 100 * level, (level + 1) * 100);
}
