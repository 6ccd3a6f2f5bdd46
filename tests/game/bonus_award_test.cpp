// Bonus awards: the level thresholds and their pay, stage bonuses, the display's progress
// figures, and the banner's timing, merging, pay and drawing.
#include "game/bonus_award.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/sound_system.h"
#include "game/score_system.h"
#include "game_fixture.h"
#include "platform/headless/headless.h"
#include "platform/kit_math.h"
#include "support/test_support.h"

namespace {

// This is the index in the sound system's effects whose request flag marks the banner's sound.
constexpr int kBannerSound = 20;

class BonusAwardTest : public ::testing::Test {
protected:
    // current is pointed at records[1] before any test writes rate, kills or score through it, and
    // the boss section is cleared so that levels are checked.
    void SetUp() override {
        headless::Reset();
        bonus.Reset();
        score.ResetRecords();
        score.current = &score.records[1];
        score.feverMax = 600;
        score.bossSection = 0;
        ClearRequests();
    }
    // feverMax is put back to 600, the figure the fixture starts every test with.
    void TearDown() override {
        bonus.Reset();
        score.ResetRecords();
        score.feverMax = 600;
    }

    // Clearing every effect's flag makes BannerSoundRequested report only the steps that come
    // after.
    static void ClearRequests() {
        for (auto& effect : cSoundSystem::GetInstance().effects) effect.requested = 0;
    }
    static bool BannerSoundRequested() {
        return cSoundSystem::GetInstance().effects[kBannerSound].requested != 0;
    }

    // A banner as seen when it begins: its kind, its merged amount and how many awards it took.
    // The defaulted == lets whole vectors be compared.
    struct Banner {
        int kind;
        int64_t amount;
        int count;
        bool operator==(const Banner&) const = default;
    };
    // Steps until the queue is empty, noting every banner as it begins.
    std::vector<Banner> RunBanners() {
        std::vector<Banner> banners;
        for (int update = 0; update < 10000 && bonus.HasPendingAwards(); ++update) {
            const bool begins = bonus.bannerFrame == 0;
            bonus.Step();
            if (begins)
                banners.push_back({bonus.bannerKind, bonus.bannerAmount, bonus.bannerCount});
        }
        return banners;
    }

