// The cloud warning drawn by the real backend: the panel with its cloud diagram and typed lines,
// and the system view with its heroines and critical rate, each painted into the warning's own
// picture and laid on the game screen; read back side by side and compared with a checked
// reference picture. Needs an X display; without one the test skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

namespace fs = std::filesystem;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Filtered, scaled pictures and anti-aliased text may differ by a few levels between Mesa builds.
constexpr int kChannelTolerance = 24;
constexpr double kMaxChangedShare = 0.002;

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
        m_Frame = CreateRenderTargetImage(kWidth, kHeight, 0);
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
        SetDrawTarget(m_Frame);
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        SetDrawColorScale(255, 255, 255);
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
    const std::vector<Picture> states = {DrawAfter(440), DrawAfter(700)};
    Picture actual;
    actual.width = kWidth * static_cast<int>(states.size());
    actual.height = kHeight;
    actual.rgba.assign(static_cast<size_t>(actual.width) * actual.height * 4, 0);
    for (size_t s = 0; s < states.size(); ++s) {
        ASSERT_EQ(states[s].width, kWidth) << s;
        ASSERT_EQ(states[s].height, kHeight) << s;
        for (int y = 0; y < kHeight; ++y) {
            const auto from = states[s].rgba.begin() + static_cast<std::ptrdiff_t>(y) * kWidth * 4;
            auto to = actual.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * actual.width +
                                             static_cast<std::ptrdiff_t>(s) * kWidth) *
                                                4;
            std::copy(from, from + kWidth * 4, to);
        }
    }
    for (size_t i = 3; i < actual.rgba.size(); i += 4) actual.rgba[i] = 255;

    const fs::path reference = fs::path(TOVRA_SOURCE_DIR) / "tests/data/st2_warning_reference.png";
    const fs::path written = fs::temp_directory_path() / "st2_warning_actual.png";
    Picture expected;
    const bool loaded = testsupport::ReadPngFile(reference, expected);
    const bool sameSize =
        loaded && expected.width == actual.width && expected.height == actual.height;
    const double changed =
        sameSize ? testsupport::ChangedShare(actual, expected, kChannelTolerance) : 1.0;
    if (!sameSize || changed > kMaxChangedShare) {
        // For a look at what was drawn; the reference itself is never rewritten here.
        testsupport::WritePngFile(written.string(), actual.width, actual.height, actual.rgba);
    }
    ASSERT_TRUE(loaded) << "no reference at " << reference << "; this run drew " << written;
    ASSERT_TRUE(sameSize) << "reference is " << expected.width << "x" << expected.height;
    EXPECT_LE(changed, kMaxChangedShare) << "differs from the reference; this run drew " << written;
}

}  // namespace
