/*
 * Runs the two final skies. Move spawns cloud puffs on a schedule, flies, grows and fades them,
 * and eases the glow's alpha up or down. Draw paints the puffs into the object's own picture, then
 * lays a plain colour and that picture as a perspective ceiling on the game screen. While the glow
 * is on, circles from one of the layouts in kGlowLayouts turn over the sky, and the screen darkens
 * in step with glowAlpha. The extra-section subclass reuses Move and DrawStream with a purple
 * tint, a darker colour and a longer puff period, and draws only the darkening.
 */
#include "background/bg_cloud_escape.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "background/background.h"
#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "platform/kit_math.h"

namespace {

// Passed to IsEvery as the last age of the puff schedule.
constexpr int kLastPuffAge = 99999;
constexpr double kPuffGrowth = 0.03;
constexpr double kPuffBounds = 2048.0;  // a puff beyond this either way fades out
constexpr int kPuffFade = 10;
constexpr double kGlowTurn = 0.5;
constexpr int kGlowStep = 5;
constexpr int kGlowFull = 255;
constexpr double kGlowOffset = 0.2617916666666667;  // 15 degrees, as the game turns it

// Where a glow circle stands, from the play centre and the screen.
enum class Anchor { Centre, Left400, Right400, Left300, Right300, Top300, Bottom300, Above, Below };

// The 400 and 300 anchors stand either side of the play centre; every other anchor keeps the
// centre's x.
int AnchorX(Anchor a, const cScreenGeometry& g) {
    switch (a) {
        case Anchor::Left400:
            return g.GetPlayCenterX() - 400;
        case Anchor::Right400:
            return g.GetPlayCenterX() + 400;
        case Anchor::Left300:
            return g.GetPlayCenterX() - 300;
        case Anchor::Right300:
            return g.GetPlayCenterX() + 300;
        default:
            return g.GetPlayCenterX();
    }
}

// Above and Below sit 100 pixels beyond the top and bottom screen edges, not the play area, so
// those circles are centred off screen.
int AnchorY(Anchor a, const cScreenGeometry& g) {
    switch (a) {
        case Anchor::Top300:
            return g.GetPlayCenterY() - 300;
        case Anchor::Bottom300:
            return g.GetPlayCenterY() + 300;
        case Anchor::Above:
            return -100;
        case Anchor::Below:
            return g.screenHeight + 100;
        default:
            return g.GetPlayCenterY();
    }
}

// One circle of a layout: turned by sign x the glow angle, plus 15 degrees when offset.
struct GlowCircle {
    Anchor x, y;
    double scale;
    int sign;
    bool offset;
};

using A = Anchor;
// Indexed by glowMode. DrawGlowCircles draws nothing for a mode outside these five lists.
const std::vector<GlowCircle> kGlowLayouts[] = {
    {{A::Left400, A::Above, 1.0, 1, true},
     {A::Left400, A::Above, 1.3, 1, false},
     {A::Right400, A::Below, 1.3, -1, true},
     {A::Right400, A::Below, 1.0, -1, false}},
    {{A::Left400, A::Below, 1.0, 1, true},
     {A::Left400, A::Below, 1.3, 1, false},
     {A::Right400, A::Above, 1.3, -1, true},
     {A::Right400, A::Above, 1.0, -1, false}},
    {{A::Centre, A::Centre, 0.5, 1, false},
     {A::Left300, A::Top300, 0.5, -1, true},
     {A::Right300, A::Top300, 0.5, -1, true},
     {A::Left300, A::Bottom300, 0.5, -1, true},
     {A::Right300, A::Bottom300, 0.5, -1, true}},
    {{A::Left300, A::Top300, 0.74, -1, false},
     {A::Left300, A::Top300, 0.5, -1, true},
     {A::Right300, A::Top300, 0.5, 1, false},
     {A::Right300, A::Top300, 0.74, 1, true},
     {A::Left300, A::Bottom300, 0.5, 1, false},
     {A::Left300, A::Bottom300, 0.74, 1, true},
     {A::Right300, A::Bottom300, 0.74, -1, false},
     {A::Right300, A::Bottom300, 0.5, -1, true}},
    {{A::Centre, A::Centre, 0.9, 1, false}, {A::Centre, A::Centre, 0.75, 1, true}},
};

}  // namespace

// Both skies paint into a picture with an alpha channel: what the puffs leave clear lets the
// colour behind the ceiling show, as the stream is meant to be seen. Made once, so the extra
// sky holds one picture, not two.
cBGObj_CloudEscape::cBGObj_CloudEscape()
    : picture(CreateRenderTargetImage(kPictureSide, kPictureSide, 1)),
      glowImage(cBackGround::GetInstance().FindImgData("SaraiCircle")) {
    // Used by DrawStream as the opaque fill behind the ceiling.
    colour = 0x2965AD;
    // It lasts the whole section: far longer than any fight.
    age.Set(0);
    minLife = 999999;
}

cBGObj_CloudEscape::~cBGObj_CloudEscape() {
    if (picture != -1) DeleteHandle(picture);
}

CloudPuff cBGObj_CloudEscape::MakePuff(double angle, double speed) {
    CloudPuff puff;
    const double a = angle * kDegToRad;
    // The puff keeps CloudPuff's starting point (512, 0). Angle 90 gives vx near 0 and vy equal to
    // speed: straight down.
    puff.vx = speed * KitCos(a);
    puff.vy = speed * KitSin(a);
    cBackGround& library = cBackGround::GetInstance();
    // If the chosen entry is missing, image stays null: the puff still flies and fades but is
    // skipped when drawn.
    puff.image = library.FindImgData(GetRandomInt(1) == 0 ? "Cloud2" : "Cloud3");
    return puff;
}

