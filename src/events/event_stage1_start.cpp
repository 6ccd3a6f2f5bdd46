/*
 * Drives the stage one opening from the stage frame, not from a counter of its own. Update reads
 * *stageFrame, runs one step per element and the shake table, then ends once the frame reaches
 * kEndFrame. Each step changes its Stage1Element in elements only inside its own frame windows,
 * mostly by adding a fixed amount per frame, so the values depend on each frame of a window being
 * seen once. Draw reads the same elements and paints them in a fixed order, clipped to the play
 * area, with the light picture shared by several of them.
 */
#include "events/event_stage1_start.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/font_system.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/obj_base.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/text_format.h"
#include "game/event_factories.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

namespace {

constexpr ColorValue kBlack = MakeColor(0, 0, 0);
constexpr int kLastStripeFrame = 700;
constexpr int kStripeEvery = 6;
constexpr int kPiecesLeaveFrame = 354;  // title and captions leave together
constexpr int kReadyEndFrame = 690;     // ready lines go, the fever word comes
constexpr int kMarqueeFont = 10;

// The two caption lines: both open a band at their line, fly in with a light, creep while shown
// and leave at frame 354.
struct CaptionSteps {
    int element;
    int start;
    int x, y;
    bool lightFromRight;  // the light starts at the play area's right edge, else its left
    int direction;        // +1 flies in from the left, -1 from the right
    double scaleUp;       // the light's growth over the first ten frames
    double scaleDown;     // and its shrinking from then to lightEnd
    // The last frame on which the light moves and shrinks.
    int lightEnd;
    const char* picture;
    const char* glowPicture;
    // Added to y for the picture only; the band and the light stay on y.
    int pictureYOffset;
};

// After ten frames of 40 pixels, caption 1 moves from x = -60 to 340, and caption 2 moves left
// from 830 to 430.
constexpr CaptionSteps kCaptions[] = {
    {cEventStage1Start::kCaption1, 198, -60, 150, false, 1, 0.6, 0.4, 222, "Stage1_Str1",
     "Stage1_Str1-1", -15},
    {cEventStage1Start::kCaption2, 288, 830, 480, true, -1, 0.5, 0.25, 317, "Stage1_Str2",
     "Stage1_Str2-1", -10},
};

// The three ready lines: in with a light from alternating sides, creeping until frame 690.
struct ReadySteps {
    int element;
    int start;
    int x, y;
    bool lightFromRight;
    int lightOffset;  // from the play area's edge
    int direction;
};

// The lines start 15 frames apart and alternate direction. Each moves 400 pixels in ten frames, so
// they come to rest at 430, 400 and 520, then creep a pixel every second frame.
constexpr ReadySteps kReadyLines[] = {
    {cEventStage1Start::kReady1, 588, 830, 200, true, 0, -1},
    {cEventStage1Start::kReady1 + 1, 603, 0, 300, false, -100, 1},
    {cEventStage1Start::kReady1 + 2, 618, 920, 400, true, 150, -1},
};

// Shake changes by frame: amplitude, or 0 for off.
struct ShakeStep {
    int frame;
    int amplitude;
};

// Matched by exact frame in UpdateShake. Each pair turns a short shake on and off, and the 10 at
// 690 lasts until Update stops it at kEndFrame.
constexpr ShakeStep kShakes[] = {
    {198, 2}, {208, 0}, {288, 2}, {298, 0}, {354, 3}, {374, 0},
    {438, 2}, {448, 0}, {588, 1}, {603, 2}, {618, 3}, {690, 10},
};

int EdgeX(bool right) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    return right ? g.GetPlayRight() : g.GetPlayLeft();
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventStage1Start(const int* stageFrame) {
    return std::make_unique<cEventStage1Start>(stageFrame);
}

bool cEventStage1Start::Update() {
    // Without a stage frame there is nothing to time the opening on.
    if (stageFrame == nullptr) return false;
    const int frame = *stageFrame;
    UpdateStripes(frame);
    UpdateTitle(frame);
    UpdateCaptions(frame);
    UpdateMarquee(frame);
    UpdateHeroine(frame);
    UpdateReadyLines(frame);
    UpdateFeverWord(frame);
    UpdateShake(frame);
    // Reached, not equal: an opening started late still ends.
    if (frame >= kEndFrame) {
        cScreenSystem::GetInstance().StopShake();
        return false;
    }
    return true;
}

void cEventStage1Start::UpdateStripes(int frame) {
    // A stripe is added with countdown 20 and removed once the countdown falls below 1, so it is
    // drawn 20 times, narrowing from 40 pixels wide to 2.
    for (Stage1Stripe& stripe : stripes) --stripe.countdown;
    std::erase_if(stripes, [](const Stage1Stripe& stripe) { return stripe.countdown < 1; });
    if (IsEvery(frame, 0, kLastStripeFrame, kStripeEvery)) {
        const cScreenGeometry& g = cScreenGeometry::GetInstance();
        stripes.push_back({g.GetPlayLeft() + GetRandomInt(g.GetPlayRight() - g.GetPlayLeft()), 20});
    }
}

void cEventStage1Start::UpdateTitle(int frame) {
    Stage1Element& e = elements[kTitle];
    // Before the landing, the light behind the title swells by 0.05 every second frame.
    if (IsEvery(frame, 40, 118, 2)) e.scale += 0.05;
    if (frame == 138) {
        // At 138 the title restarts. Its scale jumps to 5 and falls by 0.5 a frame to 0 at 147,
        // alpha rises 5 a frame, and the band narrows 80 a frame for five frames.
        e.band = 370;
        e.alpha = 0;
        e.scale = 5.0;
    }
    if (IsWithin(frame, 138, 147)) e.scale -= 0.5;
    if (IsWithin(frame, 138, 187)) e.alpha += 5;
    if (IsWithin(frame, 138, 142)) e.band -= 80;
    // Alpha drops 25 a frame, reaching 0 after ten frames when it starts at 250.
    if (IsWithin(frame, kPiecesLeaveFrame, kPiecesLeaveFrame + 9)) {
        e.band += 5;
        e.alpha -= 25;
    }
}

void cEventStage1Start::UpdateCaptions(int frame) {
    for (const CaptionSteps& c : kCaptions) {
        Stage1Element& e = elements[static_cast<size_t>(c.element)];
        if (frame == c.start) {
            e.x = c.x;
            e.y = c.y;
            // 501 less 50 for each of ten frames leaves the band at 1.
            e.band = 501;
            e.alpha = 0;
            e.lightX = EdgeX(c.lightFromRight);
        }
        if (IsWithin(frame, c.start, c.start + 49)) e.alpha += 5;
        if (IsWithin(frame, c.start, c.start + 9)) {
            e.x += 40 * c.direction;
            e.band -= 50;
            e.scale += c.scaleUp;
        }
        // The light sweeps 18 pixels a frame in the caption's direction, starting from the play
        // area's edge.
        if (IsWithin(frame, c.start, c.lightEnd)) e.lightX += 18 * c.direction;
        if (IsWithin(frame, c.start + 10, c.lightEnd)) e.scale -= c.scaleDown;
        if (IsEvery(frame, c.start, kPiecesLeaveFrame, 2)) e.x += c.direction;
        if (IsWithin(frame, kPiecesLeaveFrame, kPiecesLeaveFrame + 9)) {
            e.band += 10;
            e.x += 20 * c.direction;
            e.alpha -= 25;
            // On leaving, the caption runs on 20 a frame while its light moves back against it.
            e.lightX -= 40 * c.direction;
            e.scale += 0.5;
        }
    }
}

void cEventStage1Start::UpdateMarquee(int frame) {
    Stage1Element& e = elements[kMarquee];
    if (frame == 438) {
        e.band = 515;
        e.alpha = 5;
    }
    if (IsWithin(frame, 438, 447)) {
        e.band -= 50;
        e.alpha += 25;
    }
    // The title repeats every 250 pixels, so falling back by 500 does not show.
    if (IsEvery(frame, 428, 738, 2)) {
        e.x += 20;
        if (e.x > 749) e.x -= 500;
    }
}

void cEventStage1Start::UpdateHeroine(int frame) {
    Stage1Element& e = elements[kHeroine];
    // The heroine lands from six times her size to 1 over ten frames while her alpha rises to 205.
    if (frame == 438) {
        e.scale = 6.0;
        e.alpha = 5;
        e.y = 500;
    }
    if (IsWithin(frame, 438, 447)) {
        e.scale -= 0.5;
        e.alpha += 20;
    }
    if (IsWithin(frame, 490, kReadyEndFrame)) {
        // y falls about 5 every two frames, so across 490 to 690 the wipe row climbs from 500 to
        // about 0. countdown, the second HSV argument in DrawHeroine, is stepped down but not
        // below 0.
        e.y -= frame % 2 == 0 ? 3 : 2;
        if (countdown > 0) --countdown;
    }
    // The heroine's light is turned on only here, together with the fever word.
    if (frame == kReadyEndFrame) e.lightAlpha = 255;
}

void cEventStage1Start::UpdateReadyLines(int frame) {
    for (const ReadySteps& r : kReadyLines) {
        Stage1Element& e = elements[static_cast<size_t>(r.element)];
        if (frame == r.start) {
            e.x = r.x;
            e.y = r.y;
            e.alpha = 255;
            e.lightX = EdgeX(r.lightFromRight) + r.lightOffset;
        }
        if (IsWithin(frame, r.start, r.start + 9)) {
            e.x += 40 * r.direction;
            e.scale += 0.2;
        }
        if (IsWithin(frame, r.start, r.start + 29)) e.lightX += 18 * r.direction;
        if (IsWithin(frame, r.start + 10, r.start + 29)) e.scale -= 0.1;
        if (IsEvery(frame, r.start, kReadyEndFrame, 2)) e.x += r.direction;
        // Each ready line is hidden at once; Draw skips elements at alpha 0.
        if (frame == kReadyEndFrame) e.alpha = 0;
    }
}

void cEventStage1Start::UpdateFeverWord(int frame) {
    Stage1Element& e = elements[kFeverWord];
    if (frame == kReadyEndFrame) {
        e.scale = 6.0;
        e.alpha = 5;
    }
    if (IsWithin(frame, kReadyEndFrame, kReadyEndFrame + 9)) {
        e.scale -= 0.5;
        e.alpha += 20;
    }
    // From 690 the fever word jitters sideways to a fresh random x every frame.
    if (IsWithin(frame, kReadyEndFrame, kEndFrame)) e.x = GetRandomInt(30) - 15;
}

void cEventStage1Start::UpdateShake(int frame) {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    for (const ShakeStep& step : kShakes) {
        if (step.frame != frame) continue;
        if (step.amplitude == 0) {
            screen.StopShake();
        } else {
            screen.StartShake(step.amplitude);
        }
    }
}

void cEventStage1Start::Draw() {
    if (stageFrame == nullptr) return;
    const int frame = *stageFrame;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetClipArea(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom());
    // The stripes take whatever blend the last drawing left.
    for (const Stage1Stripe& stripe : stripes)
        DrawRect(stripe.x - stripe.countdown, g.GetPlayTop(), stripe.x + stripe.countdown,
                 g.GetPlayBottom(), kBlack, 1);
    // This order sets the layering, with the fever word on top.
    DrawTitle(frame);
    DrawCaptions(frame);
    DrawMarquee();
    DrawHeroine(frame);
    DrawReadyLines(frame);
    DrawFeverWord();
    ResetClipArea();
}

// The frame number is used as degrees, so the light turns one degree per frame.
void cEventStage1Start::DrawLight(int x, int y, double scale, int frame) {
    DrawImageRotated(x, y, scale, frame * kDegToRad,
                     cGameEvent::GetInstance().GetHandle("Stage1_Light"), 1, 0);
}

void cEventStage1Start::DrawTitle(int frame) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    cGameEvent& pictures = cGameEvent::GetInstance();
    const Stage1Element& e = elements[kTitle];
    const int cx = g.GetPlayCenterX();
    const int cy = g.GetPlayCenterY();
    SetDrawColorScale(255, 255, 255);
    // Before 350 the title's light adds at full strength whatever the title's alpha; from then on
    // it fades with the title.
    SetBlendMode(BlendAdd, frame < 350 ? 255 : e.alpha);
    DrawLight(cx, cy, e.scale, frame);
    // Nothing more of the title shows while its alpha is 0.
    if (e.alpha == 0) return;
    SetBlendMode(BlendAlpha, 200);
    DrawRect(g.GetPlayLeft(), cy - e.band, g.GetPlayRight(), cy + e.band, kBlack, 1);
    // The title lands stretched a hundredfold and snaps together along a degree-7 curve.
    const double t = std::clamp((frame - 136) / 20.0, 0.0, 1.0);
    // t runs from 0 to 1 over frames 136 to 156. At t = 0.5, eased is 1 - 0.5^7, about 0.992, so
    // the stretch is about 1.8.
    const double eased = 1.0 - KitPow(1.0 - t, 7);
    const double stretch = 1.0 + 100.0 * (1.0 - eased);
    SetDrawColorScale(255, 255, 0);
    // The yellow copy adds at 255 - alpha, so it is strongest while the title is faint and fades
    // as the title turns solid.
    SetBlendMode(BlendAdd, 255 - e.alpha);
    DrawImageRotatedPivotXY(cx, cy, 256, 32, stretch, 1.0, 0.0,
                            pictures.GetHandle("Stage1_Session1-1"), 1, 0);
    SetBlendMode(BlendAdd, 255);
    DrawLight(cx, cy, e.scale, frame);
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, e.alpha);
    DrawImageRotatedPivotXY(cx, cy, 256, 32, stretch, 1.0, 0.0,
                            pictures.GetHandle("Stage1_Session1"), 1, 0);
}

