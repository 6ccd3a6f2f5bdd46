// The menu stack: every screen outside the play itself, of which only the top one runs. Screens
// change the stack only through its operations: a push, which holds at once, and requests that
// the stack carries out after the top screen's update. The stack also decides whether the game
// keeps running underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/img_library.h"
#include "game/play_params.h"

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

// The requests a screen leaves during its update; the stack carries them out right after it.
struct MenuRequests {
    uint8_t pop = 0;
    uint8_t clear = 0;
    uint8_t retry = 0;
    uint8_t sceneChange = 0;
    PlayMode sceneId = PlayMode::FullGame;  // the ended game's mode
    uint8_t sceneFlag = 0;                  // ask to save a replay
};

// What the screens see of the stack: they push screens and leave requests, and the stack alone
// changes its list.
class cMenuMgr {
public:
    // The screen is the top at once: drawn in this frame, updated from the next.
    void PushTask(std::unique_ptr<cMenuTask> task);
    // After the top screen's update the top screen goes, but only with another under it: the
    // last screen never leaves this way.
    void RequestPop();
    // After the top screen's update every screen goes.
    void RequestClear();
    // After the top screen's update (and any clear or scene change) the game restarts.
    void RequestRetry();
    // After the top screen's update the stack changes the scene: id is the ended game's mode,
    // flag asks to save a replay.
    void RequestSceneChange(PlayMode id, bool flag);
    // The title's picture under the top screen at this alpha; 0 shows none.
    void SetBackdropAlpha(int alpha);

    bool IsEmpty() const { return m_Tasks.empty(); }
    // Null with an empty stack.
    cMenuTask* GetTop() const { return m_Tasks.empty() ? nullptr : m_Tasks.back().get(); }
    // From the bottom up.
    const std::vector<std::unique_ptr<cMenuTask>>& GetTasks() const { return m_Tasks; }
    const MenuRequests& GetRequests() const { return m_Requests; }
    int GetBackdropAlpha() const { return m_BackdropAlpha; }

protected:
    std::vector<std::unique_ptr<cMenuTask>> m_Tasks;  // the top is the last
    MenuRequests m_Requests;
    int m_BackdropAlpha = 255;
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
    // The ended game's mode picks the screens: the title after a full game or the Extra, the
    // practice menu after a practice, and none for a mode the game does not know.
    void SceneChange(PlayMode id, bool flag);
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
