// Session3 played through the game system: every enemy the script places (captured at the enemy
// adder while the script runs), at the frame it places it and with the random draws in their
// order; the silent opening; the road's turns; the seven bonuses, both routes and the one
// stage-clear request.
#include "enemies/session3_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "background/bg_stone_road.h"
#include "core/game_math.h"
#include "core/sound_system.h"
#include "enemies/script_observer.h"
#include "enemies/section_scripts.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/game_fixture.h"
#include "game/score_system.h"
#include "platform/kit_math.h"

namespace {

using namespace scriptobserver;

// The stage system runs this instantiation instead of Session3's script once StartSession3
// installs it; the tests set g_BeforeScript and g_AfterScript expecting them to be called with the
// stage frame around each script update.
constexpr cStageSystem::Script ObservedSession3 = &ObservedScript<&cStageSystem::ScriptSession3>;

using Counts = std::map<int, int>;  // frame -> enemies placed then

// Adds n at every period-th frame from first up to and including last, so Every(1720, 3100, 60)
// covers 24 frames, 1720 through 3100. If first is past last, it returns an empty map.
Counts Every(int first, int last, int period, int n = 1) {
    Counts c;
    for (int f = first; f <= last; f += period) c[f] += n;
    return c;
}

// The count frames starting at first, step apart: Series(6, 3565, 25, 18) is 18 enemies (one ring)
// at each of 3565, 3590 … 3690. A count of zero makes last fall below first and gives an empty
// map.
Counts Series(int count, int first, int step, int n = 1) {
    return Every(first, first + (count - 1) * step, step, n);
}

// Each burst is five enemies six frames apart, so a burst spans 24 frames; Bursts(38, 1720, 40)
// starts bursts at 1720 … 3200, and the last enemy is at 3224. Counts add, so bursts closer than
// 24 frames would stack on shared frames.
Counts Bursts(int bursts, int first, int period) {
    Counts c;
    for (int b = 0; b < bursts; ++b)
        for (int j = 0; j < 5; ++j) c[first + b * period + 6 * j] += 1;
    return c;
}

// n enemies at each listed frame; a frame listed twice gets 2n.
Counts Frames(std::initializer_list<int> frames, int n) {
    Counts c;
    for (int f : frames) c[f] += n;
    return c;
}

// Merges the parts frame by frame, adding the counts where parts share a frame, so a row placed in
// several stretches compares as one map.
Counts Sum(std::initializer_list<Counts> parts) {
    Counts all;
    for (const Counts& part : parts)
        for (const auto& [f, n] : part) all[f] += n;
    return all;
}

// Every test starts from empty placement and request records and no hooks, with RecordPlacement
// watching enemy adds. TearDown removes the observer and hooks so that no later test sees them.
class Session3Test : public GameFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so the records and observer are installed over a fresh
        // game.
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
        GameFixture::TearDown();
    }

    // A practice of Session3 at a level. The placements do not depend on the player, so the ship
    // is taken out of play: no input, no hits.
    static void StartSession3(int level) {
        // ASSERT_TRUE in this void helper only returns from the helper; the calling test then goes
        // on with whatever state Start left.
        cGameSystem& game = cGameSystem::GetInstance();
        game.SetLevel(level);
        ASSERT_TRUE(game.Start(PlayMode::Practice, SectionSession3, nullptr, nullptr));
        cPlayer::GetPlayerObj()->disabled = 1;
        // Set after Start, so the observed wrapper is what runs from the first RunFrame.
        cStageSystem::GetInstance().script = ObservedSession3;
    }

    static void RunUntil(int lastFrame) {
        // Stops once StageFrame has passed lastFrame; RunUntil(16910) returns when the stage frame
        // reads 16911. The guard caps the run at 40000 updates, so a stage frame that stops
        // advancing cannot hang the test.
        for (int guard = 0; StageFrame() <= lastFrame && guard < 40000; ++guard) RunFrame();
    }

    // The whole section with every enemy shot down at once: all seven bonuses, the full route.
    static void RunFullRoute(int level) {
        StartSession3(level);
        // Clearing every enemy right after the script places it is what earns each wave's bonus
        // and leads to the full route.
        g_AfterScript = [](int) { ShootEverything(); };
        RunUntil(16910);
    }

    // Keeps the recorded order, which the index-based checks below rely on.
    static std::vector<Placed> At(int frame) {
        std::vector<Placed> found;
        for (const Placed& p : g_Placed)
            if (p.frame == frame) found.push_back(p);
        return found;
    }

    // Restarts the generator where the script found it at the start of frame f, for checking
    // its draws after the run.
    static void ReplayDrawsOf(int frame) {
        // Must be called just before the expected values are drawn, since each GetRandomInt
        // advances the generator and the expectations must draw exactly as the script did that
        // frame.
        SeedRandom(cGameSystem::GetInstance().params.seed + frame);
    }
};

