// The end of the Extra: a bonus that grows every frame under a laser spiral and a thickening laser
// rain; the Lissajous figure with volleys of figure bullets; the last flashes, the ending, and the
// stage clear that the boss asks for itself.
#include <memory>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_ex.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "game/event_factories.h"
#include "game/game_event.h"
#include "game/menu_system.h"
#include "game/player_access.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/bullet_kinds.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kFlashWhite = 0xFFFFFF;
constexpr int kEffectLayer = 8;
constexpr int kEndingBossType = 5;
constexpr int kClearSection = 9;

// One step of the rain: every period frames from first to last, at speed; the bonus per frame it
// sets (0: the bonus stays).
struct RainStep {
    int first;
    int last;
    int period;
    double speed;
    int bonus;
};
constexpr RainStep kRain[] = {
    {12370, 12930, 4, 5.0, 0},     {12930, 13320, 3, 7.5, 500},    {13320, 13710, 3, 10.0, 1000},
    {13710, 14060, 2, 12.5, 5000}, {14060, 14350, 1, 15.0, 10000},
};

// A volley of figure bullets from above: its frames, the flash row it sets first (-1: none), the
// figure, the row of x and its motion.
struct ZolVolley {
    int first;
    int below;
    int period;
    int flashRow;
    int figure;
    bool rowA;
    double speed;
    double orbitStep;
    double childOffset;
};
constexpr ZolVolley kVolleys[] = {
    {14410, 14770, 60, 0, 0, true, 9.0, 2.0, 0.0},
    {14440, 14740, 60, -1, 0, false, 9.0, -2.0, 0.0},
    {14760, 15084, 54, 2, 2, false, 10.0, 0.0, 180.0},
    {14787, 15111, 54, -1, 2, true, 10.0, 0.0, 0.0},
    {15110, 15446, 48, 5, 1, true, 11.0, 0.5, 0.0},
    {15134, 15470, 48, -1, 1, false, 11.0, -0.5, 0.0},
    {15450, 15786, 42, 4, 3, true, 12.0, -0.75, 45.0},
    {15471, 15807, 42, -1, 3, false, 12.0, 0.75, 45.0},
};
constexpr double kRowA[] = {-50.0, 250.0, 550.0, 850.0};
constexpr double kRowB[] = {100.0, 400.0, 700.0};

// One ring of the last flashes: each draws its angle, then its colour row.
struct FinalFlash {
    int from;
    int life;
    double speed;
    double scale;
};
constexpr FinalFlash kFinalFlashes[] = {
    {15800, 30, 10.0, 1.5},
    {15850, 45, 25.0, 2.0},
    {15890, 60, 40.0, 3.0},
};

}  // namespace

// ---- phase 8: the bonus ----

void cBossObj_Ex::Phase8() {
    const int f = Frame();
    cScoreSystem::GetInstance().CountBossTime(workValue);
    FireSpiral(f);
    FireRain(f);
    if (f == 14350) {
        ++phase;
        param = 0.0;
        workValue = 100;
    }
}

// Lasers straight up within a spread that widens by a degree a shot to 99, then falls back to 20.
void cBossObj_Ex::FireSpiral(int f) {
    if (!IsEvery(f, 12310, 14390, 3)) return;
    const double d = param;
    const double angle =
        (GetRandomInt(static_cast<int>(2.0 * d * 1000.0)) - d * 1000.0) / 1000.0 - 90.0;
    const int colourRow = GetRandomInt(6);
    cLaser::AddSingleMother(kNoModifierList, colourRow, 6, 0, false, true,
                            x + 25.0 * KitCos(angle * kDegToRad),
                            y + 25.0 * KitSin(angle * kDegToRad), angle, 15.0);
    param += 1.0;
    if (param >= 100.0) param -= 80.0;
}

// From the top of the play area, each drop drawing its angle (60 to 120), its x, its colour.
void cBossObj_Ex::FireRain(int f) {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    for (const RainStep& step : kRain) {
        if (!IsEvery(f, step.first, step.last, step.period)) continue;
        const double angle = (GetRandomInt(60000) + 60000) / 1000.0;
        const int left = geometry.GetPlayLeft();
        const double x0 = left + GetRandomInt(geometry.GetPlayRight() - left);
        const int colourRow = GetRandomInt(6);
        cLaser::AddSingleMother(kNoModifierList, colourRow, 0, 0, false, false, x0, -50.0, angle,
                                step.speed);
        if (step.bonus != 0) workValue = step.bonus;
    }
}

// ---- phase 9: the Lissajous figure and the ending ----

void cBossObj_Ex::Phase9() {
    const int f = Frame();
    if (f == 14380) {
        workValue = 0;
        param = 90.0;
        moveStart = {x, y};
        alpha = 0;
    }
    if (IsWithin(f, 14380, 15790)) FlyLissajous(f);
    FireZolVolleys(f);
    if (f == 15800) {
        collidable = 0;
        const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
        MoveTo(60, geometry.GetPlayCenterX(), geometry.GetPlayCenterY());
    }
    FireFinalFlashes(f);
    if (f == 15955) PlayEnding();
}

// Eight periods across, 350 either way, and 32 up and down, 75 either way, in 1409 frames.
void cBossObj_Ex::FlyLissajous(int f) {
    cEffect::AddFlash(30, workValue, kFlashWhite, kEffectLayer, x, y, GetRandomInt(360000) / 1000.0,
                      5.0, 1.5);
    x = moveStart.x + 350.0 * KitCos(param * kDegToRad);
    y = moveStart.y + 75.0 * KitSin(4.0 * param * kDegToRad);
    param = (f - 14380) * 2880.0 / 1409.0 + 90.0;
}

void cBossObj_Ex::FireZolVolleys(int f) {
    for (const ZolVolley& v : kVolleys) {
        if (!IsEvery(f, v.first, v.below - 1, v.period)) continue;
        if (v.flashRow >= 0) workValue = v.flashRow;
        auto fire = [&](double x0) {
            cBullet::GetInstance().AddObj(std::make_shared<cBulletZol>(
                v.figure, x0, -100.0, 90.0, v.speed, v.orbitStep, v.childOffset));
        };
        if (v.rowA)
            for (double x0 : kRowA) fire(x0);
        else
            for (double x0 : kRowB) fire(x0);
    }
}

void cBossObj_Ex::FireFinalFlashes(int f) {
    for (const FinalFlash& ring : kFinalFlashes) {
        if (f < ring.from) continue;
        for (int i = 0; i < 5; ++i) {
            const double angle = GetRandomInt(360000) / 1000.0;
            const int colourRow = GetRandomInt(6);
            cEffect::AddFlash(ring.life, colourRow, kFlashWhite, kEffectLayer, x, y, angle,
                              ring.speed, ring.scale);
        }
    }
}

// The player is held, fever ends, 61 ripples (the first, of step 0, gone at once), the boss's
// ending, the gauges stand still.
void cBossObj_Ex::PlayEnding() {
    LockPlayerInput();
    cScoreSystem& score = cScoreSystem::GetInstance();
    score.EndFever();
    AddRippleRun(-3, kFlashWhite, x, y, 0.0, 0.025, 1.5);
    cGameEvent::GetInstance().Add(MakeEventBossEnd(kEndingBossType));
    score.FreezeGauges();
    ++phase;
}

// ---- phase 10: the stage clear ----

void cBossObj_Ex::Phase10() {
    if (Frame() != 16250) return;
    // The clear names the section after the Extra; the result screen rates the section played.
    cMenuSystem::GetInstance().RequestStageClear(kClearSection, 1);
    alive = 0;
}
