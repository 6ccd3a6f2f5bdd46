// Session1 played through the game system: every enemy the script places (captured at the enemy
// adder), at the frame it places it, the bonuses for cleared waves, the route choice and the one
// stage-clear request of each route.
#include "enemies/session1_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "background/background.h"
#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/section_scripts.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_event.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "platform/kit_math.h"

namespace {

struct Placed {
    int frame;
    ZakoAddCall call;
    std::string key;
};

std::vector<Placed> g_Placed;

// The script's own placements; the enemies' children come with wave -1.
void RecordPlacement(const ZakoAddCall& call) {
    if (call.waveIndex == -1) return;
    g_Placed.push_back({GetStageWork().frame.Get(), call, call.imageKey});
}

struct Request {
    int frame;
    int section;
    int flag;
};

// Runs before the script of each frame; may steer the game the way a test needs.
std::function<void(int frame)> g_BeforeScript;
std::vector<Request> g_Requests;

void ObservedSession1(cStageSystem& stage) {
    const int frame = stage.frame.Get();
    if (g_BeforeScript) g_BeforeScript(frame);
    cMenuSystem& menu = cMenuSystem::GetInstance();
    const uint8_t pendingBefore = menu.stageClearPending;
    cStageSystem::ScriptSession1(stage);
    if (pendingBefore == 0 && menu.stageClearPending != 0)
        g_Requests.push_back({frame, menu.clearSection, menu.clearFlag});
}

// The enemies of a wave are gone in this frame's manager pass (as if shot down), so the script
// finds the wave cleared two frames later.
void RemoveWave(int index) {
    const SpawnWave* wave = &GetStageWork().waves[static_cast<size_t>(index)];
    auto gone = [wave](const std::shared_ptr<cObjBase>& obj) {
        auto* enemy = static_cast<cZakoObjBase*>(obj.get());
        if (enemy->wave == wave) enemy->alive = 0;
    };
    for (const auto& obj : cZako::GetInstance().live) gone(obj);
    for (const auto& obj : cZako::GetInstance().pending) gone(obj);
}

class Session1Test : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Placed.clear();
        g_Requests.clear();
        g_BeforeScript = nullptr;
        cZako::SetAddObserver(&RecordPlacement);
        LoadSectionTables();
    }
    void TearDown() override {
        cZako::SetAddObserver(nullptr);
        g_BeforeScript = nullptr;
        GameFixture::TearDown();
    }

    // A practice of Session1 at a difficulty. The placements do not depend on the player, so the
    // ship is taken out of play: no input, no hits.
    static void StartSession1(int level) {
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(level);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession1, nullptr, nullptr));
        cPlayer::GetPlayerObj()->disabled = 1;
        cStageSystem::GetInstance().script = &ObservedSession1;
    }

    static void RunUntil(int lastFrame) {
        for (int guard = 0; StageFrame() <= lastFrame && guard < 40000; ++guard) RunFrame();
    }

    // Forces the route at the choice: the stage bonuses the script finds there.
    static void SetBonusesAtRouteChoice(int bonuses) {
        g_BeforeScript = [bonuses](int frame) {
            if (frame == 7620) cGameBonus::GetInstance().stageBonusCount = bonuses;
        };
    }

    static std::vector<Placed> At(int frame, int type) {
        std::vector<Placed> found;
        for (const Placed& p : g_Placed)
            if (p.frame == frame && p.call.typeId == type) found.push_back(p);
        return found;
    }

    // The frames at which enemies of a type, image row and minimum life were placed.
    static std::set<int> FramesOf(int type, int row, int minLife) {
        std::set<int> frames;
        for (const Placed& p : g_Placed) {
            if (p.call.typeId == type && p.call.imageRow == row && p.call.minLife == minLife)
                frames.insert(p.frame);
        }
        return frames;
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

struct Pose {
    double x, y, angle, speed;
};

// A group placed at one frame: how many of the type, how they are made, the first and the last.
struct Group {
    int frame;
    int type;
    int members;
    const char* key;
    int row;
    int minLife;
    int wave;
    double param;
    Pose first;
    Pose last;
};

void PrintTo(const Group& g, std::ostream* os) {
    *os << "frame " << g.frame << " type " << g.type;
}

constexpr double kD = -1;  // speed given by the difficulty

// Transcribed from the placement tables, one row per group at a fixed frame.
const Group kCommonGroups[] = {
    {2230, 102, 3, "Zako_S", 2, 60, 0, 0, {500, -80, 100, 8}, {600, -80, 100, 8}},
    {2300, 102, 3, "Zako_S", 2, 60, 0, 0, {300, -80, 80, 10}, {200, -80, 80, 10}},
    {2370, 102, 6, "Zako_S", 2, 60, 0, 0, {500, -80, 100, 13}, {200, -80, 80, 10}},
    {2440, 102, 6, "Zako_S", 2, 60, 0, 0, {450, -80, 100, 13}, {350, -80, 80, 13}},
    {2530, 102, 6, "Zako_S", 4, 60, 0, 0, {500, -80, 100, 13}, {600, -80, 100, 10}},
    {2600, 102, 6, "Zako_S", 4, 60, 0, 0, {300, -80, 80, 13}, {200, -80, 80, 10}},
    {2670, 102, 8, "Zako_S", 4, 60, 0, 0, {500, -50, 100, 8}, {150, -50, 80, 13}},
    {2740, 102, 9, "Zako_S", 4, 60, 0, 0, {450, -80, 100, 10}, {350, -80, 80, 10}},
    {2830, 102, 3, "Zako_S", 4, 60, 0, 0, {500, -80, 100, 13}, {600, -80, 100, 13}},
    {2900, 102, 3, "Zako_S", 4, 60, 0, 0, {300, -80, 80, 13}, {200, -80, 80, 13}},
    {2970, 102, 6, "Zako_S", 4, 60, 0, 0, {500, -80, 100, 13}, {200, -80, 80, 10}},
    {3040, 102, 6, "Zako_S", 4, 60, 0, 0, {450, -80, 100, 13}, {350, -80, 80, 13}},
    {3130, 102, 3, "Zako_S", 4, 60, 0, 0, {500, -80, 100, 13}, {600, -80, 100, 13}},
    {3200, 102, 3, "Zako_S", 4, 60, 0, 0, {300, -80, 80, 13}, {200, -80, 80, 13}},
    {3270, 102, 6, "Zako_S", 4, 60, 0, 0, {500, -80, 100, 13}, {200, -80, 80, 10}},
    {3340, 102, 6, "Zako_S", 4, 60, 0, 0, {450, -80, 100, 13}, {350, -80, 80, 13}},
    {3730, 104, 5, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {625, 50, 180, 13.5}},
    {3800, 104, 6, "Zako_S", 0, 45, 0, 90, {175, 100, 0, 0}, {175, 100, 0, 15}},
    {3880, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {175, 150, 0, 15}},
    {3950, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 200, 180, 1.5}, {175, 100, 0, 15}},
    {4030, 104, 16, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {175, 150, 0, 15}},
    {4330, 104, 5, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {625, 50, 180, 13.5}},
    {4400, 104, 6, "Zako_S", 0, 45, 0, 90, {175, 100, 0, 0}, {175, 100, 0, 15}},
    {4480, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {175, 150, 0, 15}},
    {4550, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 200, 180, 1.5}, {175, 100, 0, 15}},
    {4630, 104, 16, "Zako_S", 0, 45, 0, 90, {625, 50, 180, 1.5}, {175, 150, 0, 15}},
    {5235, 105, 1, "Zako_L", 1, 280, 15, 0, {400, -50, 0, 3}, {400, -50, 0, 3}},
    {6135, 102, 6, "Zako_S", 4, 40, 0, 0, {450, -50, 90, 8}, {520, -90, 90, 12}},
    {6200, 102, 6, "Zako_S", 4, 40, 0, 0, {350, -50, 90, 8}, {280, -90, 90, 12}},
    {6290, 102, 5, "Zako_S", 3, 40, 0, 0, {400, -50, 90, 12}, {560, -50, 90, 8}},
    {6315, 102, 4, "Zako_S", 1, 40, 0, 0, {360, -50, 90, 10}, {520, -50, 90, 8}},
    {6340, 102, 5, "Zako_S", 3, 40, 0, 0, {400, -50, 90, 12}, {560, -50, 90, 8}},
    {6350, 106, 1, "Zako_L", 5, 1270, 20, 0, {400, 100, 0, 0}, {400, 100, 0, 0}},
    {6360, 102, 4, "Zako_S", 1, 40, 0, 0, {360, -50, 90, 10}, {520, -50, 90, 8}},
};

