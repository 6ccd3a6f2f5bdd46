// The opening of section "Final", 2400 frames before the final boss fights: on a white screen
// faint text scrolls and five captions fade in and out; a burst of lines, the title with an
// expanding echo and a strong shake; the boss's cut-in and name, then the heroine's; stripes and
// bars, a turning bar that thickens until it covers the screen while three words shoot in; then
// everything fades out. Painted whole into a picture of the screen's size, laid over the game
// screen at the overall alpha. Counts its own frames; lives 2401 updates.
#pragma once

#include <array>
#include <vector>

#include "game/game_event.h"
#include "platform/kit.h"

// A line that thins out over its life.
struct BossFLine {
    int age = 0;
    int life = 0;
    int width = 0;  // now
    int startWidth = 0;
    int colour = 0;  // 0xRRGGBB
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A cut-in with its name plate.
struct BossFCutIn {
    int alpha = 0;
    int x = 0;
    int nameAlpha = 0;
};

class cEventBossFStart : public cEventBase {
public:
    static constexpr int kLastFrame = 2400;
    static constexpr int kWords = 3;

    cEventBossFStart();
    ~cEventBossFStart() override;
    cEventBossFStart(const cEventBossFStart&) = delete;
    cEventBossFStart& operator=(const cEventBossFStart&) = delete;

    bool Update() override;
    void Draw() override;

    ImageHandle image;  // -1 when it could not be made: nothing is drawn
    int overallAlpha = 255;
    int counter = 0;
    int bandAlpha = 255;  // a white band across the centre, the whole screen at first
    int bandHalfHeight = 300;
    int textScroll = 0;
    int textAlpha = 10;
    int burstAlpha = 0;
    int captionRow = 0;
    int captionAlpha = 0;
    int captionY = 0;
    int titleAlpha = 0;
    double echoScale = 1.0;
    int echoAlpha = 0;
    BossFCutIn boss;
    BossFCutIn heroine;
    std::vector<BossFLine> lines;
    int barAlpha = 0;
    int sideBarAlpha = 0;
    double barAngle = 0.0;  // degrees
    int barThickness = 0;
    int barColour = 0;  // 0xRRGGBB
    int trioAlpha = 0;
    int emblemAlpha = 0;
    int wordAlpha = 0;
    struct WordScale {
        double x = 0.0, y = 0.0;
    };
    std::array<WordScale, kWords> wordScales{};

private:
    void UpdateCaptions(int c);
    void UpdateTitle(int c);
    void UpdateCutIns(int c);
    void UpdateBars(int c);
    void UpdateWords(int c);
    void UpdateLines();
    void AddLine(int colour, int x1, int y1, int x2, int y2);

    void DrawOpening(int c);
    void DrawCutIns();
    void DrawStripes(int c);
    void DrawClosing(int c);
};
