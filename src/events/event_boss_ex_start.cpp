/*
 * Plays the Extra opening off its own counter. Update picks a fresh tremble offset, sizes the
 * black bar during its 15 frames from 440, and sets the fade alpha during the 30 frames from 590,
 * then advances the counter. Draw reads the counter and those fields to choose which pieces,
 * column entries, bar and bar text show, all at one alpha.
 */
#include "events/event_boss_ex_start.h"

#include <cmath>
#include <memory>

#include "core/frame_counter.h"
#include "core/screen_geometry.h"
#include "events/boss_event_pictures.h"
#include "events/event_easing.h"
#include "events/own_counter.h"
#include "game/event_factories.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// Where each scattered piece stands, and when the pieces come and go into the column: piece i
// appears 21 frames after the one before it and joins the column 168 frames after appearing;
// the last one appears late and joins with the one before it.
constexpr int kScatteredY[cEventBossExStart::kPieces] = {300, 250, 350, 290, 310, 240, 270, 320};
constexpr int kLastPiece = cEventBossExStart::kPieces - 1;
constexpr int kLastPieceAppears = 246;
constexpr int kColumnEnds = 445;
constexpr int kBarStart = 440;
constexpr int kTextOnBar = 445;
constexpr int kFadeStart = 590;

// Piece 0 appears at 99, piece 6 at 225 and piece 7 at 246.
int AppearsAt(int i) {
    return i == kLastPiece ? kLastPieceAppears : 99 + 21 * i;
}

// Piece 7 takes piece 6's slot, so both leave the scatter and enter the column at 393; piece 0
// does so at 267.
int JoinsColumnAt(int i) {
    return 267 + 21 * (i == kLastPiece ? i - 1 : i);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBossExStart() {
    return std::make_unique<cEventBossExStart>();
}

bool cEventBossExStart::Update() {
    const int c = counter;
    jitterX = GetRandomInt(4) - 2;
    jitterY = GetRandomInt(4) - 2;
    // The thickness ends at 40 when t reaches 1 (Pow3(0) + 1 = 1), while the half length eases out
    // to 800.
    if (IsWithin(c, kBarStart, kBarStart + 14)) {
        const double t = (c - kBarStart) / 14.0;
        barThickness = static_cast<int>(600.0 - 560.0 * (Pow3(t - 1.0) + 1.0));
        barHalfLength = static_cast<int>(800.0 * EaseOutQuart(t));
    }
    // The fade is exponential: at t = 0.1 alpha is 255 * 2^-1, about 127, and at t = 0.5 it is
    // already 7.
    if (IsWithin(c, kFadeStart, kFadeStart + 29)) {
        const double t = (c - kFadeStart) / 29.0;
        alpha = t == 1.0 ? 0 : static_cast<int>(255.0 * KitPow(2.0, -10.0 * t));
    }
    return AdvanceOwnCounter(counter, kLastFrame);
}

void cEventBossExStart::Draw() {
    const int c = counter;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    const int jx = jitterX, jy = jitterY;
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);
    for (int i = 0; i < kPieces; ++i)
        if (IsWithin(c, AppearsAt(i), JoinsColumnAt(i)))
            DrawImageRotated(225 + 50 * i + jx, kScatteredY[i] + jy, 1.0, 0.0,
                             GetEventPicture("BossEx_Str1", i), 1, 0);
    for (int i = 0; i < kPieces; ++i)
        if (IsWithin(c, JoinsColumnAt(i), kColumnEnds))
            DrawImageRotated(cx + jx, 160 + 40 * i + jy, 1.0, 0.0,
                             GetEventPicture("BossEx_Str1", i), 1, 0);
    // 999 lies past kLastFrame, so the bar and its text stay until the event ends; the bar
    // trembles vertically only.
    if (IsWithin(c, kBarStart, 999))
        DrawLineThick(cx - barHalfLength, cy + jy, cx + barHalfLength, cy + jy, MakeColor(0, 0, 0),
                      barThickness);
    if (IsWithin(c, kTextOnBar, 999))
        DrawImageRotated(cx + jx, cy + jy, 1.0, 0.0, GetEventPicture("BossEx_Str2"), 1, 0);
}
