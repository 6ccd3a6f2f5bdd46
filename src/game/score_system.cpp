/*
 * Keeps the running game's score state in one instance: a record per section, lives, the spell
 * gauge, fever time, Revolution and the boss spell cards. A game begins with StartGame, and each
 * section with StartSection and SetBossSection. Update runs once per game update to refill the
 * gauges, tick fever, grant extends and pay the Revolution bonus. Scoring calls change the record
 * that current points to; each count change recomputes the rate through UpdateRate, and points are
 * paid at that rate. Spell cards pass through OpenSpellCard and CloseSpellCard, which read and
 * update the play data's spell history and queue awards with the bonus singleton.
 */
#include "game/score_system.h"

#include <algorithm>
#include <limits>

#include "core/game_math.h"
#include "core/sound_system.h"
#include "core/text_format.h"
#include "game/bonus_award.h"
#include "game/game_control.h"
#include "game/play_data.h"
#include "game/play_params.h"

namespace {

constexpr int kExtendSound = 2;
constexpr int kGaugeRefill = 10;
constexpr int kFeverStep = 10;
// Update grants an extend when feverMax reaches (feverExtends + 1) times this. feverMax starts at
// 600, so the first extend needs itemPoints of 1000, because (1000/10 + 100) * 6 = 1200. Extends
// from spell cards also raise feverExtends, which moves that bar up.
constexpr int kFeverPerExtend = 1200;
// IsFeverReady needs this much fever time, except at levels above 2.
constexpr int kFeverReadyTime = 600;
// The rainbow step runs from 0 to 10 with a hue of step times 36, so the last step reaches 360.
constexpr int kRainbowSteps = 10;
constexpr int kRevolutionBlinkFrames = 60;
constexpr int kExtraCycleFrames = 120;

// Indexed by the spell index that StartSpellCard receives. The entry counts match the spell counts
// the stage system gives sections 2, 4, 6 and 7: 3, 4, 5 and 8.
constexpr SpellCardInfo kBoss1Spells[] = {
    {"Scatter Laser Array", 1000000000LL, 15000},
    {"Serpent Meteor Stream", 1500000000LL, 30000},
    {"Burning Comet", 2000000000LL, 45000},
};
constexpr SpellCardInfo kBoss2Spells[] = {
    {"Nuclear Explosion", 1500000000LL, 15000},
    {"Vast Flare", 2000000000LL, 20000},
    {"Abyss Planet Star", 2500000000LL, 45000},
    {"Abyss Sun", 3000000000LL, 65000},
};
constexpr SpellCardInfo kBoss3Spells[] = {
    {"Solo part - Pale Strings", 1500000000LL, 20000},
    {"Solo part - Bright Brass", 2000000000LL, 30000},
    {"Solo part - Grey Strings", 2500000000LL, 40000},
    {"Vell Concerto", 3000000000LL, 60000},
    {"Grand Ensemble", 3500000000LL, 70000},
};
constexpr SpellCardInfo kFinalSpells[] = {
    {"Skyward Omen", 1000000000LL, 10000},  {"Monolith Rain", 1000000000LL, 30000},
    {"Beyond Sense", 1500000000LL, 45000},  {"Pillar Strike", 1500000000LL, 60000},
    {"Earthly Cares", 2000000000LL, 70000}, {"Crimson Gale Wall", 2000000000LL, 80000},
    {"Pillar Funnel", 2500000000LL, 90000}, {"Crimson Gale Rhapsody", 3000000000LL, 100000},
};

// Reference scores of a clear rank 0, [section][Easy, Normal, Lunatic]; Extra has its own.
constexpr int64_t kClearReference[8][3] = {
    {0, 0, 0},
    {350000000000000LL, 500000000000000LL, 3500000000000000LL},
    {250000000000000LL, 550000000000000LL, 2500000000000000LL},
    {1200000000000000LL, 1700000000000000LL, 4500000000000000LL},
    {550000000000000LL, 1150000000000000LL, 6000000000000000LL},
    {950000000000000LL, 1900000000000000LL, 6500000000000000LL},
    {900000000000000LL, 1900000000000000LL, 9000000000000000LL},
    {1500000000000000LL, 3300000000000000LL, 15000000000000000LL},
};
// Used for difficulty 3 whatever the section.
constexpr int64_t kExtraClearReference = 150000000000000000LL;

// The play data's history of one spell card; null outside the table (a damaged replay or a
// section without spells must not reach past it).
SpellHistoryEntry* FindSpellHistory(int difficulty, int section, int spell) {
    if (difficulty < 0 || difficulty >= PlayDataImage::kLevelCount) return nullptr;
    if (section < 0 || section >= cScoreSystem::kSectionCount) return nullptr;
    if (spell < 0 || spell >= PlayDataImage::kSpellsPerSection) return nullptr;
    // Only reached with all three indices inside the play data's table.
    return &cPlayData::GetInstance().spellHistory[difficulty][section][spell];
}

// A spell award is the rate times a bonus of up to 3.5e10; at rates no boss section reaches
// the product would leave 64 bits, so it stops at the largest score instead of wrapping.
int64_t SpellAward(int32_t rate, int64_t bonus) {
    int64_t amount = 0;
    // The sign of the true product picks the limit: a negative rate with a positive bonus gives
    // the lowest value rather than the highest.
    if (__builtin_mul_overflow(static_cast<int64_t>(rate), bonus, &amount))
        return (rate < 0) != (bonus < 0) ? std::numeric_limits<int64_t>::min()
                                         : std::numeric_limits<int64_t>::max();
    return amount;
}

// Replays must not add attempts, captures or best rates to the play data.
bool IsReplayPlaying() {
    return GetGameControl().IsReplay();
}

}  // namespace

