// The Chronicle screens' ground: the fixture play data written into a throw-away folder and
// loaded as the game loads it, and the texts the screens draw, found by place.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/play_data.h"
#include "game/play_data_format.h"
#include "menus/menu_fixture.h"
#include "play_data_fixture.h"
#include "support/test_support.h"

namespace chronicle {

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