    cGameBonus& bonus = cGameBonus::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
};

// Each award pays the new level x the rate x 100000. For example, rate 10000 from level 0 queues 1
// x 10000 x 100000. Fever rises 300 a level from 900: 900 gives level 1, 1200 gives level 2, and
// 1499 falls short of 1500.
TEST_F(BonusAwardTest, EachKindRisesOneLevelACheckAtItsThreshold) {
    struct Case {
        int rate, feverMax, kills, erased;
        std::array<int, 4> before, after;
        std::vector<BonusAward> queued;
    };
    const Case cases[] = {
        {9999, 899, 99, 99, {0, 0, 0, 0}, {0, 0, 0, 0}, {}},
        {10000, 0, 0, 0, {0, 0, 0, 0}, {1, 0, 0, 0}, {{0, 1LL * 10000 * 100000}}},
        {45000, 0, 0, 0, {2, 0, 0, 0}, {3, 0, 0, 0}, {{0, 3LL * 45000 * 100000}}},
        {45000, 0, 0, 0, {3, 0, 0, 0}, {3, 0, 0, 0}, {}},  // the next needs 80000
        {1, 900, 0, 0, {1, 0, 0, 0}, {1, 1, 0, 0}, {{1, 1LL * 1 * 100000}}},
        {500, 1499, 0, 0, {1, 1, 0, 0}, {1, 2, 0, 0}, {{1, 2LL * 500 * 100000}}},
        {500, 1499, 0, 0, {1, 2, 0, 0}, {1, 2, 0, 0}, {}},  // 1500 for level 3
        {500, 0, 100, 0, {1, 0, 0, 0}, {1, 0, 1, 0}, {{2, 1LL * 500 * 100000}}},
        {500, 0, 199, 0, {1, 0, 1, 0}, {1, 0, 1, 0}, {}},
        {500, 0, 0, 300, {1, 0, 0, 2}, {1, 0, 0, 3}, {{3, 3LL * 500 * 100000}}},
        // All four in one check, in kind order, each paid at the rate read first.
        {20000,
         1200,
         700,
         100,
         {1, 1, 6, 0},
         {2, 2, 7, 1},
         {{0, 2LL * 20000 * 100000},
          {1, 2LL * 20000 * 100000},
          {2, 7LL * 20000 * 100000},
          {3, 1LL * 20000 * 100000}}},
        // Level 99 is the last; a level past the 64-bit thresholds is never reached.
        {2147483647, 1000000, 1000000, 1000000, {99, 99, 99, 99}, {99, 99, 99, 99}, {}},
        {2147483647, 0, 0, 0, {60, 0, 0, 0}, {60, 0, 0, 0}, {}},
    };
    // Each case starts from a reset bonus with only its levels and four figures set, so no award
    // queued by an earlier case is counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " fever " << c.feverMax << " kills "
                                        << c.kills << " erased " << c.erased);
        bonus.Reset();
        bonus.levels = c.before;
        score.current->rate = c.rate;
        score.feverMax = c.feverMax;
        score.current->kills = c.kills;
        score.current->erased = c.erased;
        bonus.CheckLevels();
        EXPECT_EQ(bonus.levels, c.after);
        ASSERT_EQ(bonus.awards.size(), c.queued.size());
        for (size_t i = 0; i < c.queued.size(); ++i) {
            EXPECT_EQ(bonus.awards[i].kind, c.queued[i].kind);
            EXPECT_EQ(bonus.awards[i].amount, c.queued[i].amount);
        }
    }

    // A rate of 45000 from level 0: one level per check up to 3, then nothing.
    bonus.Reset();
    score.current->rate = 45000;
    score.feverMax = 0;
    score.current->kills = score.current->erased = 0;
    // Five checks give only three levels: one level per check, and 45000 is below the 80000 that
    // level 4 needs.
    for (int check = 1; check <= 5; ++check) bonus.CheckLevels();
    EXPECT_EQ(bonus.levels[0], 3);
    ASSERT_EQ(bonus.awards.size(), 3u);
    // Each award pays at the level it reaches: 1, 2 and 3 x 45000 x 100000.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bonus.awards[i].amount, (i + 1) * 45000LL * 100000);
}

// Kind 5 pays rate x (count before + 1) x 1000000. For example, 1200 with 3 before pays 1200 x 4 x
// 1000000 = 4.8e9, past 32 bits, hence the int64_t amounts.
TEST_F(BonusAwardTest, StageBonusesPayTheRateTimesTheirNumberInMillions) {
    struct Case {
        int rate, countBefore;
        int64_t amount;
    };
    const Case cases[] = {
        {1200, 3, 1200LL * 4 * 1000000},  // the fourth of a section
        {1, 0, 1000000},
        {2147483647, 6, 2147483647LL * 7 * 1000000},
    };
    for (const Case& c : cases) {
        bonus.Reset();
        bonus.stageBonusCount = c.countBefore;
        score.current->rate = c.rate;
        EXPECT_FALSE(bonus.HasPendingAwards());
        bonus.AddStageBonus();
        EXPECT_EQ(bonus.GetStageBonusCount(), c.countBefore + 1);
        EXPECT_TRUE(bonus.HasPendingAwards());
        ASSERT_EQ(bonus.awards.size(), 1u);
        EXPECT_EQ(bonus.awards[0].kind, 5);
        EXPECT_EQ(bonus.awards[0].amount, c.amount);
    }
    // Reset clears the stage count and sets two slots.
    bonus.Reset();
    EXPECT_EQ(bonus.GetStageBonusCount(), 0);
    EXPECT_EQ(bonus.stageBonusSlots, 2);
    EXPECT_FALSE(bonus.HasPendingAwards());
}

