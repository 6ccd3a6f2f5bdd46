// The GL draws the densest frames take on the real backend, by the kit's own counter, each frame
// drawn whole as the main loop draws it (the game, the score display, the events and the menus
// into the game screen, and that onto the back buffer): every section and boss on Lunatic, as
// the section bench plays them, at its densest frame and the frames about it, Boss3's frames
// through the sisters' name cards one by one, and the busy frame of play. Their sprites take
// many pictures on several pages and every blend mode in turn, and still go out in a handful of
// draws. And windows of the frames that once split most, where the headless backend's count,
// which the sweep of every frame takes (section_draws_test.cpp), is the real backend's.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../../bench/busy_field.h"
#include "child_process.h"
#include "game/section_draws.h"
#include "platform/sdl/sdl_stats.h"
#include "support/xvfb_support.h"

namespace {

// Hundreds of draws a frame were what these frames took when pictures and blend modes split them.
using sectiondraws::kMostDraws;

// The frame as it stands drawn whole twice (the first may fill caches); the draws of the second.
int DrawsOfAWholeFrame() {
    benchsections::DrawWholeFrame();
    benchsections::DrawWholeFrame();
    return kit::sdl::DrawCallsLastFrame();
}

struct DenseRun {
    const char* name;
    const benchsections::SectionRun* run;  // nullptr: the busy frame of play
    // Frames checked one by one besides the densest and its neighbours.
    int sweepFrom = 0, sweepTo = -1;
};

void PrintTo(const DenseRun& run, std::ostream* out) {
    *out << run.name;
}

class DenseFrameDrawsTest : public ::testing::TestWithParam<DenseRun> {
protected:
    void SetUp() override {
        if (!testsupport::HaveDisplay()) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(testsupport::StartKitOnce()) << "the kit did not start";
        benchsections::LoadSectionTables();
        sectiondraws::StartScreenSystem();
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
    const DenseRun& dense = GetParam();
    if (dense.run == nullptr) {
        busyframe::BusyField field;
        EXPECT_LE(DrawsOfAWholeFrame(), kMostDraws);
        return;
    }
    const benchsections::SectionRun& run = *dense.run;
    const int densest = benchsections::DensestFrame(run);
    ASSERT_GT(densest, 0) << "the game ended before the frames watched";
    std::vector<int> frames;
    for (int frame = dense.sweepFrom; frame <= dense.sweepTo; ++frame) frames.push_back(frame);
    for (int frame = densest - 2; frame <= densest + 2; ++frame) frames.push_back(frame);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    for (const int frame : frames) {
        if (frame < 1 || frame > run.endFrame) continue;
        ASSERT_TRUE(benchsections::PlayTo(run, frame)) << "the game ended before frame " << frame;
        const int draws = DrawsOfAWholeFrame();
        ASSERT_GT(draws, 0) << "frame " << frame << " drew nothing";
        EXPECT_LE(draws, kMostDraws) << "frame " << frame << " (the densest: " << densest << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , DenseFrameDrawsTest,
    ::testing::Values(DenseRun{"Session1", &benchsections::kSession1},
                      DenseRun{"Session2", &benchsections::kSession2, 15300, 15330},
                      DenseRun{"Session3", &benchsections::kSession3},
                      DenseRun{"Boss1", &benchsections::kBoss1},
                      DenseRun{"Boss2", &benchsections::kBoss2},
                      // The sisters come at 2710, their name cards over them.
                      DenseRun{"Boss3", &benchsections::kBoss3, 2690, 2740},
                      DenseRun{"Final", &benchsections::kFinal},
                      DenseRun{"Extra", &benchsections::kExtra}, DenseRun{"BusyPlayer", nullptr}),
    [](const ::testing::TestParamInfo<DenseRun>& info) { return info.param.name; });

// A window of a run's frames, played and drawn frame by frame.
struct Window {
    int run;  // in sectiondraws::kRuns
    int from, to;
};

void PrintTo(const Window& w, std::ostream* out) {
    *out << sectiondraws::kRunNames[w.run] << " " << w.from << "-" << w.to;
}

// The frame before the window is drawn first, uncounted, in either process: so the glyphs of the
// window's text are on the pages in both, whatever each drew before.
int WarmUpFrame(const Window& w) {
    return w.from - 1;
}

// The headless backend's count of each frame of the window, from section_draws in a process of
// its own.
std::map<int, int> HeadlessDraws(const Window& w) {
    child::cChildProcess::Launch launch;
    launch.program = TOVRA_SECTION_DRAWS_EXE;
    launch.arguments = {std::to_string(w.run), std::to_string(WarmUpFrame(w)),
                        std::to_string(w.to)};
    launch.environment = child::EnvironmentWithout({});
    launch.keepOutput = true;
    child::cChildProcess counter;
    std::map<int, int> draws;
    if (!counter.Start(launch)) return draws;
    counter.WaitForEnd();
    std::cerr << counter.Err();  // what it says of a failure, in the test's output
    std::istringstream out(counter.Out());
    for (int frame = 0, count = 0; out >> frame >> count;) draws[frame] = count;
    return draws;
}

class HeadlessCountTest : public DenseFrameDrawsTest {};

// The real backend's draws of each frame are the headless backend's, and no more than a handful:
// the frames of a laser's rays among the bullets and lasers, drawn apart from them before the rays
// were put on the pages.
TEST_F(HeadlessCountTest, IsTheRealBackendsCountInTheFramesThatSplitMost) {
    const Window windows[] = {{1, 20093, 20122}, {3, 3396, 3415}, {6, 11372, 11390},
                              {6, 17440, 17465}, {7, 7251, 7265}, {7, 9970, 9985},
                              {7, 12196, 12215}};
    for (const Window& w : windows) {
        SCOPED_TRACE(::testing::PrintToString(w));
        const std::map<int, int> headless = HeadlessDraws(w);
        ASSERT_EQ(headless.size(), static_cast<size_t>(w.to - WarmUpFrame(w) + 1));
        const benchsections::SectionRun& run = *sectiondraws::kRuns[w.run];
        benchsections::RestartSection(run);
        ASSERT_TRUE(sectiondraws::DrawFrames(run, WarmUpFrame(w), w.to, [&](int f) {
            if (f < w.from) return;
            const int draws = kit::sdl::DrawCallsLastFrame();
            EXPECT_EQ(draws, headless.at(f)) << "frame " << f;
            EXPECT_LE(draws, kMostDraws) << "frame " << f;
        }));
    }
}

}  // namespace
