#include "events/event_boss_f_start.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "core/frame_counter.h"
#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/system_conf.h"
#include "events/boss_event_pictures.h"
#include "events/event_easing.h"
#include "events/own_counter.h"
#include "game/event_factories.h"
#include "platform/kit_math.h"

namespace {

constexpr ColorValue kBlack = MakeColor(0, 0, 0);
constexpr ColorValue kWhite = MakeColor(255, 255, 255);
constexpr int kWhiteRgb = 0xFFFFFF;
constexpr int kBlackRgb = 0x000000;
constexpr int kLineWidth = 30;
constexpr int kLineLife = 10;
constexpr int kBurstFrame = 1590;
constexpr int kTitleFrame = 1615;
constexpr int kBarsFrame = 2159;

double Along(int c, int a, int n) {
    return (c - a) / static_cast<double>(n);
}

// The five captions: each fades in over 100 frames from in and out over 100 from out.
struct Caption {
    int in, out, y;
};

constexpr Caption kCaptions[] = {
    {100, 250, 100}, {400, 550, 200}, {700, 850, 400}, {1000, 1150, 500}, {1300, 1400, 300},
};

// The three words shoot in from three hundred times their width, a word every 15 frames, and
// show from the frame their bar pulse begins.
struct Word {
    int shootIn;
    int shows;
    int y;  // from the play centre
};

constexpr Word kWordSteps[cEventBossFStart::kWords] = {
    {2310, 2320, -200}, {2325, 2335, 0}, {2340, 2350, 200}};

// The bar's three pulses: its thickness grows from, by, its grey goes to white or back, and the
// shake grows with each.
struct BarPulse {
    int start;
    int thickFrom, thickBy;
    bool toWhite;
    int shake;
};

constexpr BarPulse kBarPulses[] = {
    {2320, 100, 200, true, 3}, {2335, 300, 250, false, 6}, {2350, 550, 250, true, 9}};

// The boss's and the heroine's turns: in over 30 frames from start (x from inFrom by inBy), the
// name from 30 on over 60, a drift of drift pixels from 30 on over 125, out over 15 from 155 on
// (x from outFrom by outBy) while the band opens or closes again.
struct CutInSteps {
    int start;
    int inFrom, inBy;
    int drift;
    int outFrom, outBy;
    bool bandOpens;
    const char* picture;
    int nameRow, nameOffset;  // the name stands at half the cut-in's x plus nameOffset
    BossFCutIn cEventBossFStart::*who;
};

const CutInSteps kCutIns[] = {
    {1790, -500, 900, 200, 600, 400, true, "Cutin_Sarai", 0, 100, &cEventBossFStart::boss},
    {1960, 1300, -900, -200, 200, -700, false, "Cutin_Ora", 1, 300, &cEventBossFStart::heroine},
};

int Grey(double level) {
    const int v = static_cast<int>(level);
    return (v << 16) | (v << 8) | v;
}

void DrawPicture(const char* key, int row, int x, int y, double scale) {
    DrawImageRotated(x, y, scale, 0.0, GetEventPicture(key, row), 1, 0);
}

}  // namespace

std::unique_ptr<cEventBase> MakeEventBossFStart() {
    return std::make_unique<cEventBossFStart>();
}

cEventBossFStart::cEventBossFStart()
    : image(CreateRenderTargetImage(cScreenGeometry::GetInstance().screenWidth,
                                    cScreenGeometry::GetInstance().screenHeight, 0)) {}

// The picture goes with the event, also when a reset ends it early.
cEventBossFStart::~cEventBossFStart() {
    if (image > 0) DeleteHandle(image);
}

bool cEventBossFStart::Update() {
    const int c = counter;
    UpdateCaptions(c);
    UpdateTitle(c);
    UpdateCutIns(c);
    UpdateBars(c);
    UpdateWords(c);
    if (IsWithin(c, 2385, 2399)) overallAlpha = static_cast<int>(255.0 - (c - 2385) * 255.0 / 14.0);
    UpdateLines();
    if (AdvanceOwnCounter(counter, kLastFrame)) return true;
    cScreenSystem::GetInstance().StopShake();
    return false;
}

void cEventBossFStart::UpdateCaptions(int c) {
    for (int row = 0; row < static_cast<int>(std::size(kCaptions)); ++row) {
        const Caption& cap = kCaptions[row];
        if (IsWithin(c, cap.in, cap.in + 99) || IsWithin(c, cap.out, cap.out + 99)) {
            captionRow = row;
            captionY = cap.y;
        }
        if (IsWithin(c, cap.in, cap.in + 99))
            captionAlpha = static_cast<int>((c - cap.in) * 255.0 / 99.0);
        if (IsWithin(c, cap.out, cap.out + 99))
            captionAlpha = static_cast<int>(255.0 - (c - cap.out) * 255.0 / 99.0);
    }
    // The faint text goes with the last caption, and the band fades from white.
    if (IsWithin(c, 1400, 1499)) textAlpha = static_cast<int>(5.0 - (c - 1400) * 5.0 / 99.0);
    if (IsWithin(c, 1450, 1599)) bandAlpha = static_cast<int>(255.0 - (c - 1450) * 255.0 / 149.0);
    if (IsEvery(c, 0, 99999, 6)) ++textScroll;
}

