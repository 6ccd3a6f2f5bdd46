/*
 * Pins down the small game helpers: frame predicates and the counter that wraps them, the easing
 * curves and Lerp, number text and its right-aligned drawing, HSV colours, random helpers,
 * difficulty pickers, the shortened pi and the name-entry grid. The frame tests collect every
 * frame a predicate accepts over a wide range and compare whole sets, so a single stray frame
 * anywhere fails. The random test reseeds between runs so it can tell how many draws a helper
 * took.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/name_entry_grid.h"
#include "core/text_format.h"
#include "core/vec2.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Scans from and to inclusive; a std::set keeps the comparison free of order and duplicates.
std::set<int> FramesWhere(const std::function<bool(int)>& test, int from, int to) {
    std::set<int> frames;
    for (int f = from; f <= to; ++f) {
        if (test(f)) frames.insert(f);
    }
    return frames;
}

TEST(FrameTestsTest, IsWithinAndIsEveryMatchTheWindowOnItsPeriod) {
    EXPECT_EQ(FramesWhere([](int f) { return IsWithin(f, 7, 10); }, -50, 200),
              (std::set<int>{7, 8, 9, 10}));
    // A start after the end matches no frame.
    EXPECT_TRUE(FramesWhere([](int f) { return IsWithin(f, 10, 7); }, -50, 200).empty());

    // Both ends of the window count: 0 and 100 are in, and each step of 10 in between.
    EXPECT_EQ(FramesWhere([](int f) { return IsEvery(f, 0, 100, 10); }, -50, 200),
              (std::set<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // The remainder is taken from the window's start, not from frame 0.
    EXPECT_EQ(FramesWhere([](int f) { return IsEvery(f, 7, 30, 8); }, -50, 200),
              (std::set<int>{7, 15, 23}));
    // No period, no match (and no division by zero).
    EXPECT_TRUE(FramesWhere([](int f) { return IsEvery(f, 0, 10, 0); }, -50, 200).empty());
}

TEST(FrameTestsTest, IsSeries) {
    // Three frames from 10 at steps of 5 gives 10, 15, 20; a step of -5 goes back to 10, 5, 0; a
    // count of 0 gives nothing.
    EXPECT_EQ(FramesWhere([](int f) { return IsSeries(f, 3, 10, 5); }, -50, 200),
              (std::set<int>{10, 15, 20}));
    EXPECT_EQ(FramesWhere([](int f) { return IsSeries(f, 3, 10, -5); }, -50, 200),
              (std::set<int>{0, 5, 10}));
    EXPECT_TRUE(FramesWhere([](int f) { return IsSeries(f, 0, 10, 5); }, -50, 200).empty());
}

TEST(FrameTestsTest, IsBurstFiresOnlyInsideEachBurst) {
    // Two bursts 50 frames apart, each of 3 shots 5 frames apart, starting at 100: 100..110 and
    // 150..160.
    EXPECT_EQ(FramesWhere([](int f) { return IsBurst(f, 2, 100, 50, 3, 5); }, -100, 400),
              (std::set<int>{100, 105, 110, 150, 155, 160}));
    // Shots that would reach the next burst's start are cut off.
    EXPECT_EQ(FramesWhere([](int f) { return IsBurst(f, 2, 100, 10, 5, 3); }, -100, 400),
              (std::set<int>{100, 103, 106, 109, 110, 113, 116, 119}));
    // With no bursts nothing fires.
    EXPECT_TRUE(FramesWhere([](int f) { return IsBurst(f, 0, 100, 50, 3, 5); }, -100, 400).empty());
}

// The counter's tests must agree with the free functions applied to its current count, at negative
// counts too.
TEST(FrameTestsTest, ACounterTestsItsOwnCount) {
    cFrameCounter counter;
    counter.Set(42);
    EXPECT_EQ(counter.Get(), 42);
    EXPECT_TRUE(counter.Is(42));
    EXPECT_FALSE(counter.Is(41));
    for (int f = -20; f <= 120; ++f) {
        SCOPED_TRACE(f);
        counter.Set(f);
        EXPECT_EQ(counter.IsEvery(7, 30, 8), IsEvery(f, 7, 30, 8));
        EXPECT_EQ(counter.IsSeries(3, 10, 5), IsSeries(f, 3, 10, 5));
        EXPECT_EQ(counter.IsBurst(2, 10, 50, 3, 5), IsBurst(f, 2, 10, 50, 3, 5));
    }
}

// Every pair of presets clamps: at or before frame 0 it gives exactly 0, and at or after the
// duration exactly 1.
TEST(EaseTest, StartsAtZeroAndEndsAtExactlyOne) {
    for (int start = 0; start <= 10; ++start) {
        for (int end = 0; end <= 10; ++end) {
            SCOPED_TRACE(testing::Message() << "presets " << start << "/" << end);
            EXPECT_EQ(Ease(start, end, 0, 60), 0.0);
            EXPECT_EQ(Ease(start, end, -5, 60), 0.0);
            EXPECT_EQ(Ease(start, end, 60, 60), 1.0);
            EXPECT_EQ(Ease(start, end, 61, 60), 1.0);
        }
    }
}

TEST(EaseTest, DegreeElevenUsesTheGamesCoefficientRow) {
    // End preset 0: degree 11, P(1..5) = 0, P(6..10) = 1. At t = 1/2 the sum is the row's
    // coefficients 6..11 over 2^11: 464 + 330 + 165 + 55 + 11 + 1 = 1026 (1024 with 462).
    EXPECT_EQ(Ease(0, 0, 1, 2), 1026.0 / 2048.0);
    // End preset 10 is degree 11 as well: start preset 6 puts 1 on coefficients 1..5.
    EXPECT_EQ(Ease(6, 10, 1, 2), (11.0 + 55 + 165 + 330 + 464 + 1) / 2048.0);
}

TEST(EaseTest, ShapesOfThePresets) {
    EXPECT_NEAR(Ease(5, 5, 30, 60), 0.5, 1e-6);  // practically linear
    EXPECT_NEAR(Ease(5, 5, 15, 60), 0.25, 1e-6);
    // At frame 10 of 60, preset 0 has covered less than preset 4.
    EXPECT_LT(Ease(0, 0, 10, 60), Ease(4, 4, 10, 60));  // lower presets start slower
    // Presets outside 0..10 are taken as the nearest one; a move of no length is over.
    EXPECT_EQ(Ease(-3, 14, 17, 60), Ease(0, 10, 17, 60));
    // A duration of 0 counts as finished, so it gives 1 rather than dividing by zero.
    EXPECT_EQ(Ease(0, 0, 0, 0), 1.0);
}

// Lerp(t, duration, a, b): 15 of 30 across 0..255 is 127.5; t = 0 gives a and t = duration gives
// b.
TEST(LerpTest, Interpolates) {
    EXPECT_EQ(Lerp(15, 30, 0, 255), 127.5);
    EXPECT_EQ(Lerp(0, 30, 10, 20), 10.0);
    EXPECT_EQ(Lerp(30, 30, 10, 20), 20.0);
}

TEST(TextFormatTest, FormatNumberGroupsByFourDigits) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {1234, "1234"},
        {12345, "1,2345"},
        {99999999, "9999,9999"},
        {100000000, "1,0000,0000"},
        {123456789, "1,2345,6789"},
        {150000000000000000, "15,0000,0000,0000,0000"},
        {INT64_MAX, "922,3372,0368,5477,5807"},
        // The sign stays in front of the grouped digits.
        {-1234, "-1234"},
        {-12345, "-1,2345"},
        {INT64_MIN, "-922,3372,0368,5477,5808"},
    };
    // The streamed value names the failing case.
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    // FormatInt64 gives plain digits with no grouping, INT64_MIN included.
    EXPECT_EQ(FormatInt64(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(FormatInt64(150000000000000000), "150000000000000000");
}

// The headless platform records draw calls, so the text, place and colours can be read back.
TEST(TextFormatTest, DrawNumberRightAlignsBlackDigitsWithColouredEdge) {
    const FontHandle font =
        CreateFontToHandle("Data Sun Fixed-Width", 12, 1, FontTypeAntialiasingEdge, 0, -1, 0, -1);
    ASSERT_NE(font, -1);
    const int width = MeasureTextWidthWithFont("1,2345", 64, font, 0);
    ASSERT_GT(width, 0);

    headless::ClearDrawCalls();
    DrawNumberRight(590, 295, font, 12345, 0xFF8000);
    ASSERT_EQ(headless::DrawCalls().size(), 1u);
    const auto& call = headless::DrawCalls()[0];
    EXPECT_STREQ(call.op, "DrawTextWithFont");
    EXPECT_EQ(call.text, "1,2345");
    // Right alignment puts x at the right edge minus the measured width of the grouped text.
    EXPECT_EQ(call.x, 590 - width);
    EXPECT_EQ(call.y, 295);
    EXPECT_EQ(call.handle, font);
    // The digits are black (0) and the passed colour goes to the edge.
    EXPECT_EQ(call.color, 0u);
    EXPECT_EQ(call.edgeColor, 0xFF8000u);
    DeleteHandle(font);
}

// At hue 30, full value and saturation the rising channel is 255 x 0.5, cut to 0x7F. In the
// rainbow case the lowest channel is 200 x 0.25 = 50 (0x32), and hue 36 is 0.6 of the way through
// its sector: 50 + 150 x 0.6 = 140 (0x8C).
TEST(TextFormatTest, HsvToRgbInEverySector) {
    const struct {
        int value;
        double hue, saturation;
        ColorValue rgb;
    } cases[] = {
        {255, 0, 1.0, 0xFF0000},
        {255, 30, 1.0, 0xFF7F00},
        {255, 90, 1.0, 0x7FFF00},
        {255, 150, 1.0, 0x00FF7F},
        {255, 210, 1.0, 0x007FFF},
        {255, 270, 1.0, 0x7F00FF},
        {255, 330, 1.0, 0xFF007F},
        // Sector 6 takes the last order: a full turn is magenta, not red.
        {255, 360, 1.0, 0xFF00FF},
        // Score-display rainbow: value 200, saturation 0.75.
        {200, 36, 0.75, 0xC88C32},
        // Components keep only their low byte.
        {300, 0, 0.0, 0x2C2C2C},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HsvToRgb(c.value, c.hue, c.saturation), c.rgb)
            << c.value << " " << c.hue << " " << c.saturation;
}

// Each case gives the bound the helper must pass to GetRandomInt and how it must map the draw.
// RandRangeReal works in thousandths: -250..250 becomes a bound of 500000 with -250000 added
// before dividing by 1000.
TEST(RandomHelpersTest, EachTakesOneDrawAsStated) {
    const struct {
        const char* name;
        std::function<double()> call;
        int max;  // the bound the helper must pass to GetRandomInt
        std::function<double(int)> expected;
    } cases[] = {
        {"RandRange(-5, 10)", [] { return RandRange(-5, 10); }, 15, [](int r) { return -5 + r; }},
        {"RandRange(10, 3)", [] { return RandRange(10, 3); }, -7, [](int r) { return 10 + r; }},
        {"RandRangeReal(-250, 250)", [] { return RandRangeReal(-250, 250); }, 500000,
         [](int r) { return (r + -250000.0) / 1000.0; }},
        {"RandRangeReal(0.5, 0.25)", [] { return RandRangeReal(0.5, 0.25); }, -250,
         [](int r) { return (r + 500.0) / 1000.0; }},
        {"RandAngle()", [] { return RandAngle(); }, 360000, [](int r) { return r / 1000.0; }},
        {"RandPick(3, 7, 8, 9)", [] { return RandPick(3, 7, 8, 9); }, 2,
         [](int r) { return 7 + r; }},
        {"RandPick(1, 42)", [] { return RandPick(1, 42); }, 0, [](int) { return 42; }},
        // More asked for than given: the last value stands in, never a read past the end.
        {"RandPick(5, 1, 2)", [] { return RandPick(5, 1, 2); }, 4,
         [](int r) { return r == 0 ? 1 : 2; }},
    };
    for (const auto& c : cases) {
        // A negative seed is included so sign handling in seeding is covered.
        for (int seed : {1, 77, 123456, -9}) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            SeedRandom(seed);
            const int r = GetRandomInt(c.max);
            const int next = GetRandomInt(1000000);
            SeedRandom(seed);
            EXPECT_EQ(c.call(), c.expected(r));
            // The draw after the helper matches the second draw of the direct run, so the helper
            // consumed exactly one.
            EXPECT_EQ(GetRandomInt(1000000), next);  // exactly one draw was taken
        }
    }
}

// g_Difficulty is global state, so it is saved here and restored at the end for later tests.
TEST(DifficultyTest, PicksByDifficultyAndZeroOtherwise) {
    const int saved = g_Difficulty;
    const struct {
        int difficulty;
        int i;
        double d;
        uint8_t b;
    } cases[] = {{0, 10, 1.5, 7}, {1, 20, 2.5, 8}, {2, 30, 3.5, 9},
                 {3, 0, 0.0, 0},  {4, 0, 0.0, 0},  {-1, 0, 0.0, 0}};
    // Difficulties 0, 1 and 2 pick the first, second and third argument; any other value gives
    // zero of the type.
    for (const auto& c : cases) {
        g_Difficulty = c.difficulty;
        EXPECT_EQ(ByDifficulty(10, 20, 30), c.i) << c.difficulty;
        EXPECT_EQ(ByDifficultyReal(1.5, 2.5, 3.5), c.d) << c.difficulty;
        EXPECT_EQ(ByDifficultyByte(7, 8, 9), c.b) << c.difficulty;
    }
    g_Difficulty = saved;
}

TEST(AngleTest, ConversionsUseTheGamesPi) {
    // Conversions use 3.1415, not full pi, so SinDeg(180) is not zero.
    static_assert(kDegToRad == 3.1415 / 180.0);
    static_assert(kRadToDeg == 180.0 / 3.1415);
    EXPECT_EQ(SinDeg(90), KitSin(1.57075));
    EXPECT_NE(SinDeg(180), 0.0);

    const cVec2 from(10, 20);
    // Polar(length, degrees) moves from the point: 100 at 180 degrees scales cos and sin of 3.1415
    // by 100.
    const cVec2 p = from.Polar(100, 180);
    EXPECT_EQ(p.x, 10 + KitCos(3.1415) * 100);
    EXPECT_EQ(p.y, 20 + KitSin(3.1415) * 100);
    EXPECT_NEAR(p.y, 20.0092654, 1e-6);  // not quite 20: 3.1415 falls short of pi
    // A length of 0 leaves the point exactly where it was, whatever the angle.
    const cVec2 q = from.Polar(0, 45);
    EXPECT_EQ(q.x, 10.0);
    EXPECT_EQ(q.y, 20.0);
}

// Each of the four rows must be exactly ten characters; the last is padded with two spaces.
TEST(NameEntryGridTest, RowsOfTenCharacters) {
    const char* rows[] = {"0123456789", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ._  "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(g_NameEntryGrid[i], rows[i]);
        EXPECT_EQ(std::strlen(g_NameEntryGrid[i]), 10u);
    }
}

}  // namespace
