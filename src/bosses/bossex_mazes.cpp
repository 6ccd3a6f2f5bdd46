// On the whole screen: rings of large bullets, each faster than the last; then the laser mazes.
// Nine walls with one gap while the boss jumps from column to column under falling curtains that
// spare its own column; seven cross walls with streamers flying between them, eight more walls
// across them, and sweeps from the corners and the sides.
#include "bosses/boss_frame.h"
#include "bosses/boss_obj_ex.h"
#include "bosses/bossex_familiars.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "objects/bullet.h"
#include "objects/effect.h"
#include "objects/laser.h"
#include "platform/kit.h"

namespace {

constexpr int kFlashWhite = 0xFFFFFF;
constexpr int kWarningRed = 0xC80000;
constexpr int kEffectLayer = 8;
constexpr int kMinLife = 30;
constexpr int kLaserRow = 4;
constexpr double kColumnY = 150.0;
constexpr int kGapFrames[] = {10140, 10320, 10500, 10680};

bool IsGapFrame(int f) {
    for (int g : kGapFrames)
        if (f == g) return true;
    return false;
}

// One beam head with no list and no charge effect.
void AddBeam(int duration, bool sound, double x, double y, double angle) {
    cLaser::AddMother(kNoModifierList, kLaserRow, duration, 30, false, sound, true, x, y, angle);
}

}  // namespace

// ---- phase 6: rings ----

void cBossObj_Ex::Phase6() {
    const int f = Frame();
    // Three series that meet without sharing a frame: 8995 is the 21-frame series' and 9170 the
    // 10-frame series'.
    if (IsEvery(f, 8820, 8995, 45) || IsEvery(f, 8995, 9170, 21) || IsEvery(f, 9170, 9500, 10)) {
        cBullet::GetInstance().AddRing(kNoModifierList, "Bullet_L", 1, kMinLife, x, y, 90, 0.0,
                                       param);
        param += 0.2;
    }
    if (f == 9500) {
        ++phase;
        collidable = 0;
        alpha = 0;
    }
}

// ---- phase 7: laser mazes ----

void cBossObj_Ex::Phase7() {
    const int f = Frame();
    BuildVerticalMaze(f);
    if (f == 9870) {
        x = 450.0;
        y = kColumnY;
    }
    if (IsWithin(f, 9870, 9930)) {
        for (int colourRow : {4, 0, 2}) {
            const double angle = GetRandomInt(360000) / 1000.0;
            cEffect::AddFlash(30, colourRow, kFlashWhite, kEffectLayer, x, y, angle, 5.0, 2.0);
        }
    }
    if (f == 9930) {
        collidable = 1;
        alpha = 255;
        workValue = -1;
    }
    if (IsEvery(f, 9960, 10799, 60)) MoveToColumn(f);
    BuildCrossMaze(f);
    FireSweeps(f);
    if (f == 12300) {
        ++phase;
        param = 0.0;
        workValue = 100;
    }
}

// Warning lines, then nine walls of 27 pieces with the gap between y 400 and 500.
void cBossObj_Ex::BuildVerticalMaze(int f) {
    if (f == 9600) {
        for (int x0 = 0; x0 <= 800; x0 += 100) {
            cEffect::AddRayLine(180, kWarningRed, x0, 400.0, -90.0);
            cEffect::AddRayLine(180, kWarningRed, x0, 500.0, 90.0);
        }
    }
    if (f == 9780) {
        for (int x0 = 0; x0 <= 800; x0 += 100) {
            for (int y0 = 0; y0 <= 600; y0 += 20) {
                if (y0 > 400 && y0 < 500) continue;
                cLaser::AddPosTail(1020, 0, x0, y0, 90.0, 0.5);
            }
        }
    }
}

// A column other than the last; the boss glides there and the lasers of the tick fall around it.
void cBossObj_Ex::MoveToColumn(int f) {
    int column = workValue;
    while (column == workValue) column = RandPick(8, 50, 150, 250, 350, 450, 550, 650, 750);
    workValue = column;
    Stop();
    GlideBoss(*this, 45, column, kColumnY);
    if (IsGapFrame(f))
        FireGapLasers();
    else
        FireCurtain(column);
}

void cBossObj_Ex::FireCurtain(int column) {
    for (int lx = 50; lx <= 750; lx += 100) {
        if (lx == column) continue;
        AddBeam(45, true, lx - 20.0, -50.0, 90.0);
        AddBeam(45, true, lx, -40.0, 90.0);
        AddBeam(45, true, lx + 20.0, -50.0, 90.0);
    }
}

// Four lasers through the walls' gap, two from each side of the screen.
void cBossObj_Ex::FireGapLasers() {
    const double right = cScreenGeometry::GetInstance().screenWidth + 50.0;
    AddBeam(40, true, -50.0, 440.0, 0.0);
    AddBeam(40, true, -50.0, 460.0, 0.0);
    AddBeam(40, true, right, 440.0, 180.0);
    AddBeam(40, true, right, 460.0, 180.0);
}

// Seven horizontal walls with streamers between them, then eight vertical ones across them.
void cBossObj_Ex::BuildCrossMaze(int f) {
    if (f == 10800) {
        for (int y0 = 0; y0 <= 600; y0 += 100) cEffect::AddRayLine(120, kWarningRed, 0.0, y0, 0.0);
        Stop();
        GlideBoss(*this, 45, cScreenGeometry::GetInstance().GetPlayCenterX(), kColumnY);
    }
    if (f == 10920) {
        for (int y0 = 0; y0 <= 600; y0 += 100)
            for (int x0 = 0; x0 <= 800; x0 += 20) cLaser::AddPosTail(1380, 0, x0, y0, 0.0, 0.5);
    }
    if (IsEvery(f, 10920, 11500, 15) || IsEvery(f, 11650, 11950, 15)) {
        for (double y0 : {150.0, 350.0, 550.0}) {
            AddExStreamer(stageFrame, {-50.0, y0 - 100.0}, 0.0);
            AddExStreamer(stageFrame, {850.0, y0}, 180.0);
        }
    }
    if (f == 11610)
        for (int x0 = 50; x0 <= 750; x0 += 100)
            cEffect::AddRayLine(120, kWarningRed, x0, 0.0, 90.0);
    if (f == 11730) {
        for (int x0 = 50; x0 <= 750; x0 += 100)
            for (int y0 = 0; y0 <= 600; y0 += 20) cLaser::AddPosTail(570, 0, x0, y0, 90.0, 0.5);
    }
}

// Nine pairs from the top and bottom corners inwards, seven from the sides, two frames apart;
// then all 32 at once, longer.
void cBossObj_Ex::FireSweeps(int f) {
    for (int i = 0; i <= 8; ++i) {
        if (f != 12105 + 2 * i && f != 12195) continue;
        const int duration = f == 12195 ? 90 : 40;
        AddBeam(duration, false, 100.0 * i, -50.0, 90.0);
        AddBeam(duration, false, 800.0 - 100.0 * i, 650.0, -90.0);
    }
    for (int j = 0; j <= 6; ++j) {
        if (f != 12145 + 2 * j && f != 12195) continue;
        const int duration = f == 12195 ? 90 : 40;
        AddBeam(duration, false, -50.0, 100.0 * j + 50.0, 0.0);
        AddBeam(duration, false, 850.0, 650.0 - 100.0 * j, 180.0);
    }
}