void cBGObj_CloudEscape::StartGlow(int mode) {
    glowOn = true;
    glowMode = mode;
}

void cBGObj_CloudEscape::StopGlow() {
    glowOn = false;
    glowMode = 0;
}

void cBGObj_CloudEscape::SetPuffStream(int period, double speed) {
    puffPeriod = period;
    puffSpeed = speed;
}

void cBGObj_CloudEscape::ClearPuffs() {
    puffs.clear();
}

void cBGObj_CloudEscape::Move() {
    // A downward fan from 45 to 135 degrees. A period of 0 makes no puffs.
    if (IsEvery(age.Get(), 0, kLastPuffAge, puffPeriod)) {
        // Example: a draw of 45000 gives (45000 + 45000) / 1000 = 90.0 degrees, straight down.
        const double angle = (GetRandomInt(90000) + 45000) / 1000.0;
        puffs.push_back(MakePuff(angle, puffSpeed));
    }
    for (CloudPuff& puff : puffs) {
        puff.x += puff.vx;
        puff.y += puff.vy;
        puff.scale += kPuffGrowth;
        // A puff fades only once it is more than 2048 from the picture's origin on either axis. At
        // 10 a frame, a 200-alpha puff is gone 20 frames later.
        if (std::fabs(puff.x) > kPuffBounds || std::fabs(puff.y) > kPuffBounds)
            puff.alpha -= kPuffFade;
    }
    // Removal happens after the loop, so erasing never disturbs the iteration; a puff is erased on
    // the frame its alpha reaches 0.
    std::erase_if(puffs, [](const CloudPuff& puff) { return puff.alpha <= 0; });
    if (glowOn) {
        // The glow turns only while it is on. Its alpha climbs 5 a frame, reaching 255 after 51
        // frames, and after StopGlow falls the same way, so a new StartGlow fades in from wherever
        // it has fallen to.
        glowAngle += kGlowTurn;
        if (glowAlpha < kGlowFull) glowAlpha += kGlowStep;
    } else if (glowAlpha > 0) {
        glowAlpha -= kGlowStep;
    }
}

void cBGObj_CloudEscape::Draw() {
    // A full white tint leaves the puffs in their own colours.
    DrawStream(255, 255, 255);
    if (!glowOn) return;
    DrawGlowCircles();
    DrawDarkening();
}

void cBGObj_CloudEscape::DrawStream(int tintR, int tintG, int tintB) {
    // Without a picture, nothing at all is drawn, not even the colour fill.
    if (!BeginOwnPicture(picture)) return;
    SetDrawColorScale(tintR, tintG, tintB);
    for (const CloudPuff& puff : puffs) {
        ImageHandle cell;
        if (!PickBackGroundCell(puff.image, 0, cell)) continue;
        SetBlendMode(BlendAlpha, puff.alpha);
        DrawImageRotated(static_cast<int>(puff.x), static_cast<int>(puff.y), puff.scale, 0.0, cell,
                         1, 0);
    }
    cScreenSystem::GetInstance().SetGameTarget();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendNone, 255);
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int w = g.screenWidth, h = g.screenHeight;
    // This opaque fill covers the whole game screen, and the ceiling's clear parts show it.
    DrawRect(0, 0, w, h, static_cast<ColorValue>(colour), 1);
    // Mirrored left to right, widest at the top of the screen.
    DrawImageQuad(w + 1500, -100, -1500, -100, 0, h, w, h, picture, 1);
}

void cBGObj_CloudEscape::DrawGlowCircles() {
    // The mode is checked first, so any int given to StartGlow cannot index kGlowLayouts out of
    // range.
    if (glowMode < 0 || glowMode >= static_cast<int>(std::size(kGlowLayouts))) return;
    ImageHandle cell;
    if (!PickBackGroundCell(glowImage, 0, cell)) return;
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const double a = glowAngle * kDegToRad;
    // Circles add light at half the glow alpha, at most 127; the darkening uses a third, at most
    // 85.
    SetBlendMode(BlendAdd, glowAlpha / 2);
    // Example: sign -1 with the offset at glowAngle 30 gives 0.2618 - 0.5236 radians, about -15
    // degrees.
    for (const GlowCircle& circle : kGlowLayouts[glowMode])
        DrawImageRotated(AnchorX(circle.x, g), AnchorY(circle.y, g), circle.scale,
                         (circle.offset ? kGlowOffset : 0.0) + circle.sign * a, cell, 1, 0);
}

// The screen darkens, the play area twice.
void cBGObj_CloudEscape::DrawDarkening() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetBlendMode(BlendAlpha, glowAlpha / 3);
    DrawRect(0, 0, g.screenWidth, g.screenHeight, 0x000000, 1);
    DrawRect(g.GetPlayLeft(), g.GetPlayTop(), g.GetPlayRight(), g.GetPlayBottom(), 0x000000, 1);
}

cBGObj_CloudEscapeEx::cBGObj_CloudEscapeEx() {
    colour = 0x0E0032;
    // Twice the base period of 15.
    puffPeriod = 30;
}

void cBGObj_CloudEscapeEx::Draw() {
    // The tint scales red to 100, green to 0 and blue to 150 out of 255, giving the purple stream.
    // A StartGlow here still darkens the screen but shows no circles.
    DrawStream(100, 0, 150);
    if (glowOn) DrawDarkening();
}