void cEventStage1Start::DrawCaptions(int frame) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    cGameEvent& pictures = cGameEvent::GetInstance();
    for (const CaptionSteps& c : kCaptions) {
        const Stage1Element& e = elements[static_cast<size_t>(c.element)];
        if (e.alpha == 0) continue;
        const int pictureY = e.y + c.pictureYOffset;
        // The band is drawn 50 below the caption's alpha.
        SetBlendMode(BlendAlpha, e.alpha - 50);
        DrawRect(g.GetPlayLeft(), e.y - e.band, g.GetPlayRight(), e.y + e.band, kBlack, 1);
        SetDrawColorScale(255, 255, 0);
        SetBlendMode(BlendAdd, 255 - e.alpha);
        DrawImageRotated(e.x, pictureY, 1.0, 0.0, pictures.GetHandle(c.glowPicture), 1, 0);
        SetBlendMode(BlendAdd, 255);
        DrawLight(e.lightX, e.y, e.scale, frame);
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, e.alpha);
        DrawImageRotated(e.x, pictureY, 1.0, 0.0, pictures.GetHandle(c.picture), 1, 0);
    }
}

void cEventStage1Start::DrawMarquee() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const Stage1Element& e = elements[kMarquee];
    if (e.alpha == 0) return;
    SetBlendMode(BlendAlpha, e.alpha - 50);
    DrawRect(g.GetPlayLeft(), 30 - e.band, g.GetPlayRight(), 30 + e.band, kBlack, 1);
    DrawRect(g.GetPlayLeft(), 570 - e.band, g.GetPlayRight(), 570 + e.band, kBlack, 1);
    SetBlendMode(BlendAlpha, e.alpha);
    const FontHandle font = cFontSystem::GetInstance().Get(kMarqueeFont);
    const int cx = g.GetPlayCenterX();
    // Along the top band to the right, along the bottom one to the left.
    for (int i = 0; i <= 1250; i += 250) {
        DrawTextWithFont(cx - i + e.x, 21, "TOVRAAAAAAAK!", kBlack, font, 0xFFFFFF, 0);
        DrawTextWithFont(cx + i - e.x, 561, "TOVRAAAAAAAK!", kBlack, font, 0xFFFFFF, 0);
    }
}

