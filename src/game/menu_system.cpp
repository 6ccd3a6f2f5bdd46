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

cMenuMgr* g_pMenuMgr = nullptr;
uint8_t g_QuitRequest = 0;

void cMenuTask::DrawCursorBar(int y, int alpha, int height) {
    const int swing = static_cast<int>(55.0 * std::sin(phase * kDegToRad));
    SetBlendMode(BlendAlpha, alpha + swing - 55);
    DrawRect(0, y, cScreenGeometry::GetInstance().screenWidth, y + height, 0x7D7D00, 1);
    SetBlendMode(BlendAlpha, alpha);
    phase -= 10;
    if (phase <= 0) phase = 360;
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
    if (tasks.empty()) {
        // The result screen waits for a living player: a section that ends during a miss shows
        // its result once the player is back.
        const PlayerView player = GetPlayerView();
        if (player.present && player.life != 0 && stageClearPending) {
            stageClearPending = 0;
            gameRunsUnderMenu = 1;
            tasks.push_back(MakeMenuStageClear(clearSection, clearFlag != 0));
            backdropAlpha = 0;
        }
        return false;
    }

    tasks.back()->Update();
    if (popRequest) {
        popRequest = 0;
        if (!tasks.empty()) tasks.pop_back();
    }
    if (clearRequest) {
        clearRequest = 0;
        ClearTasks();
    }
    if (sceneChangeRequest) {
        sceneChangeRequest = 0;
        SceneChange(sceneId, sceneFlag != 0);
    }
    if (retryRequest) {
        retryRequest = 0;
        GetGameControl().Retry();
    }
    return !gameRunsUnderMenu;
}

bool cMenuSystem::Draw() {
    if (tasks.empty()) return false;
    if (backdropAlpha != 0) {
        SetBlendMode(BlendAlpha, backdropAlpha);
        DrawImage(0, 0, GetHandle("System_TitleBack"), 1);
    }
    SetBlendMode(BlendAlpha, 255);
    tasks.back()->Draw();
    return true;
}

void cMenuSystem::PushWeakup() {
    cScoreSystem::GetInstance().ShowDisplay(false, false);
    tasks.push_back(MakeMenuWeakup());
    backdropAlpha = 0;
}

bool cMenuSystem::PushPause() {
    if (!pauseAllowed || !tasks.empty()) return false;
    gameRunsUnderMenu = 0;
    tasks.push_back(MakeMenuPause());
    backdropAlpha = 0;
    return true;
}

void cMenuSystem::RequestContinue() {
    gameRunsUnderMenu = 0;
    tasks.push_back(MakeMenuContinue());
    backdropAlpha = 0;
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
    tasks.clear();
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
    popRequest = 0;
    clearRequest = 0;
    retryRequest = 0;
    sceneChangeRequest = 0;
    sceneId = 0;
    sceneFlag = 0;
    backdropAlpha = 255;
    ResetForSection(true);
}

void cMenuSystem::SceneChange(int id, bool flag) {
    gameRunsUnderMenu = 0;
    cGameControl& game = GetGameControl();
    game.End();
    ClearTasks();

    cSoundSystem& sound = cSoundSystem::GetInstance();
    if (game.IsReplay()) {
        // Back from a playback: the title music from its start, and the replay list again.
        sound.HaltBgm();
        sound.PlayBgm(0, 0, true, false);
        tasks.push_back(MakeMenuTitle());
        tasks.push_back(MakeMenuTitleMenu());
        tasks.push_back(MakeMenuTitleReplaySelect(true));
        backdropAlpha = 100;
        return;
    }
    if (flag) {
        tasks.push_back(MakeMenuReplaySaveAsk());
        return;
    }
    sound.PlayBgm(0, 0, true, false);
    if (id == 0 || id == 2) {
        tasks.push_back(MakeMenuTitle());
        backdropAlpha = 255;
    } else if (id == 1) {
        tasks.push_back(MakeMenuTitle());
        tasks.push_back(MakeMenuTitleMenu());
        tasks.push_back(MakeMenuTitlePractice());
        backdropAlpha = 100;
    }
}