// What a row's enemies share; a negative row or minimum life stands for any.
struct RowCase {
    const char* name;
    int type;
    int wave;
    const char* key;
    // Compared with the call's imageRow; -1 accepts any colour.
    int row;
    int minLife;
    double angle;  // NAN: any
    double speed;  // NAN: any
    // Compared exactly, with no wildcard, as are type, wave and variant.
    double param;
    int variant;
    Counts counts;
};

// gtest uses this to name a case in SCOPED_TRACE and in failure output.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// NaN never compares equal, so the isnan checks are what turn kAny into a wildcard. Angle, speed
// and param are compared exactly, not within a tolerance.
bool Matches(const RowCase& c, const Placed& p) {
    const ZakoAddCall& call = p.call;
    return call.typeId == c.type && call.waveIndex == c.wave && p.key == c.key &&
           (c.row < 0 || call.imageRow == c.row) && (c.minLife < 0 || call.minLife == c.minLife) &&
           (std::isnan(c.angle) || call.angle == c.angle) &&
           (std::isnan(c.speed) || call.speed == c.speed) && call.param == c.param &&
           call.variant == c.variant;
}

// Each row's enemies at exactly its frames, so many a frame; every placement belongs to a row.
void ExpectRows(const std::vector<RowCase>& cases) {
    // Counts how many rows claim each placement; the last loop demands exactly one, so overlapping
    // rows fail as surely as an enemy no row describes.
    std::vector<int> owners(g_Placed.size(), 0);
    for (const RowCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c));
        Counts found;
        for (size_t i = 0; i < g_Placed.size(); ++i) {
            if (!Matches(c, g_Placed[i])) continue;
            ++found[g_Placed[i].frame];
            ++owners[i];
        }
        // The whole map must match: a missing frame, an extra frame or a wrong count at a frame
        // each fail.
        EXPECT_EQ(found, c.counts);
    }
    for (size_t i = 0; i < g_Placed.size(); ++i) {
        EXPECT_EQ(owners[i], 1) << "frame " << g_Placed[i].frame << " type "
                                << g_Placed[i].call.typeId << " row " << g_Placed[i].call.imageRow;
    }
}

// Used for angle and speed only; Matches treats a NaN field as matching any value.
constexpr double kAny = NAN;
// The right closing burst cycles through these by rep % 4: 3, 4, 5, 0, 3 …
constexpr int kRowsInTurn[4] = {3, 4, 5, 0};  // the closing bursts' colours, in turn
const char* const kGhost = "Zako_Ghost";
const char* const kKedama = "Zako_Kedama";

