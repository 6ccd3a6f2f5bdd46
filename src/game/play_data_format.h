// The bytes of "Save\PlayData.vorn" and its backup, and the records they hold: encoding and
// decoding touch no file (play_data.h loads and saves the player's record through them).
//
// The file: u32 seed, the PlayDataImage scrambled with the kit generator's stream for that seed,
// then the check byte of the plain image.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "game/play_params.h"
#include "game/score_system.h"
#include "platform/kit.h"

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

// XORs the bytes with the kit generator's stream for the seed; its own inverse. Reseeds the
// generator.
void ScramblePlayData(uint8_t* bytes, size_t size, uint32_t seed);

// 0xFF XOR every byte of the plain image.
uint8_t ComputePlayDataCheckByte(std::span<const uint8_t> plain);

// The file for the image under the seed. Scrambling reseeds the kit generator.
std::vector<uint8_t> EncodePlayData(const PlayDataImage& image, uint32_t seed);

// Takes the image from a file's bytes when they are whole: long enough (bytes past the file's
// size are not read), the check byte and the sentinel right. false otherwise, and image is left
// as it was. Unscrambling reseeds the kit generator.
bool DecodePlayData(std::span<const uint8_t> file, PlayDataImage* image);

// The second half of decoding, once the image is unscrambled: takes it when it has the image's
// size, its check byte is the stored one and its sentinel holds. false otherwise, and image is
// left as it was.
bool DecodePlainPlayData(std::span<const uint8_t> plain, uint8_t storedCheck, PlayDataImage* image);
