/*
 * Runs a banner on its own counter for showFrames + 1 updates. Update steps the band's
 * half-height, the line offset and the alphas through fixed windows at the start and the end. Draw
 * reads those fields to paint the band and both lines, clipped to the play area. The base gets a
 * null stage frame, so nothing here reads the stage's clock.
 */
#include "events/event_stage1_keep.h"

#include <cmath>
#include <memory>

#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/event_factories.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr int kFeverBannerSe = 19;

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage1Keep(int showFrames, int colour) {
    return std::make_unique<cEventStage1Keep>(showFrames, colour);
}

cEventStage1Keep::cEventStage1Keep(int showFrames, int colour)
    : cEventBase(nullptr), showFrames(showFrames), colour(colour) {}

bool cEventStage1Keep::Update() {
    const int c = counter;
    // Wide, so that no show-frame count overflows the windows below.
    const long long s = showFrames;
    if (c == 0) cSoundSystem::GetInstance().RequestSe(kFeverBannerSe);
    // In: the band opens and the lines slide to 50 pixels off the centre.
    if (c >= 0 && c <= 14) {
        // Over these 15 updates the band reaches 120 and the offset falls from 800 to 50.
        band += 8;
        textAlpha += 16;
        textOffset -= 50;
    }
    // The lines then creep one pixel closer every four frames; for showFrames = 135 that is 31
    // steps.
    if (c >= 15 && c <= s && (c - 15) % 4 == 0) textOffset -= 1;
    // A pulse of 60 frames, starting at its top.
    if (c >= 30 && c < 10000)
        glowAlpha = static_cast<int>(125.0 * KitSin((c - 30) * 6 * kDegToRad + 1.57075) + 125.0);
    // Out: the lines cross and leave at the other side while the band closes.
    if (c >= s - 20 && c <= s - 11) {
        // These ten frames take the band from 120 back to 0 and move the offset 800 further, below
        // zero, so each line ends on the other side.
        band -= 12;
        textAlpha -= 24;
        textOffset -= 80;
    }
    // The update at counter == showFrames still runs its steps; then the counter resets and the
    // event ends.
    if (c < s) {
        ++counter;
        return true;
    }
    counter = 0;
    return false;
}

void cEventStage1Keep::Draw() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    cGameEvent& pictures = cGameEvent::GetInstance();
    const int cx = g.GetPlayCenterX();
    const int cy = g.GetPlayCenterY();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    if (textAlpha != 0) {
        SetBlendMode(BlendAlpha, 150);
        DrawRect(g.GetPlayLeft(), cy - band, g.GetPlayRight(), cy + band, MakeColor(0, 0, 0), 1);
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, textAlpha);
        // The first line stands left of centre by textOffset and the second right of it, so a
        // falling offset draws them together and a negative one crosses them.
        DrawImageRotated(cx - textOffset, 240, 1.0, 0.0, pictures.GetHandle("KeepTheFever"), 1, 0);
        DrawImageRotated(cx + textOffset, 330, 1.0, 0.0, pictures.GetHandle("NeverEnd"), 1, 0);
        // The glow copies take the banner colour and add on top at glowAlpha.
        ApplyDrawColor(&colour);
        SetBlendMode(BlendAdd, glowAlpha);
        DrawImageRotated(cx - textOffset, 240, 1.0, 0.0, pictures.GetHandle("KeepTheFever-1"), 1,
                         0);
        DrawImageRotated(cx + textOffset, 330, 1.0, 0.0, pictures.GetHandle("NeverEnd-1"), 1, 0);
        SetDrawColorScale(255, 255, 255);
    }
    ResetClipArea();
}
