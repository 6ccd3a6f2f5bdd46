/*
 * Draws the spell banners of the four bosses. The first boss's banner times itself on the stage
 * frame it points to, checked against a table of frames per spell. The others share a
 * SpellBannerTiming that StepSpellBanner advances, after Update gives it a rest position and scale
 * on counter 0. Every Draw lays the banner overlay first, then the boss's cut-in, with tinted
 * copies behind some of them, and last the spell's name plate, each at the banner's alpha.
 */
#include "events/event_boss_spell.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/sound_system.h"
#include "events/boss_event_pictures.h"
#include "game/event_factories.h"
#include "platform/kit_math.h"

namespace {

constexpr int kNamePlateY = 450;
// The intro and the outro each take this many frames. The first boss moves 60 a frame, so x gains
// 600 in each. Alpha climbs to 250 and falls back, and scaleX runs from 50.6 to 0.6 and back while
// scaleY goes from 0 to 0.6 and back.
constexpr int kFadeFrames = 10;

// The first boss's spells on the stage frame: start, intro start, outro start, end.
struct Boss1SpellFrames {
    int start, intro, outro, end;
};

// The first spell's intro begins on its start frame, so the reset and the first intro step share
// an update and alpha shows 25 at once. The other two spells wait 5 frames after the reset. Each
// end comes right after its 10-frame outro.
constexpr Boss1SpellFrames kBoss1Spells[] = {
    {3305, 3305, 3380, 3390},
    {6600, 6605, 6740, 6750},
    {8080, 8085, 8155, 8165},
};

// A sound effect number, played overlapping once on the banner's first update.
constexpr int kBoss2SirenSe = 28;
constexpr int kBoss2Target = 450;
constexpr double kBoss2RestScale = 0.6;
constexpr int kFinalTarget = 600;
constexpr double kFinalRestScale = 0.55;

// A cut-in of the banners, its pivot landing on (x, y).
struct CutIn {
    const char* key;
    int pivotX, pivotY;
};

constexpr CutIn kBelika = {"Belika", 375, 500};
constexpr CutIn kFen = {"Boss2_FenCutin", 375, 500};

// Draws with no rotation, so only the two scales shape the picture around its pivot.
void DrawCutIn(const CutIn& cutIn, int x, int y, double scaleX, double scaleY) {
    DrawImageRotatedPivotXY(x, y, cutIn.pivotX, cutIn.pivotY, scaleX, scaleY, 0.0,
                            GetEventPicture(cutIn.key), 1, 0);
}

// The overlay under everything a banner draws.
void DrawBannerOverlay(int alpha, double scale, int age) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, alpha);
    DrawIntLine(g.GetPlayCenterX(), g.GetPlayCenterY(), scale, age);
}

void DrawNamePlate(const char* key, int spell, int alpha) {
    SetBlendMode(BlendAlpha, alpha);
    DrawImageRotated(cScreenGeometry::GetInstance().GetPlayCenterX(), kNamePlateY, 1.0, 0.0,
                     GetEventPicture(key, spell), 1, 0);
}

// Two copies of a cut-in in a tint, at a quarter and at half the banner's alpha, then the colour
// back to white and the blend back to the banner's alpha for the picture itself.
struct Trail {
    int r, g, b;
    const char* key;
    int offset1, offset2;  // from the banner's x
};

// The copies go down before the caller's own cut-in, so that cut-in lands on top; at a banner
// alpha of 250 they draw at 62 and 125.
void DrawTrail(const Trail& trail, const SpellBannerTiming& t, int y) {
    SetDrawColorScale(trail.r, trail.g, trail.b);
    SetBlendMode(BlendAlpha, t.alpha / 4);
    DrawCutIn({trail.key, 512, 512}, t.x + trail.offset1, y, t.scaleX, t.scaleY);
    SetBlendMode(BlendAlpha, t.alpha / 2);
    DrawCutIn({trail.key, 512, 512}, t.x + trail.offset2, y, t.scaleX, t.scaleY);
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, t.alpha);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBoss1Spell(const int* stageFrame, int spell) {
    return std::make_unique<cEventBoss1Spell>(stageFrame, spell);
}

