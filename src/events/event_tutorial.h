// The tutorial of section 0: eight pages over the wire grid, each unlocking part of the ship's
// controls; the pause key turns the page, holding it two seconds skips the lot.
#pragma once

#include <cstdint>
#include <string>

#include "core/frame_counter.h"
#include "game/game_event.h"

class cEventTutorial : public cEventBase {
public:
    static constexpr int kFinished = 999;
    static constexpr int kSkipHold = 120;

    cEventTutorial(const int* stageFrame, uint8_t* doneFlag);

    bool Update() override;
    void Draw() override;

    // Fade-in of both lines from frame f (a null description empties it).
    void SetLines(int f, const char* title, const char* description);
    void SetDescription(int f, const char* description);
    // True once the fade-out from frame f is over.
    bool FadeOut(int f);
    void FadeOutDescription(int f);

    uint8_t* doneFlag;
    cFrameCounter counter;
    std::string title;
    std::string description;
    int titleAlpha = 0;
    int descriptionAlpha = 0;
    int page = 0;
    int choice = 0;
    bool finishing = false;
    int endFrame = -1;
    bool nextHint = false;

private:
    void UpdatePage();
    // The next page once the player asked for it and the page has faded; true when it switched.
    bool AskNext(int minimum);
    void NextPage();
    void Finish();
    void SpawnTarget(double speed, int variant);
};
