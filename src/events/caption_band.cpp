#include "events/caption_band.h"

#include "core/screen_geometry.h"
#include "game/game_event.h"
#include "platform/kit.h"

void DrawCaptionBand(std::string_view captionKey, int captionX, int captionAlpha, int band) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cy = g.GetPlayCenterY();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    DrawRect(g.GetPlayLeft(), cy - band, g.GetPlayRight(), cy + band, MakeColor(0, 0, 0), 1);
    SetBlendMode(BlendAlpha, captionAlpha);
    DrawImageRotated(captionX, cy, 1.0, 0.0, cGameEvent::GetInstance().GetHandle(captionKey), 1, 0);
    ResetClipArea();
}
