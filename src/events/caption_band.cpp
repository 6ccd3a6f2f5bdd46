/*
 * Times and draws a section opening's caption band. Update first calls Step with the current
 * counter, which sets the caption's x, its alpha and the band's half-height, and only then moves
 * the counter on, so count 0 is what the first frame shows. Draw reads those three fields and
 * paints the band and the caption, clipped to the play area.
 */
#include "events/caption_band.h"

#include <cmath>

#include "core/screen_geometry.h"
#include "game/game_event.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

// band is the band's half-height; the caption is drawn about (captionX, centre y).
void DrawCaptionBand(const char* captionKey, int captionX, int captionAlpha, int band) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cy = g.GetPlayCenterY();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    // The band is always opaque; only the caption takes captionAlpha.
    DrawRect(g.GetPlayLeft(), cy - band, g.GetPlayRight(), cy + band, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendAlpha, captionAlpha);
    DrawImageRotated(captionX, cy, 1.0, 0.0, cGameEvent::GetInstance().GetHandle(captionKey), 1, 0);
    ResetClipArea();
}

}  // namespace

bool cCaptionBandEvent::Update() {
    Step(counter);
    if (counter < m_Timeline.lastFrame) {
        ++counter;
        return true;
    }
    // The counter is put back to 0 on the update that ends the event.
    counter = 0;
    return false;
}

void cCaptionBandEvent::Draw() {
    DrawCaptionBand(m_Timeline.captionKey, captionX, captionAlpha, band);
}

void cCaptionBandEvent::Step(int c) {
    const int drift = m_Timeline.drift;
    const int outStart = m_Timeline.outStart;
    constexpr int kBand = 45;
    constexpr int kStartX = 800;
    const double centreX = cScreenGeometry::GetInstance().GetPlayCenterX();
    const double right = centreX + drift, left = centreX - drift;
    // In: the caption eases out from the right edge while the band opens.
    if (c >= 0 && c <= 29) {
        const double s = c / 29.0;
        // A quadratic ease-out from the right edge to drift right of the centre. At s = 0 it gives
        // 800; at s = 1 it gives 800 - (right - 800) * (-1) = right.
        captionX = static_cast<int>(kStartX - (right - kStartX) * s * (s - 2.0));
        captionAlpha = static_cast<int>(255.0 * c / 29.0);
        // Count 29 is set outright because the curve stops short there: 45 * (1 - 2^-10) truncates
        // to 44.
        band = c == 29 ? kBand : static_cast<int>(kBand * (1.0 - KitPow(2.0, -10.0 * c / 29.0)));
    }
    // A linear drift from right at count 30 to left at count outStart - 1, where the fraction
    // (outStart - 31) / (outStart - 31.0) is 1.
    if (c >= 30 && c <= outStart - 1)
        captionX = static_cast<int>((left - right) * (c - 30) / (outStart - 31.0) + right);
    // Out: the caption speeds off to the left while the band closes.
    if (c >= outStart && c <= outStart + 29) {
        const double d = (c - outStart) / 29.0;
        // An accelerating exit from left at d = 0 to x = 0 at d = 1.
        captionX = static_cast<int>((0.0 - left) * d * d + left);
        captionAlpha = static_cast<int>(255.0 - 255.0 * d);
        // At d = 0 the curve gives 45 - 45 * 2^-10, which truncates to 44, so the first out count
        // keeps the full 45.
        band =
            c == outStart ? kBand : static_cast<int>(kBand - kBand * KitPow(2.0, 10.0 * (d - 1.0)));
    }
}