const Group kFullRouteGroups[] = {
    {8520, 107, 1, "Zako_L", 3, 60, 0, 0, {650, 150, 180, 8}, {650, 150, 180, 8}},
    {8600, 107, 1, "Zako_L", 3, 60, 0, 0, {150, 150, 0, 8}, {150, 150, 0, 8}},
    {8680, 107, 2, "Zako_L", 3, 60, 0, 0, {650, 150, 180, 8}, {150, 150, 0, 8}},
    {8730, 103, 1, "Zako_M", 1, 60, 9, 0, {400, -50, 90, 6}, {400, -50, 90, 6}},
    {8745, 103, 2, "Zako_M", 1, 60, 9, 0, {490, -50, 90, 6}, {310, -50, 90, 6}},
    {8760, 103, 2, "Zako_M", 1, 60, 9, 0, {550, -50, 90, 6}, {250, -50, 90, 6}},
    {8820, 107, 2, "Zako_L", 2, 60, 0, 0, {650, 250, 180, 8}, {750, 150, 180, 8}},
    {8900, 107, 3, "Zako_L", 2, 60, 0, 0, {150, 300, 180, 8}, {-50, 100, 180, 8}},
    {8980, 1, 9, "Zako_Kedama", 0, 45, 0, 0, {200, -50, 90, 12}, {600, -90, 90, 12}},
    {8990, 1, 9, "Zako_Kedama", 0, 45, 0, 0, {200, -50, 90, 14}, {600, -10, 90, 14}},
    {9120, 1, 9, "Zako_Kedama", 0, 45, 0, 0, {200, -50, 90, 40}, {600, -90, 90, 40}},
    {11670, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 200, 180, 1.5}, {175, 100, 0, 15}},
    {11740, 104, 11, "Zako_S", 0, 45, 0, 90, {625, 100, 180, 1.5}, {175, 200, 0, 15}},
    {11810, 104, 33, "Zako_S", 0, 45, 0, 90, {625, -200, 180, 1.5}, {175, 300, 0, 15}},
    {11990, 107, 2, "Zako_L", 5, 60, 0, 0, {750, 50, 180, 8}, {650, 150, 180, 8}},
    {12060, 107, 2, "Zako_L", 5, 60, 0, 0, {50, 50, 0, 8}, {150, 150, 0, 8}},
    {12130, 107, 3, "Zako_L", 5, 60, 0, 0, {650, 150, 180, 8}, {150, 150, 0, 8}},
    {12280, 105, 1, "Zako_L", 1, 280, 0, 0, {400, -50, 0, 3}, {400, -50, 0, 3}},
    {12350, 105, 2, "Zako_L", 1, 210, 0, 0, {100, -50, 0, 6}, {700, -50, 0, 6}},
    {12420, 105, 2, "Zako_L", 1, 140, 0, 0, {100, 200, 0, 8}, {700, 200, 0, 8}},
    {12590, 108, 3, "Zako_M", 2, 45, 0, 0, {400, -50, 90, kD}, {330, -100, 90, kD}},
    {12660, 108, 4, "Zako_M", 2, 45, 0, 0, {300, -50, 90, kD}, {570, -100, 90, kD}},
    {12740, 104, 6, "Zako_S", 0, 115, 0, 90, {175, 70, 0, 0}, {175, 70, 0, 15}},
    {12770, 104, 5, "Zako_S", 0, 85, 0, 90, {625, 140, 180, 1.5}, {625, 140, 180, 13.5}},
    {12795, 104, 11, "Zako_S", 0, 60, 0, 90, {175, 210, 0, 0}, {625, 280, 180, 13.5}},
    {12810, 104, 11, "Zako_S", 0, 45, 0, 90, {175, 350, 0, 0}, {625, 420, 180, 13.5}},
    {12860, 110, 1, "Zako_L", 6, 2430, 0, 0, {400, -100, 90, 6}, {400, -100, 90, 6}},
    {16480, 102, 2, "Zako_S", 2, 40, 0, 0, {580, -50, 90, 6}, {580, -50, 90, 8}},
    {16484, 102, 2, "Zako_S", 2, 40, 0, 0, {510, -50, 90, 6}, {510, -50, 90, 8}},
    {16550, 102, 2, "Zako_S", 2, 40, 0, 0, {220, -50, 90, 8}, {220, -50, 90, 10}},
    {16620, 102, 2, "Zako_S", 2, 40, 0, 0, {580, -50, 90, 10}, {580, -50, 90, 12}},
    {16710, 102, 2, "Zako_S", 2, 40, 0, 0, {570, -50, 90, 12}, {570, -50, 90, 14}},
    {16780, 104, 4, "Zako_S", 0, 370, 60, 90, {625, 300, 180, 1.5}, {625, 300, 180, 13.5}},
    {16850, 104, 12, "Zako_S", 0, 300, 61, 90, {175, 220, 0, 0}, {175, 380, 0, 15}},
    {16940, 104, 10, "Zako_S", 0, 210, 62, 90, {625, 140, 180, 1.5}, {625, 460, 180, 13.5}},
    {17010, 104, 12, "Zako_S", 0, 140, 63, 90, {175, 60, 0, 0}, {175, 540, 0, 15}},
};

