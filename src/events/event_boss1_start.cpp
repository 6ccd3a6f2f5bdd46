#include "events/event_boss1_start.h"

#include <memory>

#include "core/frame_counter.h"
#include "core/screen_geometry.h"
#include "events/boss_event_pictures.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

constexpr int kBarHalfWidth = 400;
constexpr int kBarLife = 20;
constexpr int kCutInFrame = 960;

// A few pixels of tremble, drawn afresh for every picture and axis.
int Jitter() {
    return GetRandomInt(10) - 5;
}

// A random row (0 to 5) of a name plate at (x, y) plus a jitter, at a random scale from 0.9 to
// 1.1 unless fixed.
void DrawFlickeringPlate(const char* key, int x, int y, bool randomScale) {
    const int row = GetRandomInt(5);
    const int jx = Jitter();
    const int jy = Jitter();
    const double scale = randomScale ? (GetRandomInt(200) + 900) / 1000.0 : 1.0;
    DrawImageRotated(x + jx, y + jy, scale, 0.0, GetEventPicture(key, row), 1, 0);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBoss1Start(const int* stageFrame) {
    return std::make_unique<cEventBoss1Start>(stageFrame);
}

bool cEventBoss1Start::Update() {
    if (stageFrame == nullptr) return false;
    const int f = *stageFrame;
    for (Boss1Bar& bar : bars) --bar.halfHeight;
    std::erase_if(bars, [](const Boss1Bar& bar) { return bar.halfHeight <= 0; });
    ++age;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    // Bars close round the centre line first, then anywhere down the play area.
    if (IsEvery(f, 790, kCutInFrame, 6))
        bars.push_back({cx, cy + GetRandomInt(80) - 40, kBarHalfWidth, kBarLife, 0x000000});
    if (IsEvery(f, kCutInFrame, 1120, 2)) {
        const int y = g.GetPlayTop() + GetRandomInt(g.GetPlayBottom() - g.GetPlayTop());
        bars.push_back({cx, y, kBarHalfWidth, kBarLife, 0x000000});
    }
    if (f == kCutInFrame) {
        scaleX = 50.6;
        scaleY = 0.0;
    }
    if (IsWithin(f, kCutInFrame, 969)) {
        scaleX -= 5.0;
        scaleY += 0.06;
    }
    if (IsWithin(f, 1130, 1139)) {
        scaleX += 5.0;
        scaleY -= 0.06;
    }
    // Reached, not equal: an entrance started late still ends.
    return f < kEndFrame;
}

void cEventBoss1Start::Draw() {
    // The bars keep whatever blend the drawing before them left.
    for (const Boss1Bar& bar : bars)
        DrawRect(bar.x - bar.halfWidth, bar.y - bar.halfHeight, bar.x + bar.halfWidth,
                 bar.y + bar.halfHeight, static_cast<ColorValue>(bar.colour), 1);
    SetBlendMode(BlendAlpha, 255);
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    DrawIntLine(cx, cy, 1.0, age);
    if (stageFrame == nullptr) return;
    const int f = *stageFrame;
    if (IsWithin(f, 800, 880)) DrawFlickeringPlate("Belika_Name2", cx, cy, true);
    if (IsWithin(f, 880, kCutInFrame)) DrawFlickeringPlate("Belika_Name", cx, cy, true);
    if (IsWithin(f, kCutInFrame, 1140)) {
        const int jx = Jitter();
        const int jy = Jitter();
        DrawImageRotatedPivotXY(cx + 100 + jx, cy + jy, 375, 500, scaleX, scaleY, 0.0,
                                GetEventPicture("Belika"), 1, 0);
        DrawFlickeringPlate("Belika_Name2", cx, cy + 200, true);
        DrawFlickeringPlate("Belika_Name", cx + 50, cy + 240, false);
    }
}