void cEventBossFStart::UpdateTitle(int c) {
    if (c == kBurstFrame) burstAlpha = 255;
    if (IsWithin(c, kTitleFrame, kTitleFrame + 29))
        burstAlpha = static_cast<int>(255.0 * FadeOutQuart(Along(c, kTitleFrame, 29)));
    if (c == kTitleFrame) {
        bandAlpha = titleAlpha = echoAlpha = 255;
        cScreenSystem::GetInstance().StartShake(10);
    }
    if (IsWithin(c, 1625, 1654)) echoScale = 1.0 + 9.0 * EaseOutQuart(Along(c, 1625, 29));
    if (IsWithin(c, 1650, 1769))
        echoAlpha = static_cast<int>(255.0 * FadeOutQuart(Along(c, 1650, 119)));
    if (IsWithin(c, 1775, 1789))
        bandHalfHeight = static_cast<int>(300.0 * FadeOutQuart(Along(c, 1775, 14)));
    if (c == 1790) {
        titleAlpha = 0;
        cScreenSystem::GetInstance().StopShake();
    }
}

// The boss from 1790, the heroine from 1960, each in from a side with white streaks across the
// screen, drifting, and out; then both back together from 2130 with streaks down the screen.
void cEventBossFStart::UpdateCutIns(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int w = g.screenWidth, h = g.screenHeight;
    for (const CutInSteps& s : kCutIns) {
        BossFCutIn& who = this->*s.who;
        const int a = s.start;
        if (IsWithin(c, a, a + 155)) {
            const int y1 = GetRandomInt(150);
            AddLine(kWhiteRgb, 0, y1, w, y1);
            const int y2 = GetRandomInt(150) + 450;
            AddLine(kWhiteRgb, 0, y2, w, y2);
        }
        if (IsWithin(c, a, a + 29)) {
            const double e = EaseOutQuart(Along(c, a, 29));
            who.alpha = static_cast<int>(255.0 * e);
            who.x = static_cast<int>(s.inFrom + s.inBy * e);
        }
        if (IsWithin(c, a + 30, a + 89))
            who.nameAlpha = static_cast<int>((c - a - 30) * 255.0 / 59.0);
        if (IsWithin(c, a + 30, a + 154))
            who.x = static_cast<int>(400.0 + (c - a - 30) * s.drift / 124.0);
        if (IsWithin(c, a + 155, a + 169)) {
            const double t = Along(c, a + 155, 14);
            who.alpha = static_cast<int>(255.0 * FadeOutQuart(t));
            who.x = static_cast<int>(s.outFrom + s.outBy * EaseOutQuart(t));
            bandHalfHeight =
                static_cast<int>(300.0 * (s.bandOpens ? EaseOutQuart(t) : FadeOutQuart(t)));
            who.nameAlpha = static_cast<int>(255.0 * FadeOutQuart(t));
        }
    }
    if (IsWithin(c, 2130, 2230)) {
        const int x = GetRandomInt(w);
        AddLine(kWhiteRgb, x, 0, x, h);
    }
    if (IsWithin(c, 2130, 2159)) {
        const double e = EaseOutQuart(Along(c, 2130, 29));
        boss.alpha = heroine.alpha = static_cast<int>(255.0 * e);
        boss.x = static_cast<int>(-500.0 + 1080.0 * e);
        heroine.x = static_cast<int>(1300.0 - 1050.0 * e);
    }
}

// The bars and the trio from 2159, the emblem from 2230 with black streaks, and the turning bar
// that thickens in three pulses until it covers the screen.
void cEventBossFStart::UpdateBars(int c) {
    if (c == kBarsFrame) {
        barAlpha = sideBarAlpha = 255;
        barAngle = -90.0;
        barThickness = 60;
        barColour = kBlackRgb;
    }
    if (IsWithin(c, 2160, 2189))
        trioAlpha = static_cast<int>(255.0 * EaseOutQuart(Along(c, 2160, 29)));
    if (IsWithin(c, 2230, 2244)) {
        const double t = Along(c, 2230, 14);
        bandHalfHeight = static_cast<int>(300.0 * EaseOutQuart(t));
        trioAlpha = sideBarAlpha = static_cast<int>(255.0 * FadeOutQuart(t));
    }
    if (IsWithin(c, 2230, 2259)) emblemAlpha = static_cast<int>(255.0 * Pow4(Along(c, 2230, 29)));
    if (IsWithin(c, 2240, 2385)) {
        const int y = GetRandomInt(cScreenGeometry::GetInstance().screenHeight);
        AddLine(kBlackRgb, 0, y, cScreenGeometry::GetInstance().screenWidth, y);
    }
}