std::unique_ptr<cEventBase> MakeEventBoss2Spell(int spell, int showFrames) {
    return std::make_unique<cEventBoss2Spell>(spell, showFrames);
}

std::unique_ptr<cEventBase> MakeEventBoss3Spell(int spell, int showFrames) {
    return std::make_unique<cEventBoss3Spell>(spell, showFrames);
}

std::unique_ptr<cEventBase> MakeEventBossFinalSpell(int spell, int showFrames) {
    return std::make_unique<cEventBossFinalSpell>(spell, showFrames);
}

bool cEventBoss1Spell::Update() {
    // age counts every update, including one that ends the banner, and is passed to the overlay.
    ++age;
    // A spell the first boss does not have, or no stage frame to time it on, has no banner.
    if (stageFrame == nullptr || spell < 0 || spell >= static_cast<int>(std::size(kBoss1Spells)))
        return false;
    const Boss1SpellFrames& s = kBoss1Spells[spell];
    const int f = *stageFrame;
    // The reset on the start frame leaves the banner stretched 50.6 wide, flat and invisible,
    // ready for the intro.
    if (f == s.start) {
        scaleX = 50.6;
        scaleY = 0.0;
        alpha = 0;
        // The shake started here is stopped only when the end frame is reached.
        cScreenSystem::GetInstance().StartShake(1);
    }
    if (IsWithin(f, s.intro, s.intro + kFadeFrames - 1)) {
        x += 60;
        alpha += 25;
        scaleX -= 5.0;
        scaleY += 0.06;
    }
    if (IsWithin(f, s.outro, s.outro + kFadeFrames - 1)) {
        x += 60;
        alpha -= 25;
        scaleX += 5.0;
        scaleY -= 0.06;
    }
    // Reached, not equal: a banner pushed late still ends.
    if (f >= s.end) {
        cScreenSystem::GetInstance().StopShake();
        return false;
    }
    return true;
}

void cEventBoss1Spell::Draw() {
    DrawBannerOverlay(alpha, 1.0, age);
    SetBlendMode(BlendAlpha, alpha);
    DrawCutIn(kBelika, x, cScreenGeometry::GetInstance().GetPlayCenterY(), scaleX, scaleY);
    DrawNamePlate("Belika_Spell", spell, alpha);
}

// Only showFrames comes from outside; the rest position and scale are filled in on the first
// update.
cEventBoss2Spell::cEventBoss2Spell(int spell, int showFrames) : spell(spell) {
    timing.showFrames = showFrames;
}

bool cEventBoss2Spell::Update() {
    ++age;
    const int c = timing.counter;
    // Target and rest scale are set before StepSpellBanner reads them in the same update.
    if (c == 0) {
        timing.target = kBoss2Target;
        timing.restScale = kBoss2RestScale;
        cSoundSystem::GetInstance().PlaySeOverlap(kBoss2SirenSe);
    }
    const bool keep = StepSpellBanner(timing);
    scroll += 2;
    // The glow swings between 0 and the banner's alpha, once every 60 frames.
    const int h = timing.alpha / 2;
    // With alpha 255, h is 127: the glow peaks at 254 when c is 35 and is 0 at c 5 and 65.
    pulse = static_cast<int>(h * KitCos((c - 35) * 6.0 * kDegToRad) + h);
    return keep;
}

void cEventBoss2Spell::Draw() {
    DrawBannerOverlay(timing.alpha, 1.0, age);
    DrawCautionBands(timing.alpha, pulse, scroll);
    SetBlendMode(BlendAlpha, timing.alpha);
    DrawCutIn(kFen, timing.x, cScreenGeometry::GetInstance().GetPlayCenterY(), timing.scaleX,
              timing.scaleY);
    DrawNamePlate("Boss2_FenSpell", spell, timing.alpha);
}

cEventBoss3Spell::cEventBoss3Spell(int spell, int showFrames) : spell(spell) {
    timing.showFrames = showFrames;
}

