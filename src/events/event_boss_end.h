// A boss's defeat: the whole screen flashes white while the boss's smiling portrait swells from
// the play centre and fades, then the white fades out again. And the final boss's ending, a slow
// fade of the whole screen to black and back. Both count their own frames.
#pragma once

#include "core/img_library.h"
#include "game/game_event.h"

class cEventBossEnd : public cEventBase {
public:
    // bossType: 1 first, 2 second, 3 third (one per sister), 4 final, 5 extra. Any other gives
    // a short flash out of full white with no portrait.
    explicit cEventBossEnd(int bossType);

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int flashAlpha = 0;
    int pictureAlpha = 250;
    double pictureScale = 0.0;
    int flashInFrames;  // A: the white comes in over these
    int pictureFrames;  // B: the portrait swells and fades over these
    int flashOutStart;  // C: the white fades from here over 20 frames; ends 30 frames on
    cImgData* picture;  // null when the table lacks it: no portrait
};

// Lives 401 updates: black in over 150 frames, held for 30, out over 100, then nothing.
class cEventBossFinal_Ora : public cEventBase {
public:
    static constexpr int kLastFrame = 400;

    bool Update() override;
    void Draw() override;

    int counter = 0;
    int alpha = 0;
};