void ExpectPose(const Pose& expected, const ZakoAddCall& call, double difficultySpeed) {
    EXPECT_DOUBLE_EQ(call.pos.x, expected.x);
    EXPECT_DOUBLE_EQ(call.pos.y, expected.y);
    EXPECT_DOUBLE_EQ(call.angle, expected.angle);
    EXPECT_DOUBLE_EQ(call.speed, expected.speed == kD ? difficultySpeed : expected.speed);
}

void ExpectGroups(const std::vector<Group>& groups, double difficultySpeed,
                  const std::function<std::vector<Placed>(int, int)>& at) {
    for (const Group& g : groups) {
        SCOPED_TRACE(testing::PrintToString(g));
        const std::vector<Placed> found = at(g.frame, g.type);
        ASSERT_EQ(found.size(), static_cast<size_t>(g.members));
        for (const Placed& p : found) {
            EXPECT_EQ(p.key, g.key);
            EXPECT_EQ(p.call.imageRow, g.row);
            EXPECT_EQ(p.call.minLife, g.minLife);
            EXPECT_EQ(p.call.waveIndex, g.wave);
            EXPECT_EQ(p.call.param, g.param);
            EXPECT_EQ(p.call.variant, 0);
        }
        ExpectPose(g.first, found.front().call, difficultySpeed);
        ExpectPose(g.last, found.back().call, difficultySpeed);
    }
}

