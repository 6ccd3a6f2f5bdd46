// Watching a section script from a test: the enemies it places itself (not the parts its enemies
// make in their set-up), its stage-clear requests, and hooks that run before and after it in
// every frame. Install ObservedScript<the script> as the stage runner's script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "enemies/zako.h"
#include "game/menu_system.h"
#include "game/stage_system.h"

namespace scriptobserver {

struct Placed {
    int frame;
    ZakoAddCall call;
    std::string key;
};

struct Request {
    int frame;
    int section;
    int flag;
};

inline std::vector<Placed> g_Placed;
inline bool g_InScript = false;
// Runs before the script of each frame; may steer the game the way a test needs.
inline std::function<void(int frame)> g_BeforeScript;
// Runs after the script of each frame, to look at what it did.
inline std::function<void(int frame)> g_AfterScript;
inline std::vector<Request> g_Requests;

// Only the script's own calls: the parts an enemy makes in its set-up are not its placements.
inline void RecordPlacement(const ZakoAddCall& call) {
    if (g_InScript && !call.bySetup)
        g_Placed.push_back({GetStageWork().frame.Get(), call, call.imageKey});
}

template <cStageSystem::Script kScript>
void ObservedScript(cStageSystem& stage) {
    const int frame = stage.frame.Get();
    if (g_BeforeScript) g_BeforeScript(frame);
    cMenuSystem& menu = cMenuSystem::GetInstance();
    const uint8_t pendingBefore = menu.stageClearPending;
    g_InScript = true;
    kScript(stage);
    g_InScript = false;
    if (pendingBefore == 0 && menu.stageClearPending != 0)
        g_Requests.push_back({frame, menu.clearSection, menu.clearFlag});
    // The request is taken up at once, so that a second one would show.
    menu.stageClearPending = 0;
    if (g_AfterScript) g_AfterScript(frame);
}

// Every enemy on the field is gone in this frame's manager pass, as if shot down at once: every
// wave is cleared as early as it can be.
inline void ShootEverything() {
    for (const auto& obj : cZako::GetInstance().live) obj->alive = 0;
}

// No enemy leaves: no wave is ever cleared.
inline void HoldEverything() {
    for (const auto& obj : cZako::GetInstance().live) obj->minLife = 999999;
    for (const auto& obj : cZako::GetInstance().pending) obj->minLife = 999999;
}

}  // namespace scriptobserver
