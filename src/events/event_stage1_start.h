// The opening of Session1, timed on the stage frame over its first 740 frames: a turning light
// and the section title, two caption lines, a title marquee between two black bands, the
// heroine with a colour wipe, three ready lines and the fever word, over falling black stripes
// and with screen shakes.
#pragma once

#include <array>
#include <vector>

#include "game/game_event.h"

// One animated piece of the opening; what each field means for a piece is in the Update rules.
struct Stage1Element {
    int x = 0;  // position, or the marquee's scroll
    int y = 0;
    int band = 0;        // half-height of the piece's black band
    int alpha = 0;       // 0: the piece is not drawn
    double scale = 0.0;  // of its light (of the picture for the heroine and the fever word)
    int lightX = 0;
    int lightAlpha = 0;  // additive alpha of the heroine's light
};

// A black stripe down the play area that narrows as it counts down.
struct Stage1Stripe {
    int x = 0;
    int countdown = 20;
};

class cEventStage1Start : public cEventBase {
public:
    static constexpr int kEndFrame = 740;
    // Pieces, by index.
    static constexpr int kTitle = 0;
    static constexpr int kCaption1 = 1;
    static constexpr int kCaption2 = 2;
    static constexpr int kMarquee = 3;
    static constexpr int kHeroine = 4;
    static constexpr int kReady1 = 5;     // ready lines 5, 6 and 7
    static constexpr int kFeverWord = 9;  // 8 is never used

    explicit cEventStage1Start(const int* stageFrame) : cEventBase(stageFrame) {}

    bool Update() override;
    void Draw() override;

    int countdown = 200;  // the heroine's wipe hue, counting down while she rises
    std::vector<Stage1Stripe> stripes;
    std::array<Stage1Element, 10> elements{};

private:
    void UpdateStripes(int frame);
    void UpdateTitle(int frame);
    void UpdateCaptions(int frame);
    void UpdateMarquee(int frame);
    void UpdateHeroine(int frame);
    void UpdateReadyLines(int frame);
    void UpdateFeverWord(int frame);
    void UpdateShake(int frame);

    void DrawLight(int x, int y, double scale, int frame);
    void DrawTitle(int frame);
    void DrawCaptions(int frame);
    void DrawMarquee();
    void DrawHeroine(int frame);
    void DrawReadyLines(int frame);
    void DrawFeverWord();
};
