// The cloud warning drawn by the real backend: the panel with its cloud diagram and typed lines,
// and the system view with its heroines and critical rate, each painted into the warning's own
// picture and laid on the game screen; read back side by side and compared with a checked
// reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "events/event_st2_warning.h"
#include "game/game_event.h"
#include "platform/kit.h"
#include "support/test_support.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

class St2WarningXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        {
            testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
            if (!cGameEvent::GetInstance().FindImgData("St2_CloudBar"))
                cGameEvent::GetInstance().LoadCsv("data/img/System/System_GameEvent.csv");
            cFontSystem::GetInstance();
        }
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        m_SavedGeometry = g;
        g.SetStandardScreen();
        g.SetStandardPlayArea();
        m_Frame = CreateRenderTargetImage(testsupport::kFrameWidth, testsupport::kFrameHeight, 0);
        ASSERT_GT(m_Frame, 0);
        // The warning lays its panel back on the game screen: here, the frame read back.
        cScreenSystem& screen = cScreenSystem::GetInstance();
        m_SavedGameScreen = screen.gameScreen;
        screen.gameScreen = m_Frame;
        SetTextureFilterMode(0);
        SetTextureWrapMode(3, -1);
        m_Warning = std::make_unique<cEventSt2_Warning>(nullptr);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        m_Warning.reset();
        cScreenSystem& screen = cScreenSystem::GetInstance();
        screen.gameScreen = m_SavedGameScreen;
        screen.StopShake();
        if (m_Frame > 0) DeleteHandle(m_Frame);
        SetDrawTarget(kBackBuffer);
        cScreenGeometry::GetInstance() = m_SavedGeometry;
    }

    // Runs the warning up to and including the update with counter last, reseeded as the game
    // does, and draws it over a cleared frame.
    Picture DrawAfter(int last) {
        while (m_Warning->counter <= last) {
            SeedRandom(4000 + m_Warning->counter);
            m_Warning->Update();
        }
        testsupport::BeginCleanDraw(m_Frame);
        m_Warning->Draw();
        return testsupport::ReadImage(m_Frame);
    }

    std::unique_ptr<cEventSt2_Warning> m_Warning;
    ImageHandle m_Frame = 0;
    ImageHandle m_SavedGameScreen = 0;
    cScreenGeometry m_SavedGeometry;
};

TEST_F(St2WarningXvfbTest, CloudDiagramAndSystemViewLookAsChecked) {
    // The diagram with every line typed, then the heroines on the grid with the rate running.
    // Filtered, scaled pictures as well as text: the sprites' share.
    const std::vector<Picture> states = {DrawAfter(440), DrawAfter(700)};
    testsupport::ExpectFramesLikeReference(states, "st2_warning", testsupport::kSpriteChangedShare);
}

}  // namespace
