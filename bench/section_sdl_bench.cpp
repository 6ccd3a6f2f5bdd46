// The traced frames of the sections on the real backend: a game played up to the frame by the
// scripted pilot (its keys given to the input system as a pad would), then that frame's draw pass
// again and again, warmed up. Reports the GL draws the kit's own counter counts, the draw pass's
// wall and CPU time, and the same for a calm frame of few objects as the baseline. Needs an X
// display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "../tests/support/section_pilot.h"
#include "bench_timing.h"
#include "core/input_system.h"
#include "game/stage_system.h"
#include "platform/sdl/sdl_stats.h"
#include "section_runs.h"

namespace {

using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(800, 600, 32, 60);
        SetWindowCaption("section bench");
        ChangeWindowMode(1);
        if (InitializeKit() != 0) return false;
        benchsections::LoadSectionTables();
        return true;
    }();
    return ok;
}

// The game being played and how far it has got; a later frame of the same run goes on from here.
const benchsections::SectionRun* g_Run = nullptr;

// Plays the run's section from its start (or from where it stands) up to the frame, without
// drawing: the draw pass keeps nothing of the game. false when the game ends first.
bool PlayTo(const benchsections::SectionRun& run, int frame) {
    cStageSystem& stage = cStageSystem::GetInstance();
    if (g_Run != &run || stage.frame.Get() > frame) {
        benchsections::StartSection(run);
        g_Run = &run;
    }
    cGameSystem& game = cGameSystem::GetInstance();
    cInputSystem& input = cInputSystem::GetInstance();
    testsupport::cSectionPilot pilot;
    for (int updates = 0; stage.frame.Get() < frame; ++updates) {
        if (updates > 30000 || !game.playing) return false;
        benchsections::TakeFullRoute(run, stage.frame.Get());
        input.Poll();
        if (!run.piloted) {
            if (const auto ship = cPlayer::GetPlayerObj()) ship->disabled = 1;
        } else {
            const uint32_t actions = pilot.ChooseActions();
            input.deviceMask = actions;
            for (int a = 0; a < kActionCount; ++a) {
                const bool held = ((actions >> a) & 1u) != 0;
                input.deviceHold[a] = held ? std::min(input.deviceHold[a] + 1, 999) : 0;
            }
        }
        if (!cMenuSystem::GetInstance().Update()) game.Update(false);
    }
    return true;
}

void DrawFrame(benchmark::State& state, const benchsections::SectionRun& run, int frame) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    if (!PlayTo(run, frame)) {
        state.SkipWithError("the game ended before the frame");
        return;
    }
    cGameSystem& game = cGameSystem::GetInstance();
    // Warmed up: the first draws compile shaders and fill caches.
    for (int i = 0; i < 10; ++i) {
        game.Draw(false, true);
        PresentFrame();
        PumpWindowMessages();
    }
    double wall = 0, cpu = 0, gl = 0, draws = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        kit::sdl::ResetDrawCalls();
        game.Draw(false, true);
        PresentFrame();
        cpu += ThreadCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gl += kit::sdl::GlSecondsSinceReset();
        draws += kit::sdl::DrawCallsLastFrame();
        PumpWindowMessages();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["gl_draws"] = draws / frames;
    state.counters["draw_pass_ms"] = wall * 1000.0 / frames;
    state.counters["draw_pass_cpu_ms"] = cpu * 1000.0 / frames;
    state.counters["draw_gl_ms"] = gl * 1000.0 / frames;
    state.counters["objects"] =
        static_cast<double>(cBullet::GetInstance().live.size() + cLaser::GetInstance().live.size() +
                            cZako::GetInstance().live.size() + cEffect::GetInstance().live.size() +
                            cItem::GetInstance().live.size() + cPShot::GetInstance().live.size());
}

// The baseline: an early frame of Session2, few objects on screen.
void BM_Session2CalmFrame(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession2, 1000);
}
void BM_Session2Frame15320(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession2, 15320);
}
void BM_Session3Frame10390(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession3, 10390);
}

BENCHMARK(BM_Session2CalmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session2Frame15320)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session3Frame10390)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
