// The player's lasting record (progress, achievements, play time, statistics, rankings, spell
// history), saved in the play-data file.
#pragma once

#include <array>
#include <cstdint>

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

class cPlayData {
public:
    static constexpr int kLevelCount = 10;

    // Loading, saving, the rankings and the spell history come with the play-data file; the game
    // system only reads the play time and counts plays here.
    static cPlayData& GetInstance();

    std::array<int32_t, 100> progress{};
    std::array<int32_t, 100> achievements{};
    int32_t playTime = 0;  // seconds the program has run
    std::array<PlayStats, kLevelCount> stats{};
};
