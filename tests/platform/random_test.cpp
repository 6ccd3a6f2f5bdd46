// The kit's generator must give the exact MT19937 sequence of the 1998 reference seeding and
// map it to ranges exactly as the game expects: replays and saved play data depend on it.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/kit.h"

namespace {

// Reference generator, written independently of the kit's: the state is twisted with index
// arithmetic modulo 624 instead of the kit's split loops.
class cReferenceMt {
public:
    explicit cReferenceMt(uint32_t seed) {
        for (uint32_t& word : m_State) {
            word = seed & 0xFFFF0000u;
            seed = 69069u * seed + 1u;
            word |= (seed & 0xFFFF0000u) >> 16;
            seed = 69069u * seed + 1u;
        }
        m_Seeded = m_State;
    }
    uint32_t Next() {
        if (m_Index == kN) {
            for (int k = 0; k < kN; ++k) {
                const uint32_t y =
                    (m_State[k] & 0x80000000u) | (m_State[(k + 1) % kN] & 0x7FFFFFFFu);
                m_State[k] = m_State[(k + 397) % kN] ^ (y >> 1) ^ ((y & 1u) * 0x9908B0DFu);
            }
            m_Index = 0;
        }
        uint32_t y = m_State[m_Index++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }
    // The seeded words, as the state of a std::mt19937 about to regenerate.
    std::mt19937 AsStdEngine() const {
        std::stringstream text;
        for (uint32_t word : m_Seeded) text << word << ' ';
        text << kN;
        std::mt19937 engine;
        text >> engine;
        return engine;
    }

private:
    static constexpr int kN = 624;
    std::array<uint32_t, kN> m_State{};
    std::array<uint32_t, kN> m_Seeded{};
    int m_Index = kN;
};

// floor(r * (max + 1) / 2^32), by truncating division and a correction.
int ExpectedRange(uint32_t r, int max) {
    const int64_t product = static_cast<int64_t>(r) * (static_cast<int64_t>(max) + 1);
    int64_t quotient = product / (int64_t{1} << 32);
    if (product < 0 && product % (int64_t{1} << 32) != 0) --quotient;
    return static_cast<int>(quotient);
}

TEST(RandomDeathTest, NeverSeededGeneratorStartsFromSeed4357) {
    // A fresh process: nothing may have drawn or seeded before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            cReferenceMt reference(4357);
            bool same = true;
            for (int i = 0; i < 1000; ++i)
                same = same && GetRandomInt(INT_MAX) == static_cast<int>(reference.Next() >> 1);
            std::_Exit(same ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, ReferenceAgreesWithStandardEngineAndKnownOutputs) {
    // Guards the test's own reference: the standard engine shares the generation step.
    for (uint32_t seed : {0u, 4357u, 12345u, 0xFFFFFFFFu}) {
        cReferenceMt reference(seed);
        std::mt19937 engine = reference.AsStdEngine();
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(reference.Next(), engine()) << seed << " " << i;
    }
    cReferenceMt reference(4357);
    EXPECT_EQ(reference.Next(), 2867219139u);
    EXPECT_EQ(reference.Next(), 1585203162u);
    EXPECT_EQ(reference.Next(), 3113124129u);
}

TEST(RandomTest, SeededSequencesMatchTheReference) {
    // INT_MAX maps r to r >> 1, so 31 bits of every raw output are checked; 2000 draws cross
    // several regenerations of the state.
    for (int seed : {0, 4357, 12345, -1, INT_MIN}) {
        SeedRandom(seed);
        cReferenceMt reference(static_cast<uint32_t>(seed));
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(GetRandomInt(INT_MAX), static_cast<int>(reference.Next() >> 1))
                << "seed " << seed << " draw " << i;
    }
}

TEST(RandomTest, ReseedingRestartsTheSequence) {
    SeedRandom(777);
    const int first = GetRandomInt(1000000);
    for (int i = 0; i < 700; ++i) GetRandomInt(5);
    SeedRandom(777);
    EXPECT_EQ(GetRandomInt(1000000), first);
}

TEST(RandomTest, BoundsMapExactlyAndConsumeOneOutputEach) {
    struct Bound {
        int max;
        int low, high;  // the range the game relies on
    };
    const Bound bounds[] = {
        {0, 0, 0},
        {1, 0, 1},
        {359999, 0, 359999},
        {-1, 0, 0},
        {-2, -1, 0},
        {-60000, -59999, 0},  // 0 only for a raw output of 0
        {2147483646, 0, 2147483646},
        {INT_MAX, 0, INT_MAX},
        {INT_MIN, INT_MIN + 1, 0},
    };
    SeedRandom(12345);
    cReferenceMt reference(12345);
    // The bounds interleaved in one sequence: a draw that skipped or doubled an output would
    // shift every later value.
    for (int round = 0; round < 3000; ++round) {
        for (const Bound& bound : bounds) {
            const uint32_t r = reference.Next();
            const int value = GetRandomInt(bound.max);
            ASSERT_EQ(value, ExpectedRange(r, bound.max)) << "max " << bound.max;
            ASSERT_GE(value, bound.low) << "max " << bound.max;
            ASSERT_LE(value, bound.high) << "max " << bound.max;
            if (bound.max < -1 && r != 0) {
                ASSERT_LT(value, 0) << "max " << bound.max;
            }
        }
    }
}

// The observer that tests use to check the order of draws sees every bound and result and
// leaves the sequence as it is.
TEST(RandomTest, DrawObserverSeesEveryDrawAndChangesNothing) {
    static std::vector<std::pair<int, int>> seen;
    seen.clear();
    SeedRandom(99);
    std::vector<int> plain;
    for (int max : {10, 360000, -5, 0}) plain.push_back(GetRandomInt(max));

    SeedRandom(99);
    SetRandomDrawObserver([](int max, int result) { seen.emplace_back(max, result); });
    std::vector<int> observed;
    for (int max : {10, 360000, -5, 0}) observed.push_back(GetRandomInt(max));
    SetRandomDrawObserver(nullptr);
    GetRandomInt(7);  // no longer seen

    EXPECT_EQ(observed, plain);
    const std::vector<std::pair<int, int>> expected = {
        {10, plain[0]}, {360000, plain[1]}, {-5, plain[2]}, {0, plain[3]}};
    EXPECT_EQ(seen, expected);
}

// The position the state hash reads: the seed last given and every output drawn since, whatever
// the bound; a new seed starts it again.
TEST(RandomTest, PositionCountsTheDrawsSinceTheLastSeed) {
    SeedRandom(-7);
    EXPECT_EQ(GetRandomPosition(), (RandomPosition{0xFFFFFFF9u, 0}));
    for (int max : {10, -5, 0, 360000}) GetRandomInt(max);
    EXPECT_EQ(GetRandomPosition(), (RandomPosition{0xFFFFFFF9u, 4}));
    SeedRandom(12);
    GetRandomInt(3);
    EXPECT_EQ(GetRandomPosition(), (RandomPosition{12, 1}));
}

}  // namespace
