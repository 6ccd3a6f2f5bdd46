// The cloud warning drawn by the real backend: the panel with its cloud diagram and typed lines,
// and the system view with its heroines and critical rate, each painted into the warning's own
// picture and laid on the game screen; read back side by side and compared with a checked
// reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "event_xvfb_ground.h"
#include "events/event_st2_warning.h"
#include "support/xvfb_support.h"

namespace {

using testsupport::Picture;

class St2WarningXvfbTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        m_Ground.Begin();
        m_Warning = std::make_unique<cEventSt2_Warning>(nullptr);
    }

    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        m_Warning.reset();
        m_Ground.End();
    }

    // Runs the warning up to and including the update with counter last, reseeded as the game
    // does, and draws it over a cleared frame.
    Picture DrawAfter(int last) {
        while (m_Warning->counter <= last) {
            SeedRandom(4000 + m_Warning->counter);
            m_Warning->Update();
        }
        testsupport::BeginCleanDraw(m_Ground.frame);
        m_Warning->Draw();
        return testsupport::ReadImage(m_Ground.frame);
    }

    std::unique_ptr<cEventSt2_Warning> m_Warning;
    cEventXvfbGround m_Ground;
};

TEST_F(St2WarningXvfbTest, CloudDiagramAndSystemViewLookAsChecked) {
    // The diagram with every line typed, then the heroines on the grid with the rate running.
    // Filtered, scaled pictures as well as text: the sprites' share.
    const std::vector<Picture> states = {DrawAfter(440), DrawAfter(700)};
    testsupport::ExpectFramesLikeReference(states, "st2_warning", testsupport::kSpriteChangedShare);
}

}  // namespace
