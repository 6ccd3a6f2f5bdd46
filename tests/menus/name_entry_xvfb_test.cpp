// The ranking name entry drawn by the real backend into a render target and read back, compared
// with a checked reference picture: a sixth place being named, the cursor on the end cell. Needs
// an X display (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <cstring>

#include "core/system_conf.h"
#include "game/game_system.h"
#include "game/play_data.h"
#include "game/score_system.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_name_entry.h"

namespace {

class NameEntryXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        m_SavedConf = cSystemConf::GetInstance();
        MenuXvfbFixture::SetUp();
    }

    void TearDown() override {
        MenuXvfbFixture::TearDown();
        if (!testsupport::KitStarted()) return;
        static_cast<SystemConfImage&>(cSystemConf::GetInstance()) = m_SavedConf;
        cPlayData::GetInstance().Clear();
    }

    SystemConfImage m_SavedConf;
};

TEST_F(NameEntryXvfbTest, NameEntryLooksAsChecked) {
    // Normal's ranking at 1000,0000 .. 100,0000: a total of 545,6789 places sixth.
    auto& table = cPlayData::GetInstance().rankings[1];
    for (size_t j = 0; j < table.size(); ++j)
        table[j].score = 1000000 * static_cast<int64_t>(10 - j);
    PlayParams& params = cGameSystem::GetInstance().params;
    params = PlayParams{};
    params.level = 1;
    cScoreSystem& scores = cScoreSystem::GetInstance();
    scores.ResetRecords();
    scores.params = &params;
    scores.records[1].score = 3456789;
    scores.records[2].score = 2000000;
    std::strcpy(cSystemConf::GetInstance().name, "PILOT");

    menu.PushTask(MakeMenuNameEntry());
    auto* screen = dynamic_cast<cMenu_NameEntry*>(menu.GetTop());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->place, 6);
    // The caret and the place shown; the highlight at its brightest on the end cell.
    screen->counter = 0;
    screen->phase = 90;
    screen->grid.column = 9;
    screen->grid.row = 3;

    ExpectStatesLikeReference({DrawStack()}, "name_entry");
}

}  // namespace