// Sections without cards get an empty span, so StartSpellCard keeps the texts of the previous
// card.
std::span<const SpellCardInfo> GetSpellCardTable(int section) {
    switch (section) {
        case 2:
            return kBoss1Spells;
        case 4:
            return kBoss2Spells;
        case 6:
            return kBoss3Spells;
        case 7:
            return kFinalSpells;
        default:
            return {};
    }
}

// Worked example: Normal section 1 has a reference of 5e14, so the rank 1 threshold is 5e14/100*75
// = 3.75e14, and a score of 4e14 grades 1. A negative score against a reference of 0 passes no
// threshold and grades 10.
int GetClearRank(int difficulty, int section, int64_t score) {
    int64_t ref = 0;
    if (difficulty == 3) {
        ref = kExtraClearReference;
    } else if (difficulty >= 0 && difficulty < 3 && section >= 1 && section <= 7) {
        ref = kClearReference[section][difficulty];
    }
    // Divide before multiplying, as the grading always did: the thresholds are the truncated
    // ones, and nothing overflows at the Extra reference.
    const int64_t thresholds[] = {
        ref,
        ref / 100 * 75,
        ref / 100 * 50,
        ref / 100 * 25,
        ref / 100 * 10,
        ref / 1000 * 60,
        ref / 1000 * 30,
        ref / 1000 * 10,
        ref / 10000 * 60,
        ref / 10000 * 30,
    };
    // The thresholds fall from rank 0 onwards, so the first one met is the best grade.
    for (int rank = 0; rank < 10; ++rank) {
        if (score >= thresholds[rank]) return rank;
    }
    return 10;
}

cScoreSystem& cScoreSystem::GetInstance() {
    // A function-local static, built on the first call and shared by every caller.
    static cScoreSystem instance;
    return instance;
}

cScoreSystem::cScoreSystem() {
    // Scoring calls made before any StartSection land in record 0.
    current = &records[0];
}

void cScoreSystem::StartGame(PlayParams* newParams, int level) {
    // A null parameter set leaves the whole state as it was.
    if (newParams == nullptr) return;
    params = newParams;
    lives = params->lives;
    spellGauge = kSpellGaugeMax;
    feverTime = kFeverTimeStart;
    feverMax = kFeverTimeStart;
    feverOn = 0;
    extraMode = 0;
    feverExtends = 0;

    static const char* const kFrames[] = {"ScoreFrame1", "ScoreFrame2", "ScoreFrame3",
                                          "ScoreFrame4"};
    // The level argument only picks the frame image; values outside 0..3 keep the previous image.
    if (level >= 0 && level < 4) scoreFrame = FindImgData(kFrames[level]);

    // This tests params->level, not the level argument; a value of 3 or more starts the Extra
    // game.
    if (params->level >= 3) {
        lives = 0;
        extraMode = 1;
        feverTime = kExtraFeverTime;
        feverMax = kExtraFeverTime;
        revolutionCount = kExtraRevolutionStart;
        extraQuad.Create(800, 600);
    }
}

void cScoreSystem::ResetRecords() {
    records.fill(StageRecord{});
    // The records are refilled in place, so the pointer would stay valid, but scoring goes back to
    // record 0.
    current = &records[0];
}

void cScoreSystem::ResetRecord(int section) {
    // at() throws std::out_of_range for a section outside 0..10, and current is untouched.
    records.at(section) = StageRecord{};
}