// The rows placed before the route choice, the same on every level and route.
std::vector<RowCase> FirstHalfRows() {
    // Both burst series use row 2, so 300 Kedama in all (38 and 22 bursts of five). The four swept
    // lines are 60 frames each, one enemy per frame, in any colour.
    std::vector<RowCase> rows = {
        {"swept lines", 301, 0, kGhost, -1, -1, 0, 0, 0, 0,
         Sum({Every(60, 119, 1), Every(480, 539, 1), Every(890, 949, 1), Every(1300, 1359, 1)})},
        {"bursts", 1, 1, kKedama, 2, 60, 90, 10, 0, 0,
         Sum({Bursts(38, 1720, 40), Bursts(22, 6650, 30)})},
        {"stray ghosts", 302, 0, kGhost, 5, 60, 90, 2.5, 0, 0, Every(1720, 3100, 60)},
        {"rings, set 2", 303, 0, kGhost, 0, 180, kAny, 0, -1, 0, Series(6, 3565, 25, 18)},
        {"rings, set 3", 303, 0, kGhost, 5, 180, kAny, 0, 1.5, 0, Series(6, 3765, 25, 18)},
        {"rings, set 4", 303, 0, kGhost, 6, 180, kAny, 0, -1.5, 0, Series(3, 3970, 25, 18)},
        {"diamonds 20", 304, 20, kGhost, 1, -1, 270, 0, 90, 0, Series(3, 4150, 50)},
        {"diamonds 21", 304, 21, kGhost, 1, -1, 270, 0, 90, 0, Series(3, 4560, 50)},
        {"diamonds 40", 304, 40, kGhost, 1, -1, 270, 0, 90, 0,
         Sum({Series(2, 7445, 50), Frames({7545}, 2)})},
        {"diamonds 41", 304, 41, kGhost, 1, -1, 270, 0, 90, 0,
         Sum({Series(2, 7855, 50, 2), Frames({7955}, 1)})},
        {"divers", 305, 0, kGhost, 4, 60, 999, 8, 999, 0,
         Sum({Series(6, 5005, 102), Series(6, 8300, 102, 2)})},
        {"crossers", 305, 0, kGhost, 5, -1, kAny, 10, 90, 2,
         Frames({5570, 5596, 5622, 8863, 8889, 8915}, 1)},
        {"first lone ghost", 306, 30, kGhost, 0, 810, 90, 2.5, 0, 0, Frames({5750}, 1)},
        {"second lone ghost", 306, 50, kGhost, 0, 810, 90, 2.5, 0, 1, Frames({9030}, 1)},
        {"falling ghosts", 1, 1, kGhost, 3, 60, 90, 5, 0, 0, Every(5770, 6550, 6)},
        {"side ghosts", 1, 1, kGhost, 3, 60, kAny, 2.5, 0, 0, Every(9120, 9800, 10, 2)},
    };
    return rows;
}

struct Level {
    const char* name;
    // Passed to SetLevel before the section starts.
    int level;
    int circlePeriod;    // 0: no circle
    int fountainPeriod;  // 0: no fountains
};

void PrintTo(const Level& l, std::ostream* os) {
    *os << l.name;
}

class Session3FullRouteTest : public Session3Test, public ::testing::WithParamInterface<Level> {};