// Progress is the percent of the way from one threshold to the next, truncated. For example, fever
// 750 at level 0 sits halfway from 600 to 900, which gives 50, while a rate of 1 against the first
// threshold of 10000 gives 0. It can go negative when the value is below the last threshold.
TEST_F(BonusAwardTest, ProgressIsThePercentBetweenTheLastThresholdAndTheNext) {
    struct Case {
        int kind, level, value;
        int64_t percent;
    };
    const Case cases[] = {
        {0, 0, 5000, 50},
        {0, 1, 15000, 50},
        {0, 2, 30000, 50},
        {0, 3, 20000, -50},
        {0, 0, 1, 0},
        {1, 0, 750, 50},
        {1, 1, 1050, 50},
        {1, 2, 1200, 0},
        {1, 0, 600, 0},
        {2, 0, 55, 55},
        {2, 3, 350, 50},
        {3, 0, 99, 99},
        {3, 7, 760, 60},
        // Past the 64-bit thresholds: no overflow, the lowest figure.
        {0, 60, 0, std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " level " << c.level << " value " << c.value);
        bonus.Reset();
        bonus.levels[static_cast<size_t>(c.kind)] = c.level;
        // Only the figure for the kind under test takes the case's value. The others stay at
        // values that leave their kinds' results unread.
        score.current->rate = c.kind == 0 ? c.value : 1;
        score.feverMax = c.kind == 1 ? c.value : 600;
        score.current->kills = c.kind == 2 ? c.value : 0;
        score.current->erased = c.kind == 3 ? c.value : 0;
        const int64_t progress[] = {bonus.GetRateProgress(), bonus.GetFeverProgress(),
                                    bonus.GetKillProgress(), bonus.GetEraseProgress()};
        EXPECT_EQ(progress[c.kind], c.percent);
    }
}

// The banner comes in at 760 and moves 40 a step to 400 by update 10. It stands there through
// update 91, then moves 40 a step to 40 at update 100, and the 101st step resets x and frame to 0
// and drops the award.
TEST_F(BonusAwardTest, ABannerSlidesInStandsAndSlidesOutOver101Updates) {
    score.current->score = 7;
    bonus.awards.push_back({5, 1000});
    // Position and frame after each update.
    struct Step {
        int update;
        double x;
        int frame;
    };
    const Step steps[] = {{1, 760.0, 1},   {2, 720.0, 2},   {10, 400.0, 10},  {11, 400.0, 11},
                          {91, 400.0, 91}, {92, 360.0, 92}, {100, 40.0, 100}, {101, 0.0, 0}};
    int done = 0;
    for (const Step& s : steps) {
        while (done < s.update) {
            bonus.Step();
            ++done;
            if (done == 1) {
                EXPECT_EQ(score.current->score, 1007) << "paid when the banner begins";
                EXPECT_TRUE(BannerSoundRequested());
                EXPECT_EQ(bonus.bannerY, 150.0);
                ClearRequests();
            }
            // The award stays pending through the whole slide-out and leaves only on the 101st
            // step.
            if (done < 101) EXPECT_TRUE(bonus.HasPendingAwards()) << done;
        }
        EXPECT_EQ(bonus.bannerX, s.x) << "after update " << s.update;
        EXPECT_EQ(bonus.bannerFrame, s.frame) << "after update " << s.update;
    }
    EXPECT_FALSE(bonus.HasPendingAwards());
    EXPECT_EQ(score.current->score, 1007) << "paid once";
    EXPECT_FALSE(BannerSoundRequested());
    // With nothing queued, a step leaves x and frame at their reset values.
    bonus.Step();  // nothing queued: nothing moves
    EXPECT_EQ(bonus.bannerX, 0.0);
    EXPECT_EQ(bonus.bannerFrame, 0);
}

