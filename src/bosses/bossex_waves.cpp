// The extra boss hides: a figure eight under volleys that ends in rings of spiralling saucers;
// waves of laser gunners and diving carriers; then rows of marchers that cross the field and drop,
// the boss's return with its six turrets, and the play area widened to the whole screen.
#include <cmath>

#include "bosses/boss_frame.h"
#include "bosses/boss_obj_ex.h"
#include "bosses/bossex_familiars.h"
#include "core/draw_layers.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "game/score_system.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kFlashWhite = 0xFFFFFF;
constexpr int kEffectLayer = 8;
constexpr int kMinLife = 30;
constexpr int kTurrets = 6;
constexpr int kRowsDown = 6;

// A diver line of phase 4: its frame, heading and the x and top offset of each carrier.
struct DiverLine {
    int frame;
    double heading;
    int count;
    double x[9];
    double y[9];
};
constexpr DiverLine kDiverLines[] = {
    {4280, 90, 6, {200, 250, 300, 500, 550, 600}, {-75, -50, -75, -75, -50, -75}},
    {4365, 90, 5, {300, 350, 400, 450, 500}, {-100, -75, -50, -75, -100}},
    {4450, 90, 6, {250, 300, 350, 450, 500, 550}, {-75, -50, -75, -75, -50, -75}},
    {4535, 90, 5, {200, 300, 400, 500, 600}, {-50, -50, -50, -50, -50}},
    {4620,
     120,
     8,
     {300, 400, 500, 600, 700, 800, 900, 1000},
     {-50, -50, -50, -50, -50, -50, -50, -50}},
    {4705,
     60,
     8,
     {-200, -100, 0, 100, 200, 300, 400, 500},
     {-50, -50, -50, -50, -50, -50, -50, -50}},
    {4790,
     90,
     9,
     {200, 250, 300, 350, 400, 450, 500, 550, 600},
     {-130, -110, -90, -70, -50, -70, -90, -110, -130}},
    {4875,
     120,
     8,
     {300, 400, 500, 600, 700, 800, 900, 1000},
     {-50, -50, -50, -50, -50, -50, -50, -50}},
    {4875,
     60,
     8,
     {-200, -100, 0, 100, 200, 300, 400, 500},
     {-50, -50, -50, -50, -50, -50, -50, -50}},
};

void AddDiverAtRandomX() {
    const double top = cScreenGeometry::GetInstance().GetPlayTop();
    AddExDiver({GetRandomInt(440) + 180.0, top - 50.0}, 90.0, 15.0);
}

}  // namespace

// ---- phase 3: the figure eight ----

void cBossObj_Ex::Phase3() {
    const int f = Frame();
    if (IsWithin(f, 2890, 3250))
        cEffect::AddFlash(30, 4, kFlashWhite, kEffectLayer, x, y, GetRandomInt(360000) / 1000.0,
                          2.5, 2.0);
    FlyFigureEight(f);
    if (IsWithin(f, 3250, 3500))
        cEffect::AddFlash(30, 0, kFlashWhite, kEffectLayer, x, y, GetRandomInt(360000) / 1000.0,
                          2.5, 2.0);
    if (IsEvery(f, 2922, 3340, 43)) FireAimedBurst(15.0);
    if (IsWithin(f, 3010, 3340))
        for (int i = 0; i < 2; ++i) FireRandomSpray(4);
    if (IsEvery(f, 3200, 3340, 22))
        cBullet::GetInstance().AddFan(kNoModifierList, "Bullet_M", 5, kMinLife, x, y, 68,
                                      GetAngleToPlayer() + 180.0, 8.0, 5.0);
    AddSwarmRings(f);
    if (f == 3500) {
        ++phase;
        collidable = 0;
        param = 1.0;
    }
}

// Around the point where it began, 180 wide and 100 high: 3 degrees a frame, then 2, then still.
void cBossObj_Ex::FlyFigureEight(int f) {
    if (f == 2890) {
        alpha = 0;
        moveStart = {x, y};
        param = 90.0;
    }
    if (IsWithin(f, 2890, 3430)) {
        x = moveStart.x + 180.0 * KitCos(param * kDegToRad);
        y = moveStart.y + 100.0 * KitSin(2.0 * param * kDegToRad);
    }
    if (IsWithin(f, 2890, 3250)) param += 3.0;
    if (IsWithin(f, 3251, 3340)) param += 2.0;
}

void cBossObj_Ex::AddSwarmRings(int f) {
    if (IsEvery(f, 3400, 3500, 12))
        for (int i = 0; i < 12; ++i) AddExSwarm({x, y}, 30.0 * i, 2.0);
    if (IsEvery(f, 3406, 3500, 12))
        for (int i = 0; i < 12; ++i) AddExSwarm({x, y}, 15.0 + 30.0 * i, -2.0);
}

