// A busy frame of play: the player in fever, holding the shot and the fish spell, with 300 player
// shots, 2,000 items homing in on it and 1,000 effects. One game update (the game system's, with
// every manager) and one draw pass of the play, beside the same number of plain objects that do
// nothing and draw one cell each. Shared by player_bench.cpp (headless) and player_sdl_bench.cpp
// (the real backend), which supply the three backend hooks below.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "busy_field.h"
#include "core/draw_layers.h"
#include "core/input_system.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "core/system_conf.h"
#include "enemies/zako.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "objects/effect.h"
#include "objects/item.h"
#include "objects/player.h"
#include "objects/player_shot.h"
#include "platform/kit.h"

// False when the backend cannot run here (the benchmarks then skip).
bool StartBackend();
// What follows a draw pass on the backend before the next frame: nothing headless, the frame
// handed to the screen on the real one. Not timed as the draw pass.
void FinishDrawPass();
// The backend's own counters of the draw passes run since the last call, if it keeps any.
void CountDrawPasses(benchmark::State& state);

namespace busyframe {

// The baseline: as many plain objects as the busy field has, in as many managers, on the same
// layers, each drawing one 32 x 32 cell.
struct PlainField {
    PlainField() {
        size_t counts[4] = {};
        {
            BusyField busy;
            counts[0] = cPlayer::GetInstance().live.size();
            counts[1] = cPShot::GetInstance().live.size();
            counts[2] = cItem::GetInstance().live.size();
            counts[3] = cEffect::GetInstance().live.size();
        }
        entry.handles.push_back(CreateRenderTargetImage(32, 32, 1));
        // The ship, the shots (9), the items and the effects (8).
        constexpr int kLayers[4] = {cPlayerObj::kLayer, 9, cItem::kLayer, 8};
        for (int m = 0; m < 4; ++m) {
            for (size_t i = 0; i < counts[m]; ++i) {
                auto obj = std::make_shared<cObjBase>();
                obj->Init(kLayers[m], obj, 185.0 + static_cast<double>(i * 37 % 430),
                          20.0 + static_cast<double>(i * 29 % 560), 0.0, 0.0, 200, BlendAlpha,
                          &entry, 0, 1.0);
                managers[m].AddObj(obj);
            }
            managers[m].Flush();
        }
    }
    ~PlainField() {
        for (cMasterBase& manager : managers) manager.Clear();
        DeleteHandle(entry.handles[0]);
        entry.handles.clear();
        ClearDrawLayers();
    }
    size_t Count() const {
        size_t total = 0;
        for (const cMasterBase& manager : managers) total += manager.live.size();
        return total;
    }
    void Update() {
        ResetDrawLayerCounts();
        for (cMasterBase& manager : managers) manager.UpdateAll();
        for (cMasterBase& manager : managers) manager.Flush();
    }

    cImgData entry{"Bench"};
    cMasterBase managers[4];
};

inline void CountBusy(benchmark::State& state) {
    state.counters["shots"] = static_cast<double>(cPShot::GetInstance().live.size());
    state.counters["items"] = static_cast<double>(cItem::GetInstance().live.size());
    state.counters["effects"] = static_cast<double>(cEffect::GetInstance().live.size());
    state.counters["fish"] = static_cast<double>(CountFish());
    state.counters["fever"] = cScoreSystem::GetInstance().feverOn;
}

inline void BM_BusyUpdate(benchmark::State& state) {
    if (!StartBackend()) return state.SkipWithError("the backend did not start");
    BusyField field;
    for (auto _ : state) field.Update();
    CountBusy(state);
}

inline void BM_PlainUpdateBaseline(benchmark::State& state) {
    if (!StartBackend()) return state.SkipWithError("the backend did not start");
    PlainField field;
    for (auto _ : state) field.Update();
    state.counters["objects"] = static_cast<double>(field.Count());
}

// Draw pass timed by hand, so that what the backend does after it stays out.
template <typename Draw>
void TimeDrawPasses(benchmark::State& state, Draw draw) {
    for (auto _ : state) {
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        const auto start = std::chrono::steady_clock::now();
        draw();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        FinishDrawPass();
    }
    CountDrawPasses(state);
}

inline void BM_BusyDraw(benchmark::State& state) {
    if (!StartBackend()) return state.SkipWithError("the backend did not start");
    BusyField field;
    TimeDrawPasses(state, [] { cGameSystem::GetInstance().Draw(false, true); });
    CountBusy(state);
}

inline void BM_PlainDrawBaseline(benchmark::State& state) {
    if (!StartBackend()) return state.SkipWithError("the backend did not start");
    PlainField field;
    field.Update();
    TimeDrawPasses(state, [] { DrawLayers(true); });
    state.counters["objects"] = static_cast<double>(field.Count());
}

}  // namespace busyframe

BENCHMARK(busyframe::BM_BusyUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(busyframe::BM_PlainUpdateBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(busyframe::BM_BusyDraw)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(busyframe::BM_PlainDrawBaseline)->Unit(benchmark::kMicrosecond)->UseManualTime();
