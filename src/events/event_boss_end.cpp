/*
 * Plays the end-of-boss fades. The constructor of cEventBossEnd looks up a per-boss set of timings
 * and a smile picture once. On each update it fades a full-screen white flash in, grows and fades
 * the picture, and fades the flash out from flashOutStart. cEventBossFinal_Ora fades the screen to
 * black and back. In both events Update sets alphas and scales from their own counter, and Draw
 * only reads them.
 */
#include "events/event_boss_end.h"

#include <iterator>
#include <memory>

#include "core/frame_counter.h"
#include "core/screen_geometry.h"
#include "events/own_counter.h"
#include "game/event_factories.h"
#include "platform/kit.h"

namespace {

// flashIn and pictureFrames are frame counts from count 0; flashOut is the count at which the
// white starts fading.
struct EndLook {
    const char* picture;
    int flashIn, pictureFrames, flashOut;
};

// By boss type 1 to 5; the final boss's white never fades, it stays until the game is reset.
constexpr EndLook kEndLooks[] = {
    {"Belika_Smile", 30, 60, 75},      {"Boss2_FenSmile", 30, 60, 75},
    {"Boss3_VellSmile", 60, 120, 150}, {"Cutin_SaraiSmile", 180, 180, 99999},
    {"Cutin_ZolSmile", 60, 120, 150},
};
// Unknown boss types get all zeros: no fade-in or picture steps run, and the white fades out over
// counts 0 to 19, starting at full strength.
constexpr EndLook kUnknownBoss = {"Belika_Smile", 0, 0, 0};
constexpr int kFlashOutFrames = 19;
constexpr int kAfterFlashOut = 30;

const EndLook& GetEndLook(int bossType) {
    // Valid types run from 1 to 5 and map to table indices 0 to 4.
    if (bossType < 1 || bossType > static_cast<int>(std::size(kEndLooks))) return kUnknownBoss;
    return kEndLooks[bossType - 1];
}

void FillScreen(int alpha, ColorValue colour) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetBlendMode(BlendAlpha, alpha);
    DrawRect(0, 0, g.screenWidth, g.screenHeight, colour, 1);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBossEnd(int bossType) {
    return std::make_unique<cEventBossEnd>(bossType);
}

std::unique_ptr<cEventBase> MakeEventBossFinal_Ora() {
    return std::make_unique<cEventBossFinal_Ora>();
}

cEventBossEnd::cEventBossEnd(int bossType)
    : flashInFrames(GetEndLook(bossType).flashIn),
      pictureFrames(GetEndLook(bossType).pictureFrames),
      flashOutStart(GetEndLook(bossType).flashOut),
      picture(cGameEvent::GetInstance().FindImgData(GetEndLook(bossType).picture)) {}

bool cEventBossEnd::Update() {
    const int c = counter;
    // A single frame would divide by zero: it is at full strength at once.
    if (flashInFrames > 0 && c < flashInFrames)
        flashAlpha = flashInFrames == 1 ? 255 : static_cast<int>(c * 255.0 / (flashInFrames - 1));
    if (pictureFrames > 0 && c < pictureFrames) {
        // Steps is never below 1. For pictureFrames 60, count 59 gives a scale of 1.8 and an alpha
        // of 0.
        const int steps = pictureFrames > 1 ? pictureFrames - 1 : 1;
        pictureScale = c * 1.8 / steps;
        pictureAlpha = static_cast<int>(255.0 - c * 255.0 / steps);
    }
    if (IsWithin(c, flashOutStart, flashOutStart + kFlashOutFrames))
        flashAlpha = static_cast<int>(255.0 - (c - flashOutStart) * 255.0 / kFlashOutFrames);
    // The event lasts until kAfterFlashOut counts past the start of the flash-out.
    return AdvanceOwnCounter(counter, flashOutStart + kAfterFlashOut);
}

void cEventBossEnd::Draw() {
    FillScreen(flashAlpha, MakeColor(255, 255, 255));
    SetBlendMode(BlendAlpha, pictureAlpha);
    if (picture != nullptr && !picture->handles.empty()) {
        const cScreenGeometry& g = cScreenGeometry::GetInstance();
        DrawImageRotated(g.GetPlayCenterX(), g.GetPlayCenterY(), pictureScale, 0.0,
                         picture->handles[0], 1, 0);
    }
    ResetClipArea();
}

bool cEventBossFinal_Ora::Update() {
    const int c = counter;
    // The black rises from 0 at count 0 to 255 at count 149, holds from 150 to 179, then falls
    // back to 0 from count 180 to count 279.
    if (IsWithin(c, 0, 149)) alpha = static_cast<int>(c * 255.0 / 149.0);
    if (IsWithin(c, 180, 279)) alpha = static_cast<int>(255.0 - (c - 180) * 255.0 / 99.0);
    return AdvanceOwnCounter(counter, kLastFrame);
}

void cEventBossFinal_Ora::Draw() {
    FillScreen(alpha, MakeColor(0, 0, 0));
}
