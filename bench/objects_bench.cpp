// One game update of a full manager (update pass, flush, layer filing) and the layered draw of
// what it filed, on the headless backend.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/draw_layers.h"
#include "core/img_library.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

constexpr int kObjects = 10000;

// About the least a bullet does in a frame: move, age, leave when far outside.
class cPlainObj : public cObjBase {
public:
    bool Update() override {
        x += vx;
        y += vy;
        ++age.count;
        if (age.count >= lifeFrames) alive = 0;
        return alive != 0;
    }
    int lifeFrames = 1 << 30;
};

void SetUpGeometry() {
    SetScreenMode(800, 600, 32, 60);
    cScreenGeometry& g = cScreenGeometry::GetInstance();
    g.SetStandardScreen();
    g.SetStandardPlayArea();
}

// A manager of kObjects live objects on layer 13, all drawn with one 16 x 16 picture.
struct Scene {
    explicit Scene(int churnPerFrame) : churn(churnPerFrame) {
        SetUpGeometry();
        entry.handles.push_back(CreateRenderTargetImage(16, 16, 1));
        mgr.live.reserve(kObjects);  // as the bullet manager reserves its list once
        for (int i = 0; i < kObjects; ++i) Spawn(i, i < churn ? 1 : 1 << 30);
        mgr.Flush();
    }
    ~Scene() {
        mgr.Clear();
        DeleteHandle(entry.handles[0]);
        entry.handles.clear();
        ClearDrawLayers();
    }
    void Spawn(int i, int lifeFrames) {
        auto obj = std::make_shared<cPlainObj>();
        obj->Init(13, obj, 175 + i % 450, (i / 450) * 27 % 600, i % 360, 0.5, 255, BlendAlpha,
                  &entry, 0, 1.0);
        obj->lifeFrames = lifeFrames;
        mgr.AddObj(obj);
    }
    void Update() {
        ResetDrawLayerCounts();
        mgr.UpdateAll();
        // With churn, as many new objects replace those that leave, so the count stays.
        for (int i = 0; i < churn; ++i) Spawn(i, 1);
        mgr.Flush();
    }

    cImgData entry{"Bench"};
    cMasterBase mgr;
    int churn;
};

void BM_UpdateFlushFile(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Update();
        benchmark::DoNotOptimize(GetDrawLayerCount(13));
    }
    state.counters["objects"] = static_cast<double>(scene.mgr.live.size());
    state.counters["filed"] = GetDrawLayerCount(13);
}
// 0: a steady field; 500: 500 objects leave and 500 arrive every frame.
BENCHMARK(BM_UpdateFlushFile)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_DrawLayers(benchmark::State& state) {
    const bool recording = state.range(0) != 0;
    Scene scene(0);
    scene.Update();
    headless::Reset();
    headless::SetDrawRecording(recording);
    for (auto _ : state) {
        DrawLayers(true);
        if (recording) {
            state.PauseTiming();
            headless::ClearDrawCalls();
            state.ResumeTiming();
        }
    }
    headless::SetDrawRecording(true);
    state.counters["drawn"] = GetDrawLayerCount(13);
}
// 0: the kit path without recording (as on the real backend); 1: with draw records kept.
BENCHMARK(BM_DrawLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