struct Level {
    const char* name;
    int level;
    int streamPeriod;  // the type-108 streams
    double firstStreamSpeed;
    double secondStreamSpeed;
    double groupSpeed;  // the type-108 groups
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.name;
}

class Session1FullRouteTest : public Session1Test, public ::testing::WithParamInterface<Level> {};

// The whole full route on each difficulty: every placement, with the difficulty changing only
// the type-108 streams and groups.
TEST_P(Session1FullRouteTest, PlacesEveryRowAtItsFrames) {
    const Level& level = GetParam();
    StartSession1(level.level);
    SetBonusesAtRouteChoice(2);
    RunUntil(17450);
    auto at = [](int frame, int type) { return At(frame, type); };

    ExpectGroups({std::begin(kCommonGroups), std::end(kCommonGroups)}, 0, at);
    ExpectGroups({std::begin(kFullRouteGroups), std::end(kFullRouteGroups)}, level.groupSpeed, at);

    // The rain of the opening, its return before the big ones, and the closing rain.
    EXPECT_EQ(FramesOf(5, 0, 60),
              Union({Every(900, 2100, 3), Every(4930, 5150, 3), Every(15930, 16420, 3)}));
    for (const Placed& p : g_Placed) {
        if (p.call.typeId != 5) continue;
        EXPECT_GE(p.call.pos.x, 150.0);
        EXPECT_LE(p.call.pos.x, 650.0);
        EXPECT_EQ(p.call.pos.y, -50.0);
    }
    // The fans of three darts on headings from 70 to 110 degrees.
    std::set<int> fanFrames;
    for (const Placed& p : g_Placed) {
        if (p.call.typeId != 102 || p.call.pos.y != -30.0) continue;
        fanFrames.insert(p.frame);
        EXPECT_GE(p.call.angle, 70.0);
        EXPECT_LE(p.call.angle, 110.0);
        EXPECT_EQ(p.call.speed, 10.0);
    }
    EXPECT_EQ(fanFrames, Union({Every(4100, 4240, 20), Every(4700, 5150, 20)}));
    for (int f : fanFrames) EXPECT_EQ(At(f, 102).size(), 3u) << f;

    // The furballs from the sides: the first runs from their start frame, the later ones from
    // three frames after it, fourteen members each.
    auto sideRun = [](int start, int members) {
        return Every(start, start + 3 * (members - 1), 3);
    };
    std::set<int> right, left;
    for (const Placed& p : g_Placed) {
        if (p.call.typeId != 1 || p.call.imageRow != 3) continue;
        (p.call.pos.x == 675.0 ? right : left).insert(p.frame);
        EXPECT_EQ(p.call.angle, p.call.pos.x == 675.0 ? 180.0 : 0.0);
        EXPECT_GE(p.call.pos.y, 50.0);
        EXPECT_LE(p.call.pos.y, 300.0);
        EXPECT_EQ(p.call.waveIndex, p.call.pos.x == 675.0 ? 5 : 6);
    }
    EXPECT_EQ(right, Union({sideRun(2830, 15), sideRun(2973, 14), sideRun(3043, 14),
                            sideRun(3133, 14), sideRun(3273, 14), sideRun(3343, 14)}));
    EXPECT_EQ(left, Union({sideRun(2900, 15), sideRun(2973, 14), sideRun(3043, 14),
                           sideRun(3203, 14), sideRun(3273, 14), sideRun(3343, 14)}));

    // Wave 9: one in the middle, then a pair, twelve times.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(At(3440 + 20 * (n - 1), 103).size(), n % 2 == 1 ? 1u : 2u) << "spawn " << n;

    // The type-108 streams, their period and speed by difficulty.
    EXPECT_EQ(FramesOf(108, 1, 45), Union({Every(9120, 9640, level.streamPeriod),
                                           Every(9770, 10260, level.streamPeriod)}));
    for (const Placed& p : g_Placed) {
        if (p.call.typeId != 108 || p.call.imageRow != 1) continue;
        const bool first = p.frame <= 9640;
        EXPECT_EQ(p.call.speed, first ? level.firstStreamSpeed : level.secondStreamSpeed);
        EXPECT_EQ(p.call.angle, first ? 105.0 : 75.0);
        EXPECT_GE(p.call.pos.x, first ? 350.0 : 150.0);
        EXPECT_LE(p.call.pos.x, first ? 650.0 : 450.0);
    }

    // Rows of nine furballs, fifteen of them, tilting in turn and faster each time.
    EXPECT_EQ(FramesOf(1, 0, 45), Every(8980, 9120, 10));

    // The spiral: 118 furballs turning by 15 degrees, then two rings of 36.
    std::vector<Placed> spiral;
    for (const Placed& p : g_Placed)
        if (p.call.typeId == 111) spiral.push_back(p);
    ASSERT_EQ(spiral.size(), 118u + 72u);
    EXPECT_EQ(FramesOf(111, 6, 60),
              Union({Every(15580, 15720, 3), Every(15720, 15860, 2), {15885, 15905}}));
    for (size_t i = 0; i < 118; ++i) {
        const double a = -90.0 + 15.0 * static_cast<double>(i);
        EXPECT_NEAR(spiral[i].call.pos.x, 400 + 350 * KitCos(a * kDegToRad), 1e-9);
        EXPECT_NEAR(spiral[i].call.pos.y, 300 + 350 * KitSin(a * kDegToRad), 1e-9);
        EXPECT_DOUBLE_EQ(spiral[i].call.angle, a + 180);
        EXPECT_NEAR(spiral[i].call.speed, 10 + 0.1 * static_cast<double>(i), 1e-9);
    }
    for (size_t i = 118; i < spiral.size(); ++i) {
        const double a = 10.0 * static_cast<double>((i - 118) % 36);
        EXPECT_NEAR(spiral[i].call.pos.x, 400 + 350 * KitCos(a * kDegToRad), 1e-9);
        EXPECT_DOUBLE_EQ(spiral[i].call.angle, a + 180);
        EXPECT_EQ(spiral[i].call.speed, 15.0);
    }

    // The sweeps of waves 50 to 53: six pairs each, four frames apart.
    EXPECT_EQ(FramesOf(102, 2, 40), Union({Every(16480, 16500, 4), Every(16550, 16570, 4),
                                           Every(16620, 16640, 4), Every(16690, 16710, 4)}));
    // The last right column lacks its middle member.
    const std::vector<Placed> lastRight = At(16780, 104);
    std::vector<double> speeds;
    for (const Placed& p : lastRight) speeds.push_back(p.call.speed);
    EXPECT_EQ(speeds, (std::vector<double>{1.5, 4.5, 10.5, 13.5}));

    ASSERT_EQ(g_Requests.size(), 1u);
    EXPECT_EQ(g_Requests[0].frame, 17400);
    EXPECT_EQ(g_Requests[0].section, 1);
    EXPECT_EQ(g_Requests[0].flag, 1);
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 5);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, Session1FullRouteTest,
                         ::testing::Values(Level{"Easy", 0, 30, 8, 8.5, 7},
                                           Level{"Normal", 1, 20, 9, 10, 9},
                                           Level{"Lunatic", 2, 15, 11, 13, 13}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.name);
                         });

