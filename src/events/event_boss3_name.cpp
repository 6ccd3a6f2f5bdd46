#include "events/event_boss3_name.h"

#include <algorithm>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "events/boss_event_pictures.h"
#include "events/event_easing.h"
#include "game/event_factories.h"

namespace {

constexpr int kRed = 0xFF0000;
constexpr int kCyan = 0x00FFFF;
constexpr int kYellow = 0xFFFF00;
constexpr int kLineLife = 30;
constexpr int kLineAgeing = 3;  // so every line is drawn nine times, 27 thick down to 3
constexpr int kCardCentre = cEventBoss3Name::kCardSide / 2;
constexpr int kFamilyShake = 5;

// Each line loses its ageing and the spent ones go, the others keeping their order.
void AgeLines(std::vector<Boss3Line>& lines) {
    for (Boss3Line& line : lines) line.life -= kLineAgeing;
    std::erase_if(lines, [](const Boss3Line& line) { return line.life <= 0; });
}

// Three new lines in a card, then the card's lines age.
void AddCardLines(Boss3Card& card, int colour) {
    for (int k = 0; k < 3; ++k)
        card.lines.push_back({GetRandomInt(cEventBoss3Name::kCardSide), kLineLife, colour});
    AgeLines(card.lines);
}

// t of a window starting at a, over divisor n.
double Along(int f, int a, int n) {
    return (f - a) / static_cast<double>(n);
}

// A card's glow swells to twice its size while it fades, from frame a over n + 1 frames.
void Glow(Boss3Card& card, int f, int a, int n = 29) {
    const double t = Along(f, a, n);
    card.glowScale = 2.0 * EaseOutQuart(t);
    card.glowAlpha = static_cast<int>(255.0 * FadeOutQuart(t));
}

// Fades from 255 to 0 over the 20 frames from a.
int FadeOut19(int f, int a) {
    return static_cast<int>(255.0 - (f - a) * 255.0 / 19.0);
}

// A sister's portrait card: it shows at start, unfolds over ten frames, drifts for 120 and
// leaves over twenty from leave; unfolding and leaving go across, or down for an upright card.
struct PortraitSteps {
    int card;
    int colour;
    int start;
    int leave;
    bool upright;
    int drift;      // the drift's direction: +1 or -1
    int leaveGlow;  // the divisor of the glow while it leaves
};

// The first portrait's glow leaves with its scales, the others' more slowly.
constexpr PortraitSteps kPortraits[] = {
    {0, kRed, 2375, 2435, false, -1, 19},
    {1, kCyan, 2460, 2520, false, 1, 29},
    {2, kYellow, 2545, 2605, true, 1, 29},
};

void SetPortraitScales(Boss3Card& card, bool upright, double along, double stretched) {
    (upright ? card.scaleX : card.scaleY) = along;
    (upright ? card.scaleY : card.scaleX) = stretched;
}

// The F glow copies of a card's pictures at k times the glow scale.
struct CardPicture {
    const char* key;
    const char* glowKey;
    int row;
    int x, y;
    double scale;      // of the picture
    double glowRatio;  // of the glow copies to the glow scale times k
};

}  // namespace

std::unique_ptr<cEventBase> MakeEventBoss3Name(const int* stageFrame) {
    return std::make_unique<cEventBoss3Name>(stageFrame);
}

cEventBoss3Name::cEventBoss3Name(const int* stageFrame) : cEventBase(stageFrame) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    for (Boss3Card& card : cards) {
        card.x = g.GetPlayCenterX();
        card.y = g.GetPlayCenterY();
    }
}

// The cards' pictures go with the event, also when a reset ends it early.
cEventBoss3Name::~cEventBoss3Name() {
    for (Boss3Card& card : cards)
        if (card.image > 0) DeleteHandle(card.image);
}

