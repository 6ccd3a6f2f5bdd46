// The three sisters' introduction in section "Boss3", timed on the stage frame. Four cards, each
// painted into a picture of its own and laid turned, scaled and faded on the play centre: the
// three names arrive one after another, tilt aside and spin away; white streaks sweep the
// screen; each sister's portrait unfolds, drifts and fades in turn; last all three with their
// family name, with a strong shake. Black lines rain over the play area throughout, coloured
// lines flicker inside the cards. Made when the script sees 1860; ends at 2715.
#pragma once

#include <array>
#include <vector>

#include "game/game_event.h"
#include "platform/kit.h"

// A line of the rain, the streaks or a card: its place across (x of an upright line, y of a
// level one), its life, which is also its thickness, and its colour.
struct Boss3Line {
    int position;
    int life;
    int colour;  // 0xRRGGBB
};

struct Boss3Card {
    std::vector<Boss3Line> lines;
    ImageHandle image = 0;  // its own picture; 0 until made
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;  // degrees
    int alpha = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int portrait = 0;  // 0 the name text, 1 the portrait
    double glowScale = 1.0;
    int glowAlpha = 0;
    int frameCount = -1;  // the overlay's flicker; -1 before the portrait
};

class cEventBoss3Name : public cEventBase {
public:
    static constexpr int kEndFrame = 2715;
    static constexpr int kCards = 4;
    static constexpr int kCardSide = 1024;

    explicit cEventBoss3Name(const int* stageFrame);
    ~cEventBoss3Name() override;
    cEventBoss3Name(const cEventBoss3Name&) = delete;
    cEventBoss3Name& operator=(const cEventBoss3Name&) = delete;

    bool Update() override;
    void Draw() override;

    std::vector<Boss3Line> rain;     // upright, over the play area
    std::vector<Boss3Line> streaks;  // level, across the screen
    int alpha = 255;                 // of the rain and the streaks
    std::array<Boss3Card, kCards> cards;

private:
    void MakeCardImages(int f);
    void UpdateRain(int f);
    void UpdateNameTexts(int f);
    void UpdateStreaks(int f);
    void UpdatePortraits(int f);
    void UpdateFamilyCard(int f);
    void PaintCard(int index);
};
