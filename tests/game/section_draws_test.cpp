// Every frame of every section in a handful of draws: the headless backend batches the draws as
// the real one does (the same list, the same decision whether a sprite joins the open draw), so
// its count is the real backend's, and every frame of the eight runs is counted here. The real
// backend's windows under Xvfb show the two counts agree.
#include "game/section_draws.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/headless/headless.h"

namespace {

class SectionDrawsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        headless::Reset();
        headless::SetDrawRecording(false);
        benchsections::LoadSectionTables();
        sectiondraws::StartScreenSystem();
    }
    void TearDown() override {
        cMenuSystem::GetInstance().ResetStack();
        cGameSystem::GetInstance().ResetToIdle();
        cGameSystem::GetInstance().Reset();
        cInputSystem::GetInstance().ReleaseAll();
        headless::Reset();
    }
};

TEST_P(SectionDrawsTest, EveryFrameTakesAHandfulOfDraws) {
    const benchsections::SectionRun& run = *sectiondraws::kRuns[GetParam()];
    benchsections::RestartSection(run);
    int most = 0, mostAt = 0, over = 0;
    std::ostringstream overFrames;
    const auto counted = [&](int frame) {
        const int draws = headless::DrawCallsLastFrame();
        if (draws > most) {
            most = draws;
            mostAt = frame;
        }
        if (draws > sectiondraws::kMostDraws && over++ < 10)
            overFrames << " " << frame << " (" << draws << ")";
    };
    ASSERT_TRUE(sectiondraws::DrawFrames(run, 1, run.endFrame, counted))
        << "the game ended before frame " << run.endFrame;
    RecordProperty("most_draws", most);
    RecordProperty("most_draws_at", mostAt);
    EXPECT_EQ(over, 0) << over << " frames over " << sectiondraws::kMostDraws
                       << " draws:" << overFrames.str();
    EXPECT_GT(most, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SectionDrawsTest, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sectiondraws::kRunNames[info.param]);
                         });

}  // namespace