bool cEventBoss3Spell::Update() {
    ++age;
    if (timing.counter == 0) {
        // Where each spell's sister rests and how large; the ensemble stands smaller. A spell
        // the sisters do not have keeps 0 and 0: the banner runs its course unseen.
        struct Rest {
            int target;
            double scale;
        };
        constexpr Rest kRests[] = {{330, 0.55}, {480, 0.55}, {400, 0.55}, {410, 0.4}, {410, 0.4}};
        if (spell >= 0 && spell < static_cast<int>(std::size(kRests))) {
            timing.target = kRests[spell].target;
            timing.restScale = kRests[spell].scale;
        }
    }
    return StepSpellBanner(timing);
}

void cEventBoss3Spell::Draw() {
    DrawBannerOverlay(timing.alpha, 0.8, age);
    SetBlendMode(BlendAlpha, timing.alpha);
    const int cy = cScreenGeometry::GetInstance().GetPlayCenterY();
    const SpellBannerTiming& t = timing;
    // The lambda reads the timing through a reference, so every sister uses this update's scales.
    auto sister = [&t](const char* key, int x, int y) {
        DrawCutIn({key, 512, 512}, x, y, t.scaleX, t.scaleY);
    };
    switch (spell) {
        case 0:
            DrawTrail({255, 0, 0, "Cutin_TamsinF", 100, 50}, t, cy);
            sister("Cutin_Tamsin", t.x, cy);
            break;
        case 1:
            DrawTrail({0, 255, 255, "Cutin_OdessaF", -100, -50}, t, cy);
            sister("Cutin_Odessa", t.x, cy);
            break;
        case 2: {
            // Kerris's copies stand on her, blown up instead of shifted.
            SetDrawColorScale(255, 255, 0);
            SetBlendMode(BlendAlpha, t.alpha / 4);
            DrawCutIn({"Cutin_KerrisF", 512, 512}, t.x, cy, t.scaleX * 1.6, t.scaleY * 1.2);
            SetBlendMode(BlendAlpha, t.alpha / 2);
            DrawCutIn({"Cutin_KerrisF", 512, 512}, t.x, cy, t.scaleX * 1.3, t.scaleY * 1.1);
            SetDrawColorScale(255, 255, 255);
            SetBlendMode(BlendAlpha, t.alpha);
            sister("Cutin_Kerris", t.x, cy);
            break;
        }
        // The ensemble has no copies: Kerris goes first at the banner's x and y 200, then Tamsin
        // 120 to the left at 390 and Odessa 110 to the right at 340, each drawn over the one
        // before.
        case 3:
        case 4:
            sister("Cutin_Kerris", t.x, 200);
            sister("Cutin_Tamsin", t.x - 120, 390);
            sister("Cutin_Odessa", t.x + 110, 340);
            break;
        // Any other spell shows only the overlay and the name plate.
        default:
            break;
    }
    DrawNamePlate("Boss3_Spell", spell, t.alpha);
}

cEventBossFinalSpell::cEventBossFinalSpell(int spell, int showFrames) : spell(spell) {
    timing.showFrames = showFrames;
}

bool cEventBossFinalSpell::Update() {
    ++age;
    if (timing.counter == 0) {
        timing.target = kFinalTarget;
        timing.restScale = kFinalRestScale;
    }
    return StepSpellBanner(timing);
}

void cEventBossFinalSpell::Draw() {
    DrawBannerOverlay(timing.alpha, 0.8, age);
    SetBlendMode(BlendAlpha, timing.alpha);
    const int cy = cScreenGeometry::GetInstance().GetPlayCenterY();
    // The final boss's copies sit 100 and 50 to the left, like Odessa's.
    DrawTrail({255, 0, 0, "Cutin_Sarai", -100, -50}, timing, cy);
    DrawCutIn({"Cutin_Sarai", 512, 512}, timing.x, cy, timing.scaleX, timing.scaleY);
    DrawNamePlate("BossF_Spell", spell, timing.alpha);
}