// The whole full route: every placement of both halves, the level changing only the circle and
// the fountains (neither is placed on a level without its periods).
TEST_P(Session3FullRouteTest, PlacesEveryRowAtItsFrames) {
    const Level& level = GetParam();
    RunFullRoute(level.level);

    std::vector<RowCase> rows = FirstHalfRows();
    // Two enemies on each circle frame: Normal's period of 2 gives the 371 frames from 10760 to
    // 11500 and 742 enemies. Extra's zero period leaves the map empty, so ExpectRows then requires
    // that no circle enemy is placed.
    auto circle = level.circlePeriod > 0 ? Every(10760, 11500, level.circlePeriod, 2) : Counts{};
    // Every is inclusive at both ends, so a frame shared by two phases, such as 15260, counts for
    // both when the period divides it.
    auto fountain = [&](int first, int last) {
        return level.fountainPeriod > 0 ? Every(first, last, level.fountainPeriod, 2) : Counts{};
    };
    const std::vector<RowCase> secondHalf = {
        {"strays", 302, 0, kGhost, 5, 60, 90, 2.5, 0, 1,
         Sum({Every(6650, 7200, 60), Series(9, 10050, 45)})},
        {"rings, set 1, drawn rings and the ellipse's fourth", 303, 0, kGhost, 3, 180, kAny, 0, 1,
         0, Sum({Series(6, 3355, 25, 18), Frames({12126, 12152, 12178, 12278}, 18)})},
        {"rain", 5, 0, kKedama, 0, 60, 0, 5, 0, 0, Every(10050, 10600, 2)},
        {"circle", 307, 0, kGhost, -1, 60, 0, 10, 0, 0, circle},
        {"point rings", 308, 0, kGhost, -1, 150, kAny, 10, 0, 0, Series(5, 11530, 102, 18)},
        {"spinner 70", 309, 70, kGhost, 0, 770, 0, 18, 2, 0, Frames({12355}, 1)},
        {"spinners 71", 309, 71, kGhost, 0, 770, kAny, 9, -2, 0, Frames({13175}, 2)},
        {"spinners 72", 309, 72, kGhost, 0, 770, kAny, 6, 2, 0, Frames({13995}, 3)},
        {"phase 1", 310, 0, kGhost, 3, 30, kAny, kAny, 3, 0,
         Sum({fountain(14870, 15260), Frames({16480, 16495}, 10)})},
        {"phase 2", 310, 0, kGhost, 4, 30, kAny, kAny, 7, 0,
         Sum({fountain(15260, 15670), Frames({16480, 16495}, 10)})},
        {"phase 3", 310, 0, kGhost, 5, 30, kAny, kAny, 11, 0,
         Sum({fountain(15670, 16080), Frames({16480, 16495}, 10)})},
        {"phase 4", 310, 0, kGhost, 0, 30, kAny, kAny, 15, 0,
         Sum({fountain(16080, 16400), Frames({16480, 16495}, 10)})},
    };
    rows.insert(rows.end(), secondHalf.begin(), secondHalf.end());
    // Row 3 is left out because the ellipse's fourth ring, row 3 at 12278, already belongs to
    // "rings, set 1"; a second matching row would give those placements two owners.
    for (int i : {0, 1, 2, 4, 5}) {
        rows.push_back({"ellipse", 303, 0, kGhost, i, 180, kAny, 0, 1, 0, Frames({12275 + i}, 18)});
    }
    ExpectRows(rows);

    // The fountains fire from both upper corners, left first.
    for (const Placed& p : g_Placed) {
        // The closing bursts from 16480 on fire at other angles and are checked with the draws.
        if (p.call.typeId != 310 || p.frame >= 16480) continue;
        // Which corner a fountain enemy came from is read from its angle: -45 is the left corner,
        // and anything else must be the right one at -135.
        const bool left = p.call.angle == -45;
        EXPECT_EQ(p.call.pos.x, left ? 125 : 675);
        EXPECT_EQ(p.call.pos.y, 150);
        if (!left) EXPECT_EQ(p.call.angle, -135);
        // The speed is drawn as (2000 + up to 7999) / 1000, so it lies between 2 and just under
        // 10.
        EXPECT_GE(p.call.speed, 2);
        EXPECT_LE(p.call.speed, 10);
    }
    // The full route asks for the stage clear once only, however many frames run after the
    // request.
    EXPECT_EQ(g_Requests.size(), 1u);
}

// The periods fall with difficulty, 3 and 6, then 2 and 4, then 1 and 2, so higher levels place
// more circle and fountain enemies; Extra places neither.
INSTANTIATE_TEST_SUITE_P(Levels, Session3FullRouteTest,
                         ::testing::Values(Level{"Easy", 0, 3, 6}, Level{"Normal", 1, 2, 4},
                                           Level{"Lunatic", 2, 1, 2}, Level{"Extra", 3, 0, 0}),
                         [](const ::testing::TestParamInfo<Level>& info) {
                             return std::string(info.param.name);
                         });

