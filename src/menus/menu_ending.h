// The ending after the final section of the full route: the story in white lines over black, a
// fade to white, the credits in black lines on white, a fade back to black, all to the ending
// music. Holding the function action runs it sixteen times as fast. When it is over the game
// ends and asks whether to keep the replay.
#pragma once

#include <cstdint>
#include <span>

#include "game/menu_system.h"
#include "platform/kit.h"

// One line of the roll: shown while its window (start..end) is open, centred on the play centre
// and yOffset below it, in font (an index of the font table).
struct EndingLine {
    int start = 0;
    int end = 0;
    int yOffset = 0;
    int font = 0;
    const char* text = "";
};

class cMenu_Ending : public cMenuTask {
public:
    static constexpr int kLastFrame = 15500;
    static constexpr int kMusicFrame = 100;
    static constexpr int kMusicTrack = 17;

    // The lines in time order; the lines of one window follow each other.
    static std::span<const EndingLine> Story();
    static std::span<const EndingLine> Credits();

    bool Update() override;
    void Draw() override;

    // True while start <= counter <= end. On the window's first and last 60 frames it also
    // sets the text alpha, so a window's lines fade in and out; it is 0 at every boundary.
    bool IsInWindow(int start, int end);

    // Both alphas are worked out during a Draw and used from the next one.
    int whiteAlpha = 0;
    int textAlpha = 0;
    // Set once the ending music has been asked for.
    uint8_t musicStarted = 0;

private:
    // Draws the lines whose window is open, asking IsInWindow once per window.
    void DrawLines(std::span<const EndingLine> lines, ColorValue color, ColorValue edgeColor);
};
