/*
 * Plays the stage-two warning as a timeline on its own counter. Update reads the counter once and
 * hands it to four steps: the sign, the cloud diagram, the system view and the closing. Each step
 * sets alphas, scales and positions only in the frames it owns, and fields keep their last value
 * between windows. Draw reads the same counter and paints in layers: the sign straight onto the
 * screen, then the diagram and system view into the off-screen panel, which is laid back on the
 * game target squeezed sideways by panelScaleX, and the closing on top.
 */
#include "events/event_st2_warning.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/font_system.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "events/event_easing.h"
#include "game/event_factories.h"
#include "platform/kit_math.h"

namespace {

constexpr ColorValue kWhite = MakeColor(255, 255, 255);
constexpr ColorValue kBlack = MakeColor(0, 0, 0);
// A plain 0xRRGGBB int, unlike the two ColorValue constants above, because tile colours are stored
// as int and handed to ApplyDrawColor.
constexpr int kRed = 0xFF0000;

// The warning's sounds: the siren, the diagram, the system view and the question.
constexpr int kSirenSe = 24;
constexpr int kDiagramSe = 25;
constexpr int kSystemSe = 26;
constexpr int kQuestionSe = 27;

constexpr int kLineFont = 6;      // the typed lines
constexpr int kCaptionFont = 10;  // "Critical Rate."
constexpr int kNumberFont = 19;   // the rate itself

// The system view opens at 479 with the heroines tiny, and they meet again at the origin from
// 850 on.
constexpr int kSystemViewFrame = 479;
// The gather from 850 overwrites this scale with (d / 44)^2.
constexpr double kTileStartScale = 0.12;
// Tile k turns red for good after 750 + 3k; before that it blinks red for 17 frames of every
// 30, each tile at its own offset.
constexpr int kFirstRedFrame = 750;
constexpr int kRedStep = 3;
// Amplitude given to StartShake when the fever picture appears at 890; the shake runs until Update
// stops it at the end.
constexpr int kShake = 20;

// Where tile k goes (0 to 29): rows of five, three rows above the centre and three below.
double TileTargetX(int k) {
    // Indexed by k % 5, so tile 7 lands in column 2, at x = 0.
    static constexpr double kColumns[] = {-150, -75, 0, 75, 150};
    return kColumns[k % cEventSt2_Warning::kTilesAcross];
}

double TileTargetY(int k) {
    // Indexed by k / 5, which stays within the six rows only for k below 30; the rows leave a gap
    // of 160 around the centre.
    static constexpr double kRows[] = {-210, -145, -80, 80, 145, 210};
    return kRows[k / cEventSt2_Warning::kTilesAcross];
}

// t is the tile's last frame before it stays red. The windows are open intervals, 17 frames wide
// and 30 apart, starting at t - 220. For tile 0 (t = 750), c = 540 lies in 530 < c < 548 and is
// red, c = 555 is white, and from 751 on it is red for good. Tile 1 (t = 753) blinks three frames
// later.
bool TileIsRed(int k, int c) {
    const int t = kFirstRedFrame + kRedStep * k;
    if (c > t) return true;
    for (int j = 0; j <= 14; ++j)
        if (t - 220 + 30 * j < c && c < t - 202 + 30 * j) return true;
    return false;
}

ImageHandle Picture(std::string_view key) {
    return cGameEvent::GetInstance().GetHandle(key);
}

// Takes degrees and converts them here, so callers keep angles such as barAngle and ringAngle in
// degrees.
void DrawPicture(std::string_view key, int x, int y, double scale, double degrees) {
    DrawImageRotated(x, y, scale, degrees * kDegToRad, Picture(key), 1, 0);
}

void DrawLine(int x, int y, const std::string& text, int font) {
    DrawTextWithFont(x, y, text.c_str(), kWhite, cFontSystem::GetInstance().Get(font), 0, 0);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventSt2_Warning(const int* stageFrame) {
    return std::make_unique<cEventSt2_Warning>(stageFrame);
}

// Makes the screen-sized render target once for the event's lifetime; the destructor frees it, and
// copying is deleted so it is never freed twice.
cEventSt2_Warning::cEventSt2_Warning(const int* stageFrame)
    : cEventBase(stageFrame),
      panel(CreateRenderTargetImage(cScreenGeometry::GetInstance().screenWidth,
                                    cScreenGeometry::GetInstance().screenHeight, 1)) {}

cEventSt2_Warning::~cEventSt2_Warning() {
    if (panel != -1) DeleteHandle(panel);
}

std::string cEventSt2_Warning::Typed(std::string_view text, int count) {
    const int shown = std::clamp(count, 0, static_cast<int>(text.size()));
    return std::string(text.substr(0, static_cast<size_t>(shown)));
}

// The steps run in this order every frame, so a later step can overwrite an earlier one's fields;
// UpdateSystemView clears the diagram's alphas at 479.
bool cEventSt2_Warning::Update() {
    const int c = counter;
    UpdateSign(c);
    UpdateCloudDiagram(c);
    UpdateSystemView(c);
    UpdateClosing(c);
    // Counters 0 through 960 are all processed, 961 updates. At 960 the steps still run, then the
    // counter returns to 0, the shake started at 890 is stopped and false ends the event.
    if (c < kLastFrame) {
        ++counter;
        return true;
    }
    counter = 0;
    cScreenSystem::GetInstance().StopShake();
    return false;
}

void cEventSt2_Warning::UpdateSign(int c) {
    if (c == 0) cSoundSystem::GetInstance().PlaySeOverlap(kSirenSe);
    // The bar turns in while it fades in; the title lands from fifty times its size.
    if (IsWithin(c, 0, 30)) {
        // At c = 15 the bar stands at alpha 127 and angle 180 * (0.5 - 1)^4 = 11.25 degrees,
        // reaching 0 degrees at 30.
        barAlpha = static_cast<int>(255.0 * c / 30.0);
        barAngle = 180.0 * Pow4(c / 30.0 - 1.0);
    }
    if (IsWithin(c, 20, 50)) {
        const double d = c - 20;
        titleAlpha = static_cast<int>(255.0 * d / 30.0);
        // At d = 0 the title is 50 times its size (1 + 49), at d = 15 it is 1 + 49/16, about 4.06,
        // and at d = 30 it is 1. Over the same frames the glow fades from 255 to 0 and its extra
        // size from 5 to 0.
        titleScale = 1.0 + 49.0 * Pow4(d / 30.0 - 1.0);
        titleGlowAlpha = static_cast<int>(255.0 - 255.0 * d / 30.0);
        titleGlowExtra = 5.0 - 5.0 * d / 30.0;
    }
    // The rings overshoot to about 1.5 and settle at 1.
    if (IsWithin(c, 45, 85)) {
        const double q = (c - 45) / 40.0 - 1.0;
        ringAlpha = 255;
        // q runs from -1 to 0. The scale is 0 at q = -1 (c = 45), peaks near q = -5/9 (c about 63)
        // and ends at 1 at q = 0 (c = 85).
        ringScale = (6.0 * q + 5.0) * q * q + 1.0;
    }
    if (IsWithin(c, 50, 9999)) {
        // The angle is 10c + 400 degrees, a 36-frame period. Both glows stay between alpha 0 and
        // 250 and extra size between -0.1 and 0.1. This block comes after the landing block, so on
        // a frame both cover, its values win.
        const double w = KitCos((5.0 * c + 200.0) * 2.0 * kDegToRad);
        titleGlowExtra = ringGlowExtra = 0.1 * w;
        titleGlowAlpha = ringGlowAlpha = static_cast<int>(125.0 * w + 125.0);
    }
    if (IsWithin(c, 225, 254)) {
        const double d = (c - 225) / 29.0;
        barAlpha = titleAlpha = static_cast<int>(255.0 - 255.0 * d);
        // The title follows the bar out because DrawSign draws the title at barAngle too.
        barAngle = -90.0 * Pow4(d);
    }
    // Turns 2 degrees every update from the first, even before the rings show; DrawSign draws the
    // two sets at -ringAngle and +ringAngle.
    ringAngle += 2.0;
}

void cEventSt2_Warning::UpdateCloudDiagram(int c) {
    if (c == 265) cSoundSystem::GetInstance().PlaySeOverlap(kDiagramSe);
    if (IsWithin(c, 245, 274)) {
        const double d = (c - 245) / 29.0;
        cloudBarAlpha = static_cast<int>(200.0 * d);
        // The bar fades only to 200 while its width eases out from 0 to 1.
        cloudBarScaleX = 1.0 - Pow4(d - 1.0);
    }
    if (IsWithin(c, 265, 294)) {
        const double d = (c - 265) / 29.0;
        cloudTitleAlpha = static_cast<int>(255.0 * d);
        // The width grows from 0 while the height falls from 10 to 1, so the title opens out of a
        // tall, thin stroke.
        cloudTitleScaleX = Pow4(d);
        cloudTitleScaleY = 1.0 + 9.0 * Pow4(d - 1.0);
    }
    if (IsWithin(c, 285, 314)) iconAlpha = static_cast<int>(255.0 * (c - 285) / 29.0);
    // The cursor pulses every 60 frames from 320.
    if (IsEvery(c, 320, 2060, 60)) cursorPulseStart = c;
    // cursorPulseStart marks where each pulse began. Within a pulse, e runs 0 to 1 over 60 frames.
    // At e = 0.5, alpha is 191 and scale 1 - 2^-5, about 0.97.
    if (IsWithin(c, 320, 2060) && c - cursorPulseStart < 60) {
        const double e = (c - cursorPulseStart) / 59.0;
        cursorAlpha = static_cast<int>(255.0 - 255.0 * e * e);
        cursorScale = EaseOutExpo(e);
    }
    if (IsWithin(c, 330, 359)) line2Alpha = static_cast<int>(255.0 * (c - 330) / 29.0);
    if (IsWithin(c, 340, 369)) line1Alpha = static_cast<int>(255.0 * (c - 340) / 29.0);
    if (IsWithin(c, 350, 379)) line3Alpha = 255;
    // The typewriter: lines 2 and 1 at a character every second frame, line 3 every frame.
    if (IsEvery(c, 360, 418, 2)) ++line2Count;
    if (IsEvery(c, 370, 428, 2)) ++line1Count;
    if (IsWithin(c, 360, 439)) ++line3Count;
    // The panel closes on the diagram.
    if (IsWithin(c, 450, 479)) {
        const double d = (c - 450) / 29.0;
        // The formula would give 1 - 2^-10 at c = 450, so the first frame is pinned to exactly 1.
        // At 479, d = 1 and the scale is 0, a closed line.
        panelScaleX = c == 450 ? 1.0 : 1.0 - KitPow(2.0, 10.0 * (d - 1.0));
    }
}

void cEventSt2_Warning::UpdateSystemView(int c) {
    // The panel is closed at this frame, so the diagram is cleared and the system view switched in
    // unseen. The tiles start white, tiny and at the origin, since their positions default to 0.
    if (c == kSystemViewFrame) {
        cloudTitleAlpha = iconAlpha = cursorAlpha = 0;
        line1Alpha = line2Alpha = line3Alpha = 0;
        systemAlpha = 255;
        for (St2WarnTile& tile : tiles) {
            tile.colour = 0xFFFFFF;
            tile.scale = kTileStartScale;
        }
    }
    if (c == 480) cSoundSystem::GetInstance().PlaySeOverlap(kSystemSe);
    if (IsWithin(c, 480, 509)) panelScaleX = EaseOutExpo((c - 480) / 29.0);
    // The heroines spread from the origin to their places.
    if (IsWithin(c, 510, 539)) {
        // (t - 1)^5 + 1 eases from 0 to 1, fast at first, and each tile stands at its target times
        // this factor. At spread 0.5, tile 7 is at (0, -72).
        const double spread = Pow5((c - 510) / 29.0 - 1.0) + 1.0;
        for (int k = 0; k < kTiles; ++k) {
            St2WarnTile& tile = tiles[static_cast<size_t>(k)];
            tile.x = static_cast<int>(spread * TileTargetX(k));
            tile.y = static_cast<int>(spread * TileTargetY(k));
        }
    }
    if (IsWithin(c, 530, 559)) criticalAlpha = static_cast<int>(255.0 * (c - 530) / 29.0);
    if (IsWithin(c, 530, 9999)) {
        // Noise until 750, then a climb from 10 to 100 by 839.
        if (c < 750) {
            // A fresh random value every frame before the climb.
            criticalValue = GetRandomInt(99);
        } else if (c < 840) {
            // c = 750 gives 10 and c = 839 gives 100; from 840 the value is left at 100.
            criticalValue = static_cast<int>((c - 740) * 100 / 99.0);
        }
        // Recomputed every frame from 530, overwriting the white set at 479.
        for (int k = 0; k < kTiles; ++k)
            tiles[static_cast<size_t>(k)].colour = TileIsRed(k, c) ? kRed : 0xFFFFFF;
    }
    // They gather back to the origin, growing, while the rate fades.
    if (IsWithin(c, 850, 909)) {
        const double d = c - 850;
        // gather eases from 0 to 1 over 850 to 909, moving each tile from its place to the origin.
        // Scale (d / 44)^2 grows from 0, passes 1 at d = 44 and is about 1.8 at d = 59.
        const double gather = Pow5(d / 59.0 - 1.0) + 1.0;
        for (int k = 0; k < kTiles; ++k) {
            St2WarnTile& tile = tiles[static_cast<size_t>(k)];
            tile.x = static_cast<int>(gather * (0.0 - TileTargetX(k)) + TileTargetX(k));
            tile.y = static_cast<int>(gather * (0.0 - TileTargetY(k)) + TileTargetY(k));
            tile.scale = (d / 44.0) * (d / 44.0);
        }
        // The rate reaches alpha 0 at 909, when gather is 1.
        criticalAlpha = static_cast<int>(255.0 - 255.0 * gather);
    }
}

void cEventSt2_Warning::UpdateClosing(int c) {
    if (c == 730) cSoundSystem::GetInstance().PlaySeOverlap(kQuestionSe);
    if (IsWithin(c, 730, 759)) questionAlpha = static_cast<int>(200.0 * (c - 730) / 29.0);
    if (IsWithin(c, 730, 849))
        questionOffsetX = static_cast<int>(1800.0 - 3600.0 * (c - 730) / 119.0);
    if (c == 890) {
        feverAlpha = 255;
        cScreenSystem::GetInstance().StartShake(kShake);
    }
}

// The sign is drawn first and the closing last, so the question's black cover and the fever
// picture lie over the panel.
void cEventSt2_Warning::Draw() {
    const int c = counter;
    DrawSign(c);
    // The panel is painted whole into its own picture, then laid on the game screen squeezed
    // about the centre line.
    if (panel != -1 && SetDrawTarget(panel) == 0) {
        ClearDrawTarget();
        DrawCloudDiagram(c);
        DrawSystemView();
        // Drawing goes back to the game screen before the panel picture is laid on it.
        cScreenSystem::GetInstance().SetGameTarget();
        const cScreenGeometry& g = cScreenGeometry::GetInstance();
        const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
        SetBlendMode(BlendNone, 0);
        DrawImageRotatedPivotXY(cx, cy, cx, cy, panelScaleX, 1.0, 0.0, panel, 1, 0);
    }
    DrawClosing(c);
}

void cEventSt2_Warning::DrawSign(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    SetDrawColorScale(255, 255, 255);
    // The gradient's alpha swings between 150 and 250 with a 36-frame period.
    SetBlendMode(BlendAlpha, static_cast<int>(50.0 * KitCos(10.0 * c * kDegToRad) + 200.0));
    DrawPicture("St2_WarningGrad", cx, cy, 1.0, 0.0);
    // Two ring sets turning against each other, each with two glowing copies.
    struct Ring {
        std::string_view picture, glow;
        double angle;
    };
    for (const Ring& ring : {Ring{"St2_Ring", "St2_RingB", -ringAngle},
                             Ring{"St2_OraRing", "St2_OraRingB", ringAngle}}) {
        SetBlendMode(BlendAlpha, ringAlpha);
        DrawPicture(ring.picture, cx, cy, ringScale, ring.angle);
        SetBlendMode(BlendAdd, ringGlowAlpha);
        DrawPicture(ring.glow, cx, cy, ringScale, ring.angle);
        // The second glow copy is larger or smaller by ringGlowExtra, giving the halo its
        // breathing.
        DrawPicture(ring.glow, cx, cy, ringScale + ringGlowExtra, ring.angle);
    }
    // Skipped while the alpha is 0, before the fade-in starts and after the fade-out ends.
    if (barAlpha != 0) {
        SetBlendMode(BlendAlpha, barAlpha);
        DrawPicture("St2_WarningBar", cx, cy, 1.0, barAngle);
    }
    if (titleAlpha != 0) {
        SetBlendMode(BlendAlpha, titleAlpha);
        DrawPicture("St2_WarningStr", cx, cy, titleScale, barAngle);
        SetBlendMode(BlendAdd, titleGlowAlpha);
        DrawPicture("St2_WarningStrB", cx, cy, titleScale, barAngle);
        DrawPicture("St2_WarningStrB", cx, cy, titleScale + titleGlowExtra, barAngle);
    }
}

void cEventSt2_Warning::DrawCloudDiagram(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    if (cloudBarAlpha != 0) {
        SetBlendMode(BlendAlpha, cloudBarAlpha);
        DrawImageRotatedPivotXY(cx, cy, 192, 320, cloudBarScaleX, 1.0, 0.0, Picture("St2_CloudBar"),
                                1, 0);
    }
    if (cloudTitleAlpha != 0) {
        SetBlendMode(BlendAlpha, cloudTitleAlpha);
        DrawImageRotatedPivotXY(cx, 70, 256, 64, cloudTitleScaleX, cloudTitleScaleY, 0.0,
                                Picture("St2_CloudStr"), 1, 0);
    }
    if (iconAlpha != 0) {
        SetBlendMode(BlendAlpha, iconAlpha);
        DrawPicture("St2_CloudIcon", cx, cy + 20, 1.0, 0.0);
        if (c % 2 == 0) DrawPicture("St2_CloudIcon2", cx, cy + 20, 1.0, 0.0);  // the blink
        // The cursor is drawn only inside the icon's block, at its own pulse alpha.
        SetBlendMode(BlendAlpha, cursorAlpha);
        DrawPicture("St2_CloudCursor", cx, cy + 10, cursorScale, 0.0);
    }
    if (line2Alpha != 0) {
        SetBlendMode(BlendAlpha, line2Alpha);
        DrawPicture("St2_CloudLine2", 290, 200, 1.0, 0.0);
        DrawLine(218, 177, Typed(kLine2a, line2Count), kLineFont);
        DrawLine(222, 193, Typed(kLine2b, line2Count - static_cast<int>(kLine2a.size())),
                 kLineFont);
    }
    // Line 1 keeps the blend of line 2, which is always up before it.
    if (line1Alpha != 0) {
        DrawPicture("St2_CloudLine1", 485, 410, 1.0, 0.0);
        DrawLine(425, 412, Typed(kLine1, line1Count), kLineFont);
    }
    if (line3Alpha != 0) {
        SetBlendMode(BlendAlpha, line3Alpha);
        DrawLine(220, 520, Typed(kLine3a, line3Count), kLineFont);
        DrawLine(235, 540, Typed(kLine3b, line3Count - static_cast<int>(kLine3a.size())),
                 kLineFont);
    }
}

void cEventSt2_Warning::DrawSystemView() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    if (systemAlpha != 0) {
        SetBlendMode(BlendAlpha, systemAlpha);
        DrawPicture("St2_StrOraSys", cx, 40, 1.0, 0.0);
        for (const St2WarnTile& tile : tiles) {
            ApplyDrawColor(&tile.colour);
            DrawPicture("Stage1_Ora", cx + static_cast<int>(tile.x),
                        cy + 30 + static_cast<int>(tile.y), tile.scale, 0.0);
        }
        // Resets the tint left by the last tile, so later drawing is untinted.
        SetDrawColorScale(255, 255, 255);
    }
    if (criticalAlpha != 0) {
        SetBlendMode(BlendAlpha, criticalAlpha);
        cFontSystem& fonts = cFontSystem::GetInstance();
        DrawTextWithFont(235, cy + 22, "Critical Rate.", kWhite, fonts.Get(kCaptionFont), 0, 0);
        // %03d pads the rate to three digits, so 10 shows as 010, followed by a percent sign.
        DrawFormattedTextWithFont(440, cy + 10, kWhite, fonts.Get(kNumberFont), "%03d%%",
                                  criticalValue);
    }
}

void cEventSt2_Warning::DrawClosing(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    if (questionAlpha != 0) {
        SetBlendMode(BlendAlpha, questionAlpha);
        // The whole screen is covered in black at questionAlpha, which stops at 200; the picture
        // on top is drawn opaque.
        DrawRect(0, 0, g.screenWidth, g.screenHeight, kBlack, 1);
        SetBlendMode(BlendAlpha, 255);
        DrawPicture("St2_AreYou", cx + questionOffsetX, cy, 1.0, 0.0);
    }
    if (feverAlpha != 0) {
        SetDrawColorScale(255, 0, 255);
        SetBlendMode(BlendAdd, feverAlpha);
        // The scale is drawn anew each frame. The angle c is in degrees, so the light turns one
        // degree per frame.
        DrawPicture("Stage1_Light", cx, cy, (GetRandomInt(2000) + 2000) / 1000.0, c);
        SetBlendMode(BlendAlpha, feverAlpha);
        // The heroine is tinted red under the fever word, which is drawn untinted after the reset.
        SetDrawColorScale(255, 0, 0);
        DrawPicture("Stage1_Ora", cx, cy, 1.0, 0.0);
        SetDrawColorScale(255, 255, 255);
        DrawPicture("Stage1_Fever", cx, cy, 1.0, 0.0);
    }
}