bool cEventBoss3Name::Update() {
    if (stageFrame == nullptr) return false;
    const int f = *stageFrame;
    MakeCardImages(f);
    UpdateRain(f);
    UpdateNameTexts(f);
    UpdateStreaks(f);
    UpdatePortraits(f);
    UpdateFamilyCard(f);
    // Reached, not equal: an introduction started late still ends.
    if (f >= kEndFrame) {
        cScreenSystem::GetInstance().StopShake();
        return false;
    }
    return true;
}

void cEventBoss3Name::MakeCardImages(int f) {
    for (int i = 0; i < kCards; ++i) {
        Boss3Card& card = cards[static_cast<size_t>(i)];
        if (f == 1900 + 6 * i && card.image <= 0)
            card.image = CreateRenderTargetImage(kCardSide, kCardSide, 1);
    }
}

void cEventBoss3Name::UpdateRain(int f) {
    const int n = IsWithin(f, 1980, 9999) ? 8 : IsWithin(f, 1930, 1979) ? 3 : 1;
    const int width = cScreenGeometry::GetInstance().screenWidth;
    for (int k = 0; k < n; ++k) rain.push_back({GetRandomInt(width), kLineLife, 0x000000});
    AgeLines(rain);
}

// The three names arrive at 2030, 2110 and 2200; each tilts aside as the next comes, and all
// straighten and spin away from 2280 to 2329. The steps run in this order, later ones winning.
void cEventBoss3Name::UpdateNameTexts(int f) {
    Boss3Card& c0 = cards[0];
    Boss3Card& c1 = cards[1];
    Boss3Card& c2 = cards[2];
    if (IsWithin(f, 2035, 2330)) AddCardLines(c0, kRed);
    if (IsWithin(f, 2030, 2059)) {
        c0.alpha = 255;
        Glow(c0, f, 2030);
    }
    if (IsWithin(f, 2310, 2329)) {
        c0.angle = 360.0 * EaseOutQuart(Along(f, 2310, 29));
        c0.alpha = FadeOut19(f, 2310);
    }
    if (IsWithin(f, 2115, 2315)) AddCardLines(c1, kCyan);
    if (IsWithin(f, 2115, 2144)) {
        const double e = EaseOutQuart(Along(f, 2115, 29));
        c0.angle = -30.0 * e;
        c0.alpha = static_cast<int>(255.0 - 105.0 * e);
    }
    if (IsWithin(f, 2110, 2139)) {
        c1.alpha = 255;
        Glow(c1, f, 2110);
    }
    if (IsWithin(f, 2295, 2314)) {
        c0.angle = -30.0 + 30.0 * EaseOutQuart(Along(f, 2295, 19));
        c0.alpha = static_cast<int>(150.0 + (f - 2295) * 105.0 / 19.0);
        c1.angle = -360.0 * EaseOutQuart(Along(f, 2295, 29));
        c1.alpha = FadeOut19(f, 2295);
    }
    if (IsWithin(f, 2205, 2300)) AddCardLines(c2, kYellow);
    if (IsWithin(f, 2205, 2234)) {
        const double e = EaseOutQuart(Along(f, 2205, 29));
        c0.angle = -30.0 - 30.0 * e;
        c0.alpha = static_cast<int>(150.0 - 100.0 * e);
        c1.angle = 30.0 * e;
        c1.alpha = static_cast<int>(255.0 - 105.0 * e);
    }
    if (IsWithin(f, 2200, 2229)) {
        c2.alpha = 255;
        Glow(c2, f, 2200);
    }
    if (IsWithin(f, 2280, 2299)) {
        const double t = Along(f, 2280, 19);
        c0.angle = 30.0 * EaseOutExpo(t) - 60.0;
        c0.alpha = static_cast<int>(50.0 + (f - 2280) * 100.0 / 19.0);
        c1.angle = 30.0 - 30.0 * EaseOutQuart(t);
        c1.alpha = static_cast<int>(150.0 + (f - 2280) * 105.0 / 19.0);
        c2.angle = 360.0 * EaseOutQuart(Along(f, 2280, 29));
        c2.alpha = FadeOut19(f, 2280);
    }
}

