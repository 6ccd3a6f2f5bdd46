// The Chronicle screens' ground: a play-data file written into a throw-away folder and loaded as
// the game loads it, and the texts the screens draw, found by place.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/play_data.h"
#include "game/play_data_format.h"
#include "menus/menu_fixture.h"
#include "support/test_support.h"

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

class ChronicleFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        m_Saved = cPlayData::GetInstance().Image();
        m_Folder.MakeFolder("Save");
    }

    void TearDown() override {
        static_cast<PlayDataImage&>(cPlayData::GetInstance()) = m_Saved;
        MenuFixture::TearDown();
    }

    // The image as a play-data file, loaded by the play data.
    void Load(const PlayDataImage& image) {
        ASSERT_TRUE(testsupport::WriteFileBytes(m_Folder.File("Save/PlayData.vorn"),
                                                EncodePlayData(image, 77)));
        ASSERT_TRUE(cPlayData::GetInstance().Load(kPlayDataPath));
    }

    // The final boss beaten on Normal, or on nothing.
    static void SetExtraUnlocked(bool unlocked) {
        cPlayData& data = cPlayData::GetInstance();
        for (size_t level = 10; level <= 13; ++level) data.progress[level] = 0;
        if (unlocked) data.progress[11] = 7;
    }

    // The top screen drawn alone; its text draws.
    static std::vector<kit::DrawRecord> DrawTop() {
        headless::ClearDrawCalls();
        Tasks().back()->Draw();
        return TextDraws();
    }

    // The draw of the text at its left edge (x, y), or nullptr.
    static const kit::DrawRecord* TextAt(const std::vector<kit::DrawRecord>& draws, int x, int y) {
        for (const kit::DrawRecord& r : draws)
            if (r.x == x && r.y == y) return &r;
        return nullptr;
    }

    // The draw of the text whose right edge is at x (width over at most 24 characters).
    static const kit::DrawRecord* TextRightAt(const std::vector<kit::DrawRecord>& draws, int x,
                                              int y) {
        for (const kit::DrawRecord& r : draws)
            if (r.y == y && r.x + MeasureTextWidthWithFont(r.text.c_str(), 24, r.handle, 0) == x)
                return &r;
        return nullptr;
    }

    static bool Shows(const std::vector<kit::DrawRecord>& draws, const std::string& text) {
        for (const kit::DrawRecord& r : draws)
            if (r.text == text) return true;
        return false;
    }

    testsupport::cTempFolder m_Folder;
    testsupport::cScopedCurrentFolder m_Current{m_Folder.Path()};

private:
    PlayDataImage m_Saved;
};

}  // namespace chronicle
