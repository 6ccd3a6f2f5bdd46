// The GL draws the densest frames take on the real backend, by the kit's own counter, each frame
// drawn whole as the main loop draws it (the game, the score display, the events and the menus
// into the game screen, and that onto the back buffer): every section and boss on Lunatic, as
// the section bench plays them, at its densest frame and the frames about it, Boss3's frames
// through the sisters' name cards one by one, and the busy frame of play. Their sprites take
// many pictures on several pages and every blend mode in turn, and still go out in a handful of
// draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "../../bench/busy_field.h"
#include "../../bench/section_runs.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "platform/sdl/sdl_stats.h"
#include "support/xvfb_support.h"

namespace {

// Hundreds of draws a frame were what these frames took when pictures and blend modes split them.
constexpr int kMostDraws = 15;

// The screen system's table, the effects' shaders and the game screen, as the program starts
// them; once.
void StartScreenSystem() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (screen.gameScreen > 0) return;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOVRA_DATA_DIR);
    LoadShaders();
    screen.LoadCsv(cScreenSystem::kTablePath);
    screen.CreateTargets();
    std::filesystem::current_path(before);
}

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
        StartScreenSystem();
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

}  // namespace