// Three white streaks a frame sweep down the screen, then three a frame back up.
void cEventBoss3Name::UpdateStreaks(int f) {
    if (IsWithin(f, 2330, 2340))
        for (int k = 0; k < 3; ++k)
            streaks.push_back({60 * (f - 2330) - 100 + GetRandomInt(200), kLineLife, 0xFFFFFF});
    if (IsWithin(f, 2345, 2355))
        for (int k = 0; k < 3; ++k)
            streaks.push_back({60 * (2355 - f) - 100 + GetRandomInt(200), kLineLife, 0xFFFFFF});
    AgeLines(streaks);
}

void cEventBoss3Name::UpdatePortraits(int f) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    for (const PortraitSteps& p : kPortraits) {
        Boss3Card& card = cards[static_cast<size_t>(p.card)];
        if (IsWithin(f, p.start, p.start + 85)) {
            AddCardLines(card, p.colour);
            ++card.frameCount;
        }
        if (f == p.start) {
            card.angle = 0.0;
            card.alpha = 255;
            card.portrait = 1;
        }
        if (IsWithin(f, p.start, p.start + 9)) {
            const double t = Along(f, p.start, 9);
            SetPortraitScales(card, p.upright, EaseOutQuart(t), 1.0 + 99.0 * FadeOutQuart(t));
        }
        if (IsWithin(f, p.start, p.start + 29)) Glow(card, f, p.start);
        if (IsWithin(f, p.start, p.start + 119)) {
            const double drift = p.drift * (50.0 * EaseOutQuart(Along(f, p.start, 119)) - 25.0);
            if (p.upright) {
                card.y = g.GetPlayCenterY() + drift;
            } else {
                card.x = g.GetPlayCenterX() + drift;
            }
        }
        if (IsWithin(f, p.leave, p.leave + 19)) {
            const double t = Along(f, p.leave, 19);
            card.alpha = FadeOut19(f, p.leave);
            SetPortraitScales(card, p.upright, FadeOutQuart(t), 1.0 + 99.0 * EaseOutQuart(t));
            Glow(card, f, p.leave, p.leaveGlow);
        }
    }
}

// All three sisters with their family name: unfolds at 2625 with a shake, and the closing fade
// from 2700 takes it and the rain out by 2709.
void cEventBoss3Name::UpdateFamilyCard(int f) {
    Boss3Card& card = cards[3];
    if (IsWithin(f, 2625, 2720)) {
        AddCardLines(card, kRed);
        AddCardLines(card, kCyan);
        AddCardLines(card, kYellow);
        ++card.frameCount;
    }
    if (f == 2625) {
        card.alpha = 255;
        card.angle = 0.0;
        card.portrait = 1;
        cScreenSystem::GetInstance().StartShake(kFamilyShake);
    }
    if (IsWithin(f, 2625, 2634)) {
        const double t = Along(f, 2625, 9);
        card.scaleX = EaseOutQuart(t);
        card.scaleY = 1.0 + 49.0 * FadeOutQuart(t);
    }
    if (IsWithin(f, 2625, 2654)) Glow(card, f, 2625);
    // The fade holds its end from 2709 on: run on, the same curves would bring the card back
    // faintly and take the rain's alpha below 0 over the last frames.
    if (IsWithin(f, 2700, kEndFrame - 1)) {
        const int d = std::min(f - 2700, 9);
        const double t = d / 9.0;
        card.alpha = static_cast<int>(255.0 * FadeOutQuart(t));
        card.scaleX = card.scaleY = 1.0 + 4.0 * EaseOutQuart(t);
        card.glowScale = 2.0 * EaseOutQuart(t);
        card.glowAlpha = static_cast<int>(255.0 * FadeOutQuart(t));
        alpha = static_cast<int>(255.0 - d * 255.0 / 9.0);
    }
}

