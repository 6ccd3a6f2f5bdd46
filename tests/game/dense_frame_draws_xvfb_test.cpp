// The GL draws the densest frames take on the real backend, by the kit's own counter: the traced
// frames of the sections on Lunatic (as the section bench plays them) and the busy frame of play.
// Their sprites take many pictures on several pages and every blend mode in turn, and still go
// out in a handful of draws.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "../../bench/busy_field.h"
#include "../../bench/section_runs.h"
#include "platform/sdl/sdl_stats.h"
#include "support/xvfb_support.h"

namespace {

// Hundreds of draws a frame were what these frames took when pictures and blend modes split them.
constexpr int kMostDraws = 15;

// The game's draw pass into the back buffer, twice (the first may fill caches); the draws of the
// second.
int DrawsOfAFrame() {
    for (int i = 0; i < 2; ++i) {
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        cGameSystem::GetInstance().Draw(false, true);
        PresentFrame();
        PumpWindowMessages();
    }
    return kit::sdl::DrawCallsLastFrame();
}

struct DenseFrame {
    const char* name;
    // Brings the game to the frame and returns its draws; -1 when it could not.
    std::function<int()> drawsOfTheFrame;
};

void PrintTo(const DenseFrame& frame, std::ostream* out) {
    *out << frame.name;
}

int DrawsOfSectionFrame(const benchsections::SectionRun& run, int frame) {
    if (!benchsections::PlayTo(run, frame)) return -1;
    return DrawsOfAFrame();
}

class DenseFrameDrawsTest : public ::testing::TestWithParam<DenseFrame> {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        benchsections::LoadSectionTables();
    }
    void TearDown() override {
        if (!testsupport::KitStarted()) return;
        cMenuSystem::GetInstance().ResetStack();
        cGameSystem::GetInstance().ResetToIdle();
        cGameSystem::GetInstance().Reset();
        cInputSystem::GetInstance().ReleaseAll();
    }
};

TEST_P(DenseFrameDrawsTest, TakesAHandfulOfDraws) {
    const int draws = GetParam().drawsOfTheFrame();
    ASSERT_GT(draws, 0) << "the frame was not reached";
    EXPECT_LE(draws, kMostDraws);
}

INSTANTIATE_TEST_SUITE_P(
    , DenseFrameDrawsTest,
    ::testing::Values(
        DenseFrame{"Session2_15320",
                   [] { return DrawsOfSectionFrame(benchsections::kSession2, 15320); }},
        DenseFrame{"Session3_10390",
                   [] { return DrawsOfSectionFrame(benchsections::kSession3, 10390); }},
        DenseFrame{"BusyPlayer",
                   [] {
                       busyframe::BusyField field;
                       return DrawsOfAFrame();
                   }}),
    [](const ::testing::TestParamInfo<DenseFrame>& info) { return info.param.name; });

}  // namespace
