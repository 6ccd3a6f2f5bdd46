/*
 * Keeps a stack of menu screens over the play, of which only the top is updated and drawn each
 * frame. Screens reach it through g_pMenuMgr, which the singleton sets when it is constructed.
 * Pop, clear, scene-change and retry requests left during the top screen's update are carried out
 * right after it, in that order. With the stack empty, Update watches for a pending section
 * result. gameRunsUnderMenu decides whether the play keeps running beneath an open screen.
 */
#include "game/menu_system.h"

#include <cmath>

#include "core/game_math.h"
#include "core/screen_geometry.h"
#include "core/sound_system.h"
#include "game/game_control.h"
#include "game/menu_factories.h"
#include "game/player_access.h"
#include "game/quit_request.h"
#include "game/score_system.h"
#include "platform/kit.h"
#include "platform/kit_math.h"

cMenuMgr* g_pMenuMgr = nullptr;
uint8_t g_QuitRequest = 0;

void cMenuTask::DrawCursorBar(int y, int alpha, int height) {
    // phase is in degrees: at 90 the swing is 55 and the bar gets alpha, at 270 it is -55 and the
    // bar gets alpha - 110.
    const int swing = static_cast<int>(55.0 * KitSin(phase * kDegToRad));
    SetBlendMode(BlendAlpha, alpha + swing - 55);
    DrawRect(0, y, cScreenGeometry::GetInstance().screenWidth, y + height, 0x7D7D00, 1);
    // Restores the caller's alpha for the draws that follow.
    SetBlendMode(BlendAlpha, alpha);
    // From 255 the angle runs 245, ..., 5, then wraps to 360 at -5; after that one full cycle
    // takes 36 calls.
    phase -= 10;
    if (phase <= 0) phase = 360;
}

void cMenuMgr::PushTask(std::unique_ptr<cMenuTask> task) {
    m_Tasks.push_back(std::move(task));
}

void cMenuMgr::RequestPop() {
    if (m_Tasks.size() >= 2) m_Requests.pop = 1;
}

void cMenuMgr::RequestClear() {
    m_Requests.clear = 1;
}

void cMenuMgr::RequestRetry() {
    m_Requests.retry = 1;
}

void cMenuMgr::RequestSceneChange(PlayMode id, bool flag) {
    m_Requests.sceneChange = 1;
    m_Requests.sceneId = id;
    m_Requests.sceneFlag = flag ? 1 : 0;
}

void cMenuMgr::SetBackdropAlpha(int alpha) {
    m_BackdropAlpha = alpha;
}

cMenuSystem& cMenuSystem::GetInstance() {
    static cMenuSystem instance;
    return instance;
}

cMenuSystem::cMenuSystem() {
    g_pMenuMgr = this;
}

cMenuSystem::~cMenuSystem() {
    ClearTasks();
    if (g_pMenuMgr == this) g_pMenuMgr = nullptr;
}

bool cMenuSystem::Update() {
    if (m_Tasks.empty()) {
        // The result screen waits for a living player: a section that ends during a miss shows
        // its result once the player is back.
        const PlayerView player = GetPlayerView();
        // The result also waits while any screen is open; gameRunsUnderMenu = 1 keeps the play
        // updating beneath the result screen.
        if (player.present && player.life != 0 && stageClearPending) {
            stageClearPending = 0;
            gameRunsUnderMenu = 1;
            PushTask(MakeMenuStageClear(clearSection, clearFlag != 0));
            SetBackdropAlpha(0);
        }
        return false;
    }

    m_Tasks.back()->Update();
    // The pop removes whatever is on top after the update, so a screen pushed during that same
    // update is the one removed.
    if (m_Requests.pop) {
        m_Requests.pop = 0;
        if (!m_Tasks.empty()) m_Tasks.pop_back();
    }
    if (m_Requests.clear) {
        m_Requests.clear = 0;
        ClearTasks();
    }
    // SceneChange clears the stack and pushes its own screens, so after a clear in the same frame
    // its screens are what remain.
    if (m_Requests.sceneChange) {
        m_Requests.sceneChange = 0;
        SceneChange(m_Requests.sceneId, m_Requests.sceneFlag != 0);
    }
    if (m_Requests.retry) {
        m_Requests.retry = 0;
        GetGameControl().Retry();
    }
    // Read after the requests: a scene change this frame sets it to 0, so the play is held.
    return !gameRunsUnderMenu;
}

bool cMenuSystem::Draw() {
    if (m_Tasks.empty()) return false;
    if (m_BackdropAlpha != 0) {
        SetBlendMode(BlendAlpha, m_BackdropAlpha);
        DrawImage(0, 0, GetHandle("System_TitleBack"), 1);
    }
    SetBlendMode(BlendAlpha, 255);
    m_Tasks.back()->Draw();
    return true;
}

void cMenuSystem::PushWeakup() {
    cScoreSystem::GetInstance().ShowDisplay(false, false);
    PushTask(MakeMenuWeakup());
    SetBackdropAlpha(0);
}

bool cMenuSystem::PushPause() {
    if (!pauseAllowed || !m_Tasks.empty()) return false;
    gameRunsUnderMenu = 0;
    PushTask(MakeMenuPause());
    SetBackdropAlpha(0);
    return true;
}

void cMenuSystem::RequestContinue() {
    gameRunsUnderMenu = 0;
    PushTask(MakeMenuContinue());
    SetBackdropAlpha(0);
    cSoundSystem::GetInstance().StopBgm();
}

void cMenuSystem::RequestStageClear(int section, int flag) {
    clearSection = section;
    clearFlag = flag;
    stageClearPending = 1;
    LockPlayerInput();
    cScoreSystem::GetInstance().FreezeGauges();
}

void cMenuSystem::ClearTasks() {
    m_Tasks.clear();
}

void cMenuSystem::ResetForSection(bool pauseAllowedInSection) {
    gameRunsUnderMenu = 0;
    pauseAllowed = pauseAllowedInSection ? 1 : 0;
    stageClearPending = 0;
    clearSection = 0;
    clearFlag = 0;
}

void cMenuSystem::ResetStack() {
    ClearTasks();
    m_Requests = MenuRequests{};
    SetBackdropAlpha(255);
    ResetForSection(true);
}

void cMenuSystem::SceneChange(PlayMode id, bool flag) {
    gameRunsUnderMenu = 0;
    cGameControl& game = GetGameControl();
    game.End();
    ClearTasks();

    cSoundSystem& sound = cSoundSystem::GetInstance();
    // A playback is checked before flag, so ending a replay never asks to save one; the three
    // pushes leave the replay list on top.
    if (game.IsReplay()) {
        // Back from a playback: the title music from its start, and the replay list again.
        sound.HaltBgm();
        sound.PlayBgm(0, 0, true, false);
        PushTask(MakeMenuTitle());
        PushTask(MakeMenuTitleMenu());
        PushTask(MakeMenuTitleReplaySelect(true));
        SetBackdropAlpha(100);
        return;
    }
    // Only the save question is pushed; the music and the backdrop alpha are left as they were.
    if (flag) {
        PushTask(MakeMenuReplaySaveAsk());
        return;
    }
    sound.PlayBgm(0, 0, true, false);
    // Any other mode leaves the stack empty.
    if (id == PlayMode::FullGame || id == PlayMode::Extra) {
        PushTask(MakeMenuTitle());
        SetBackdropAlpha(255);
    } else if (id == PlayMode::Practice) {
        PushTask(MakeMenuTitle());
        PushTask(MakeMenuTitleMenu());
        PushTask(MakeMenuTitlePractice());
        SetBackdropAlpha(100);
    }
}
