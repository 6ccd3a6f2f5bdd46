// Session3: the flight along the stone road, among ghosts. Every step is keyed to the stage frame
// and runs in a fixed order within a call, because the random draws and the order in which
// enemies join the manager must repeat exactly in a replay. Up to frame 9855 both routes are the
// same; the full route then runs on to 16900.
#include "enemies/session3_script.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "background/background.h"
#include "background/bg_stone_road.h"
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
#include "platform/kit_math.h"

uint8_t g_Session3ClearRequested = 0;
cBGObj_StoneTailLoad* g_Session3StoneTailLoad = nullptr;

namespace {

constexpr int kSection = SectionSession3;
constexpr int kMutedUntil = 1715;
constexpr int kRouteChoiceFrame = 9855;
constexpr int kShortRouteEnd = 10020;
constexpr int kFullRouteEnd = 16900;
constexpr const char* kGhost = "Zako_Ghost";
constexpr const char* kKedama = "Zako_Kedama";

const cScreenGeometry& Geometry() {
    return cScreenGeometry::GetInstance();
}

double CenterX() {
    return Geometry().GetPlayCenterX();
}

double CenterY() {
    return Geometry().GetPlayCenterY();
}

// One enemy; the returned pointer is let go at once.
void Place(int wave, int type, double x, double y, double angle, double speed, const char* key,
           int row, int minLife, double param = 0.0, int variant = 0) {
    cZako::AddZako(wave, type, {x, y}, angle, speed, key, row, minLife, param, variant);
}

// Eighteen enemies on one point, heading 0, 20, ..., 340 in that order. The row comes from
// pickRow for each enemy, so a ring of mixed colours draws one per enemy.
template <typename PickRow>
void PlaceRing(int type, double x, double y, double speed, PickRow pickRow, int minLife,
               double param) {
    for (int i = 0; i < 18; ++i)
        Place(0, type, x, y, i * 20.0, speed, kGhost, pickRow(), minLife, param);
}

void PlaceRingOfRow(int type, double x, double y, int row, int minLife, double param) {
    PlaceRing(
        type, x, y, 0.0, [row] { return row; }, minLife, param);
}

// A ring somewhere in the upper play area: y is drawn before x.
void PlaceRingAtDrawnPoint(int row, double param) {
    const double y = 100 + GetRandomInt(200);
    const double x = 200 + GetRandomInt(400);
    PlaceRingOfRow(303, x, y, row, 180, param);
}

void PayStageBonus() {
    cGameBonus::GetInstance().AddStageBonus();
}

// The road's turn and the distances of its tree rows from its centre line.
void ShapeRoad(double rotation, int leftTrees, int rightTrees) {
    if (g_Session3StoneTailLoad == nullptr) return;
    g_Session3StoneTailLoad->drawRotation = rotation;
    g_Session3StoneTailLoad->leftTreeOffset = leftTrees;
    g_Session3StoneTailLoad->rightTreeOffset = rightTrees;
}

void TurnRoad(double rotation) {
    if (g_Session3StoneTailLoad != nullptr) g_Session3StoneTailLoad->drawRotation = rotation;
}

// ---- the opening: five swept lines ----

// One ghost of a swept line: it moves from its first point by (dx, dy) over span frames, with a
// vertical scatter of +-jitter; every ghost of a line may leave from the same frame (leave).
struct SweptLine {
    int first;
    int span;
    double x0, dx, y0, dy;
    int jitter;
    int row;
    int leave;
};

constexpr std::array<SweptLine, 5> kSweptLines = {{
    {60, 59, 620, -440, 350, -250, 100, 4, 375},
    {480, 59, 180, 440, 350, -250, 100, 3, 795},
    {890, 59, 620, -440, 350, -250, 100, 5, 1195},
    {1300, 29, 180, 440, 100, 150, 50, 4, 1605},
    {1330, 29, 620, -440, 250, 150, 50, 3, 1605},
}};

void RunSweptLines(const cFrameCounter& frame, int f) {
    for (const SweptLine& line : kSweptLines) {
        if (!frame.IsEvery(line.first, line.first + line.span, 1)) continue;
        const double t = f - line.first;
        const double x = line.x0 + t * line.dx / line.span;
        const double y =
            line.y0 + t * line.dy / line.span + GetRandomInt(2 * line.jitter) - line.jitter;
        Place(0, 301, x, y, 0, 0, kGhost, line.row, line.leave - f);
    }
}

void RunOpening(StageWork& stage, int f) {
    if (f == 0) {
        g_Session3ClearRequested = 0;
        cGameBonus::GetInstance().SetStageBonusSlots(4);
        cBackGround& back = cBackGround::GetInstance();
        back.SetBaseColor(0x000000);
        g_Session3StoneTailLoad = back.AddStoneTailLoad(-1.0, 25.0);
        cSoundSystem::GetInstance().PlayBgm(10, 0, false, true);
    }
    // The opening plays without sound effects.
    if (stage.frame.IsEvery(0, kMutedUntil, 1)) cSoundSystem::GetInstance().MuteEffects();
    RunSweptLines(stage.frame, f);
}

// ---- the first half ----

// Five fast shots at an offset drawn at the first of each burst (wave 1, only counted there).
void RunBursts(StageWork& stage, int bursts, int start, int period) {
    if (stage.frame.IsSeries(bursts, start, period)) stage.workInts[0] = GetRandomInt(400) - 200;
    if (stage.frame.IsBurst(bursts, start, period, 5, 6))
        Place(1, 1, CenterX() + stage.workInts[0], -50, 90, 10, kKedama, 2, 60);
}

// A slow ghost anywhere across the top.
void PlaceStray(int variant) {
    Place(0, 302, 200 + GetRandomInt(400), -50, 90, 2.5, kGhost, 5, 60, 0, variant);
}

struct RingSet {
    int frames[6];
    int count;
    int row;
    double param;
};

constexpr std::array<RingSet, 4> kRingSets = {{
    {{3355, 3380, 3405, 3430, 3455, 3480}, 6, 3, 1},
    {{3565, 3590, 3615, 3640, 3665, 3690}, 6, 0, -1},
    {{3765, 3790, 3815, 3840, 3865, 3890}, 6, 5, 1.5},
    {{3970, 3995, 4020}, 3, 6, -1.5},
}};

void RunRingSets(int f) {
    for (const RingSet& set : kRingSets) {
        for (int i = 0; i < set.count; ++i)
            if (f == set.frames[i]) PlaceRingAtDrawnPoint(set.row, set.param);
    }
}

struct Point {
    double x, y;
};

// A diamond: three spawns 50 frames apart whose minimum lives let them leave together; a spawn
// may place two ghosts.
struct DiamondSpawn {
    int members;
    Point points[2];
};

struct Diamond {
    int wave;
    int start;
    int check;
    DiamondSpawn spawns[3];
};

constexpr int kDiamondMinLife[3] = {230, 179, 128};

constexpr std::array<Diamond, 4> kDiamonds = {{
    {20, 4150, 4400, {{1, {{280, 150}}}, {1, {{520, 150}}}, {1, {{400, 250}}}}},
    {21, 4560, 4810, {{1, {{520, 250}}}, {1, {{280, 250}}}, {1, {{400, 150}}}}},
    {40, 7445, 7680, {{1, {{280, 200}}}, {1, {{520, 200}}}, {2, {{400, 100}, {400, 300}}}}},
    {41,
     7855,
     8090,
     {{2, {{520, 150}, {520, 350}}}, {2, {{280, 150}, {280, 350}}}, {1, {{400, 250}}}}},
}};

// The wave's spawns; at its check frame a cleared wave counts towards the pair's bonus, which the
// second wave of the pair pays when both were found cleared.
void RunDiamond(StageWork& stage, int f, const Diamond& diamond, int& pairCounter, bool paysBonus) {
    SpawnWave* wave = stage.SelectWave(diamond.wave);
    if (f == diamond.start) wave->Start(3, diamond.start, 50);
    if (wave->IsSpawnFrame(false)) {
        const int number = wave->GetSpawned();
        if (number >= 1 && number <= 3) {
            const DiamondSpawn& spawn = diamond.spawns[number - 1];
            for (int i = 0; i < spawn.members; ++i)
                Place(diamond.wave, 304, spawn.points[i].x, spawn.points[i].y, 270, 0, kGhost, 1,
                      kDiamondMinLife[number - 1], 90);
        }
    }
    if (f == diamond.check && stage.SelectWave(diamond.wave)->IsCleared(true)) {
        ++pairCounter;
        if (paysBonus && pairCounter >= 2) PayStageBonus();
    }
}

// Three ghosts that cross from the sides, one every 26 frames.
void RunCrossers(int f, int first, double y0) {
    struct Crosser {
        double x, angle;
        int minLife;
    };
    constexpr Crosser kCrossers[3] = {{150, 0, 150}, {650, 180, 124}, {150, 0, 98}};
    for (int i = 0; i < 3; ++i) {
        if (f == first + 26 * i)
            Place(0, 305, kCrossers[i].x, y0 + 100 * i, kCrossers[i].angle, 10, kGhost, 5,
                  kCrossers[i].minLife, 90, 2);
    }
}

// A lone type-306 ghost as a wave of its own, checked for a bonus at checkFrame.
void RunLoneWave(StageWork& stage, int f, int index, int start, int check, int variant) {
    SpawnWave* wave = stage.SelectWave(index);
    if (f == start) wave->Start(1, start, 0);
    if (wave->IsSpawnFrame(false))
        Place(index, 306, CenterX(), -100, 90, 2.5, kGhost, 0, 810, 0, variant);
    if (f == check && stage.SelectWave(index)->IsCleared(true)) PayStageBonus();
}

void RunFirstHalf(StageWork& stage, int f) {
    const cFrameCounter& frame = stage.frame;
    RunBursts(stage, 38, 1720, 40);
    if (frame.IsEvery(1720, 3100, 60)) PlaceStray(0);
    RunRingSets(f);
    if (f == 4075) cGameEvent::GetInstance().Add(MakeEventStage3Start());
    RunDiamond(stage, f, kDiamonds[0], stage.bonusCounters[0], false);
    RunDiamond(stage, f, kDiamonds[1], stage.bonusCounters[0], true);
    if (frame.IsSeries(6, 5005, 102))
        Place(0, 305, 300 + GetRandomInt(200), -50, 999, 8, kGhost, 4, 60, 999);
    RunCrossers(f, 5570, 100);
    RunLoneWave(stage, f, 30, 5750, 6560, 0);
    if (frame.IsEvery(5770, 6550, 6))
        Place(1, 1, 180 + GetRandomInt(440), -50, 90, 5, kGhost, 3, 60);
    RunBursts(stage, 22, 6650, 30);
    if (frame.IsEvery(6650, 7200, 60)) PlaceStray(1);
    // The road straightens while its tree rows close in on its centre line.
    if (frame.IsEvery(6650, 7849, 1)) {
        const double d = f - 6650;
        ShapeRoad(25 - d * 25 / 1199, static_cast<int>(d * 25 / 1199 + 50),
                  static_cast<int>(200 - d * 125 / 1199));
    }
    RunDiamond(stage, f, kDiamonds[2], stage.bonusCounters[2], false);
    RunDiamond(stage, f, kDiamonds[3], stage.bonusCounters[2], true);
    if (frame.IsSeries(6, 8300, 102)) {
        Place(0, 305, 200 + GetRandomInt(150), -50, 999, 8, kGhost, 4, 60, 999);
        Place(0, 305, 450 + GetRandomInt(150), -50, 999, 8, kGhost, 4, 60, 999);
    }
    RunCrossers(f, 8863, 200);
    RunLoneWave(stage, f, 50, 9030, 9850, 1);
    if (frame.IsEvery(9120, 9800, 10)) {
        Place(1, 1, 150, 50 + GetRandomInt(500), 0, 2.5, kGhost, 3, 60);
        Place(1, 1, 650, 50 + GetRandomInt(500), 180, 2.5, kGhost, 3, 60);
    }
}

// Frame 9855: the full route needs no credit taken in this section and the four first-half
// bonuses paid.
void ChooseRoute(StageWork& stage, int f) {
    if (f != kRouteChoiceFrame) return;
    cGameBonus& bonus = cGameBonus::GetInstance();
    if (cScoreSystem::GetInstance().GetCreditsUsed() == 0 && bonus.GetStageBonusCount() >= 4) {
        stage.fullRoute = 1;
        bonus.SetStageBonusSlots(7);
    } else {
        cSoundSystem::GetInstance().PlayBgm(11, kRouteChoiceFrame, false, true);
    }
}

// ---- the full route ----

// Two ghosts on a circle of 350 around the centre, each at the sweep angle scattered by +-30
// degrees; the angle is drawn before the colour. No period outside the three levels: no circle.
void RunCircle(StageWork& stage, int f) {
    if (f == 10760) stage.workReals[0] = -90;
    const int period = ByDifficulty(3, 2, 1);
    if (period > 0 && stage.frame.IsEvery(10760, 11500, period)) {
        for (int i = 0; i < 2; ++i) {
            const double a = stage.workReals[0] + (GetRandomInt(60000) - 30000) / 1000.0;
            const int row = GetRandomInt(6);
            Place(0, 307, CenterX() + 350 * KitCos(a * kDegToRad),
                  CenterY() + 350 * KitSin(a * kDegToRad), 0, 10, kGhost, row, 60);
        }
    }
    // The windows meet at 11000, 11200 and 11350, which get both steps.
    const cFrameCounter& frame = stage.frame;
    if (frame.IsEvery(10760, 11000, 1)) stage.workReals[0] += 1;
    if (frame.IsEvery(11000, 11200, 1)) stage.workReals[0] += 4;
    if (frame.IsEvery(11200, 11350, 1)) stage.workReals[0] += 10;
    if (frame.IsEvery(11350, 11500, 1)) stage.workReals[0] += 29;
    // Meanwhile the road spins once, nearly.
    if (frame.IsEvery(10760, 11559, 1)) TurnRoad((f - 10760) * 350.0 / 799 + 0);
}

void RunRings(StageWork& stage, int f) {
    constexpr Point kRingPoints[5] = {{500, 400}, {300, 200}, {300, 400}, {500, 200}, {400, 300}};
    if (f == 11530) stage.workInts[0] = 0;
    if (stage.frame.IsSeries(5, 11530, 102)) {
        const int i = stage.workInts[0];
        if (i >= 0 && i < 5) {
            PlaceRing(
                308, kRingPoints[i].x, kRingPoints[i].y, 10, [] { return GetRandomInt(6); }, 150,
                0);
        }
        ++stage.workInts[0];
    }
    if (f == 12126 || f == 12152 || f == 12178) PlaceRingAtDrawnPoint(3, 1);
    // Six rings around an ellipse, one a frame, each in the colour of its index.
    if (f == 12275) stage.workInts[0] = 0;
    if (stage.frame.IsEvery(12275, 12280, 1)) {
        const int i = stage.workInts[0];
        const double t = 60.0 * i * kDegToRad;
        PlaceRingOfRow(303, CenterX() + 200 * KitCos(t), CenterY() + 250 * KitSin(t), i, 180, 1);
        ++stage.workInts[0];
    }
}

// Waves 70, 71, 72: one, two and three type-309 ghosts from the centre, each wave a bonus.
void RunSpinners(StageWork& stage, int f) {
    struct Spinner {
        int wave, start, check, members;
        double speed, param;
    };
    constexpr Spinner kSpinners[3] = {
        {70, 12355, 13130, 1, 18, 2}, {71, 13175, 13950, 2, 9, -2}, {72, 13995, 14770, 3, 6, 2}};
    for (const Spinner& s : kSpinners) {
        SpawnWave* wave = stage.SelectWave(s.wave);
        if (f == s.start) {
            wave->Start(1, s.start, 0);
            if (wave->IsSpawnFrame(false)) {
                for (int i = 0; i < s.members; ++i)
                    Place(s.wave, 309, CenterX(), CenterY(), i * 360.0 / s.members, s.speed, kGhost,
                          0, 770, s.param);
            }
        }
        if (f == s.check && stage.SelectWave(s.wave)->IsCleared(true)) PayStageBonus();
    }
}

struct Phase {
    int row;
    double param;
};

constexpr Phase kFountainPhases[4] = {{3, 3}, {4, 7}, {5, 11}, {0, 15}};

double DrawFountainSpeed() {
    return (2000 + GetRandomInt(8000)) / 1000.0;
}

// Pairs from both upper corners; the phases' windows share their end frames, where both fire.
void RunFountains(StageWork& stage) {
    constexpr int kWindows[4][2] = {{14870, 15260}, {15260, 15670}, {15670, 16080}, {16080, 16400}};
    const int period = ByDifficulty(6, 4, 2);
    if (period <= 0) return;
    const double left = Geometry().GetPlayLeft(), right = Geometry().GetPlayRight();
    for (int i = 0; i < 4; ++i) {
        if (!stage.frame.IsEvery(kWindows[i][0], kWindows[i][1], period)) continue;
        const Phase& phase = kFountainPhases[i];
        Place(0, 310, left - 50, 150, -45, DrawFountainSpeed(), kGhost, phase.row, 30, phase.param);
        Place(0, 310, right + 50, 150, -135, DrawFountainSpeed(), kGhost, phase.row, 30,
              phase.param);
    }
}

// Forty ghosts at once from one side: the speed is drawn before the angle of each.
void PlaceClosingBurst(double x, int angleBase) {
    for (int rep = 0; rep < 10; ++rep) {
        for (const Phase& phase : kFountainPhases) {
            const double speed = DrawFountainSpeed();
            const double angle = -(angleBase + GetRandomInt(40000)) / 1000.0;
            Place(0, 310, x, 150, angle, speed, kGhost, phase.row, 30, phase.param);
        }
    }
}

void RunSecondHalf(StageWork& stage, int f) {
    const cFrameCounter& frame = stage.frame;
    if (f == 9930) cGameEvent::GetInstance().Add(MakeEventStage1Keep(130, 0x00FFFF));
    if (frame.IsEvery(10050, 10600, 2))
        Place(0, 5, CenterX() + (GetRandomInt(500000) - 250000) / 1000.0, -50, 0, 5, kKedama, 0,
              60);
    if (frame.IsSeries(9, 10050, 45)) PlaceStray(1);
    RunCircle(stage, f);
    RunRings(stage, f);
    RunSpinners(stage, f);
    RunFountains(stage);
    if (f == 16480) PlaceClosingBurst(Geometry().GetPlayLeft() - 50, 30000);
    if (f == 16495) PlaceClosingBurst(Geometry().GetPlayRight() + 50, 110000);
    if (f >= kFullRouteEnd) RequestStageClearAfterAwards(g_Session3ClearRequested, kSection, 1);
}

}  // namespace

void RunSession3Script(StageWork& stage) {
    const int f = stage.frame.Get();
    RunOpening(stage, f);
    RunFirstHalf(stage, f);
    ChooseRoute(stage, f);
    if (stage.fullRoute == 0) {
        if (f >= kShortRouteEnd)
            RequestStageClearAfterAwards(g_Session3ClearRequested, kSection, 0);
        return;
    }
    RunSecondHalf(stage, f);
}