// Members of a wave are kept from leaving, as if they still flew in the play area.
void HoldWave(int index) {
    const SpawnWave* wave = &GetStageWork().waves[static_cast<size_t>(index)];
    auto hold = [wave](const std::shared_ptr<cObjBase>& obj) {
        if (static_cast<cZakoObjBase*>(obj.get())->wave == wave) obj->minLife = 99999;
    };
    for (const auto& obj : cZako::GetInstance().live) hold(obj);
    for (const auto& obj : cZako::GetInstance().pending) hold(obj);
}

struct RouteCase {
    const char* name;
    int bonuses;  // found at the choice
    bool creditUsed;
    bool full;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Session1RouteTest : public Session1Test, public ::testing::WithParamInterface<RouteCase> {};

// Two stage bonuses and no credit used take the full route; anything less ends the section
// from frame 7900, once.
TEST_P(Session1RouteTest, ChoosesTheRouteAtFrame7620) {
    const RouteCase& c = GetParam();
    StartSession1(1);
    g_BeforeScript = [&c](int frame) {
        if (frame != 7620) return;
        cGameBonus::GetInstance().stageBonusCount = c.bonuses;
        cScoreSystem::GetInstance().current->creditsUsed = c.creditUsed ? 1 : 0;
    };
    RunUntil(8600);
    EXPECT_EQ(cStageSystem::GetInstance().fullRoute, c.full ? 1 : 0);
    if (c.full) {
        EXPECT_TRUE(g_Requests.empty());
        EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 5);
        EXPECT_EQ(At(8520, 107).size(), 1u);
    } else {
        ASSERT_EQ(g_Requests.size(), 1u);
        EXPECT_EQ(g_Requests[0].frame, 7900);
        EXPECT_EQ(g_Requests[0].section, 1);
        EXPECT_EQ(g_Requests[0].flag, 0);
        EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 2);
        for (const Placed& p : g_Placed) EXPECT_LT(p.frame, 7620) << "type " << p.call.typeId;
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, Session1RouteTest,
                         ::testing::Values(RouteCase{"NoBonus", 0, false, false},
                                           RouteCase{"OneBonus", 1, false, false},
                                           RouteCase{"TwoBonusesAfterACredit", 2, true, false},
                                           RouteCase{"TwoBonuses", 2, false, true},
                                           RouteCase{"FourBonuses", 4, false, true}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.name);
                         });

