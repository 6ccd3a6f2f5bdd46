// The replay list and a full game's detail screen drawn by the real backend into a render target
// and read back, side by side, compared with a checked reference picture. Needs an X display
// (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/system_conf.h"
#include "game/menu_factories.h"
#include "menu_xvfb_fixture.h"
#include "menus/menu_title_replay_select.h"
#include "menus/replay_slot_fixtures.h"

namespace {

using testsupport::Picture;

class ReplaySelectXvfbTest : public MenuXvfbFixture {
protected:
    void SetUp() override {
        MenuXvfbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_Rotation = cSystemConf::GetInstance().values[kSettingScreenRotation];
        m_RotationSaved = true;
        cSystemConf::GetInstance().values[kSettingScreenRotation] = 0;
        g_ReplayListPosition = ReplayListPosition{};
    }

    void TearDown() override {
        if (m_RotationSaved) cSystemConf::GetInstance().values[kSettingScreenRotation] = m_Rotation;
        MenuXvfbFixture::TearDown();
    }

    int m_Rotation = 0;
    bool m_RotationSaved = false;
};

TEST_F(ReplaySelectXvfbTest, ReplayListAndDetailLookAsChecked) {
    testsupport::cTempFolder folder;
    folder.MakeFolder("Replay");
    using namespace replayslots;
    WriteSlot(folder, 0, Bytes(Game("ALICE", PlayMode::Practice, 1, 3)));
    std::vector<uint8_t> damaged = Bytes(Game("ZED", PlayMode::Practice, 1, 3));
    damaged.resize(100);
    WriteSlot(folder, 1, damaged);
    WriteSlot(folder, 3, Bytes(Game("BOB", PlayMode::FullGame, 2, 4)));
    WriteSlot(folder, 4, Bytes(Game("CAROL", PlayMode::Extra, 3, 8)));
    testsupport::cScopedCurrentFolder current(folder.Path());

    std::vector<Picture> states;
    // The list from the main menu, the cursor on the full game.
    g_ReplayListPosition.row = 3;
    menu.PushTask(MakeMenuTitle());
    menu.PushTask(MakeMenuTitleReplaySelect(true));
    menu.SetBackdropAlpha(100);
    states.push_back(DrawStack());
    // Its detail, the cursor on the fourth section.
    menu.PushTask(MakeMenuTitleReplayDetail(3));
    menu.GetTop()->cursor = 4;
    states.push_back(DrawStack());

    ExpectStatesLikeReference(states, "replay_select");
}

}  // namespace