void cEventBossFStart::UpdateWords(int c) {
    if (IsWithin(c, 2305, 2319)) {
        const double t = Along(c, 2305, 14);
        emblemAlpha = 0;
        for (WordScale& s : wordScales) s.y = 1.0;
        wordAlpha = static_cast<int>(255.0 * Pow4(t));
        // The bar, upright since 2159, lies flat at 2305 and turns back upright by 2319.
        barAngle = 90.0 * EaseOutExpo(t);
        barThickness = static_cast<int>(60.0 + 40.0 * EaseOutExpo(t));
    }
    for (int k = 0; k < kWords; ++k) {
        const Word& word = kWordSteps[k];
        if (IsWithin(c, word.shootIn, word.shootIn + 14))
            wordScales[static_cast<size_t>(k)].x =
                300.0 - 299.0 * EaseOutExpo(Along(c, word.shootIn, 14));
        const BarPulse& p = kBarPulses[k];
        if (IsWithin(c, p.start, p.start + 14)) {
            const double x = EaseOutExpo(Along(c, p.start, 14));
            barThickness = static_cast<int>(p.thickFrom + p.thickBy * x);
            barColour = Grey(p.toWhite ? 255.0 * x : 255.0 - 255.0 * x);
            cScreenSystem::GetInstance().StartShake(p.shake);
        }
    }
    if (IsWithin(c, 2350, 9999))
        for (WordScale& s : wordScales) {
            s.x += 0.04;
            s.y += 0.04;
        }
}

void cEventBossFStart::AddLine(int colour, int x1, int y1, int x2, int y2) {
    BossFLine line;
    line.life = kLineLife;
    line.width = line.startWidth = kLineWidth;
    line.colour = colour;
    line.x1 = x1;
    line.x2 = x2;
    line.y1 = y1;
    line.y2 = y2;
    lines.push_back(line);
}

// Every line thins out and goes when its life is spent.
void cEventBossFStart::UpdateLines() {
    for (BossFLine& line : lines) {
        const int steps = line.life > 1 ? line.life - 1 : 1;
        line.width = static_cast<int>(line.startWidth -
                                      line.startWidth * line.age / static_cast<double>(steps));
        ++line.age;
    }
    std::erase_if(lines, [](const BossFLine& line) { return line.age >= line.life; });
}

void cEventBossFStart::Draw() {
    if (image <= 0 || SetDrawTarget(image) != 0) return;
    const int c = counter;  // one on from the update's
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    SetDrawColorScale(255, 255, 255);
    SetBlendMode(BlendAlpha, 255);
    DrawRect(0, 0, g.screenWidth, g.screenHeight, kBlack, 1);
    DrawOpening(c);
    // The lines keep the blend the title left.
    for (const BossFLine& line : lines)
        DrawLineThick(line.x1, line.y1, line.x2, line.y2, static_cast<ColorValue>(line.colour),
                      line.width);
    DrawCutIns();
    DrawStripes(c);
    DrawClosing(c);
    cScreenSystem::GetInstance().SetGameTarget();
    SetBlendMode(BlendAlpha, overallAlpha);
    DrawImage(0, 0, image, 0);
}

void cEventBossFStart::DrawOpening(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    const int w = g.screenWidth, h = g.screenHeight;
    if (bandAlpha != 0) {
        SetBlendMode(BlendAlpha, bandAlpha);
        DrawRect(0, cy - bandHalfHeight, w, cy + bandHalfHeight, kWhite, 1);
    }
    if (textAlpha != 0) {
        SetBlendMode(BlendAlpha, textAlpha);
        for (int row = 0; row < 6; ++row) {
            const int side = row % 2 == 0 ? -1 : 1;
            DrawPicture("BossF_Str1", row, cx + side * textScroll, 50 + 100 * row, 1.0);
        }
    }
    if (burstAlpha != 0) {
        SetBlendMode(BlendAlpha, burstAlpha);
        DrawRect(0, 0, w, h, kBlack, 1);
        for (int k = 0; k < 500; ++k) {
            const int reach = (GetRandomInt(20) + 40) * (c - kBurstFrame);
            const double a = GetRandomInt(360000) / 1000.0 * kDegToRad;
            DrawLineThick(cx, cy, cx + static_cast<int>(reach * KitCos(a)),
                          cy + static_cast<int>(reach * KitSin(a)), kWhite, 2);
        }
    }
    if (captionAlpha != 0) {
        SetBlendMode(BlendAlpha, captionAlpha);
        DrawPicture("BossF_Str2", captionRow, cx, captionY, 1.0);
    }
    if (titleAlpha != 0) {
        // Narrower on a screen turned upright, so that the title still fits across.
        const double k = cSystemConf::GetInstance().IsPortrait() ? 0.55 : 1.0;
        const ImageHandle title = GetEventPicture("BossF_Str1", 6);
        SetBlendMode(BlendAlpha, titleAlpha);
        DrawImageRotatedPivotXY(cx, cy, 1024, 64, k, k, 0.0, title, 1, 0);
        if (echoAlpha != 0) {
            SetBlendMode(BlendAlpha, echoAlpha);
            for (double m : {1.0, 1.2, 1.4})
                DrawImageRotatedPivotXY(cx, cy, 1024, 64, k, echoScale * m, 0.0, title, 1, 0);
        }
    }
}