void cEventStage1Start::DrawHeroine(int frame) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    cGameEvent& pictures = cGameEvent::GetInstance();
    const Stage1Element& e = elements[kHeroine];
    if (e.alpha == 0) return;
    const int cx = g.GetPlayCenterX();
    const int cy = g.GetPlayCenterY();
    SetDrawColorScale(255, 255, 0);
    SetBlendMode(BlendAdd, e.lightAlpha);
    // The scale is drawn anew each frame, so the light flickers in size.
    DrawLight(cx, cy, (GetRandomInt(2000) + 2000) / 1000.0, frame);
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, e.alpha);
    const ImageHandle heroine = pictures.GetHandle("Stage1_Ora");
    DrawImageRotated(cx, cy, e.scale, 0.0, heroine, 1, 0);
    // A flickering colour copy of the picture below row y: it wipes upward as y falls.
    const int value = GetRandomInt(255);
    // A random hue each frame, with countdown as the second HSV argument and a value of 1.0, gives
    // the copy its flickering colour.
    const int wipe = static_cast<int>(HsvToRgb(value, countdown, 1.0));
    ApplyDrawColor(&wipe);
    DrawImageRegion(cx - 250, cy - 250 + e.y, 0, e.y, 500, 500, heroine, 1);
    SetDrawColorScale(255, 255, 255);
}

void cEventStage1Start::DrawReadyLines(int frame) {
    cGameEvent& pictures = cGameEvent::GetInstance();
    for (int i = 0; i < 3; ++i) {
        const Stage1Element& e = elements[static_cast<size_t>(kReady1 + i)];
        if (e.alpha == 0) continue;
        SetDrawColorScale(255, 255, 0);
        SetBlendMode(BlendAdd, 255);
        DrawLight(e.lightX, e.y, e.scale, frame);
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, e.alpha);
        DrawImageRotated(e.x, e.y, 1.0, 0.0, pictures.GetHandleAt("Stage1_AreYouReady", i, 0, 0), 1,
                         0);
    }
}

void cEventStage1Start::DrawFeverWord() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const Stage1Element& e = elements[kFeverWord];
    if (e.alpha == 0) return;
    SetBlendMode(BlendAlpha, e.alpha);
    DrawImageRotated(g.GetPlayCenterX() + e.x, e.y + 300, e.scale, 0.0,
                     cGameEvent::GetInstance().GetHandle("Stage1_Fever"), 1, 0);
}
