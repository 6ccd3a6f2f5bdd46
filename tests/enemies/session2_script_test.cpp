// Session2 played through the game system: every enemy the script places (captured at the enemy
// adder while the script runs), at the frame it places it; the waves that refill when cleared and
// their bonuses; both routes with the one stage-clear request; the white flashes, the sky and the
// skip window of the full route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "background/background.h"
#include "core/input_system.h"
#include "core/obj_base.h"
#include "core/sound_system.h"
#include "enemies/script_observer.h"
#include "enemies/section_scripts.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "objects/effect.h"

namespace {

using namespace scriptobserver;

constexpr cStageSystem::Script ObservedSession2 = &ObservedScript<&cStageSystem::ScriptSession2>;

class Session2Test : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Placed.clear();
        g_Requests.clear();
        g_BeforeScript = nullptr;
        g_AfterScript = nullptr;
        cZako::SetAddObserver(&RecordPlacement);
        LoadSectionTables();
    }
    void TearDown() override {
        cZako::SetAddObserver(nullptr);
        g_BeforeScript = nullptr;
        g_AfterScript = nullptr;
        ClearDrawColorOverride();
        GameFixture::TearDown();
    }

    // A practice of Session2 at a difficulty. The placements do not depend on the player, so the
    // ship is taken out of play: no input, no hits.
    static void StartSession2(int level) {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(level);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession2, nullptr, nullptr));
        cPlayer::GetPlayerObj()->disabled = 1;
        cStageSystem::GetInstance().script = ObservedSession2;
    }

    static void RunUntil(int lastFrame) {
        for (int guard = 0; StageFrame() <= lastFrame && guard < 40000; ++guard) RunFrame();
    }

    static std::vector<Placed> At(int frame) {
        std::vector<Placed> found;
        for (const Placed& p : g_Placed)
            if (p.frame == frame) found.push_back(p);
        return found;
    }

    static std::set<int> FramesOf(const std::function<bool(const Placed&)>& match) {
        std::set<int> frames;
        for (const Placed& p : g_Placed)
            if (match(p)) frames.insert(p.frame);
        return frames;
    }
    static std::set<int> FramesOfType(int type) {
        return FramesOf([type](const Placed& p) { return p.call.typeId == type; });
    }
    static std::set<int> FramesOfWave(int wave) {
        return FramesOf([wave](const Placed& p) { return p.call.waveIndex == wave; });
    }
};

std::set<int> Every(int first, int last, int period) {
    std::set<int> frames;
    for (int f = first; f <= last; f += period) frames.insert(f);
    return frames;
}

