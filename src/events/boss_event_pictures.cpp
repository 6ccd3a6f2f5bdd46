/*
 * Draws boss-event pictures taken from the game-event table: an animated line picture picked by a
 * counter, and scrolling caution bands. The bands go in two passes with the same scroll: normal
 * alpha with the plain pictures, then additive at the pulse strength with the B pictures.
 */
#include "events/boss_event_pictures.h"

#include "core/screen_geometry.h"
#include "game/game_event.h"

ImageHandle GetEventPicture(std::string_view key, int row, int variant) {
    // The lookup takes the variant before the row, the reverse of this function's own order.
    return cGameEvent::GetInstance().FindHandleAt(key, variant, row, 0);
}

void DrawIntLine(int x, int y, double scale, int count) {
    constexpr int kVariants = 4;
    // Negative counts wrap too: -1 gives 3 and 5 gives 1.
    const int variant = ((count % kVariants) + kVariants) % kVariants;
    DrawImageRotated(x, y, scale, 0.0, GetEventPicture("IntLine", 0, variant), 1, 0);
}

namespace {

// One pass over the bands: the band picture twice (800 apart) on three lines, the marks every
// 200 pixels on two lines between them.
void DrawCautionPass(ImageHandle band, ImageHandle mark, int scroll) {
    constexpr int kBandRepeat = 800;
    constexpr int kMarkStep = 200;
    constexpr int kMarkEnd = 1800;
    const int cx = cScreenGeometry::GetInstance().GetPlayCenterX();
    for (int y : {60, 300, 540}) {
        DrawImageRotated(cx + scroll, y, 1.0, 0.0, band, 1, 0);
        DrawImageRotated(cx + scroll - kBandRepeat, y, 1.0, 0.0, band, 1, 0);
    }
    for (int i = 0; i <= kMarkEnd; i += kMarkStep) {
        // The marks move left as the bands move right. With scroll 0 they fall at x 0, 200 .. 1800
        // on y 180 and 100, 300 .. 1900 on y 420.
        DrawImageRotated(i - scroll, 180, 1.0, 0.0, mark, 1, 0);
        DrawImageRotated(i - scroll + kMarkStep / 2, 420, 1.0, 0.0, mark, 1, 0);
    }
}

}  // namespace

void DrawCautionBands(int alpha, int pulse, int scroll) {
    SetBlendMode(BlendAlpha, alpha);
    DrawCautionPass(GetEventPicture("Boss2_FenCaution"), GetEventPicture("Boss2_FenCautionMark"),
                    scroll);
    SetBlendMode(BlendAdd, pulse);
    DrawCautionPass(GetEventPicture("Boss2_FenCautionB"), GetEventPicture("Boss2_FenCautionMarkB"),
                    scroll);
}