// Only adjacent awards of one kind merge. In {0,5},{0,6},{1,7},{0,8}, the first two become 11 with
// count 2, while the final 8 stands alone because kind 1 lies between. The score always gains the
// full total, so merging loses no pay.
TEST_F(BonusAwardTest, WaitingAwardsOfOneKindShareABanner) {
    struct Case {
        std::vector<BonusAward> queued;
        std::vector<Banner> banners;
    };
    const Case cases[] = {
        {{{4, 100}, {4, 200}}, {{4, 300, 2}}},
        {{{4, 100}, {6, 0}, {4, 200}}, {{4, 100, 1}, {6, 0, 1}, {4, 200, 1}}},
        {{{0, 5}, {0, 6}, {1, 7}, {0, 8}}, {{0, 11, 2}, {1, 7, 1}, {0, 8, 1}}},
        {{{6, 0}, {6, 0}}, {{6, 0, 2}}},
    };
    for (const Case& c : cases) {
        bonus.Reset();
        score.current->score = 0;
        int64_t total = 0;
        for (const BonusAward& award : c.queued) {
            bonus.awards.push_back(award);
            total += award.amount;
        }
        EXPECT_EQ(RunBanners(), c.banners);
        EXPECT_EQ(score.current->score, total);
    }

    // One queued while a banner of its kind shows gets a banner of its own.
    bonus.Reset();
    bonus.awards.push_back({4, 100});
    for (int i = 0; i < 5; ++i) bonus.Step();
    bonus.awards.push_back({4, 200});
    std::vector<Banner> banners{{4, 100, 1}};
    const std::vector<Banner> rest = RunBanners();
    banners.insert(banners.end(), rest.begin(), rest.end());
    EXPECT_EQ(banners, (std::vector<Banner>{{4, 100, 1}, {4, 200, 1}}));

    // A failed spell card shows without sound or pay.
    bonus.Reset();
    ClearRequests();
    score.current->score = 55;
    bonus.awards.push_back({6, 0});
    bonus.Step();
    EXPECT_FALSE(BannerSoundRequested());
    EXPECT_EQ(score.current->score, 55);
    EXPECT_EQ(bonus.bannerX, 760.0);
}

class BonusDrawTest : public BonusAwardTest {
protected:
    // The picture tables are loaded once for the suite, from the data folder, before any test
    // draws.
    static void SetUpTestSuite() {
        testsupport::cScopedCurrentFolder data(TOVRA_DATA_DIR);
        cGameBonus::GetInstance().LoadCsv("data/img/System/System_Bonus.csv");
        cScoreSystem::GetInstance().LoadCsv("data/img/System/System_ScoreSystemImg.csv");
    }
};