// A banner still sliding in at the end frame holds the request back until it has gone.
TEST_F(Session1Test, TheStageClearWaitsForTheLastBanner) {
    StartSession1(1);
    g_BeforeScript = [](int frame) {
        if (frame == 7620) cGameBonus::GetInstance().stageBonusCount = 0;
        if (frame == 7850) cGameBonus::GetInstance().AddStageBonus();
    };
    RunUntil(8300);
    ASSERT_EQ(g_Requests.size(), 1u);
    EXPECT_GT(g_Requests[0].frame, 7900);
    EXPECT_FALSE(cGameBonus::GetInstance().HasPendingAwards());
}

struct BigWaveCase {
    const char* name;
    std::set<int> held;  // of waves 15, 16, 17
    size_t wave16Members;
    size_t wave17Members;
    bool bonus;
};

void PrintTo(const BigWaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Session1BigWaveTest : public Session1Test,
                            public ::testing::WithParamInterface<BigWaveCase> {};

// Each big one comes in greater numbers when the one before is gone in time, and the first
// bonus needs wave 16 gone when wave 17 comes and wave 17 gone by 6130.
TEST_P(Session1BigWaveTest, ReleasesByTheWaveBeforeAndPaysTheFirstBonus) {
    const BigWaveCase& c = GetParam();
    StartSession1(1);
    g_BeforeScript = [&c](int frame) {
        for (int wave : c.held) HoldWave(wave);
        if (frame == 5500 && c.held.count(15) == 0) RemoveWave(15);
        if (frame == 5800 && c.held.count(16) == 0) RemoveWave(16);
        if (frame == 6100 && c.held.count(17) == 0) RemoveWave(17);
    };
    RunUntil(6129);
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), 0);
    RunUntil(6131);
    EXPECT_EQ(At(5535, 105).size(), c.wave16Members);
    EXPECT_EQ(At(5835, 105).size(), c.wave17Members);
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), c.bonus ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(BigWaves, Session1BigWaveTest,
                         ::testing::Values(BigWaveCase{"AllGone", {}, 2, 3, true},
                                           BigWaveCase{"Wave15Stays", {15}, 1, 3, true},
                                           BigWaveCase{"Wave16Stays", {16}, 2, 1, false},
                                           BigWaveCase{"Wave17Stays", {17}, 2, 3, false}),
                         [](const ::testing::TestParamInfo<BigWaveCase>& info) {
                             return std::string(info.param.name);
                         });

