// Play data for the Chronicle screens' tests: every ranking place and statistic known.
#pragma once

#include <cstdio>

#include "game/play_data_format.h"

namespace chronicle {

// Ten named places a level apart: level l, place p (1..10) scores (l + 1) * 1,0000,0000 - p, its
// sections 1..7 score s * 1000 + p, and the parameters step with the place.
inline PlayDataImage FixtureImage() {
    PlayDataImage image;
    image.sentinel = kPlayDataSentinel;
    image.progress.fill(-1);
    for (size_t l = 0; l < 4; ++l) {
        for (size_t e = 0; e < 10; ++e) {
            RankingEntry& entry = image.rankings[l][e];
            const int place = static_cast<int>(e) + 1;
            entry.score = static_cast<int64_t>(l + 1) * 100000000 - place;
            std::snprintf(entry.name, sizeof entry.name, "L%dP%d", static_cast<int>(l), place);
            entry.params.speedCode = place % 5;
            entry.params.shotType = place % 3;
            entry.params.spellType = (place + 1) % 3;
            entry.params.lifeCapCode = l == 3 ? 5 : place % 5;
            for (size_t s = 1; s <= 7; ++s)
                entry.records[s].score = static_cast<int64_t>(s) * 1000 + place;
            entry.records[8].clearRank = place;
            entry.records[8].rate = 12345;
            entry.records[8].score = 5;
            entry.feverTime = 1234;
        }
    }
    const int32_t counts[4][6] = {{11, 12, 13, 14, 15, 16},
                                  {21, 22, 23, 24, 25, 26},
                                  {31, 32, 33, 34, 35, 36},
                                  {41, 0, 0, 44, 45, 46}};
    for (size_t l = 0; l < 4; ++l) {
        PlayStats& s = image.stats[l];
        s.playCount = counts[l][0];
        s.fullSequenceCount = counts[l][1];
        s.practiceCount = counts[l][2];
        s.clearCount = counts[l][3];
        s.continueCount = counts[l][4];
        s.retryCount = counts[l][5];
    }
    image.playTime = 3 * 3600 + 25 * 60 + 7;
    return image;
}

}  // namespace chronicle
