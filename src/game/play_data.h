// The player's lasting record (progress, achievements, play time, statistics, rankings, spell
// history), kept scrambled in "Save\PlayData.vorn" with a backup "Save\PlayData_old.vorn".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/play_params.h"
#include "game/score_system.h"
#include "platform/kit.h"

constexpr const char* kPlayDataPath = "Save\\PlayData.vorn";
constexpr const char* kPlayDataBackupPath = "Save\\PlayData_old.vorn";

// Counts of one difficulty level.
struct PlayStats {
    int32_t playCount = 0;
    int32_t fullSequenceCount = 0;
    int32_t practiceCount = 0;
    int32_t clearCount = 0;
    int32_t continueCount = 0;
    int32_t retryCount = 0;
};
static_assert(sizeof(PlayStats) == 24, "PlayStats is a 24-byte file record");

// One boss spell of one level and section.
struct SpellHistoryEntry {
    int32_t attempts = 0;
    int32_t captures = 0;
    int32_t bestRate = 0;  // hundredths of a percent
};
static_assert(sizeof(SpellHistoryEntry) == 12, "SpellHistoryEntry is a 12-byte file record");

// One place of a ranking table: the game as it ended, so the ranking screen can show its details.
struct RankingEntry {
    int64_t score = 0;  // the total of the game's 11 section scores
    char name[64] = {};
    DateRecord date{};
    PlayParams params;
    int32_t reserved0 = 0;
    std::array<StageRecord, 11> records{};
    int32_t feverTime = 0;  // fever time left when the entry was made
    uint8_t reserved1[396] = {};
};
static_assert(sizeof(RankingEntry) == 1624, "RankingEntry is a 1624-byte file record");
static_assert(offsetof(RankingEntry, date) == 72 && offsetof(RankingEntry, params) == 96 &&
              offsetof(RankingEntry, records) == 608 && offsetof(RankingEntry, feverTime) == 1224);

// The play-data image: the file holds exactly these bytes (scrambled).
struct PlayDataImage {
    static constexpr int kLevelCount = 10;
    static constexpr int kRankingPlaces = 10;
    static constexpr int kSpellsPerSection = 10;

    // [0..4] the one-point advice counters; [10..13] best section cleared on Easy, Normal,
    // Lunatic and Extra; the rest -1 after a reset.
    std::array<int32_t, 100> progress{};
    std::array<int32_t, 100> achievements{};  // medal 0 none, 1..3; the first 28 are used
    int32_t playTime = 0;                     // seconds the program has run
    std::array<PlayStats, kLevelCount> stats{};
    int32_t reserved0 = 0;
    std::array<std::array<RankingEntry, kRankingPlaces>, kLevelCount> rankings{};  // best first
    std::array<std::array<std::array<SpellHistoryEntry, kSpellsPerSection>, 11>, kLevelCount>
        spellHistory{};  // [level][section][spell]
    int32_t sentinel = 0;
    int32_t reserved1 = 0;
};
constexpr size_t kPlayDataImageSize = 176656;
// u32 seed, the scrambled image, the check byte.
constexpr size_t kPlayDataFileSize = 4 + kPlayDataImageSize + 1;
static_assert(sizeof(PlayDataImage) == kPlayDataImageSize);
static_assert(std::is_trivially_copyable_v<PlayDataImage>);
static_assert(offsetof(PlayDataImage, stats) == 804 && offsetof(PlayDataImage, rankings) == 1048 &&
              offsetof(PlayDataImage, spellHistory) == 163448 &&
              offsetof(PlayDataImage, sentinel) == 176648);

// Marks an image that is whole; any fixed value would do, but stored files depend on this one.
constexpr int32_t kPlayDataSentinel = 0x4E524F56;

// The practice screen's level choice (0..2), which outlives the screen; the practice section
// count is read for it.
extern int g_PracticeLevel;

class cPlayData : public PlayDataImage {
public:
    // The singleton; first use loads the file (before the window opens).
    static cPlayData& GetInstance();

    // Clear, load with the backup as fallback, then write the backup: it always holds what the
    // program started with.
    cPlayData();
    // Saves "Save\PlayData.vorn".
    ~cPlayData();
    cPlayData(const cPlayData&) = delete;
    cPlayData& operator=(const cPlayData&) = delete;

    // Play time, statistics, rankings (default entries) and spell history cleared; progress and
    // achievements kept.
    void Clear();
    // Factory defaults: the "TOVRAK" rankings dated now, no achievements, no progress.
    void Reset();
    // A missing file gives the defaults and true. false for a damaged file (short, check byte or
    // sentinel wrong); the record is then left as it was.
    bool Load(const char* path);
    // Writes a new file beside the old one and renames it over, so a failed save leaves the old
    // file whole. false when nothing was written (a damaged record is reported, not saved).
    bool Save(const char* path) const;

    // Raises the best section cleared of level 0..3.
    void UpdateBestStage(int section, int level);
    // Sections the practice screen offers for g_PracticeLevel: one past the best cleared, 1..7.
    int GetPracticeStageCount() const;
    // The final boss has been beaten on Easy, Normal or Lunatic.
    bool IsExtraUnlocked() const;
    // Enters a finished game into the ranking table of its level when the total reaches the tenth
    // place; an equal score goes below the older ones.
    void InsertRanking(int64_t total, const char* name, const PlayParams* params,
                       const StageRecord* records);
    // 0xFF XOR every byte of the (unscrambled) image.
    uint8_t ComputeCheckByte() const;

    const PlayDataImage& Image() const { return *this; }
};

// a's score above b's, signed 64-bit; the ranking order.
bool RankingScoreGreater(const RankingEntry& a, const RankingEntry& b);

// XORs the bytes with the kit generator's stream for the seed; its own inverse. Reseeds the
// generator.
void ScramblePlayData(uint8_t* bytes, size_t size, uint32_t seed);