// ---- phase 4: familiar waves ----

void cBossObj_Ex::Phase4() {
    const int f = Frame();
    AddGunnerWave(f);
    AddDiverLines(f);
    if (IsEvery(f, 4980, 5560, 20)) AddDiverAtRandomX();
    if (IsEvery(f, 5270, 5560, 20)) AddDiverAtRandomX();
    if (f == 5600) {
        ++phase;
        toggle = 0;
        workValue = 0;
    }
}

// Each wave one gunner more than the last: the parameter counts them.
void cBossObj_Ex::AddGunnerWave(int f) {
    if (!IsEvery(f, 3560, 4100, 60)) return;
    for (int n = 0; param > n; ++n)
        AddExGunner(stageFrame, {static_cast<double>(GetRandomInt(800)), -50.0});
    param += 1.0;
}

void cBossObj_Ex::AddDiverLines(int f) {
    const double top = cScreenGeometry::GetInstance().GetPlayTop();
    for (const DiverLine& line : kDiverLines) {
        if (f != line.frame) continue;
        for (int i = 0; i < line.count; ++i)
            AddExDiver({line.x[i], top + line.y[i]}, line.heading, 15.0);
    }
}

// ---- phase 5: the marching rows ----

void cBossObj_Ex::Phase5() {
    const int f = Frame();
    AddMarchingRows(f);
    if (f == 7080) {
        collidable = 1;
        alpha = 255;
        const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
        x = centreX;
        y = -100.0;
        MoveTo(80, centreX, 120.0);
    }
    if (f == 7160)
        for (int i = 0; i < kTurrets; ++i) AddExTurret(stageFrame, i, {x, y});
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (f == 7250) screen.StartShake(5);
    if (f == 7335) screen.StartShake(20);
    if (f == 7380) screen.StartShake(50);
    WidenPlayArea(f);
}

void cBossObj_Ex::AddMarchingRows(int f) {
    if (IsEvery(f, 5679, 5948, 45)) AddRowWave(0, 2, true);
    if (IsEvery(f, 5924, 6003, 20)) AddTopLine();
    if (IsEvery(f, 6029, 6298, 45)) AddRowWave(0, 4, false);
    if (IsEvery(f, 6269, 6348, 20)) AddTopLine();
    if (IsEvery(f, 6379, 6648, 45)) AddRowWave(0, 5, false);
    if (IsEvery(f, 6619, 6698, 20)) AddTopLine();
    const bool waveG = IsEvery(f, 6729, 7149, 84) || IsEvery(f, 6750, 7170, 84);
    if (waveG && workValue < kRowsDown) AddRowWave(workValue, 5, false);
    if (IsEvery(f, 6812, 7315, 84)) ++workValue;
}

// Rows y0 = 75 + 100 row: from the left 50 higher heading right, from the right heading left;
// the first waves come in pairs of two from each side.
void cBossObj_Ex::AddRowWave(int firstRow, int lastRow, bool pairs) {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    const double left = geometry.GetPlayLeft();
    const double right = geometry.GetPlayRight();
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y0 = 75.0 + 100.0 * row;
        AddExMarcher(stageFrame, {left - 45.0, y0 - 50.0}, 0.0);
        if (pairs) AddExMarcher(stageFrame, {left - 105.0, y0 - 50.0}, 0.0);
        AddExMarcher(stageFrame, {right + 45.0, y0}, 180.0);
        if (pairs) AddExMarcher(stageFrame, {right + 105.0, y0}, 180.0);
    }
}

// Eight along the top, from the side the toggle names; each line from the other side.
void cBossObj_Ex::AddTopLine() {
    const cScreenGeometry& geometry = cScreenGeometry::GetInstance();
    for (int i = 0; i < 8; ++i) {
        if (toggle)
            AddExMarcher(stageFrame, {geometry.GetPlayLeft() + 15.0 + 60.0 * i, -25.0}, 0.0);
        else
            AddExMarcher(stageFrame, {geometry.GetPlayRight() - 15.0 - 60.0 * i, -25.0}, 180.0);
    }
    toggle = toggle ? 0 : 1;
}

// From 7415 the whole screen is the play area, and from 7425 nothing frames it.
void cBossObj_Ex::WidenPlayArea(int f) {
    if (f == 7415) {
        cScreenGeometry::GetInstance().SetWholeScreenPlayArea();
        AddRippleRun(-10, kFlashWhite, x, y, 0.1, 0.1, 3.0);
    }
    if (f == 7425) {
        cScreenSystem::GetInstance().StopShake();
        cScoreSystem::GetInstance().HideSidePanels();
        g_ClipToPlayArea = 0;
        param = 10.0;
        ++phase;
    }
}