// The heroine under the boss.
void cEventBossFStart::DrawCutIns() {
    const int cy = cScreenGeometry::GetInstance().GetPlayCenterY();
    for (auto s = std::rbegin(kCutIns); s != std::rend(kCutIns); ++s) {
        const BossFCutIn& who = this->*s->who;
        if (who.alpha == 0) continue;
        SetBlendMode(BlendAlpha, who.alpha);
        DrawPicture(s->picture, 0, who.x, cy + 50, 0.8);
        if (who.nameAlpha == 0) continue;
        SetBlendMode(BlendAlpha, who.nameAlpha);
        DrawPicture("BossF_Name", s->nameRow, who.x / 2 + s->nameOffset, cy + 150, 1.0);
    }
}

// Sixteen stripes, two frames apart from 2130, black and white in turn and thinner each time,
// grow from the centre line to the screen's height at the centre and both edges.
void cEventBossFStart::DrawStripes(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    for (int i = 0; i < 16; ++i) {
        const int start = 2130 + 2 * i;
        if (!IsWithin(c, start, start + 19)) continue;
        const int thickness = 210 - 10 * i;
        const ColorValue colour = i % 2 == 0 ? kBlack : kWhite;
        const int half = static_cast<int>(cx * EaseOutQuart(Along(c, start, 19)));
        for (int x : {cx, 40, g.screenWidth - 40}) {
            SetBlendMode(BlendAlpha, 255);
            DrawLineThick(x, cy - half, x, cy + half, colour, thickness);
        }
    }
}

void cEventBossFStart::DrawClosing(int c) {
    const cScreenGeometry& g = cScreenGeometry::GetInstance();
    const int cx = g.GetPlayCenterX(), cy = g.GetPlayCenterY();
    const int w = g.screenWidth, h = g.screenHeight;
    if (barAlpha != 0) {
        constexpr double kHalfLength = 600.0;
        const double a = barAngle * kDegToRad;
        const double b = (barAngle + 180.0) * kDegToRad;
        SetBlendMode(BlendAlpha, barAlpha);
        DrawLineThick(cx + static_cast<int>(kHalfLength * KitCos(a)),
                      cy + static_cast<int>(kHalfLength * KitSin(a)),
                      cx + static_cast<int>(kHalfLength * KitCos(b)),
                      cy + static_cast<int>(kHalfLength * KitSin(b)),
                      static_cast<ColorValue>(barColour), barThickness);
    }
    if (sideBarAlpha != 0) {
        SetBlendMode(BlendAlpha, sideBarAlpha);
        DrawLineThick(40, 0, 40, h, kBlack, 60);
        DrawLineThick(w - 40, 0, w - 40, h, kBlack, 60);
    }
    if (trioAlpha != 0) {
        SetBlendMode(BlendAlpha, trioAlpha);
        DrawPicture("BossF_OraSar", 0, 40, cy, 1.0);
        DrawPicture("BossF_OraSar", 1, cx, cy, 1.0);
        DrawPicture("BossF_OraSar", 2, w - 40, cy, 1.0);
    }
    if (emblemAlpha != 0) {
        SetBlendMode(BlendAlpha, emblemAlpha);
        DrawImageRotated(cx, cy, 1.0, barAngle * kDegToRad, GetEventPicture("BossF_FS"), 1, 0);
    }
    if (wordAlpha != 0) {
        SetBlendMode(BlendAlpha, wordAlpha);
        for (int k = 0; k < kWords; ++k) {
            if (c < kWordSteps[k].shows) continue;
            const WordScale& s = wordScales[static_cast<size_t>(k)];
            DrawImageRotatedPivotXY(cx, cy + kWordSteps[k].y, 256, 64, s.x, s.y, 0.0,
                                    GetEventPicture("BossF_Are", k), 1, 0);
        }
    }
}