void cScoreSystem::StartSection(int section) {
    // The bounds check comes before current moves, so a bad section leaves current pointing where
    // it did.
    records.at(section) = StageRecord{};
    current = &records[section];
    spellGauge = kSpellGaugeMax;
    feverTime = kFeverTimeStart;
    feverMax = kFeverTimeStart;
    feverOn = 0;
    feverExtends = 0;
    revolutionCount = 0;
    gaugesFrozen = 0;
}

void cScoreSystem::SetBossSection(bool boss, int count) {
    // bossSection also switches off the bonus factor in UpdateRate and the fever extends in
    // Update.
    bossSection = boss ? 1 : 0;
    spellActive = 0;
    spellCount = count;
    spellRate.fill(0);
    spellOutcome.fill(0);
    bossPhase = 0.0;
}

void cScoreSystem::ContinueAfterCredit() {
    if (params == nullptr) return;
    // The record is copied before ResetRecords wipes the array it lives in.
    const StageRecord kept = *current;
    const int section = params->section;
    ResetRecords();
    records.at(section) = kept;
    current = &records[section];
    // The last digit of the score shows the credits used.
    current->score = std::min(GetTotalCreditsUsed(), 9);
    lives = params->lives;
    feverOn = 0;
}

void cScoreSystem::Update() {
    // The display counters advance even while the gauges are frozen.
    rainbowColour = HsvToRgb(200, rainbowStep * 36.0, 0.75);
    if (++rainbowStep > kRainbowSteps) rainbowStep = 0;
    if (bossSection) {
        // The phase rises 2 a frame and drops from 100 back to 0, so one cycle lasts 51 frames.
        if (bossPhase >= 100.0) {
            bossPhase -= 100.0;
        } else {
            bossPhase += 2.0;
        }
    }
    const bool revolution = IsRevolution();
    // The blink counter cycles 0..60 only while Revolution holds; otherwise it pauses.
    if (revolution && ++revolutionBlink > kRevolutionBlinkFrames) revolutionBlink = 0;
    // extraFactor takes extraFactorNext once every 120 frames of the Extra game.
    if (extraMode && ++extraCounter >= kExtraCycleFrames) {
        extraCounter = 0;
        extraFactor = extraFactorNext;
    }

    // A frozen section gets no refills, fever change, extends or Revolution bonus.
    if (gaugesFrozen) return;

    // With a refill of 10 a frame, an empty gauge is full again after 120 frames.
    if (spellGauge < kSpellGaugeMax) spellGauge += kGaugeRefill;
    if (feverOn) {
        // Fever drains 10 a frame, so the starting 600 lasts 60 frames.
        feverTime -= kFeverStep;
        if (feverTime <= 0) {
            feverOn = 0;
            feverTime = 0;
        }
    } else if (!extraMode && feverTime < feverMax) {
        feverTime = std::min(feverTime + kFeverStep, feverMax);
    }
    // One extend a frame at most, for every 1200 of the fever ceiling.
    if (!bossSection && static_cast<int64_t>(feverMax) >=
                            (static_cast<int64_t>(feverExtends) + 1) * kFeverPerExtend) {
        Extend(0, 0);
    }
    // This is asked again because the Extend above may have changed lives and so the answer.
    // Worked example: at rate 500 with a count of 3, the bonus is 500 * 40 = 20000 a frame.
    if (IsRevolution()) {
        current->score +=
            static_cast<int64_t>(current->rate) * (10 * static_cast<int64_t>(revolutionCount) + 10);
    } else {
        revolutionCount = 0;
    }
}

void cScoreSystem::StartSpellCard(int index) {
    spellIndex = index;
    const int section = params != nullptr ? params->section : 0;
    const std::span<const SpellCardInfo> table = GetSpellCardTable(section);
    // A card the table does not know keeps the previous card's texts, as in the sections
    // without a table.
    if (index >= 0 && static_cast<size_t>(index) < table.size()) {
        const SpellCardInfo& card = table[static_cast<size_t>(index)];
        spellName = card.name;
        // The table's bonus is multiplied by ByDifficulty(1, 2, 10) before it is stored.
        spellBonus = card.bonus * ByDifficulty(1, 2, 10);
        spellNorma = card.norma;
    }
    // A missing history shows zero attempts and captures.
    SpellHistoryEntry* history = FindSpellHistory(g_Difficulty, section, index);
    if (history == nullptr) {
        spellAttempts = 0;
        spellCaptures = 0;
        return;
    }
    // The attempt is counted before it is copied, so the display includes the card now starting.
    if (!IsReplayPlaying()) ++history->attempts;
    spellAttempts = history->attempts;
    spellCaptures = history->captures;
}