// Exact places of the rows without draws: the diamonds by spawn number, the crossers, the lone
// ghosts, the spinners, the point rings' centres and the ellipse.
TEST_F(Session3Test, FixedPlacesAreExact) {
    // Lunatic, where every row is present; none of the rows checked here draws from the generator.
    RunFullRoute(2);
    struct Spot {
        int frame;
        int type;
        int index;  // among that frame's enemies of the type
        double x, y, angle;
        int minLife;
    };
    // Computed with the same Kit functions as the positions they are compared with, so
    // EXPECT_DOUBLE_EQ's few-ulp tolerance is enough.
    const double c60 = KitCos(60 * kDegToRad), s60 = KitSin(60 * kDegToRad);
    // Diamonds lose 51 minLife per spawn number (230, 179, 128) and crossers lose 26 (150, 124,
    // 98), the crossers alternating between x 150 at angle 0 and x 650 at 180. A point ring's
    // index-th enemy has angle 20 times the index: 17 gives 340. The ellipse ring at 12275 + i
    // sits at 60 i degrees on radii 200 and 250 about (400, 300).
    const Spot spots[] = {
        {4150, 304, 0, 280, 150, 270, 230},
        {4200, 304, 0, 520, 150, 270, 179},
        {4250, 304, 0, 400, 250, 270, 128},
        {4560, 304, 0, 520, 250, 270, 230},
        {4610, 304, 0, 280, 250, 270, 179},
        {4660, 304, 0, 400, 150, 270, 128},
        {7445, 304, 0, 280, 200, 270, 230},
        {7495, 304, 0, 520, 200, 270, 179},
        {7545, 304, 0, 400, 100, 270, 128},
        {7545, 304, 1, 400, 300, 270, 128},
        {7855, 304, 0, 520, 150, 270, 230},
        {7855, 304, 1, 520, 350, 270, 230},
        {7905, 304, 0, 280, 150, 270, 179},
        {7905, 304, 1, 280, 350, 270, 179},
        {7955, 304, 0, 400, 250, 270, 128},
        {5570, 305, 0, 150, 100, 0, 150},
        {5596, 305, 0, 650, 200, 180, 124},
        {5622, 305, 0, 150, 300, 0, 98},
        {8863, 305, 0, 150, 200, 0, 150},
        {8889, 305, 0, 650, 300, 180, 124},
        {8915, 305, 0, 150, 400, 0, 98},
        {5750, 306, 0, 400, -100, 90, 810},
        {9030, 306, 0, 400, -100, 90, 810},
        {12355, 309, 0, 400, 300, 0, 770},
        {13175, 309, 0, 400, 300, 0, 770},
        {13175, 309, 1, 400, 300, 180, 770},
        {13995, 309, 0, 400, 300, 0, 770},
        {13995, 309, 1, 400, 300, 120, 770},
        {13995, 309, 2, 400, 300, 240, 770},
        {11530, 308, 17, 500, 400, 340, 150},
        {11632, 308, 0, 300, 200, 0, 150},
        {11734, 308, 5, 300, 400, 100, 150},
        {11836, 308, 0, 500, 200, 0, 150},
        {11938, 308, 0, 400, 300, 0, 150},
        {12275, 303, 0, 600, 300, 0, 180},
        {12276, 303, 1, 400 + 200 * c60, 300 + 250 * s60, 20, 180},
        {12278, 303, 0, 400 + 200 * KitCos(180 * kDegToRad), 300 + 250 * KitSin(180 * kDegToRad), 0,
         180},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << "frame " << s.frame << " type " << s.type);
        std::vector<Placed> ofType;
        for (const Placed& p : At(s.frame))
            if (p.call.typeId == s.type) ofType.push_back(p);
        // Stops this case before ofType is indexed past its end.
        ASSERT_GT(ofType.size(), static_cast<size_t>(s.index));
        const ZakoAddCall& call = ofType[static_cast<size_t>(s.index)].call;
        EXPECT_DOUBLE_EQ(call.pos.x, s.x);
        EXPECT_DOUBLE_EQ(call.pos.y, s.y);
        // Angles and minLife are compared exactly, positions within DOUBLE_EQ's tolerance.
        EXPECT_EQ(call.angle, s.angle);
        EXPECT_EQ(call.minLife, s.minLife);
    }
}

