// Session1: the flight over the forest. Every step is keyed to the stage frame and runs in a fixed
// order within a call, because the random draws and the order in which enemies join the manager
// must repeat exactly in a replay. Up to frame 7620 both routes are the same; the full route then
// runs on to 17400.
#include "enemies/session1_script.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "background/background.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "enemies/section_scripts.h"
#include "enemies/section_steps.h"
#include "enemies/zako.h"
#include "game/bonus_award.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/score_system.h"
#include "objects/effect.h"
#include "objects/player.h"

// Set by a stage-clear request and cleared again by StartSection at frame 0, so each run of the
// section may ask once.
uint8_t g_Session1ClearRequested = 0;
// Enemies sent so far per lane, reset at frame 0; RunLanes uses a lane's count for its new enemy's
// row (count mod 7) and variant.
int g_Session1LaneCounts[kSession1Lanes] = {};
// The forest layer made at frame 0; every forest step checks it for null, so calls before then do
// nothing.
cBGObj_Forest* g_Session1Forest = nullptr;

// Used by RunForestTurns; a no-op until StartSection has made the forest.
void AddForestScale(double delta) {
    if (g_Session1Forest != nullptr) g_Session1Forest->scale += delta;
}

namespace {

constexpr int kSection = SectionSession1;
constexpr int kRouteChoiceFrame = 7620;
constexpr int kShortRouteEnd = 7900;
constexpr int kFullRouteEnd = 17400;
constexpr int kSkipLastFrame = 700;
constexpr int kSkipUpdatesPerFrame = 12;

// What every member of a placement shares.
struct Kind {
    // The four fields go to cZako::AddZako unchanged.
    int type;
    const char* key;
    int row;
    // Chosen in several tables so that the placing frame plus minLife meets one shared frame, as
    // in RunLanes and RunLastColumns.
    int minLife;
};

// Start point, heading in degrees (90 is +y, as Polar shows) and speed.
struct Member {
    double x;
    double y;
    double angle;
    double speed;
};

// param and variant default to 0; only the columns pass a param (90) and only the lanes a variant.
void Place(int wave, const Kind& kind, const Member& m, double param = 0.0, int variant = 0) {
    cZako::AddZako(wave, kind.type, {m.x, m.y}, m.angle, m.speed, kind.key, kind.row, kind.minLife,
                   param, variant);
}

// Members go in in array order, which fixes the order in which they join the manager.
void PlaceAll(int wave, const Kind& kind, std::span<const Member> members) {
    for (const Member& m : members) Place(wave, kind, m);
}

// Wraps the list's elements in a span for the overload above, so a table can be written inline.
void PlaceAll(int wave, const Kind& kind, std::initializer_list<Member> members) {
    PlaceAll(wave, kind, std::span<const Member>(members.begin(), members.size()));
}

// A formation placed at its frame.
struct Group {
    // Compared with the current frame only by equality, so a group is placed on that one frame.
    int frame;
    int wave;
    Kind kind;
    std::span<const Member> members;
};

// The formations of groups whose frame is frame, in the table's order.
void PlaceGroupsAt(std::span<const Group> groups, int frame) {
    // Every group is checked on every call; two groups sharing a frame are both placed, the
    // earlier entry first.
    for (const Group& g : groups)
        if (g.frame == frame) PlaceAll(g.wave, g.kind, g.members);
}

// ---- the small enemies' formations ----

constexpr Kind kDart{102, "Zako_S", 2, 60};
// Same type and key as kDart; only the row differs.
constexpr Kind kDartBlue{102, "Zako_S", 4, 60};

// Three from the right, three from the left, the two together and a pair of trios in the centre.
constexpr Member kRightTrio[] = {{500, -80, 100, 13}, {550, -50, 100, 13}, {600, -80, 100, 13}};
// Mirrors kRightTrio about x = 400, with heading 80 against 100.
constexpr Member kLeftTrio[] = {{300, -80, 80, 13}, {250, -50, 80, 13}, {200, -80, 80, 13}};
// The right trio at speed 13 and the left at 10, so the two halves arrive apart.
constexpr Member kPincer[] = {{500, -80, 100, 13}, {550, -50, 100, 13}, {600, -80, 100, 13},
                              {300, -80, 80, 10},  {250, -50, 80, 10},  {200, -80, 80, 10}};
// Both trios start on the same three points and separate only by heading, 100 against 80.
constexpr Member kCentre[] = {{450, -80, 100, 13}, {400, -50, 100, 13}, {350, -80, 100, 13},
                              {450, -80, 80, 13},  {400, -50, 80, 13},  {350, -80, 80, 13}};

constexpr Member kSlowRightTrio[] = {{500, -80, 100, 8}, {550, -50, 100, 8}, {600, -80, 100, 8}};
constexpr Member kSlowLeftTrio[] = {{300, -80, 80, 10}, {250, -50, 80, 10}, {200, -80, 80, 10}};
constexpr Member kRightTrios[] = {{500, -80, 100, 13}, {550, -50, 100, 13}, {600, -80, 100, 13},
                                  {500, -80, 100, 10}, {550, -50, 100, 10}, {600, -80, 100, 10}};
constexpr Member kLeftTrios[] = {{300, -80, 80, 13}, {250, -50, 80, 13}, {200, -80, 80, 13},
                                 {300, -80, 80, 10}, {250, -50, 80, 10}, {200, -80, 80, 10}};
// Two lines of four at y -50; on each side the inner pair is slower (8 or 10) than the outer pair
// (13).
constexpr Member kTwoLines[] = {{500, -50, 100, 8},  {550, -50, 100, 8}, {600, -50, 100, 13},
                                {650, -50, 100, 13}, {300, -50, 80, 10}, {250, -50, 80, 10},
                                {200, -50, 80, 13},  {150, -50, 80, 13}};
// Three trios on the same three points, fanned by heading 100, 90 and 80.
constexpr Member kThreeCentreTrios[] = {
    {450, -80, 100, 10}, {400, -50, 100, 10}, {350, -80, 100, 10},
    {450, -80, 90, 13},  {400, -50, 90, 13},  {350, -80, 90, 13},
    {450, -80, 80, 10},  {400, -50, 80, 10},  {350, -80, 80, 10}};

// The type-102 groups of the common part up to the side waves.
constexpr Group kOpeningDarts[] = {
    {2230, 0, kDart, kSlowRightTrio},  {2300, 0, kDart, kSlowLeftTrio},
    {2370, 0, kDart, kPincer},         {2440, 0, kDart, kCentre},
    {2530, 0, kDartBlue, kRightTrios}, {2600, 0, kDartBlue, kLeftTrios},
    {2670, 0, kDartBlue, kTwoLines},   {2740, 0, kDartBlue, kThreeCentreTrios},
    {2830, 0, kDartBlue, kRightTrio},  {2900, 0, kDartBlue, kLeftTrio},
};

// Three darts from the top centre, each on its own heading between 70 and 110 degrees.
void PlaceDartFan() {
    // One draw per dart, in x order 350, 400, 450.
    for (double x : {350.0, 400.0, 450.0}) {
        // A draw of 20000 gives (70000 + 20000) / 1000 = 90, straight along +y.
        const double angle = (70000 + GetRandomInt(40000)) / 1000.0;
        Place(0, kDartBlue, {x, -30, angle, 10});
    }
}

// The falling rain: drawn within 250 pixels either side of 400, in thousandths.
void PlaceRain() {
    // A draw of 100000 gives 400 + (100000 - 250000) / 1000 = 250.
    const double x = 400 + (GetRandomInt(500000) - 250000) / 1000.0;
    Place(0, {5, "Zako_Kedama", 0, 60}, {x, -50, 0, 5});
}

// The stream of small enemies at random columns and colours.
void PlaceStreamDart() {
    // x is drawn before row; swapping the two calls would change both values in a replay.
    const int x = RandRange(200, 600);
    const int row = RandRange(0, 5);
    Place(0, {101, "Zako_S", row, 45}, {static_cast<double>(x), -50, 90, 8});
}

// ---- columns of type 104 on the play-area edges ----

enum Side { Right, Left };
// Side picks the edge and the heading: Right starts at GetPlayRight heading 180, Left at
// GetPlayLeft heading 0.
struct Column {
    Side side;
    double y;
};

// A right column holds five members at 1.5 + 3k, a left one six at 3k, the first at rest.
// skip leaves out the member of that index.
void PlaceColumn(int wave, int minLife, const Column& column, int skip = -1) {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const Kind kind{104, "Zako_S", 0, minLife};
    const bool right = column.side == Right;
    // All members start at one point and are strung out by their speeds: right 1.5, 4.5, 7.5,
    // 10.5, 13.5; left 0, 3, 6, 9, 12, 15.
    const int members = right ? 5 : 6;
    for (int k = 0; k < members; ++k) {
        // The default skip of -1 matches no k, so the whole column is placed.
        if (k == skip) continue;
        const double x = right ? geometry.GetPlayRight() : geometry.GetPlayLeft();
        const double speed = right ? 1.5 + 3 * k : 3.0 * k;
        // Every column member gets param 90.0.
        Place(wave, kind, {x, column.y, right ? 180.0 : 0.0, speed}, 90.0);
    }
}

// Places the columns in list order in the wave given, where PlaceColumnsAt always uses wave 0.
void PlaceColumns(int wave, int minLife, std::initializer_list<Column> columns) {
    for (const Column& column : columns) PlaceColumn(wave, minLife, column);
}

// Columns placed at their frame, in wave 0.
struct ColumnGroup {
    int frame;
    int minLife;
    std::span<const Column> columns;
};

// Like PlaceGroupsAt: equality on the frame, table order kept.
void PlaceColumnsAt(std::span<const ColumnGroup> groups, int frame) {
    for (const ColumnGroup& g : groups) {
        if (g.frame != frame) continue;
        for (const Column& column : g.columns) PlaceColumn(0, g.minLife, column);
    }
}

// The column lists are named by side and start y, and shared by the two tables below.
constexpr Column kRight50[] = {{Right, 50}};
constexpr Column kLeft100[] = {{Left, 100}};
constexpr Column kRight50Left150[] = {{Right, 50}, {Left, 150}};
constexpr Column kRight200Left100[] = {{Right, 200}, {Left, 100}};
constexpr Column kRights50And250Left150[] = {{Right, 50}, {Right, 250}, {Left, 150}};
constexpr Column kRight100Left200[] = {{Right, 100}, {Left, 200}};
// Three right columns 200 apart, with three left ones between them, offset by 100.
constexpr Column kSixColumns[] = {{Right, -200}, {Right, 0},  {Right, 200},
                                  {Left, -100},  {Left, 100}, {Left, 300}};
// The last four rows of kFullRouteColumns use these lists; their frames plus minLife all give
// 12855: 12740 + 115, 12770 + 85, 12795 + 60, 12810 + 45.
constexpr Column kLeft70[] = {{Left, 70}};
constexpr Column kRight140[] = {{Right, 140}};
constexpr Column kLeft210Right280[] = {{Left, 210}, {Right, 280}};
constexpr Column kLeft350Right420[] = {{Left, 350}, {Right, 420}};

// The common part's columns, the same series twice.
constexpr ColumnGroup kCommonColumns[] = {
    {3730, 45, kRight50},
    {3800, 45, kLeft100},
    {3880, 45, kRight50Left150},
    {3950, 45, kRight200Left100},
    {4030, 45, kRights50And250Left150},
    {4330, 45, kRight50},
    {4400, 45, kLeft100},
    {4480, 45, kRight50Left150},
    {4550, 45, kRight200Left100},
    {4630, 45, kRights50And250Left150},
};

// The full route's columns; the last four are kept from leaving until they cross together.
constexpr ColumnGroup kFullRouteColumns[] = {
    {11670, 45, kRight200Left100}, {11740, 45, kRight100Left200}, {11810, 45, kSixColumns},
    {12740, 115, kLeft70},         {12770, 85, kRight140},        {12795, 60, kLeft210Right280},
    {12810, 45, kLeft350Right420},
};

// ---- the common part ----

cVec2 PlayCentre() {
    // The play-area centre, converted to double for the vector.
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    return {static_cast<double>(geometry.GetPlayCenterX()),
            static_cast<double>(geometry.GetPlayCenterY())};
}

void AddCloud(const char* key, cVec2 pos, double speed) {
    // Clouds differ only in key, start point and speed; the other AddImage arguments are fixed.
    cBackGround::GetInstance().AddImage(17, key, 100, 0xFFFFFF, pos, 90.0, speed, 0.0);
}

// StreamClouds indexes this too, so stream i always uses cloud key i.
constexpr const char* kCloudKeys[3] = {"Cloud1", "Cloud2", "Cloud3"};

// Runs at frame 0 only, before every other step of that frame, so each per-section flag and count
// starts clean.
void StartSection(StageWork& stage) {
    g_Session1ClearRequested = 0;
    for (int& count : g_Session1LaneCounts) count = 0;
    // Two slots for the common part's two bonuses, wave 17's and wave 20's; RunFullRoute raises it
    // to 5 at 8220.
    cGameBonus::GetInstance().SetStageBonusSlots(2);
    cBackGround::GetInstance().SetBaseColor(0x306030);
    cSoundSystem::GetInstance().PlayBgm(2, 0, false, true);
    // Far below the play area, without control, until the opening is over.
    const cVec2 centre = PlayCentre();
    PlacePlayer(centre.x, 99999);
    // Gliding to the same point over 99999 frames holds the ship there without control until
    // EnterPlayer moves it at frame 740.
    GlidePlayer(centre.x, 99999, 99999);
    // The start event is given the frame counter's address.
    cGameEvent::GetInstance().AddStage1Start(&stage.frame.count);
    cScoreSystem::GetInstance().SetFieldHudVisible(false);

    const int left = cScreenGeometry::GetInstance().GetPlayLeft();
    // Six rows from y -100 to 400 with three clouds each: 18 clouds, each drawing its speed, then
    // its x.
    for (int y = -100; y <= 400; y += 100) {
        for (const char* key : kCloudKeys) {
            // A draw of 1500 gives (2000 + 1500) / 1000 = 3.5.
            const double speed = (2000 + GetRandomInt(3000)) / 1000.0;
            const int x = left + GetRandomInt(450);
            AddCloud(key, {static_cast<double>(x), static_cast<double>(y)}, speed);
        }
    }
    // Made after the clouds; the pointer kept here is what every forest step checks.
    g_Session1Forest = cBackGround::GetInstance().AddForest(0, centre, 0.0, 3.0);
}

void StreamClouds(const cFrameCounter& f) {
    struct Stream {
        int lastFrame;
        double speed;
    };
    // Stream i sends key i every 30 frames from frame 0 to its last frame, so the slower clouds
    // stop first.
    static constexpr Stream kStreams[3] = {{120, 3.0}, {300, 4.0}, {480, 5.0}};
    const int left = cScreenGeometry::GetInstance().GetPlayLeft();
    for (int i = 0; i < 3; ++i) {
        if (!f.IsEvery(0, kStreams[i].lastFrame, 30)) continue;
        const int x = left + GetRandomInt(450);
        // New clouds start at y -500, beyond the first rows, which begin at -100.
        AddCloud(kCloudKeys[i], {static_cast<double>(x), -500.0}, kStreams[i].speed);
    }
}

// The player rises into the play area, the display comes up and the forest rushes past.
void EnterPlayer() {
    const cVec2 centre = PlayCentre();
    const double bottom = cScreenGeometry::GetInstance().GetPlayBottom();
    // The ship jumps from y 99999 to 700 and glides to 150 in 10 frames; the glide set at frame
    // 750 then takes it to 500.
    PlacePlayer(centre.x, 700);
    GlidePlayer(centre.x, 150, 10);
    cScoreSystem::GetInstance().SetFieldHudVisible(true);
    // s runs 0.5, 1.0, 1.5, 2.0, 2.5: five ripples at the bottom centre.
    for (double s = 0.5; 3 > s; s += 0.5)
        cEffect::AddRipple(-5, static_cast<int>(0xFFFFFFFFu), centre.x, bottom, s);
    if (g_Session1Forest != nullptr) g_Session1Forest->ScrollDown(15);
}

void SetForestVelocity(double angle, double speed) {
    if (g_Session1Forest != nullptr) g_Session1Forest->SetVelocity(angle, speed);
}

void TurnForest(double degrees) {
    if (g_Session1Forest != nullptr) g_Session1Forest->AddRotation(degrees);
}

// The forest's draw point swings sideways around the play-area centre.
void SwayForest(double amplitude, double& angle, double step) {
    // x = centre.x + amplitude * sin(angle): amplitude 100 at angle 90 puts the forest 100 to the
    // +x side of the centre.
    const cVec2 centre = PlayCentre();
    if (g_Session1Forest != nullptr)
        g_Session1Forest->SetDrawPos({centre.x + amplitude * SinDeg(angle), centre.y});
    // angle refers to stage.workReals[0], kept across frames and shared by both sways, so the full
    // route's sway goes on from the phase the common part left.
    angle += step;
}

// A wave made anew, every counter 0, and started: the two alternating waves of the opening.
void RestartWave(StageWork& stage, int index, int count, int interval) {
    // The wave is replaced outright: the earlier run's counters and spawns are gone, and the new
    // wave reads the stage frame by address.
    SpawnWave& wave = *stage.SelectWave(index);
    wave = SpawnWave(&stage.frame.count);
    wave.Start(count, stage.frame.Get(), interval);
    // workInts[0] counts the restarts; RunFullRoute reuses it as the forest speed from 8220.
    ++stage.workInts[0];
}

void AlternateWaves(StageWork& stage) {
    const int F = stage.frame.Get();
    SpawnWave& wave1 = stage.waves[1];
    SpawnWave& wave2 = stage.waves[2];
    const Kind kind{101, "Zako_S", 1, 60};
    // Wave 1 starts at 1200 and again each time wave 2 is cleared; wave 2 starts each time wave 1
    // is cleared, so the two take turns.
    if (F == 1200 || wave2.IsCleared(true)) RestartWave(stage, 1, 10, 10);
    if (wave1.IsSpawnFrame(false)) {
        Place(1, kind, {500, -50, 90, 5});
        // Once workInts[0] has reached 4, each release adds a second enemy further out.
        if (stage.workInts[0] >= 4) Place(1, kind, {600, -20, 90, 5});
    }
    if (wave1.IsCleared(true)) RestartWave(stage, 2, 10, 10);
    if (wave2.IsSpawnFrame(false)) {
        Place(2, kind, {300, -50, 90, 5});
        if (stage.workInts[0] >= 4) Place(2, kind, {200, -20, 90, 5});
    }
}

// Furballs from the sides at a random height, one every three frames.
void SpawnSideFurballs(StageWork& stage, int index, double x, double angle) {
    // index is both the wave that paces the releases and the wave the furball is placed in.
    if (!stage.waves[index].IsSpawnFrame(true)) return;
    // A draw of 100 puts the furball at y 150.
    const double y = 50 + GetRandomInt(250);
    Place(index, {1, "Zako_Kedama", 3, 60}, {x, y, angle, 8});
}

void StartSideWaves(StageWork& stage, bool right, bool left) {
    const int F = stage.frame.Get();
    // Fifteen furballs each, one every three frames, counted from this frame.
    if (right) stage.SelectWave(5)->Start(15, F, 3);
    if (left) stage.SelectWave(6)->Start(15, F, 3);
}

// The darts and side waves of frames 2970 to 3340: the group first, then the waves, so that the
// start frame itself releases nothing.
struct DartsAndSides {
    int frame;
    std::span<const Member> darts;
    bool right;
    bool left;
};

constexpr DartsAndSides kDartsAndSides[] = {
    {2970, kPincer, true, true},    {3040, kCentre, true, true}, {3130, kRightTrio, true, false},
    {3200, kLeftTrio, false, true}, {3270, kPincer, true, true}, {3340, kCentre, true, true},
};

// All rows are scanned; only a row whose frame is now places darts and starts waves.
void RunDartsAndSideWaves(StageWork& stage) {
    for (const DartsAndSides& row : kDartsAndSides) {
        if (row.frame != stage.frame.Get()) continue;
        PlaceAll(0, kDartBlue, row.darts);
        StartSideWaves(stage, row.right, row.left);
    }
}

void RunWave9(StageWork& stage) {
    // Twelve releases, 20 frames apart.
    if (stage.frame.Is(3440)) stage.SelectWave(9)->Start(12, 3440, 20);
    if (!stage.waves[9].IsSpawnFrame(true)) return;
    const Kind kind{103, "Zako_M", 1, 60};
    // The parity of GetSpawned alternates a single centre enemy with a pair at 275 and 525.
    if (stage.waves[9].GetSpawned() % 2 == 1) {
        Place(9, kind, {400, -50, 90, 6});
    } else {
        PlaceAll(9, kind, {{275, -50, 90, 6}, {525, -50, 90, 6}});
    }
}

constexpr Kind kBig{105, "Zako_L", 1, 280};

// The three big ones of waves 15 to 17: each comes in greater numbers when the one before was
// shot down in time.
void RunBigWaves(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    const int F = f.Get();
    // Count 1: each big wave releases one formation.
    if (f.Is(5235)) stage.SelectWave(15)->Start(1, 5235, 45);
    if (stage.waves[15].IsSpawnFrame(false)) Place(15, kBig, {400, -50, 0, 3});

    if (f.Is(5535)) stage.SelectWave(16)->Start(1, F, 45);
    if (stage.waves[16].IsSpawnFrame(false)) {
        // Read at wave 16's release: wave 15 cleared by then means a pair instead of one.
        if (stage.waves[15].IsCleared(true)) {
            PlaceAll(16, kBig, {{250, -50, 0, 3}, {550, -50, 0, 3}});
        } else {
            Place(16, kBig, {400, -50, 0, 3});
        }
    }

    if (f.Is(5835)) stage.SelectWave(17)->Start(1, F, 45);
    if (stage.waves[17].IsSpawnFrame(false)) {
        // The same rule one step on; the three-enemy case is marked in bonusCounters[0].
        if (stage.waves[16].IsCleared(true)) {
            PlaceAll(17, kBig, {{400, -50, 0, 3}, {100, 100, 0, 3}, {700, 100, 0, 3}});
            stage.bonusCounters[0] = 1;
        } else {
            Place(17, kBig, {400, -50, 0, 3});
        }
    }

    // The bonus needs the three-enemy case and all of wave 17 down on frame 6130 itself.
    if (stage.bonusCounters[0] != 0 && f.Is(6130) && stage.waves[17].IsCleared(false)) {
        stage.waves[17].Close();
        cGameBonus::GetInstance().AddStageBonus();
    }
}

constexpr Kind kFastDart{102, "Zako_S", 4, 40};
constexpr Kind kFastDartRed{102, "Zako_S", 3, 40};
constexpr Kind kFastDartGreen{102, "Zako_S", 1, 40};

// Three at speed 8, two at 9.5 and one at 12, so the wedge's rows draw apart as they fly.
constexpr Member kRightWedge[] = {{450, -50, 90, 8},   {520, -70, 90, 8},   {590, -90, 90, 8},
                                  {485, -50, 90, 9.5}, {555, -70, 90, 9.5}, {520, -90, 90, 12}};
constexpr Member kLeftWedge[] = {{350, -50, 90, 8},   {280, -70, 90, 8},   {210, -90, 90, 8},
                                 {315, -50, 90, 9.5}, {245, -70, 90, 9.5}, {280, -90, 90, 12}};
// Centre fastest (12), then 10, then 8 at the ends.
constexpr Member kFiveAbreast[] = {{400, -50, 90, 12},
                                   {320, -50, 90, 10},
                                   {240, -50, 90, 8},
                                   {480, -50, 90, 10},
                                   {560, -50, 90, 8}};
constexpr Member kFourAbreast[] = {
    {360, -50, 90, 10}, {280, -50, 90, 8}, {440, -50, 90, 10}, {520, -50, 90, 8}};

// The red five and the green four alternate from 6290 to 6360.
constexpr Group kLateDarts[] = {
    {6135, 0, kFastDart, kRightWedge},     {6200, 0, kFastDart, kLeftWedge},
    {6290, 0, kFastDartRed, kFiveAbreast}, {6315, 0, kFastDartGreen, kFourAbreast},
    {6340, 0, kFastDartRed, kFiveAbreast}, {6360, 0, kFastDartGreen, kFourAbreast},
};

// The type-106 enemy, and the stream of wave 21 that runs from its fall to the route choice.
void RunWave20And21(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    const int F = f.Get();
    if (f.Is(6350)) {
        SpawnWave& wave20 = *stage.SelectWave(20);
        wave20.Start(1, F, 0);
        // Started and checked in the same call, so the single type-106 enemy can appear on frame
        // 6350 itself.
        if (wave20.IsSpawnFrame(false)) Place(20, {106, "Zako_L", 5, 1270}, {400, 100, 0, 0});
    }
    // The forest stops at 6410, then moves at heading -90 and speed 25 from 6440.
    if (f.Is(6410)) SetForestVelocity(90, 0);
    if (f.Is(6440)) SetForestVelocity(-90, 25);
    if (stage.waves[20].IsCleared(true)) {
        // The stream is sized to end at the route choice: cleared at 6800 gives (7620 - 6800) / 10
        // = 82 releases, 10 frames apart.
        stage.SelectWave(21)->Start((kRouteChoiceFrame - F) / 10, F, 10);
        // The bonus is paid only if wave 20 was cleared by frame 7000.
        if (F <= 7000) cGameBonus::GetInstance().AddStageBonus();
    }
    // Also runs after 7620 on both routes, since RunCommonPart is called every frame; ChooseRoute
    // restarts wave 21 for the full route.
    if (stage.waves[21].IsSpawnFrame(true)) PlaceStreamDart();
}

void ChooseRoute(StageWork& stage) {
    const int F = stage.frame.Get();
    // The full route needs no credits used and both common-part bonuses, a count of 2.
    if (cScoreSystem::GetInstance().GetCreditsUsed() == 0 &&
        cGameBonus::GetInstance().GetStageBonusCount() >= 2) {
        stage.fullRoute = 1;
        // At 7620: (8100 - 7620) / 6 = 80 releases, six frames apart, ending near 8100.
        stage.SelectWave(21)->Start((8100 - F) / 6, F, 6);
    } else {
        // Only the short route changes the music here.
        cSoundSystem::GetInstance().PlayBgm(3, kRouteChoiceFrame, false, true);
    }
}

void RunCommonPart(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    const int F = f.Get();
    // Called on every frame of both routes; its steps are keyed to frames, so after 7620 only the
    // sway and wave 21's stream still act.
    if (F == 0) StartSection(stage);
    // Up to frame 700 the opening can be hurried at 12 updates per displayed frame.
    if (F <= kSkipLastFrame) HurryWhileFunctionHeld(kSkipUpdatesPerFrame);
    StreamClouds(f);
    if (f.Is(735)) cSoundSystem::GetInstance().RequestSe(23);
    if (f.Is(740)) EnterPlayer();
    // The 10-frame glide started at 740 ends at 750, when this one takes the ship to y 500 over 60
    // frames.
    if (f.Is(750)) GlidePlayer(PlayCentre().x, 500, 60);
    // Step 1 every 3 frames: a full 360-degree swing takes 1080 frames.
    if (f.IsEvery(900, 9999, 3)) SwayForest(100, stage.workReals[0], 1);
    if (f.IsEvery(900, 2100, 3)) PlaceRain();
    // After 2100 the alternating waves neither restart nor release.
    if (F < 2100) AlternateWaves(stage);
    PlaceGroupsAt(kOpeningDarts, F);

    // SpawnSideFurballs is called every frame and places only on its wave's spawn frames.
    if (f.Is(2830)) stage.SelectWave(5)->Start(15, 2830, 3);
    SpawnSideFurballs(stage, 5, 675, 180);
    if (f.Is(2900)) stage.SelectWave(6)->Start(15, 2900, 3);
    SpawnSideFurballs(stage, 6, 125, 0);
    RunDartsAndSideWaves(stage);

    RunWave9(stage);
    PlaceColumnsAt(kCommonColumns, F);
    // Dart fans every 20 frames in two spans, with rain every 3 frames again from 4930.
    if (f.IsEvery(4100, 4240, 20)) PlaceDartFan();
    if (f.IsEvery(4700, 5150, 20)) PlaceDartFan();
    if (f.IsEvery(4930, 5150, 3)) PlaceRain();

    RunBigWaves(stage);
    PlaceGroupsAt(kLateDarts, F);
    RunWave20And21(stage);
    // ChooseRoute comes last, after every other step of frame 7620.
    if (f.Is(kRouteChoiceFrame)) ChooseRoute(stage);
}

// ---- the full route ----

constexpr Kind kSwooper{107, "Zako_L", 3, 60};
// Same type and key as kSwooper; only the row differs.
constexpr Kind kSwooperRed{107, "Zako_L", 2, 60};
constexpr Kind kSwooperLate{107, "Zako_L", 5, 60};
constexpr Kind kCross{108, "Zako_M", 1, 45};

constexpr Kind kTurret{103, "Zako_M", 1, 60};

constexpr Member kSwoopFromRight[] = {{650, 150, 180, 8}};
constexpr Member kSwoopFromLeft[] = {{150, 150, 0, 8}};
constexpr Member kSwoopFromBoth[] = {{650, 150, 180, 8}, {150, 150, 0, 8}};
constexpr Member kTurretCentre[] = {{400, -50, 90, 6}};
constexpr Member kTurretsNear[] = {{490, -50, 90, 6}, {310, -50, 90, 6}};
constexpr Member kTurretsFar[] = {{550, -50, 90, 6}, {250, -50, 90, 6}};
// Both start to the +x side and head 180.
constexpr Member kSwoopPairFromRight[] = {{650, 250, 180, 8}, {750, 150, 180, 8}};
// Heading left like the groups from the right: this one leaves to the left.
constexpr Member kSwoopTrioLeaving[] = {{150, 300, 180, 8}, {50, 200, 180, 8}, {-50, 100, 180, 8}};

// The turrets go in wave 9, like RunWave9's enemies; the swoopers go in wave 0.
constexpr Group kSwoopers[] = {
    {8520, 0, kSwooper, kSwoopFromRight},
    {8600, 0, kSwooper, kSwoopFromLeft},
    {8680, 0, kSwooper, kSwoopFromBoth},
    {8730, 9, kTurret, kTurretCentre},
    {8745, 9, kTurret, kTurretsNear},
    {8760, 9, kTurret, kTurretsFar},
    {8820, 0, kSwooperRed, kSwoopPairFromRight},
    {8900, 0, kSwooperRed, kSwoopTrioLeaving},
};

// Wave 30: rows of nine furballs, tilted one way and the other, each row faster; the forest
// speeds up with them.
void RunWave30(StageWork& stage) {
    if (stage.frame.Is(8980)) {
        stage.SelectWave(30)->Start(15, 8980, 10);
        // workReals[1] is the forest speed, which each row raises by 2: after 15 rows it is 33.
        stage.workReals[1] = 3;
    }
    if (!stage.waves[30].IsSpawnFrame(true)) return;
    const int n = stage.waves[30].GetSpawned();
    const double tilt = n % 2 == 1 ? -5.0 : 5.0;
    // Member i sits at x 200 + 50i and y -50 + tilt * i: the row spans 200 to 600 and slopes 40
    // pixels end to end at speed 10 + 2n; it goes in wave 0, and wave 30 only paces the rows.
    for (int i = 0; i < 9; ++i)
        Place(0, {1, "Zako_Kedama", 0, 45}, {200.0 + 50 * i, -50 + tilt * i, 90, 10.0 + 2 * n});
    stage.workReals[1] += 2;
    SetForestVelocity(90, stage.workReals[1]);
}

// The crossing streams of type 108; their period depends on the difficulty.
void RunCrossStreams(const cFrameCounter& f, int first, int last, int xMin, int xMax, double angle,
                     double speed) {
    // ByDifficulty picks the period: 30, 20 or 15 frames.
    if (!f.IsEvery(first, last, ByDifficulty(30, 20, 15))) return;
    const int x = RandRange(xMin, xMax);
    Place(0, kCross, {static_cast<double>(x), -50, angle, speed});
}

void RunForestTurns(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    if (f.IsSeries(30, 9120, 1)) TurnForest(0.5);
    // Heading 105 from x 350 to 650 here and heading 75 from 150 to 450 below: by Polar, the first
    // moves toward -x and the second toward +x, so the streams cross.
    RunCrossStreams(f, 9120, 9640, 350, 650, 105, ByDifficultyReal(8, 9, 11));
    if (f.IsSeries(30, 9700, 1)) AddForestScale(0.05);
    if (f.IsSeries(30, 9730, 1)) {
        AddForestScale(-0.05);
        TurnForest(-1);
    }
    RunCrossStreams(f, 9770, 10260, 150, 450, 75, ByDifficultyReal(8.5, 10, 13));
    if (f.IsSeries(30, 10290, 1)) AddForestScale(0.05);
    if (f.IsSeries(30, 10320, 1)) {
        AddForestScale(-0.05);
        TurnForest(0.5);
        // Lowers the speed wave 30 left by 0.4 on each frame the series fires.
        stage.workReals[1] -= 0.4;
        SetForestVelocity(90, stage.workReals[1]);
    }
}

// Twelve lanes down the centre: each ticks every 120 frames and sends a new enemy only when its
// last one is gone. Seventy-two lane enemies in all pay the third bonus.
void RunLanes(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    // Nothing runs off the 10-frame grid.
    if (!f.IsEvery(10300, 11600, 10)) return;
    const int F = f.Get();
    for (int i = 0; i < kSession1Lanes; ++i) {
        // Lane i ticks at 10300 + 10i every 120 frames, so the twelve lanes take the twelve
        // 10-frame slots of each 120 in turn.
        if (!f.IsEvery(10300 + 10 * i, 11600, 120)) continue;
        SpawnWave& lane = *stage.SelectWave(40 + i);
        // A lane starts again only when its last enemy is gone; otherwise the tick passes.
        if (lane.GetAlive() == 0) lane.Start(1, F, 0);
        if (!lane.IsSpawnFrame(true)) continue;
        const int n = g_Session1LaneCounts[i];
        // Kept from removal at the edge until the lanes close.
        Place(40 + i, {109, "Zako_M", n % 7, 11570 - F}, {400, -50, 90, 2}, 0.0, n);
        ++g_Session1LaneCounts[i];
        // bonusCounters[1] counts every lane enemy; bonusCounters[2] keeps the bonus to one
        // payment.
        ++stage.bonusCounters[1];
        if (stage.bonusCounters[1] >= 72 && stage.bonusCounters[2] == 0) {
            cGameBonus::GetInstance().AddStageBonus();
            stage.bonusCounters[2] = 1;
        }
    }
}

constexpr Member kLatePairFromRight[] = {{750, 50, 180, 8}, {650, 150, 180, 8}};
constexpr Member kLatePairFromLeft[] = {{50, 50, 0, 8}, {150, 150, 0, 8}};
constexpr Member kLateTrio[] = {{650, 150, 180, 8}, {800, 50, 180, 8}, {150, 150, 0, 8}};
constexpr Member kBigCentre[] = {{400, -50, 0, 3}};
constexpr Member kBigPairHigh[] = {{100, -50, 0, 6}, {700, -50, 0, 6}};
constexpr Member kBigPairLow[] = {{100, 200, 0, 8}, {700, 200, 0, 8}};

// The three big formations' frames plus minLife all give 12560: 12280 + 280, 12350 + 210, 12420 +
// 140.
constexpr Group kMiddleFormations[] = {
    {11990, 0, kSwooperLate, kLatePairFromRight},
    {12060, 0, kSwooperLate, kLatePairFromLeft},
    {12130, 0, kSwooperLate, kLateTrio},
    {12280, 0, kBig, kBigCentre},
    {12350, 0, {105, "Zako_L", 1, 210}, kBigPairHigh},
    {12420, 0, {105, "Zako_L", 1, 140}, kBigPairLow},
};

// The type-108 groups that fly at the level's speed.
struct Spot {
    double x;
    double y;
};
struct CrossGroup {
    int frame;
    std::span<const Spot> spots;
};

constexpr Spot kCrossTrio[] = {{400, -50}, {470, -100}, {330, -100}};
constexpr Spot kCrossPairs[] = {{300, -50}, {230, -100}, {500, -50}, {570, -100}};
constexpr CrossGroup kCrossGroups[] = {{12590, kCrossTrio}, {12660, kCrossPairs}};

void PlaceCrossGroupsAt(int frame) {
    for (const CrossGroup& g : kCrossGroups) {
        if (g.frame != frame) continue;
        // The speed is read once per group, so all members of a group share it.
        const double speed = ByDifficultyReal(7, 9, 13);
        for (const Spot& at : g.spots) Place(0, {108, "Zako_M", 2, 45}, {at.x, at.y, 90, speed});
    }
}

void PlaceMiddleFormations(int frame) {
    PlaceColumnsAt(kFullRouteColumns, frame);
    PlaceGroupsAt(kMiddleFormations, frame);
    PlaceCrossGroupsAt(frame);
}

constexpr Kind kSpiralBall{111, "Zako_Kedama", 6, 60};

// A furball on the circle of 350 around the centre, flying in through it.
void PlaceSpiralBall(double angle, double speed) {
    // Angle -90 gives (cx, cy - 350), since sin(-90) is -1; heading angle + 180 = 90 leads back
    // through the centre.
    const cVec2 at = PlayCentre().Polar(350, angle);
    Place(0, kSpiralBall, {at.x, at.y, angle + 180, speed});
}

void RunSpiral(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    if (f.Is(15580)) {
        // From here workReals[1] holds the spiral's angle and workReals[2] its added speed.
        stage.workReals[1] = -90;
        stage.workReals[2] = 0;
    }
    // With ||, a frame in both spans still places one ball; the period drops from 3 frames to 2 at
    // 15720.
    if (f.IsEvery(15580, 15720, 3) || f.IsEvery(15720, 15860, 2)) {
        PlaceSpiralBall(stage.workReals[1], 10 + stage.workReals[2]);
        // Each ball is 15 degrees on from the last and 0.1 faster.
        stage.workReals[1] += 15;
        stage.workReals[2] += 0.1;
    }
    if (f.Is(15885) || f.Is(15905)) {
        // Two rings of 36 balls, one every 10 degrees, at speed 15.
        for (int a = 0; a < 360; a += 10) PlaceSpiralBall(a, 15);
    }
}

void RunClosingRain(const cFrameCounter& f) {
    if (f.IsEvery(15930, 16420, 10)) PlaceStreamDart();
    if (f.IsEvery(15930, 16420, 3)) {
        // x within 250 either side of the play-area centre.
        const double x = PlayCentre().x + RandRangeReal(-250, 250);
        Place(0, {5, "Zako_Kedama", 0, 60}, {x, -50, 0, 5});
    }
}

// Waves 50 to 53 sweep pairs across the top, from the right and from the left in turn.
void RunSweeps(StageWork& stage) {
    if (stage.frame.Is(16480)) {
        // All four are started at 16480, with start frames 70 apart (16480, 16550, 16620, 16690),
        // each for six releases four frames apart.
        for (int k = 0; k < 4; ++k) stage.SelectWave(50 + k)->Start(6, 16480 + 70 * k, 4);
    }
    struct Sweep {
        double x0;
        double step;
        double speed;
    };
    static constexpr Sweep kSweeps[4] = {
        {650, -70, 6}, {150, 70, 8}, {650, -70, 10}, {150, 70, 12}};
    for (int k = 0; k < 4; ++k) {
        if (!stage.waves[50 + k].IsSpawnFrame(true)) continue;
        // From the right 650, 580, 510 and on; from the left 150, 220, 290 and on, stepped by
        // GetSpawned.
        const double x = kSweeps[k].x0 + kSweeps[k].step * stage.waves[50 + k].GetSpawned();
        // Each release places two darts at one spot, speeds s and s + 2, which draw apart along
        // heading 90.
        PlaceAll(0, {102, "Zako_S", 2, 40},
                 {{x, -50, 90, kSweeps[k].speed}, {x, -50, 90, kSweeps[k].speed + 2}});
    }
}

// Waves 60 to 63: the last columns, all four shot down by 17160 for the fourth bonus.
void RunLastColumns(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    const int F = f.Get();
    if (f.Is(16780)) stage.SelectWave(60)->Start(1, F, 0);
    // skip 2 drops the right column's 7.5 member; the four waves' frames plus minLife all give
    // 17150: 16780 + 370, 16850 + 300, 16940 + 210, 17010 + 140.
    if (stage.waves[60].IsSpawnFrame(false)) PlaceColumn(60, 370, {Right, 300}, 2);
    if (f.Is(16850)) stage.SelectWave(61)->Start(1, F, 0);
    if (stage.waves[61].IsSpawnFrame(false)) PlaceColumns(61, 300, {{Left, 220}, {Left, 380}});
    if (f.Is(16940)) stage.SelectWave(62)->Start(1, F, 45);
    if (stage.waves[62].IsSpawnFrame(false)) PlaceColumns(62, 210, {{Right, 140}, {Right, 460}});
    if (f.Is(17010)) stage.SelectWave(63)->Start(1, F, 45);
    if (stage.waves[63].IsSpawnFrame(false)) PlaceColumns(63, 140, {{Left, 60}, {Left, 540}});

    // A wave not cleared on frame 17160 costs the bonus; the waves are closed only when it pays.
    if (!f.Is(17160)) return;
    for (int k = 60; k <= 63; ++k)
        if (!stage.waves[k].IsCleared(false)) return;
    for (int k = 60; k <= 63; ++k) stage.waves[k].Close();
    cGameBonus::GetInstance().AddStageBonus();
}

void RunFullRoute(StageWork& stage) {
    cFrameCounter& f = stage.frame;
    if (f.Is(8220)) {
        // Five bonus slots from here on for the full route.
        cGameBonus::GetInstance().SetStageBonusSlots(5);
        cGameEvent::GetInstance().Add(MakeEventStage1Keep(280, 0xFFFF00));
        stage.workInts[0] = 25;
    }
    // The forest, heading -90, slows by 1 every 10 frames from speed 25.
    if (f.IsEvery(8220, 8500, 10)) {
        SetForestVelocity(-90, stage.workInts[0]);
        --stage.workInts[0];
    }
    // The full route's steps run in a fixed order, each keyed to its frames.
    PlaceGroupsAt(kSwoopers, f.Get());
    RunWave30(stage);
    RunForestTurns(stage);
    RunLanes(stage);
    PlaceMiddleFormations(f.Get());
    if (f.Is(12860)) {
        // The type-110 enemy gets minLife 2430 (12860 + 2430 = 15290) as the forest turns to
        // heading 90 at speed 25.
        Place(0, {110, "Zako_L", 6, 2430}, {400, -100, 90, 6});
        SetForestVelocity(90, 25);
    }
    // Every frame to 15300 at step 0.5 and amplitude 150: a full swing takes 720 frames.
    if (f.IsEvery(12860, 15300, 1)) SwayForest(150, stage.workReals[0], 0.5);
    RunSpiral(stage);
    RunClosingRain(f);
    RunSweeps(stage);
    RunLastColumns(stage);
    // Called on every frame from 17400 on; RequestStageClearOnce keeps the request to one.
    if (f.Get() >= kFullRouteEnd)
        RequestStageClearAfterAwards(g_Session1ClearRequested, kSection, 1);
}

}  // namespace

// The common part runs first on every frame; fullRoute, set only by ChooseRoute at 7620, picks the
// short end at 7900 with route flag 0 or the full route, which ends with flag 1.
void RunSession1Script(StageWork& stage) {
    RunCommonPart(stage);
    if (stage.fullRoute == 0) {
        if (stage.frame.Get() >= kShortRouteEnd)
            RequestStageClearAfterAwards(g_Session1ClearRequested, kSection, 0);
        return;
    }
    RunFullRoute(stage);
}
