// A busy field of effects (explosions, flashes, rings, a running charge-up) in its steady state:
// one game update of the effect manager and the draw pass of what it filed, beside the same
// number of plain objects as the baseline, on the headless backend.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/draw_layers.h"
#include "core/master_base.h"
#include "core/screen_geometry.h"
#include "objects/effect.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"

namespace {

void SetUpGeometry() {
    SetScreenMode(800, 600, 32, 60);
    cScreenGeometry& g = cScreenGeometry::GetInstance();
    g.screenWidth = 800;
    g.screenHeight = 600;
    g.playLeft = 175;
    g.playRight = 625;
    g.playBottom = 600;
    g.playCenterX = 400;
    g.playCenterY = 300;
}

// What every frame adds: one explosion, eight flashes, a ring, and a charge-up every 60 frames.
struct EffectField {
    EffectField() {
        SetUpGeometry();
        const auto previous = std::filesystem::current_path();
        std::filesystem::current_path(TOVRA_DATA_DIR);
        cEffect::GetInstance().LoadCsv("data/img/Effect/Obj_Effect.csv");
        std::filesystem::current_path(previous);
        anchor->self = anchor;
        anchor->x = 400.0;
        anchor->y = 300.0;
        SeedRandom(1);
        for (int i = 0; i < 200; ++i) Update();  // the counts settle
    }
    ~EffectField() {
        cEffect::GetInstance().Clear();
        ClearDrawLayers();
    }
    void Update() {
        cEffect& mgr = cEffect::GetInstance();
        ResetDrawLayerCounts();
        mgr.UpdateAll();
        const double x = 200.0 + frame * 37 % 400, y = 50.0 + frame * 53 % 500;
        cEffect::AddExplosion(4, false, 8, x, y);
        for (int i = 0; i < 8; ++i)
            cEffect::AddFlash(30, i % 7, 0xFFFFFF, 8, x, y, i * 45.0, 3.0, 1.0);
        cEffect::AddRipple(-10, -1, x, y, 0.5);
        if (frame % 60 == 0) cEffect::AddCharge(60, 0, 3, false, 8, anchor, 150.0, 1.0);
        mgr.Flush();
        ++frame;
    }

    std::shared_ptr<cObjBase> anchor = std::make_shared<cObjBase>();
    int frame = 0;
};

// The baseline: as many plain objects, which do nothing in their update and draw one cell.
struct PlainField {
    explicit PlainField(size_t count) {
        SetUpGeometry();
        entry.handles.push_back(CreateRenderTargetImage(64, 64, 1));
        for (size_t i = 0; i < count; ++i) {
            auto obj = std::make_shared<cObjBase>();
            obj->Init(8, obj, 175.0 + static_cast<double>(i % 450), 300.0, 0.0, 0.0, 200, BlendAdd,
                      &entry, 0, 1.0);
            mgr.AddObj(obj);
        }
        mgr.Flush();
    }
    ~PlainField() {
        mgr.Clear();
        DeleteHandle(entry.handles[0]);
        entry.handles.clear();
        ClearDrawLayers();
    }
    void Update() {
        ResetDrawLayerCounts();
        mgr.UpdateAll();
        mgr.Flush();
    }

    cImgData entry{"Bench"};
    cMasterBase mgr;
};

void BM_EffectsUpdate(benchmark::State& state) {
    EffectField field;
    for (auto _ : state) field.Update();
    state.counters["effects"] = static_cast<double>(cEffect::GetInstance().live.size());
}
BENCHMARK(BM_EffectsUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlainUpdateBaseline(benchmark::State& state) {
    size_t count = 0;
    {
        EffectField field;
        count = cEffect::GetInstance().live.size();
    }
    PlainField field(count);
    for (auto _ : state) field.Update();
    state.counters["objects"] = static_cast<double>(field.mgr.live.size());
}
BENCHMARK(BM_PlainUpdateBaseline)->Unit(benchmark::kMicrosecond);

// The draw pass without draw records, as on the real backend.
void BM_EffectsDraw(benchmark::State& state) {
    EffectField field;
    headless::SetDrawRecording(false);
    for (auto _ : state) DrawLayers(true);
    headless::SetDrawRecording(true);
    state.counters["drawn"] = GetDrawLayerCount(8);
}
BENCHMARK(BM_EffectsDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainDrawBaseline(benchmark::State& state) {
    size_t count = 0;
    {
        EffectField field;
        count = cEffect::GetInstance().live.size();
    }
    PlainField field(count);
    field.Update();
    headless::SetDrawRecording(false);
    for (auto _ : state) DrawLayers(true);
    headless::SetDrawRecording(true);
    state.counters["drawn"] = GetDrawLayerCount(8);
}
BENCHMARK(BM_PlainDrawBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