// Each row that draws takes its values in the listed order from the generator the frame starts
// with: the script is the first to draw in an update.
TEST_F(Session3Test, RandomDrawsAreTakenInTheirOrder) {
    RunFullRoute(2);
    struct Expected {
        double x, y, angle, speed;
        int row;
        int minLife;
    };
    using Build = std::function<std::vector<Expected>(int frame)>;
    // A ring is 18 enemies at one point, 20 degrees apart, with speed 0.
    auto ring = [](double x, double y, int row, int minLife) {
        std::vector<Expected> all;
        for (int i = 0; i < 18; ++i) all.push_back({x, y, i * 20.0, 0, row, minLife});
        return all;
    };
    struct DrawCase {
        const char* name;
        int frame;
        Build build;
    };
    // Each builder draws in the order the script must. Values drawn for one argument go into
    // locals first, because C++ leaves the order in which function arguments are evaluated
    // unspecified.
    const DrawCase cases[] = {
        {"swept line 1", 90,
         [](int f) {
             // Frame 90 is 30 frames into the first line: x is 620 - 30 × 440 / 59, about 396.3; y
             // is drawn within ±100 of its sloped base; minLife is 375 - 90 = 285.
             const double y = 350 - (f - 60) * 250.0 / 59 + GetRandomInt(200) - 100;
             return std::vector<Expected>{{620 - (f - 60) * 440.0 / 59, y, 0, 0, 4, 375 - f}};
         }},
        {"swept line 5", 1359,
         [](int f) {
             const double y = 250 + (f - 1330) * 150.0 / 29 + GetRandomInt(100) - 50;
             return std::vector<Expected>{{620 - (f - 1330) * 440.0 / 29, y, 0, 0, 3, 1605 - f}};
         }},
        {"burst offset drawn at its base", 1720,
         [](int) {
             // The burst's first enemy draws its x offset, and the stray ghost placed in the same
             // frame draws after it.
             const double x = 400 + GetRandomInt(400) - 200;
             const double strayX = 200 + GetRandomInt(400);
             return std::vector<Expected>{{x, -50, 90, 10, 2, 60}, {strayX, -50, 90, 2.5, 5, 60}};
         }},
        {"ring: y before x", 3380,
         [ring](int) {
             const double y = 100 + GetRandomInt(200);
             return ring(200 + GetRandomInt(400), y, 3, 180);
         }},
        {"divers of two", 8402,
         [](int) {
             const double a = 200 + GetRandomInt(150);
             const double b = 450 + GetRandomInt(150);
             return std::vector<Expected>{{a, -50, 999, 8, 4, 60}, {b, -50, 999, 8, 4, 60}};
         }},
        {"side pair", 9500,
         [](int) {
             const double a = 50 + GetRandomInt(500);
             const double b = 50 + GetRandomInt(500);
             return std::vector<Expected>{{150, a, 0, 2.5, 3, 60}, {650, b, 180, 2.5, 3, 60}};
         }},
        {"rain", 10052,
         [](int) {
             // Up to ±250 pixels, drawn in thousandths.
             const double x = 400 + (GetRandomInt(500000) - 250000) / 1000.0;
             return std::vector<Expected>{{x, -50, 0, 5, 0, 60}};
         }},
        {"circle: angle before colour", 10760,
         [](int) {
             std::vector<Expected> all;
             for (int i = 0; i < 2; ++i) {
                 // Each of the two enemies draws its angle, within 30 degrees either side of
                 // straight up, before its colour, and sits 350 pixels from (400, 300).
                 const double a = (-90 + (GetRandomInt(60000) - 30000) / 1000.0) * kDegToRad;
                 const int row = GetRandomInt(6);
                 all.push_back({400 + 350 * KitCos(a), 300 + 350 * KitSin(a), 0, 10, row, 60});
             }
             return all;
         }},
        {"fountains: both phases at a shared end", 15260,
         [](int) {
             std::vector<Expected> all;
             for (int row : {3, 4}) {
                 // At a shared end both phases fire; within each phase the left corner draws
                 // before the right.
                 const double left = (2000 + GetRandomInt(8000)) / 1000.0;
                 all.push_back({125, 150, -45, left, row, 30});
                 const double right = (2000 + GetRandomInt(8000)) / 1000.0;
                 all.push_back({675, 150, -135, right, row, 30});
             }
             return all;
         }},
        {"left closing burst: speed before angle", 16480,
         [](int) {
             std::vector<Expected> all;
             // 10 rounds of four colours give 40 enemies, aimed between -30 and -70 degrees; the
             // right burst's 40 aim between -110 and -150.
             for (int rep = 0; rep < 10; ++rep) {
                 for (int row : {3, 4, 5, 0}) {
                     const double speed = (2000 + GetRandomInt(8000)) / 1000.0;
                     const double angle = -(30000 + GetRandomInt(40000)) / 1000.0;
                     all.push_back({125, 150, angle, speed, row, 30});
                 }
             }
             return all;
         }},
        {"right closing burst", 16495,
         [](int) {
             std::vector<Expected> all;
             for (int rep = 0; rep < 40; ++rep) {
                 const double speed = (2000 + GetRandomInt(8000)) / 1000.0;
                 const double angle = -(110000 + GetRandomInt(40000)) / 1000.0;
                 all.push_back({675, 150, angle, speed, kRowsInTurn[rep % 4], 30});
             }
             return all;
         }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reseeded immediately before build, so build's draws mirror the script's for that frame.
        ReplayDrawsOf(c.frame);
        const std::vector<Expected> expected = c.build(c.frame);
        const std::vector<Placed> found = At(c.frame);
        // A size mismatch ends the case before found is indexed.
        ASSERT_EQ(found.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const ZakoAddCall& call = found[i].call;
            EXPECT_DOUBLE_EQ(call.pos.x, expected[i].x) << i;
            EXPECT_DOUBLE_EQ(call.pos.y, expected[i].y) << i;
            EXPECT_DOUBLE_EQ(call.angle, expected[i].angle) << i;
            EXPECT_DOUBLE_EQ(call.speed, expected[i].speed) << i;
            EXPECT_EQ(call.imageRow, expected[i].row) << i;
            EXPECT_EQ(call.minLife, expected[i].minLife) << i;
        }
    }
}

// Sound effects are dropped in every update of the opening, to 1715, and in none after it; the
// stone road turns at frame 0, straightens over 6650..7849 and spins over 10760..11559.
TEST_F(Session3Test, OpeningIsSilentAndTheRoadTurns) {
    // Frames never recorded read 0 through operator[].
    std::map<int, int> muted;
    struct Road {
        double rotation;
        int left, right;
    };
    std::map<int, Road> road;
    const std::set<int> looked = {0,    1,     6649,  6650,  7250,  7849,
                                  7850, 10759, 10760, 11000, 11559, 11560};
    StartSession3(1);
    // Clearing the flag before each update means the value recorded after it shows only what that
    // update's script set.
    g_BeforeScript = [](int) { cSoundSystem::GetInstance().muted = 0; };
    g_AfterScript = [&](int f) {
        ShootEverything();
        muted[f] = cSoundSystem::GetInstance().muted;
        // The road object is checked for null, since it is not assumed to exist on every frame.
        if (looked.count(f) != 0 && g_Session3StoneTailLoad != nullptr) {
            road[f] = {g_Session3StoneTailLoad->drawRotation,
                       g_Session3StoneTailLoad->leftTreeOffset,
                       g_Session3StoneTailLoad->rightTreeOffset};
        }
    };
    RunUntil(11560);
    // Frames 0 to 1715 must be muted and 1716 to 1720 not.
    for (int f = 0; f <= 1720; ++f) EXPECT_EQ(muted[f], f <= 1715 ? 1 : 0) << f;
    ASSERT_NE(g_Session3StoneTailLoad, nullptr);
    EXPECT_NEAR(g_Session3StoneTailLoad->vy, 1.0, 1e-6);  // downwards at one pixel a frame

    // Frame 7250 is 600 frames into the 1199-frame straightening. The rotation falls linearly from
    // 25 to about 12.49, the left offset goes from 50 to 62 and the right from 200 to 137, both
    // truncated by the casts. At 11000 the spin is 240 of 799 frames towards 350, about 105.13.
    const double d = 600;
    const std::map<int, Road> expected = {
        {0, {25, 50, 200}},
        {1, {25, 50, 200}},
        {6649, {25, 50, 200}},
        {6650, {25, 50, 200}},
        {7250,
         {25 - d * 25 / 1199, static_cast<int>(d * 25 / 1199 + 50),
          static_cast<int>(200 - d * 125 / 1199)}},
        {7849, {0, 75, 75}},
        {7850, {0, 75, 75}},
        {10759, {0, 75, 75}},
        {10760, {0, 75, 75}},
        {11000, {240 * 350.0 / 799, 75, 75}},
        {11559, {350, 75, 75}},
        {11560, {350, 75, 75}},
    };
    for (const auto& [f, r] : expected) {
        SCOPED_TRACE(f);
        ASSERT_EQ(road.count(f), 1u);
        EXPECT_DOUBLE_EQ(road[f].rotation, r.rotation);
        EXPECT_EQ(road[f].left, r.left);
        EXPECT_EQ(road[f].right, r.right);
    }
    // Seven slots after a full route; the route tests expect four on the short one.
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, 7);
}