struct Wave20Case {
    int goneFrame;  // removed in this frame's pass, found cleared two frames later
    size_t streamMembers;
    bool bonus;
};

class Session1Wave20Test : public Session1Test, public ::testing::WithParamInterface<Wave20Case> {};

// The type-106 enemy gone by 7000 pays the second bonus; either way the stream of wave 21 runs
// from its fall to the route choice, one every 10 frames.
TEST_P(Session1Wave20Test, StartsTheStreamAndPaysTheSecondBonusUntil7000) {
    const Wave20Case& c = GetParam();
    StartSession1(1);
    int bonusesBefore = 0;
    g_BeforeScript = [&c, &bonusesBefore](int frame) {
        if (frame == 6900) bonusesBefore = cGameBonus::GetInstance().GetStageBonusCount();
        if (frame == c.goneFrame) RemoveWave(20);
    };
    RunUntil(7619);
    std::set<int> stream;
    for (const Placed& p : g_Placed) {
        if (p.call.typeId != 101 || p.call.minLife != 45) continue;
        stream.insert(p.frame);
        EXPECT_GE(p.call.imageRow, 0);
        EXPECT_LE(p.call.imageRow, 5);
        EXPECT_GE(p.call.pos.x, 200.0);
        EXPECT_LE(p.call.pos.x, 600.0);
    }
    const int cleared = c.goneFrame + 2;
    EXPECT_EQ(stream.size(), c.streamMembers);
    EXPECT_EQ(*stream.begin(), cleared);
    EXPECT_EQ(*stream.rbegin(), cleared + 10 * static_cast<int>(c.streamMembers - 1));
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), bonusesBefore + (c.bonus ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Wave20, Session1Wave20Test,
                         ::testing::Values(Wave20Case{6988, 63, true}, Wave20Case{6998, 62, true},
                                           Wave20Case{7008, 61, false}));

struct LaneCase {
    const char* name;
    bool lanesEmptied;  // every lane enemy gone at once, or none ever
    size_t placed;
    bool bonus;
};

void PrintTo(const LaneCase& c, std::ostream* os) {
    *os << c.name;
}

class Session1LaneTest : public Session1Test, public ::testing::WithParamInterface<LaneCase> {};