// Each of the three passes is 7 calls: the banner picture and then six glyphs, five digits and a
// comma. The passes are a plain shadow at (760, 150), an inverted-alpha glow one pixel up and
// left, and an additive pass.
TEST_F(BonusDrawTest, TheBannerDrawsShadowInvertedGlowAndItself) {
    bonus.Draw();
    EXPECT_TRUE(headless::DrawCalls().empty()) << "nothing queued, nothing drawn";

    bonus.awards.push_back({2, 12345});
    bonus.Step();  // x 760
    headless::ClearDrawCalls();
    bonus.Draw();
    const ImageHandle picture = bonus.GetHandleAt("Bonus_Str", 0, 2, 0);
    const cImgData* red = score.FindImgData("Num_Red");
    ASSERT_NE(red, nullptr);
    struct Pass {
        int x, y, blend, param, colour;
    };
    // bannerFrame is 1 at the draw: glow 120 + trunc(120 sin 15).
    const int glow = 120 + static_cast<int>(120.0 * KitSin(15.0 * 0.01745277777777778));
    const Pass passes[] = {{760, 150, BlendNone, 255, 0},
                           {759, 149, BlendInvertAlpha, glow, 255},
                           {760, 150, BlendAdd, 255, 255}};
    const auto& calls = headless::DrawCalls();
    // Each pass: the picture, then "1,2345" in red from its last digit, centred 16 left.
    ASSERT_EQ(calls.size(), 3u * 7u);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto& image = calls[static_cast<size_t>(p * 7)];
        EXPECT_STREQ(image.op, "DrawImageRotated");
        EXPECT_EQ(image.handle, picture);
        EXPECT_EQ(image.x, passes[p].x);
        EXPECT_EQ(image.y, passes[p].y);
        EXPECT_EQ(image.scale, 1.0);
        EXPECT_EQ(image.blendMode, passes[p].blend);
        EXPECT_EQ(image.blendParam, passes[p].param);
        EXPECT_EQ(image.colorR, passes[p].colour);
        // Centred: 5 digits x 8 + 1 comma x 2 to the right of x - 16.
        const int pen = passes[p].x - 16 + 42;
        // Glyphs go right to left from the last digit, 16 apart, with the comma taking a narrower
        // step. So the comma lands at pen - 64 + 4 and the leading 1 at pen - 64 - 6.
        const auto& last = calls[static_cast<size_t>(p * 7 + 1)];
        EXPECT_EQ(last.handle, red->handles[5]);
        EXPECT_EQ(last.x, pen);
        EXPECT_EQ(last.y, passes[p].y - 4);
        const auto& comma = calls[static_cast<size_t>(p * 7 + 5)];
        EXPECT_EQ(comma.handle, red->handles[10]);
        EXPECT_EQ(comma.x, pen - 4 * 16 + 4);
        EXPECT_EQ(calls[static_cast<size_t>(p * 7 + 6)].x, pen - 4 * 16 - 6);
    }

    // The glow pulses with the frame, truncated: sin 180 with the game's 3.1415 is just above 0.
    struct Glow {
        int frame, param;
    };
    // Index 7 is the glow pass's picture; its parameter follows 120 + 120 sin(15 x frame degrees),
    // truncated. Frame 6 gives 239, frame 18 gives 1, and frame 2 gives 179 rather than 180
    // because of the truncation.
    for (const Glow& g : {Glow{0, 120}, Glow{6, 239}, Glow{12, 120}, Glow{18, 1}, Glow{2, 179}}) {
        bonus.bannerFrame = g.frame;
        headless::ClearDrawCalls();
        bonus.Draw();
        EXPECT_EQ(headless::DrawCalls()[7].blendParam, g.param) << "frame " << g.frame;
    }

    // A failed card's banner has no amount.
    bonus.Reset();
    bonus.awards.push_back({6, 0});
    bonus.Step();
    headless::ClearDrawCalls();
    bonus.Draw();
    // With no amount to show, each of the three passes draws only the picture, index 6 of
    // Bonus_Str.
    ASSERT_EQ(headless::DrawCalls().size(), 3u);
    EXPECT_EQ(headless::DrawCalls()[0].handle, bonus.GetHandleAt("Bonus_Str", 0, 6, 0));
}

class BonusInGameTest : public GameFixture {};

// A rate of 25000 raises level 0 by only one in a frame, so the pay is 1 x 25000 x 100000. In a
// boss section the level stays, yet a queued banner still pays once it has run its 101 updates
// within the 220 frames.
TEST_F(BonusInGameTest, LevelsAreCheckedOutsideBossSectionsButBannersAlwaysPay) {
    cGameSystem& game = cGameSystem::GetInstance();
    cScoreSystem& score = cScoreSystem::GetInstance();
    cGameBonus& bonus = cGameBonus::GetInstance();
    game.SetLevel(1);
    ASSERT_TRUE(game.Start(PlayMode::FullGame, SectionSession1, nullptr, nullptr));
    cStageSystem::GetInstance().script = nullptr;

    score.current->rate = 25000;
    RunFrame();
    EXPECT_EQ(bonus.levels[0], 1);
    EXPECT_EQ(score.current->score, 25000LL * 100000) << "paid in the update that queued it";

    score.bossSection = 1;
    score.current->score = 0;
    RunFrame();
    EXPECT_EQ(bonus.levels[0], 1) << "no level test in a boss section";
    bonus.awards.push_back({4, 999});
    for (int i = 0; i < 220; ++i) RunFrame();
    EXPECT_EQ(score.current->score, 999);
    EXPECT_FALSE(bonus.HasPendingAwards());
}

}  // namespace