void cEventBoss3Name::Draw() {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetBlendMode(BlendAlpha, alpha);
    for (const Boss3Line& line : rain)
        DrawLineThick(line.position, g.GetPlayTop(), line.position, g.GetPlayBottom(),
                      static_cast<ColorValue>(line.colour), line.life);
    for (const Boss3Line& line : streaks)
        DrawLineThick(0, line.position, g.screenWidth, line.position,
                      static_cast<ColorValue>(line.colour), line.life);
    for (int i = 0; i < kCards; ++i) {
        const Boss3Card& card = cards[static_cast<size_t>(i)];
        if (card.image <= 0 || SetDrawTarget(card.image) != 0) continue;
        PaintCard(i);
        cScreenSystem::GetInstance().SetGameTarget();
        SetBlendMode(BlendAlpha, card.alpha);
        DrawImageRotatedPivotXY(static_cast<int>(card.x), static_cast<int>(card.y), kCardCentre,
                                kCardCentre, card.scaleX, card.scaleY, card.angle * kDegToRad,
                                card.image, 1, 0);
    }
}

void cEventBoss3Name::PaintCard(int index) {
    const Boss3Card& card = cards[static_cast<size_t>(index)];
    ClearDrawTarget();
    SetBlendMode(BlendNone, 255);
    for (const Boss3Line& line : card.lines)
        DrawLineThick(0, line.position, kCardSide, line.position,
                      static_cast<ColorValue>(line.colour), line.life);
    if (card.frameCount != -1) {
        SetDrawColorScale(255, 255, 255);
        SetBlendMode(BlendAlpha, 255);
        DrawIntLine(kCardCentre, kCardCentre, 1.0, card.frameCount);
    }
    auto draw = [](const char* key, int row, int x, int y, double scale) {
        DrawImageRotated(x, y, scale, 0.0, GetEventPicture(key, row), 1, 0);
    };
    if (card.portrait == 0) {
        if (index > 2) return;  // the family card only ever shows its portrait
        draw("Boss3_Text", index, kCardCentre, kCardCentre, 1.0);
        if (card.glowAlpha == 0) return;
        SetBlendMode(BlendAdd, card.glowAlpha);
        for (int k = 1; k <= 10; ++k)
            draw("Boss3_TextF", index, kCardCentre, kCardCentre, k * card.glowScale);
        return;
    }
    // Each card's sisters and name; the glow copies grow by the odd steps of the glow scale.
    static const std::vector<CardPicture> kPortraitPictures[cEventBoss3Name::kCards] = {
        {{"Cutin_Tamsin", "Cutin_TamsinF", 0, 450, 512, 0.5, 0.5},
         {"Boss3_VellstrandName", "Boss3_VellstrandNameF", 0, 512, 650, 1.0, 1.0}},
        {{"Cutin_Odessa", "Cutin_OdessaF", 0, 550, 512, 0.5, 0.5},
         {"Boss3_VellstrandName", "Boss3_VellstrandNameF", 1, 512, 650, 1.0, 1.0}},
        {{"Cutin_Kerris", "Cutin_KerrisF", 0, 512, 512, 0.55, 0.5},
         {"Boss3_VellstrandName", "Boss3_VellstrandNameF", 2, 512, 650, 1.0, 1.0}},
        {{"Cutin_Kerris", "Cutin_KerrisF", 0, 512, 420, 0.4, 1.0 / 2.5},
         {"Cutin_Tamsin", "Cutin_TamsinF", 0, 400, 570, 0.4, 1.0 / 2.5},
         {"Cutin_Odessa", "Cutin_OdessaF", 0, 600, 630, 0.4, 1.0 / 2.5},
         {"Boss3_VellstrandName", "Boss3_VellstrandNameF", 3, 512, 690, 1.0, 1.0}},
    };
    const std::vector<CardPicture>& pictures = kPortraitPictures[index];
    for (const CardPicture& p : pictures) draw(p.key, p.row, p.x, p.y, p.scale);
    if (card.glowAlpha == 0) return;
    SetBlendMode(BlendAdd, card.glowAlpha);
    for (int k = 1; k <= 9; k += 2)
        for (const CardPicture& p : pictures)
            draw(p.glowKey, p.row, p.x, p.y, k * card.glowScale * p.glowRatio);
}