struct RouteCase {
    const char* name;
    // Runs after the script each frame: which enemies go, when.
    std::function<void(int frame)> after;
    // When set, the credit is marked used before the script's update at 9855, the frame the route
    // is chosen.
    bool creditAtChoice;
    int bonuses;
    bool fullRoute;
    // The frame of the one expected stage-clear request.
    int requestFrame;
    // The frame of the last placement recorded: 16495 (the right closing burst) on the full route,
    // 9800 (the last side ghosts) on the short one.
    int lastPlacement;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Session3RouteTest : public Session3Test, public ::testing::WithParamInterface<RouteCase> {};

// The route is chosen once at 9855 from the credits and the bonuses; the stage clear is asked for
// once, at the first frame of the route's end with no award pending.
TEST_P(Session3RouteTest, RouteAndTheOneRequest) {
    const RouteCase& c = GetParam();
    StartSession3(1);
    g_AfterScript = c.after;
    if (c.creditAtChoice) {
        // Runs before the script, so the choice made in the same update already sees the credit.
        g_BeforeScript = [](int f) {
            if (f == 9855) cScoreSystem::GetInstance().current->creditsUsed = 1;
        };
    }
    // The short route's request comes at 10020, so 10300 leaves room to show no second request.
    RunUntil(c.fullRoute ? 17100 : 10300);
    EXPECT_EQ(cGameBonus::GetInstance().GetStageBonusCount(), c.bonuses);
    EXPECT_EQ(cStageSystem::GetInstance().fullRoute, c.fullRoute ? 1 : 0);
    EXPECT_EQ(cGameBonus::GetInstance().stageBonusSlots, c.fullRoute ? 7 : 4);
    ASSERT_EQ(g_Requests.size(), 1u);
    EXPECT_EQ(g_Requests[0].frame, c.requestFrame);
    EXPECT_EQ(g_Requests[0].section, SectionSession3);
    // The request's flag follows the route taken: 1 for full, 0 for short.
    EXPECT_EQ(g_Requests[0].flag, c.fullRoute ? 1 : 0);
    EXPECT_EQ(g_Session3ClearRequested, 1);
    ASSERT_FALSE(g_Placed.empty());
    EXPECT_EQ(g_Placed.back().frame, c.lastPlacement);
}

// Every enemy is shot down at once except those of one wave, which stay up to untilFrame. Wave
// 50's lone ghost kept: bonus 4 is lost. A wave still there at its check frame pays nothing even
// when it goes on the next frame: wave 20 kept to 4400 costs bonus 1.
void AllButWave(int index, int untilFrame, int frame) {
    // The kept wave is identified by its address in the stage's wave table and compared by pointer
    // with each enemy's wave.
    const SpawnWave* kept = &GetStageWork().waves[static_cast<size_t>(index)];
    for (const auto& obj : cZako::GetInstance().live) {
        // Treats every live object as a cZakoObjBase.
        auto* enemy = static_cast<cZakoObjBase*>(obj.get());
        // Other waves' enemies, and the kept wave's too once the frame is past untilFrame, are
        // marked not alive; until then the kept ones get minLife 999999.
        if (enemy->wave != kept || frame > untilFrame)
            obj->alive = 0;
        else
            obj->minLife = 999999;
    }
}

// A credit used at the choice still leaves four bonuses but forces the short route, as do three
// bonuses or none. The short routes request at 10020 and the full route at 16900.
INSTANTIATE_TEST_SUITE_P(
    Routes, Session3RouteTest,
    ::testing::Values(RouteCase{"AllShotFullRoute", [](int) { ShootEverything(); }, false, 7, true,
                                16900, 16495},
                      RouteCase{"NothingShotShortRoute", [](int) { HoldEverything(); }, false, 0,
                                false, 10020, 9800},
                      RouteCase{"CreditUsedShortRoute", [](int) { ShootEverything(); }, true, 4,
                                false, 10020, 9800},
                      RouteCase{"ThreeBonusesShortRoute", [](int f) { AllButWave(50, 99999, f); },
                                false, 3, false, 10020, 9800},
                      RouteCase{"LateDiamondShortRoute", [](int f) { AllButWave(20, 4400, f); },
                                false, 3, false, 10020, 9800}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// A bonus award still showing holds the request back until it has gone.
TEST_F(Session3Test, RequestWaitsForThePendingAward) {
    StartSession3(1);
    g_AfterScript = [](int f) {
        HoldEverything();
        // The award is added at 10010, ten frames before the short route would otherwise ask for
        // the stage clear at 10020.
        if (f == 10010) cGameBonus::GetInstance().AddStageBonus();
    };
    RunUntil(10400);
    ASSERT_EQ(g_Requests.size(), 1u);
    // Later than 10020 but still only once, and with the short route's flag since nothing was
    // shot.
    EXPECT_GT(g_Requests[0].frame, 10020);
    EXPECT_EQ(g_Requests[0].flag, 0);
}

}  // namespace
