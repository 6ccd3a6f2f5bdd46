// The menu stack: every screen outside the play itself, of which only the top one runs. Screens
// change the stack only through requests that the stack carries out after the top screen's
// update; the stack also decides whether the game keeps running underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/img_library.h"

class cMenuTask {
public:
    virtual ~cMenuTask() = default;
    // The stack ignores the result.
    virtual bool Update() { return true; }
    virtual void Draw() {}

    // A bar across the screen at y, height tall, whose alpha swings between alpha - 110 and
    // alpha; the swing advances one step per call.
    void DrawCursorBar(int y, int alpha, int height);

    int cursor = 0;
    int counter = 0;
    int spare = 0;
    int phase = 255;  // the cursor bar's pulse angle
};

// What the screens see of the stack.
class cMenuMgr {
public:
    // After the top screen's update the stack changes the scene: id is the ended game's mode,
    // flag asks to save a replay.
    void RequestSceneChange(int id, bool flag) {
        sceneChangeRequest = 1;
        sceneId = id;
        sceneFlag = flag ? 1 : 0;
    }

    std::vector<std::unique_ptr<cMenuTask>> tasks;  // the top is the last
    uint8_t popRequest = 0;
    uint8_t clearRequest = 0;
    uint8_t retryRequest = 0;
    uint8_t sceneChangeRequest = 0;
    int sceneId = 0;        // the ended game's mode: 0 full game, 1 practice, 2 Extra
    uint8_t sceneFlag = 0;  // ask to save a replay
    int backdropAlpha = 255;
};

extern cMenuMgr* g_pMenuMgr;

class cMenuSystem : public cImgLibrary, public cMenuMgr {
public:
    static cMenuSystem& GetInstance();

    cMenuSystem();
    ~cMenuSystem() override;

    // True when the game must not be updated this frame.
    bool Update();
    // False with an empty stack.
    bool Draw();
    void PushWeakup();
    // Only with pause allowed and no screen open.
    bool PushPause();
    void RequestContinue();
    // The section is over; the result screen follows once no screen is open and the player
    // lives.
    void RequestStageClear(int section, int flag);
    void ClearTasks();
    void SceneChange(int id, bool flag);
    // A section starts: the game runs only with no screen open, no result is pending.
    void ResetForSection(bool pauseAllowedInSection);
    // No screen, no request, no pending result: the stack as the program starts.
    void ResetStack();

    uint8_t gameRunsUnderMenu = 0;
    uint8_t pauseAllowed = 1;
    uint8_t stageClearPending = 0;
    int clearSection = 0;
    int clearFlag = 0;
};
