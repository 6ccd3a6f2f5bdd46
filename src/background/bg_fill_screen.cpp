#include "background/bg_fill_screen.h"

#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

// The fade stops counting past this age, so a flash made to hold longer never fades.
constexpr int kLastFadeAge = 9999;

}  // namespace

void cBGObj_FillScreen::Move() {
    const int now = age.Get();
    if (now >= minLife - startAlpha / 10 && now <= kLastFadeAge) alpha -= 10;
}

void cBGObj_FillScreen::Draw() {
    SetDrawColorScale((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    SetBlendMode(blendMode, alpha);
    const cScreenGeometry& geo = cScreenGeometry::GetInstance();
    DrawRect(geo.GetPlayLeft(), geo.GetPlayTop(), geo.GetPlayRight(), geo.GetPlayBottom(), 0xFFFFFF,
             1);
}