bool cScoreSystem::EndSpellCard() {
    // Because of this check, a card judged once is not judged again by a second close.
    if (!spellActive) return false;
    spellActive = 0;
    // An index outside 0..9 skips the per-card arrays but is still judged and awarded.
    const bool known = spellIndex >= 0 && spellIndex < kMaxSpellCards;
    const int rate = current->rate;
    if (known) spellRate[static_cast<size_t>(spellIndex)] = rate;

    const int section = params != nullptr ? params->section : 0;
    SpellHistoryEntry* history = FindSpellHistory(g_Difficulty, section, spellIndex);
    const bool record = history != nullptr && !IsReplayPlaying();
    // The best rate is kept whether or not the card is captured.
    if (record && rate > history->bestRate) history->bestRate = rate;

    cGameBonus& bonus = cGameBonus::GetInstance();
    // Capture needs the rate to reach the norma: Burning Comet's 45000 is captured at exactly
    // 45000, and the award is rate times spellBonus.
    if (rate >= spellNorma) {
        if (known) spellOutcome[static_cast<size_t>(spellIndex)] = 1;
        if (record) ++history->captures;
        bonus.awards.push_back({4, SpellAward(rate, spellBonus)});
        return true;
    }
    if (known) spellOutcome[static_cast<size_t>(spellIndex)] = 2;
    // A failed card still queues an award entry, with an amount of 0.
    bonus.awards.push_back({6, 0});
    return false;
}

void cScoreSystem::ApplyMissPenalty() {
    // The product is taken in 64 bits so that times 9 cannot overflow; the result truncates, so a
    // damage of 15 becomes 13.
    current->damage = static_cast<int32_t>(static_cast<int64_t>(current->damage) * 9 / 10);
    current->erased = static_cast<int32_t>(static_cast<int64_t>(current->erased) * 9 / 10);
    UpdateRate();
}

void cScoreSystem::TakeMissLife() {
    // The Revolution count is lost on every miss.
    --lives;
    revolutionCount = 0;
    ++current->misses;
}

void cScoreSystem::StartFever() {
    feverOn = 1;
}

void cScoreSystem::OpenSpellCard(int index) {
    spellActive = 1;
    StartSpellCard(index);
}

// The arguments Extend receives are ignored.
void cScoreSystem::CloseSpellCard(bool extend) {
    EndSpellCard();
    spellActive = 0;
    if (extend) Extend();
}

// UpdateRate runs twice here; the second pass gives the same rate as one pass would.
void cScoreSystem::CountBossTime(int amount) {
    RaiseDamageCount(amount);
    RaiseErasedCount(amount);
}

void cScoreSystem::RaiseDamageCount(int amount) {
    // The add is done unsigned so that it wraps instead of overflowing a signed int.
    current->damage = static_cast<int32_t>(static_cast<uint32_t>(current->damage) +
                                           static_cast<uint32_t>(amount));
    UpdateRate();
}

void cScoreSystem::RaiseErasedCount(int amount) {
    current->erased = static_cast<int32_t>(static_cast<uint32_t>(current->erased) +
                                           static_cast<uint32_t>(amount));
    UpdateRate();
}

void cScoreSystem::GiveItemGift(int points) {
    CollectItem(points);
    // CollectItem runs first, so the fever time fills to the newly raised ceiling.
    feverTime = feverMax;
}

void cScoreSystem::EndFever() {
    feverOn = 0;
}

void cScoreSystem::SpendSpellGauge(int cost) {
    // A cost larger than the gauge takes nothing.
    if (spellGauge >= cost) spellGauge -= cost;
}

void cScoreSystem::CollectItem(int value) {
    current->itemPoints += value;
    // Worked example: 250 item points give (25 + 100) * 6 = 750.
    feverMax = (current->itemPoints / 10 + 100) * 6;
}

void cScoreSystem::Extend(int, int) {
    if (IsRevolution()) {
        ++revolutionCount;
    } else {
        ++lives;
    }
    // feverExtends counts every extend, including the spell-card ones, and raises the item bar in
    // Update.
    ++feverExtends;
    ++current->extends;
    cSoundSystem::GetInstance().RequestSe(kExtendSound);
}

void cScoreSystem::UpdateRate() {
    // 32-bit arithmetic that wraps as the game's always did (unsigned, so it is defined).
    uint32_t rate = static_cast<uint32_t>(current->damage) + static_cast<uint32_t>(current->erased);
    if (!bossSection) {
        const cGameBonus& bonus = cGameBonus::GetInstance();
        uint32_t factor = 1;
        for (int level : bonus.levels) factor += static_cast<uint32_t>(level);
        factor += 10u * static_cast<uint32_t>(bonus.stageBonusCount);
        rate *= factor;
    }
    // A wrapped value above INT32_MAX turns negative here, and the floor lifts it to 1.
    current->rate = std::max(static_cast<int32_t>(rate), 1);
}