std::set<int> Union(std::initializer_list<std::set<int>> sets) {
    std::set<int> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

// Bursts of five, five frames apart, at base frames 40 apart.
std::set<int> Bursts(int first, int count) {
    std::set<int> frames;
    for (int k = 0; k < count; ++k)
        for (int j = 0; j < 5; ++j) frames.insert(first + 40 * k + 5 * j);
    return frames;
}

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// One expected adder call; a NaN coordinate is drawn at random and checked elsewhere.
struct Call {
    int wave;
    int type;
    double x, y, angle, speed;
    const char* key;
    int row;
    int minLife;
    double param;
    int variant;
};

struct Frame {
    int frame;
    std::vector<Call> calls;
};

void PrintTo(const Frame& f, std::ostream* os) {
    *os << "frame " << f.frame;
}

// Transcribed from the placement tables: every call of frames whose placements do not hang on
// the random draws or on cleared waves (cx 400, cy 300, left 175, right 625, top 0).
const Frame kFrames[] = {
    {1600, {{1, 1, kAny, -50, 90, 10, "Zako_Kedama", 0, 60, 0, 0}}},
    {3800,
     {{5, 3, 125, kAny, 0, 8, "Zako_Kedama", 4, 60, 0, 0},
      {5, 3, 675, kAny, 180, 8, "Zako_Kedama", 4, 60, 0, 0}}},
    {4204,
     {{5, 3, 125, kAny, 0, 8, "Zako_Kedama", 4, 60, 0, 0},
      {5, 3, 675, kAny, 180, 8, "Zako_Kedama", 4, 60, 0, 0},
      {5, 3, 125, kAny, 0, 8, "Zako_Kedama", 4, 60, 0, 0},
      {5, 3, 675, kAny, 180, 8, "Zako_Kedama", 4, 60, 0, 0}}},
    {4700,
     {{10, 6, 220, -50, 90, 5, "Zako_S", 0, 970, 90, 0},
      {11, 6, 310, -50, 90, 5, "Zako_S", 0, 970, 90, 0},
      {12, 6, 400, -50, 90, 5, "Zako_S", 0, 970, 90, 0},
      {13, 6, 490, -50, 90, 5, "Zako_S", 0, 970, 90, 0},
      {14, 6, 580, -50, 90, 5, "Zako_S", 0, 970, 90, 0}}},
    {5730, {{-1, 7, 600, -50, 90, 15, "Zako_Kedama", 2, 18, 4.5, 0}}},
    {5860, {{-1, 7, 280, -50, 90, 15, "Zako_Kedama", 2, 15, 7, 0}}},
    {5982, {{-1, 7, 600, -50, 90, 15, "Zako_Kedama", 2, 18, 4.5, 0}}},
    {5980,
     {{-1, 7, 280, -50, 90, 15, "Zako_Kedama", 2, 15, 7, 0},
      {-1, 7, 675, 150, 180, 15, "Zako_Kedama", 2, 5, -5, 0},
      {-1, 7, 125, 150, 0, 15, "Zako_Kedama", 2, 5, -5, 0}}},
    {6148,
     {{-1, 7, 675, 150, 180, 15, "Zako_Kedama", 2, 5, -5, 0},
      {-1, 7, 125, 150, 0, 15, "Zako_Kedama", 2, 5, -5, 0}}},
    {6195,
     {{-1, 8, 900, 100, 0, 0, "Zako_L", 5, 60, 300, 0},
      {-1, 8, -100, 150, 0, 0, "Zako_L", 5, 60, 500, 0},
      {-1, 8, 900, 200, 0, 0, "Zako_L", 5, 60, 300, 0},
      {-1, 8, -100, 250, 0, 0, "Zako_L", 5, 60, 500, 0}}},
    {6315,
     {{-1, 8, 900, 100, 0, 0, "Zako_L", 5, 60, 280, 0},
      {-1, 8, -100, 100, 0, 0, "Zako_L", 5, 60, 520, 0},
      {-1, 8, -100, 200, 0, 0, "Zako_L", 5, 60, 400, 0},
      {-1, 8, 900, 300, 0, 0, "Zako_L", 5, 60, 280, 0},
      {-1, 8, -100, 300, 0, 0, "Zako_L", 5, 60, 520, 0}}},
    {6435,
     {{-1, 8, -100, 0, 0, 0, "Zako_L", 5, 60, 400, 0},
      {-1, 8, 900, 100, 0, 0, "Zako_L", 5, 60, 300, 0},
      {-1, 8, 900, 100, 0, 0, "Zako_L", 5, 60, 500, 0},
      {-1, 8, -100, 200, 0, 0, "Zako_L", 5, 60, 400, 0},
      {-1, 8, -100, 200, 0, 0, "Zako_L", 5, 60, 200, 0},
      {-1, 8, -100, 200, 0, 0, "Zako_L", 5, 60, 600, 0},
      {-1, 8, 900, 300, 0, 0, "Zako_L", 5, 60, 300, 0},
      {-1, 8, 900, 300, 0, 0, "Zako_L", 5, 60, 500, 0}}},
    {6720,
     {{-1, 7, 600, 650, -90, 15, "Zako_Kedama", 2, 20, 4.5, 0},
      {-1, 7, 280, -50, 90, 15, "Zako_Kedama", 2, 20, 7, 0},
      {-1, 7, 675, 150, 180, 15, "Zako_Kedama", 2, 5, -5, 0},
      {-1, 7, 125, 150, 0, 15, "Zako_Kedama", 2, 5, -5, 0}}},
    {7200, {{-1, 1, kAny, -50, 90, 3, "Zako_Kedama", 1, 60, 0, 1}}},
    {8100,
     {{30, 9, 200, -50, 90, 1.5, "Zako_M", 4, 330, 90, 0},
      {30, 9, 400, -50, 90, 1.5, "Zako_M", 4, 330, 90, 0},
      {30, 9, 600, -50, 90, 1.5, "Zako_M", 4, 330, 90, 0}}},
    {8250,
     {{30, 9, 300, -50, 90, 1.5, "Zako_M", 4, 330, 90, 0},
      {30, 9, 500, -50, 90, 1.5, "Zako_M", 4, 330, 90, 0}}},
    {12000,
     {{35, 11, 220, -110, 90, 5, "Zako_S", 0, 40, 0, 0},
      {35, 11, 280, -90, 90, 5, "Zako_S", 0, 50, 0, 0},
      {35, 11, 340, -70, 90, 5, "Zako_S", 0, 60, 0, 0},
      {35, 11, 400, -50, 90, 5, "Zako_S", 0, 100, 0, 0},
      {35, 11, 460, -70, 90, 5, "Zako_S", 0, 60, 0, 0},
      {35, 11, 520, -90, 90, 5, "Zako_S", 0, 50, 0, 0},
      {35, 11, 580, -110, 90, 5, "Zako_S", 0, 40, 0, 0}}},
};

// The frames of the full route, with every wave shot down as soon as it shows.
const Frame kFullRouteFrames[] = {
    {13500, {{50, 12, 650, kAny, 200, 5, "Zako_S", 5, 60, 0, 0}}},
    {13900, {{51, 12, 150, kAny, -20, 5, "Zako_S", 3, 60, 0, 1}}},
    {14400, {{60, 13, 400, -50, 90, 3, "Zako_M", 3, 900, 0, 0}}},
    {15350, {{65, 15, 400, -200, -90, 0, "Zako_M", 1, 190, 250, 0}}},
    {15410, {{65, 15, 400, -200, -90, 0, "Zako_M", 1, 130, -250, 1}}},
    {15470, {{65, 15, 175, -200, -90, 0, "Zako_M", 1, 70, 250, 2}}},
    {15590, {{66, 15, 400, -200, -90, 0, "Zako_M", 1, 190, -250, 1}}},
    {15650, {{66, 15, 400, -200, -90, 0, "Zako_M", 1, 130, 250, 0}}},
    {15710, {{66, 15, 625, -200, -90, 0, "Zako_M", 1, 70, -250, 2}}},
    {15850, {{0, 5, kAny, -50, 0, 5, "Zako_Kedama", 0, 60, 0, 0}}},
    {17720,
     {{0, 16, 230, -50, 90, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 570, -50, 90, 15, "Zako_Dummy", 1, 60, 2, 0}}},
    {17840,
     {{0, 16, 200, -50, 60, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 600, -50, 120, 15, "Zako_Dummy", 1, 60, 2, 0}}},
    {17960,
     {{0, 16, 250, -50, 90, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 550, -50, 90, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 125, 150, 0, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 675, 450, 180, 15, "Zako_Dummy", 1, 60, 2, 0}}},
    {18080,
     {{0, 16, 125, 0, 0, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 125, 200, 0, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 125, 400, 0, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 125, 600, 0, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 675, 100, 180, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 675, 300, 180, 15, "Zako_Dummy", 1, 60, 2, 0},
      {0, 16, 675, 500, 180, 15, "Zako_Dummy", 1, 60, 2, 0}}},
    {18200,
     {{-1, 12, 650, kAny, 200, 5.5, "Zako_S", 5, 60, 0, 0},
      {-1, 12, 150, kAny, -20, 5.5, "Zako_S", 3, 60, 1, 0}}},
    {19195, {{80, 15, 400, -200, -90, 0, "Zako_M", 1, 190, 250, 0}}},
    {19495, {{81, 15, 400, -200, -90, 0, "Zako_M", 1, 130, 250, 0}}},
    {19675, {{82, 15, 400, -50, 90, 0, "Zako_M", 0, 190, -250, 3}}},
    {19735, {{82, 15, 400, -50, 90, 0, "Zako_M", 0, 130, 250, 4}}},
    {19795,
     {{82, 15, 625, -50, 90, 0, "Zako_M", 0, 70, -250, 5},
      {82, 15, 625, -50, -90, 0, "Zako_M", 0, 70, -250, 6}}},
    {19915,
     {{83, 15, 625, -50, 90, 0, "Zako_M", 0, 190, -250, 7},
      {83, 15, 625, -50, -90, 0, "Zako_M", 1, 190, -250, 8}}},
    {19975,
     {{83, 15, 625, -50, 90, 0, "Zako_M", 2, 130, -250, 9},
      {83, 15, 625, -50, -90, 0, "Zako_M", 3, 130, -250, 10}}},
    {20035,
     {{83, 15, 625, -50, 90, 0, "Zako_M", 4, 70, -250, 11},
      {83, 15, 625, -50, -90, 0, "Zako_M", 5, 70, -250, 12}}},
};

void ExpectCoordinate(double expected, double actual) {
    if (!std::isnan(expected)) EXPECT_DOUBLE_EQ(actual, expected);
}

void ExpectFrames(std::span<const Frame> frames) {
    for (const Frame& f : frames) {
        SCOPED_TRACE(testing::PrintToString(f));
        std::vector<Placed> found;
        for (const Placed& p : g_Placed)
            if (p.frame == f.frame) found.push_back(p);
        ASSERT_EQ(found.size(), f.calls.size());
        for (size_t i = 0; i < found.size(); ++i) {
            const Call& e = f.calls[i];
            const ZakoAddCall& c = found[i].call;
            SCOPED_TRACE(i);
            EXPECT_EQ(c.waveIndex, e.wave);
            EXPECT_EQ(c.typeId, e.type);
            ExpectCoordinate(e.x, c.pos.x);
            ExpectCoordinate(e.y, c.pos.y);
            EXPECT_DOUBLE_EQ(c.angle, e.angle);
            EXPECT_DOUBLE_EQ(c.speed, e.speed);
            EXPECT_EQ(found[i].key, e.key);
            EXPECT_EQ(c.imageRow, e.row);
            EXPECT_EQ(c.minLife, e.minLife);
            EXPECT_DOUBLE_EQ(c.param, e.param);
            EXPECT_EQ(c.variant, e.variant);
        }
    }
}

struct Level {
    const char* name;
    int level;
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.name;
}

class Session2FullRouteTest : public Session2Test, public ::testing::WithParamInterface<Level> {};

// The whole section on each difficulty with every enemy shot down as soon as it shows: the three
// first-half bonuses open the full route, the second half pays its four, and the section asks
// for its clear once, at frame 20400.
TEST_P(Session2FullRouteTest, PlacesEveryRowAtItsFramesAndPaysEveryBonus) {
    StartSession2(GetParam().level);
    std::vector<int> bonusFrames;
    g_BeforeScript = [](int) { ShootEverything(); };
    g_AfterScript = [&bonusFrames](int frame) {
        const size_t paid = static_cast<size_t>(cGameBonus::GetInstance().GetStageBonusCount());
        if (paid > bonusFrames.size()) bonusFrames.push_back(frame);
    };
    RunUntil(20500);

    ExpectFrames(kFrames);
    ExpectFrames(kFullRouteFrames);

    // The fixed series of the first half.
    const auto drifter = [](const Placed& p) {
        return p.call.typeId == 1 && p.call.speed == 3 && p.call.imageRow == 1;
    };
    EXPECT_EQ(FramesOf([&](const Placed& p) { return drifter(p) && p.call.waveIndex == 1; }),
              Union({Every(240, 900, 30), Every(2200, 3500, 60)}));
    EXPECT_EQ(FramesOf([&](const Placed& p) { return drifter(p) && p.call.waveIndex == -1; }),
              Every(7200, 7750, 25));
    EXPECT_EQ(FramesOf([](const Placed& p) { return p.call.typeId == 1 && p.call.speed == 10; }),
              Union({Bursts(1600, 50), Bursts(2420, 30)}));
    EXPECT_EQ(FramesOfWave(5), Every(3800, 4596, 4));
    EXPECT_EQ(FramesOfType(7), Union({Every(5730, 6120, 4), Every(5860, 6120, 4),
                                      Every(5980, 6150, 4), Every(6720, 7150, 6)}));
    EXPECT_EQ(FramesOfWave(30), Every(8100, 8850, 150));
    // The second half's fixed series.
    EXPECT_EQ(FramesOfWave(50), Every(13500, 13796, 4));
    EXPECT_EQ(FramesOfWave(51), Every(13900, 14216, 4));
    EXPECT_EQ(FramesOfType(5), Every(15850, 17599, 3));
    EXPECT_EQ(FramesOf([](const Placed& p) { return p.call.typeId == 12 && p.call.speed == 5.5; }),
              Every(18200, 19000, 6));

    // Odd spawn numbers enter right of centre, even ones left of it; the bursts share an offset.
    for (const Placed& p : g_Placed) {
        if (!drifter(p) || p.frame > 900) continue;
        const bool odd = ((p.frame - 240) / 30) % 2 == 0;
        EXPECT_GE(p.call.pos.x, odd ? 410 : 220) << p.frame;
        EXPECT_LE(p.call.pos.x, odd ? 580 : 390) << p.frame;
    }
    // Where a shot of series A and one of series B share a frame, A's comes first.
    struct Series {
        int first;
        int count;
        bool placedFirst;
    };
    for (const Series& series : {Series{1600, 50, true}, Series{2420, 30, false}}) {
        for (int base = series.first; base < series.first + 40 * series.count; base += 40) {
            std::vector<double> xs;
            for (int j = 0; j < 5; ++j) {
                std::vector<double> shots;
                for (const Placed& p : At(base + 5 * j))
                    if (p.call.speed == 10) shots.push_back(p.call.pos.x);
                ASSERT_FALSE(shots.empty()) << base + 5 * j;
                xs.push_back(series.placedFirst ? shots.front() : shots.back());
            }
            for (double x : xs) EXPECT_EQ(x, xs[0]) << base;
            EXPECT_GE(xs[0], 250);
            EXPECT_LE(xs[0], 550);
        }
    }
    // The band sweeps down 5.5 a spawn to 300 at 4200, where it takes both steps, then back up
    // 6 a spawn; the mirror joins at 4204.
    for (const Placed& p : g_Placed) {
        if (p.call.waveIndex != 5) continue;
        const double band = p.frame <= 4200 ? -250 + 5.5 * (p.frame - 3800) / 4
                                            : 305.5 - 6.0 * (p.frame - 4200) / 4;
        const double y = p.call.pos.y - 300;
        EXPECT_TRUE(std::fabs(y - band) <= 30 || std::fabs(y + band) <= 30) << p.frame;
    }

    // Wave 2 comes back three frames after each clearing until 3600; the 26th start pays.
    const std::set<int> diverFrames = FramesOfWave(2);
    EXPECT_EQ(diverFrames, Every(1100, 3599, 3));
    for (int f : diverFrames) EXPECT_EQ(At(f).front().call.pos.x, 200) << f;
    // The columns refill every three frames, each cycling its colour; the minimum life keeps
    // every one on the field until 5670.
    for (int i = 0; i < 5; ++i) {
        int refill = 0;
        for (const Placed& p : g_Placed) {
            if (p.call.waveIndex != 10 + i) continue;
            EXPECT_EQ(p.frame, 4700 + 3 * refill);
            EXPECT_EQ(p.call.imageRow, refill % 7);
            EXPECT_EQ(p.call.minLife, 5670 - p.frame);
            ++refill;
        }
        EXPECT_EQ(refill, 301) << "column " << i;  // 4700..5600
    }
    // Waves 31 and 32 follow wave 30 at once; wave 32 fills the time left to 11800 and places
    // its patterns by the last digit of the spawn number.
    EXPECT_EQ(FramesOfWave(31), Every(8853, 9393, 60));
    const std::set<int> patternFrames = FramesOfWave(32);
    EXPECT_EQ(patternFrames, Every(9396, 9396 + 60 * 39, 60));
    static constexpr size_t kPatternSizes[] = {1, 1, 1, 2, 1, 2, 1, 1, 2, 1};
    int spawn = 1;
    for (int f : patternFrames) EXPECT_EQ(At(f).size(), kPatternSizes[spawn++ % 10]) << f;
    // Wave 55 places formation after formation while it is cleared between 16000 and 17500.
    static constexpr size_t kFormationSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 13};
    const std::set<int> formationFrames = FramesOfWave(55);
    EXPECT_EQ(formationFrames, Every(16000, 17500, 3));
    int formation = 0;
    for (int f : formationFrames) {
        size_t lancers = 0;
        for (const Placed& p : At(f)) lancers += p.call.waveIndex == 55 ? 1 : 0;
        EXPECT_EQ(lancers, kFormationSizes[formation % 10]) << f;
        ++formation;
    }

    // Wave 2 (26th start), the columns (25th filling), the V, the sentinel, both first trios,
    // the tenth formation, the four last trios.
    EXPECT_EQ(bonusFrames,
              (std::vector<int>{1100 + 3 * 25, 4712, 12003, 15305, 15845, 16027, 20170}));
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 7);
    ASSERT_EQ(g_Requests.size(), 1u);
    EXPECT_EQ(g_Requests[0].frame, 20400);
    EXPECT_EQ(g_Requests[0].section, SectionSession2);
    EXPECT_EQ(g_Requests[0].flag, 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Session2FullRouteTest,
                         ::testing::Values(Level{"Easy", 0}, Level{"Normal", 1},
                                           Level{"Lunatic", 2}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.name);
                         });

