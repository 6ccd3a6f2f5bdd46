// The player's lasting record (progress, achievements, play time, statistics, rankings, spell
// history), kept scrambled in "Save\PlayData.vorn" with a backup "Save\PlayData_old.vorn".
#pragma once

#include <cstdint>

#include "game/play_data_format.h"
#include "game/play_params.h"
#include "game/score_system.h"

constexpr const char* kPlayDataPath = "Save\\PlayData.vorn";
constexpr const char* kPlayDataBackupPath = "Save\\PlayData_old.vorn";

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