void cScoreSystem::ScoreDamage(int damage) {
    // Counts and score wrap rather than overflow; 64-bit products as the game pays them.
    current->damage = static_cast<int32_t>(static_cast<uint32_t>(current->damage) +
                                           static_cast<uint32_t>(damage));
    UpdateRate();
    // Worked example: a damage of 5 at rate 2100 adds 5 * 2100 * 10 = 105000.
    current->score = static_cast<int64_t>(
        static_cast<uint64_t>(current->score) +
        static_cast<uint64_t>(static_cast<int64_t>(current->rate) * damage) * 10u);
}

void cScoreSystem::ScoreKill(int killScore) {
    current->score = static_cast<int64_t>(
        static_cast<uint64_t>(current->score) +
        static_cast<uint64_t>(static_cast<int64_t>(killScore) * current->rate));
    ++current->kills;
}

void cScoreSystem::CountErasedBullet() {
    ++current->erased;
    UpdateRate();
}

// Worked example: with lifeCapCode 1 the player needs more than 2 lives, so 3 lives means
// Revolution. Unknown codes give no Revolution, and Extra always has it.
bool cScoreSystem::IsRevolution() const {
    if (params == nullptr) return false;
    if (extraMode) return true;
    switch (params->lifeCapCode) {
        case 0:
            return lives > 0;
        case 1:
            return lives > 2;
        case 2:
            return lives > 4;
        case 3:
            return lives > 6;
        case 4:
            return lives > 8;
        default:
            return false;
    }
}

bool cScoreSystem::IsFeverReady() const {
    // Above level 2 any fever time left counts as ready.
    if (params != nullptr && params->level > 2) return feverTime >= 1;
    return feverTime >= kFeverReadyTime;
}

bool cScoreSystem::CanCastSpell(int spellType) const {
    // The gauge must hold at least 400, 200 or 600 for types 0, 1 and 2.
    switch (spellType) {
        case 0:
            return spellGauge > 399;
        case 1:
            return spellGauge > 199;
        case 2:
            return spellGauge > 599;
        default:
            return false;
    }
}

int64_t cScoreSystem::GetTotalScore() const {
    int64_t total = 0;
    // This covers all 11 records, which after a credit is only the kept one.
    for (const StageRecord& record : records) total += record.score;
    return total;
}

int cScoreSystem::GetRankingPosition() const {
    if (params == nullptr || params->level < 0 || params->level >= PlayDataImage::kLevelCount)
        return 0;
    const int64_t total = GetTotalScore();
    const auto& table = cPlayData::GetInstance().rankings[static_cast<size_t>(params->level)];
    // The first entry below the total gives the place, counted from 1; a total equal to an entry
    // goes below that entry.
    for (size_t place = 0; place < table.size(); ++place) {
        if (table[place].score < total) return static_cast<int>(place) + 1;
    }
    return 0;
}

void cScoreSystem::EntryRanking(const char* name) {
    if (params == nullptr) return;
    // A null name is entered as an empty string.
    cPlayData::GetInstance().InsertRanking(GetTotalScore(), name != nullptr ? name : "", params,
                                           records.data());
}

int cScoreSystem::GetCreditsUsed() const {
    // This counts only the current section's record.
    return current->creditsUsed;
}

int cScoreSystem::GetTotalCreditsUsed() const {
    int credits = 0;
    for (const StageRecord& record : records) credits += record.creditsUsed;
    return credits;
}

void cScoreSystem::SetFieldHudVisible(bool visible) {
    fieldHudShown = visible ? 1 : 0;
}

void cScoreSystem::ShowDisplay(bool shown, bool sidePanelInfo) {
    sidePanelsShown = shown ? 1 : 0;
    // ShowDisplay always returns the side panels to style 0.
    sidePanelStyle = 0;
    fieldHudShown = shown ? 1 : 0;
    sidePanelInfoShown = sidePanelInfo ? 1 : 0;
}

void cScoreSystem::ShowSidePanels(int style) {
    sidePanelsShown = 1;
    sidePanelStyle = style;
}

void cScoreSystem::HideSidePanels() {
    sidePanelsShown = 0;
    sidePanelStyle = 0;
    sidePanelInfoShown = 0;
}

void cScoreSystem::FreezeGauges() {
    gaugesFrozen = 1;
    feverOn = 0;
}