struct RouteCase {
    const char* name;
    int bonuses;  // found at the choice
    bool creditUsed;
    bool awardWaiting;  // an award is queued just before the choice
    bool full;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Session2RouteTest : public Session2Test, public ::testing::WithParamInterface<RouteCase> {};

// Three bonuses and no credit used take the full route; anything less ends the section at 12300,
// or at the first frame after it with no award left to show, with music 7 from frame 12300.
TEST_P(Session2RouteTest, TheChoiceAtFrame12300DecidesHowTheSectionEnds) {
    const RouteCase& c = GetParam();
    StartSession2(1);
    std::vector<int> queueEmptiedAt;
    g_BeforeScript = [&c, &queueEmptiedAt](int frame) {
        HoldEverything();
        cGameBonus& bonus = cGameBonus::GetInstance();
        if (frame == 12300) {
            bonus.stageBonusCount = c.bonuses;
            cScoreSystem::GetInstance().current->creditsUsed = c.creditUsed ? 1 : 0;
            if (c.awardWaiting) bonus.awards.push_back({5, 1000});
        }
        if (frame >= 12300 && !bonus.HasPendingAwards() && queueEmptiedAt.empty())
            queueEmptiedAt.push_back(frame);
    };
    int musicAfterChoice = -1;
    g_AfterScript = [&musicAfterChoice](int frame) {
        if (frame == 12300) musicAfterChoice = cSoundSystem::GetInstance().currentMusic;
    };
    const int end = c.full ? 20500 : 12800;
    RunUntil(end);

    const int expected = c.full ? std::max(20400, queueEmptiedAt.at(0)) : queueEmptiedAt.at(0);
    if (c.awardWaiting) EXPECT_GT(queueEmptiedAt.at(0), 12300);
    ASSERT_EQ(g_Requests.size(), 1u);
    EXPECT_EQ(g_Requests[0].frame, expected);
    EXPECT_EQ(g_Requests[0].section, SectionSession2);
    EXPECT_EQ(g_Requests[0].flag, c.full ? 1 : 0);
    EXPECT_EQ(cStageSystem::GetInstance().fullRoute, c.full ? 1 : 0);
    // The full route keeps the first half's music (or its end, when it was shorter). Only told
    // apart while the music is loaded.
    const int shortRouteMusic = cSoundSystem::GetInstance().music.at(7).handle;
    if (shortRouteMusic != 0) EXPECT_EQ(musicAfterChoice == shortRouteMusic, !c.full);
    // The short route places nothing from 12300 on; the full route's lamps are seven.
    const std::set<int> late = FramesOf([](const Placed& p) { return p.frame >= 12300; });
    EXPECT_EQ(late.empty(), !c.full);
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, c.full ? 7 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, Session2RouteTest,
    ::testing::Values(RouteCase{"ThreeBonusesNoCredit", 3, false, false, true},
                      RouteCase{"ThreeBonusesAndACredit", 3, true, false, false},
                      RouteCase{"TwoBonuses", 2, false, false, false},
                      RouteCase{"ShortRouteWaitsForTheAward", 0, false, true, false},
                      RouteCase{"FullRouteAfterAnAward", 3, false, true, true}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The full route's scenes: the player held out below, the first white flash with its ten
// ripples and silhouettes fading 0, 8, 17 ... 246, the dark sky and its lightning, and the skip
// window that runs twelve updates a displayed frame only from 12510 to 13400.
TEST_F(Session2Test, TheFullRouteFlashesTheSkyAndHurriesTheWarningOnlyInsideTheWindow) {
    StartSession2(1);
    struct Seen {
        int frame;
        uint8_t overrideOn;
        int overrideColour;
        uint8_t hud;
        int base;
    };
    std::vector<Seen> seen;
    size_t ripplesAt13440 = 0;
    g_BeforeScript = [](int frame) {
        if (frame == 12300) cGameBonus::GetInstance().stageBonusCount = 3;
    };
    g_AfterScript = [&](int frame) {
        seen.push_back({frame, g_ColorOverrideOn, g_ColorOverride,
                        cScoreSystem::GetInstance().fieldHudShown,
                        cBackGround::GetInstance().baseColor});
        if (frame == 13440) ripplesAt13440 = cEffect::GetInstance().pending.size();
    };
    cInputSystem& input = cInputSystem::GetInstance();
    std::vector<int> updatesPerDisplayedFrame;
    std::vector<int> framesBefore;
    while (StageFrame() <= 14500) {
        input.deviceHold[kActionFunction] = StageFrame() >= 12400 ? 1 : 0;
        framesBefore.push_back(StageFrame());
        RunFrame();
        updatesPerDisplayedFrame.push_back(StageFrame() - framesBefore.back());
    }
    input.deviceHold[kActionFunction] = 0;
    for (size_t i = 0; i < framesBefore.size(); ++i) {
        const int f = framesBefore[i];
        // A frame of twelve starts inside the window: the last one may run a little past it.
        const bool hurried = f >= 12510 && f <= 13400;
        EXPECT_EQ(updatesPerDisplayedFrame[i], hurried ? 12 : 1) << f;
    }
    auto at = [&seen](int frame) { return seen.at(static_cast<size_t>(frame)); };
    EXPECT_EQ(at(12479).hud, 1);
    EXPECT_EQ(at(12480).hud, 0);
    EXPECT_EQ(at(13299).base, 0x2965AD);
    EXPECT_EQ(at(13300).base, 0x494A4B);
    EXPECT_EQ(at(13440).overrideOn, 1);
    EXPECT_EQ(at(13440).overrideColour, 0);
    for (int f = 13455; f <= 13484; ++f) {
        EXPECT_EQ(at(f).overrideOn, 1);
        EXPECT_EQ(at(f).overrideColour, ((f - 13455) * 255 / 30) * 0x010101) << f;
    }
    EXPECT_EQ(at(13484).overrideColour, 246 * 0x010101);
    EXPECT_EQ(at(13485).overrideOn, 0);
    EXPECT_EQ(at(13485).hud, 1);
    // Ten ripples (the fill and the flash are backgrounds), then the lightning bursts.
    EXPECT_EQ(ripplesAt13440, 10u);
    for (int f : {14080, 14084, 14088, 14180}) EXPECT_EQ(at(f).base, 0xFFFFFF) << f;
    for (int f : {14082, 14086, 14090, 14092, 14179}) EXPECT_EQ(at(f).base, 0x494A4B) << f;
}

// Every key the script and its placements name is in the generated data set.
TEST_F(Session2Test, EveryKeyItNamesIsInTheDataSet) {
    for (const char* key : {"Zako_Kedama", "Zako_S", "Zako_L", "Zako_M", "Zako_Dummy"})
        EXPECT_NE(cZako::GetInstance().FindImgData(key), nullptr) << key;
    for (const char* key : {"Cloud1", "Cloud2", "Cloud3", "Cloud_Scroll"})
        EXPECT_NE(cBackGround::GetInstance().FindImgData(key), nullptr) << key;
}

}  // namespace
