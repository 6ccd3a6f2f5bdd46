// The one-point advice: a full-screen picture with a few lines of text at the end of a run. The
// text walks a fixed sequence for the first visits, counted in the play data, then picks at
// random. Once shown long enough any button closes it, and the game goes on with the next
// section or the scene changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/menu_system.h"

class cMenu_OnePoint : public cMenuTask {
public:
    enum Kind : int {
        kGeneral = 0,     // after a game over, or a practice clear
        kSection = 1,     // how to reach a section's hidden route
        kEnding = 2,      // how to reach the ending
        kExtraTaunt = 3,  // a game over in the Extra: she laughs
        kExtraLament = 4  // the Extra cleared: she sulks
    };
    // Frames the advice stays up whatever is pressed.
    static constexpr int kGuardFrames = 120;

    // Without continueFlag the game is over and ends here. The visit is counted at once, so
    // leaving early still counts.
    cMenu_OnePoint(int kind, bool leaveFlag, bool continueFlag);

    bool Update() override;
    void Draw() override;

    int kind;
    uint8_t leaving = 0;
    std::string text;               // lines split by "\n"
    bool leaveFlag;                 // the flag of the scene change: ask to save a replay
    bool continueFlag;              // the next section follows instead of a scene change
    const char* picture = nullptr;  // key in the menu table, or none

private:
    void ChooseAdvice();
    void HandOver();
};

std::unique_ptr<cMenuTask> MakeMenuOnePoint(int kind, bool leaveFlag, bool continueFlag = false);
