// The replay list and a full game's detail screen drawn by the real backend into a render target
// and read back, side by side, compared with a checked reference picture. Needs an X display
// (Xvfb with Mesa is enough); without one the test skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/system_conf.h"
#include "game/menu_factories.h"
#include "game/menu_system.h"
#include "menus/menu_title_replay_select.h"
#include "menus/replay_slot_fixtures.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Anti-aliased text and filtered edges may differ by a few levels between Mesa builds.
constexpr int kChannelTolerance = 24;
constexpr double kMaxChangedShare = 0.0005;

using testsupport::Picture;

class ReplaySelectXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            menu.LoadCsv("data/img/System/System_Title.csv");
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        m_Rotation = cSystemConf::GetInstance().values[kSettingScreenRotation];
        cSystemConf::GetInstance().values[kSettingScreenRotation] = 0;
        g_ReplayListPosition = ReplayListPosition{};
        menu.ResetStack();
        frame = CreateRenderTargetImage(kWidth, kHeight, 0);
        ASSERT_GT(frame, 0);
        SetTextureFilterMode(0);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        cSystemConf::GetInstance().values[kSettingScreenRotation] = m_Rotation;
        menu.ResetStack();
        if (frame > 0) DeleteHandle(frame);
        SetDrawTarget(kBackBuffer);
    }

    Picture DrawStack() {
        SetDrawTarget(frame);
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
        menu.Draw();
        return testsupport::ReadImage(frame);
    }

    cMenuSystem& menu = cMenuSystem::GetInstance();
    ImageHandle frame = 0;
    int m_Rotation = 0;
};

TEST_F(ReplaySelectXvfbTest, ReplayListAndDetailLookAsChecked) {
    testsupport::cTempFolder folder;
    folder.MakeFolder("Replay");
    using namespace replayslots;
    WriteSlot(folder, 0, Bytes(Game("ALICE", 1, 1, 3)));
    std::vector<uint8_t> damaged = Bytes(Game("ZED", 1, 1, 3));
    damaged.resize(100);
    WriteSlot(folder, 1, damaged);
    WriteSlot(folder, 3, Bytes(Game("BOB", 0, 2, 4)));
    WriteSlot(folder, 4, Bytes(Game("CAROL", 2, 3, 8)));
    testsupport::cScopedCurrentFolder current(folder.Path());

    std::vector<Picture> states;
    // The list from the main menu, the cursor on the full game.
    g_ReplayListPosition.row = 3;
    menu.tasks.push_back(MakeMenuTitle());
    menu.tasks.push_back(MakeMenuTitleReplaySelect(true));
    menu.backdropAlpha = 100;
    states.push_back(DrawStack());
    // Its detail, the cursor on the fourth section.
    menu.tasks.push_back(MakeMenuTitleReplayDetail(3));
    menu.tasks.back()->cursor = 4;
    states.push_back(DrawStack());

    for (const Picture& state : states) {
        ASSERT_EQ(state.width, kWidth);
        ASSERT_EQ(state.height, kHeight);
    }
    const Picture actual = testsupport::PlaceSideBySide(states);
    testsupport::ExpectLikeReference(actual, "replay_select", kChannelTolerance, kMaxChangedShare);
}

}  // namespace