// A lane sends its next enemy only when the last one is gone; the 72nd lane enemy pays the third
// bonus.
TEST_P(Session1LaneTest, ReleasesWhenTheLaneIsEmpty) {
    const LaneCase& c = GetParam();
    StartSession1(1);
    g_BeforeScript = [&c](int frame) {
        if (frame == 7620) cGameBonus::GetInstance().stageBonusCount = 2;
        if (frame < 10300) return;
        for (int k = 40; k < 52; ++k) c.lanesEmptied ? RemoveWave(k) : HoldWave(k);
    };
    RunUntil(11650);
    std::vector<Placed> lanes;
    for (const Placed& p : g_Placed)
        if (p.call.typeId == 109) lanes.push_back(p);
    ASSERT_EQ(lanes.size(), c.placed);
    std::map<int, int> perLane;
    for (const Placed& p : lanes) {
        const int lane = p.call.waveIndex - 40;
        ASSERT_GE(lane, 0);
        ASSERT_LT(lane, 12);
        EXPECT_EQ((p.frame - 10300 - 10 * lane) % 120, 0) << p.frame;
        EXPECT_EQ(p.call.variant, perLane[lane]);
        EXPECT_EQ(p.call.imageRow, perLane[lane] % 7);
        EXPECT_EQ(p.call.minLife, 11570 - p.frame);
        ++perLane[lane];
    }
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), c.bonus ? 3 : 2);
    if (c.lanesEmptied) {
        // Lane 0's tick at 11500 makes one that the edge spares for 70 frames.
        EXPECT_EQ(At(11500, 109).front().call.minLife, 70);
    }
}

INSTANTIATE_TEST_SUITE_P(Lanes, Session1LaneTest,
                         ::testing::Values(LaneCase{"EveryOneStays", false, 12, false},
                                           LaneCase{"EveryOneGoes", true, 131, true}),
                         [](const ::testing::TestParamInfo<LaneCase>& info) {
                             return std::string(info.param.name);
                         });

class Session1LastColumnsTest : public Session1Test, public ::testing::WithParamInterface<int> {};

// The fourth bonus: all four last columns gone by 17160. The parameter is a wave that stays, or
// 0 when none does.
TEST_P(Session1LastColumnsTest, PayTheFourthBonusOnlyWhenAllAreGone) {
    const int stays = GetParam();
    StartSession1(1);
    g_BeforeScript = [stays](int frame) {
        if (frame == 7620) cGameBonus::GetInstance().stageBonusCount = 2;
        if (stays != 0) HoldWave(stays);
        if (frame == 17100)
            for (int k = 60; k < 64; ++k)
                if (k != stays) RemoveWave(k);
    };
    RunUntil(17159);
    const int before = cGameBonus::GetInstance().GetStageBonusCount();
    RunUntil(17161);
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), before + (stays == 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(LastColumns, Session1LastColumnsTest, ::testing::Values(0, 60, 63));

// Holding the function key runs the opening 12 game frames a displayed frame, up to frame 700.
TEST_F(Session1Test, TheFunctionKeySkipsTheOpening) {
    StartSession1(1);
    cInputSystem& input = cInputSystem::GetInstance();
    input.deviceHold[kActionFunction] = 1;
    RunFrame();
    EXPECT_EQ(StageFrame(), 12);
    while (StageFrame() <= 700) RunFrame();
    EXPECT_EQ(StageFrame(), 708);  // the displayed frame that saw 696 runs its 12 updates
    RunFrame();
    EXPECT_EQ(StageFrame(), 709);
    input.deviceHold[kActionFunction] = 0;
}

// Frame 0 lays the scene: forest, clouds, the opening, the player waiting far below.
TEST_F(Session1Test, FrameZeroLaysTheScene) {
    StartSession1(1);
    RunFrame();
    cBackGround& back = cBackGround::GetInstance();
    ASSERT_NE(g_Session1Forest, nullptr);
    EXPECT_EQ(back.baseColorOn, 1);
    EXPECT_EQ(back.baseColor, 0x306030);
    // 18 opening clouds and the first of each stream, the forest.
    EXPECT_EQ(back.live.size(), 18u + 3u + 1u);
    EXPECT_EQ(cGameEvent::GetInstance().events.size(), 1u);
    EXPECT_EQ(cScoreSystem::GetInstance().fieldHudShown, 0);
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 2);
    const auto player = cPlayer::GetPlayerObj();
    EXPECT_DOUBLE_EQ(player->y, 99999.0);
    while (StageFrame() <= 741) RunFrame();
    EXPECT_EQ(cScoreSystem::GetInstance().fieldHudShown, 1);
    while (StageFrame() <= 810) RunFrame();
    EXPECT_DOUBLE_EQ(player->x, 400.0);
    EXPECT_NEAR(player->y, 500.0, 1e-9);
}

}  // namespace
