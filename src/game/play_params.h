// The play parameters a game starts with, which replays and ranking entries keep.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/system_conf.h"

// What kind of game the parameters start. Kept as its i32 in the record; a damaged file may hold
// any other value, which the replay reader refuses.
enum class PlayMode : int32_t {
    FullGame = 0,  // from Session1 on
    Practice = 1,  // one section; the tutorial too
    Extra = 2,     // the section Extra
};

// Stored byte for byte in replay files and ranking entries.
struct PlayParams {
    PlayMode mode = PlayMode::FullGame;
    int32_t level = 0;  // 0 Easy, 1 Normal, 2 Lunatic, 3 Extra
    int32_t section = 0;
    int32_t firstSection = 0;
    int32_t speedCode = 0;
    int32_t shotType = 0;   // 0 STRAIGHT, 1 WIDE, 2 ROLLING
    int32_t spellType = 0;  // 0 BOMB, 1 THUNDER, 2 KAIHOU
    int32_t lives = 2;
    int32_t lifeCapCode = 4;
    int32_t seed = 0;
    // The settings when the game began; game-play settings are read from here, not from the
    // live settings, so a replay plays with the settings it was recorded with.
    SystemConfImage settings{};
};
static_assert(sizeof(PlayParams) == 508, "PlayParams is a 508-byte file record");
static_assert(offsetof(PlayParams, seed) == 36 && offsetof(PlayParams, settings) == 40);
static_assert(std::endian::native == std::endian::little, "file records are little-endian");

// The stock a start screen gives a new game.
struct StartStock {
    int lives = 0;
    int lifeCapCode = 0;
};

// The player select's caps, codes 0 to 4 for caps of 1, 3, 5, 7 and 9 lives; it holds the last
// while the settings offer no choice of cap. The Extra has no cap, and a code of its own.
constexpr int kLastLifeCapChoice = 4;
constexpr int kExtraLifeCap = 5;
// The practice screen's stock, 0 to 9 lives, always under the 9-life cap.
constexpr int kMostPracticeLives = 9;
constexpr int kPracticeLifeCap = 4;

// A start screen's choice of stock is the player select's cap code for a full game and the Extra,
// the practice screen's lives for a practice. Whether the screen offers the choice.
bool IsOfferedStockChoice(PlayMode mode, int choice);
// The stock a new game of the mode starts with for the choice.
StartStock GetStartStock(PlayMode mode, int choice);

// The player's choices for a game about to start, followed by a copy of the live settings, in the
// order the start screens write them.
void SetStartChoices(PlayParams& params, int speedCode, int shotType, int lives, int lifeCapCode,
                     int spellType);
