// Replay files for the replay list's tests, written into "Replay" of a temporary current folder:
// valid games of each mode, damaged and foreign files, and files that read but name no playable
// game.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/replay_format.h"
#include "support/test_support.h"

namespace replayslots {

// A game as the program writes it: records marked by section, a short log for each section.
inline ReplayImage Game(const char* name, PlayMode mode, int level, int section) {
    ReplayImage image;
    image.name = name;
    image.date = DateRecord{2026, 3, 4, 12, 30, 0};
    image.params.mode = mode;
    image.params.level = level;
    image.params.section = section;
    image.params.firstSection = mode == PlayMode::FullGame ? 1 : section;
    image.params.lives = 3;
    image.params.lifeCapCode = mode == PlayMode::Extra ? 5 : 2;
    image.params.seed = 4242;
    for (int s = 0; s < 11; ++s) {
        image.records[static_cast<size_t>(s)].score = 1000000LL * s + 7;
        image.records[static_cast<size_t>(s)].livesAtStart = s;
        image.logs[static_cast<size_t>(s)] = {
            {0, 0}, {uint32_t(30 + s), 0x10u + s}, {kInputLogEndFrame, 0}};
    }
    return image;
}

inline std::vector<uint8_t> Bytes(const ReplayImage& image) {
    return EncodeReplay(image);
}

// The bytes up to the end of the header's play parameters, plus extra.
inline std::vector<uint8_t> CutAfterParams(const ReplayImage& image, size_t extra) {
    std::vector<uint8_t> bytes = EncodeReplay(image);
    bytes.resize(12 + image.name.size() + sizeof(DateRecord) + sizeof(PlayParams) + extra);
    return bytes;
}

// A file of another version of the program: the same layout under version 101.
inline std::vector<uint8_t> OtherVersion(const ReplayImage& image) {
    std::vector<uint8_t> bytes = EncodeReplay(image);
    bytes[4] = 101;
    return bytes;
}

// Files that read but name games this program cannot play back: the replay list shows each as
// "Error File." and the replay checker refuses it.
struct UnplayableGame {
    const char* what;
    ReplayImage image;
};
inline std::vector<UnplayableGame> UnplayableGames() {
    ReplayImage endless = Game("TRENT", PlayMode::FullGame, 1, 9);
    endless.params.firstSection = 9;
    ReplayImage fullOnExtra = Game("OSCAR", PlayMode::FullGame, 3, 2);
    ReplayImage practiceElsewhere = Game("PEGGY", PlayMode::Practice, 1, 3);
    practiceElsewhere.params.firstSection = 1;
    return {
        {"a full game from section 9", endless},
        {"a full game on the Extra level", fullOnExtra},
        {"a practice of the tutorial", Game("WALTER", PlayMode::Practice, 1, 0)},
        {"a practice whose first section is another", practiceElsewhere},
        {"the Extra on Easy", Game("MALLORY", PlayMode::Extra, 0, 3)},
    };
}

inline void WriteSlot(const testsupport::cTempFolder& folder, int slot,
                      const std::vector<uint8_t>& bytes) {
    char name[32];
    std::snprintf(name, sizeof name, "Replay/ora_Rep%02d.vorn", slot);
    ASSERT_TRUE(testsupport::WriteFileBytes(folder.File(name), bytes)) << slot;
}

}  // namespace replayslots
