// The traced frames on the real backend: a section's game played up to the frame by the scripted
// pilot (its keys given to the input system as a pad would), or the busy frame of play, then that
// frame's draw pass again and again, warmed up. Reports the GL draws the kit's own counter counts,
// the draw pass's wall and main-thread CPU time (and, of that CPU, the game's own draw calls before
// the frame is handed over: game_cpu_ms), and the same for a calm frame of few objects as the
// baselines. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "bench_timing.h"
#include "busy_field.h"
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

// The game's draw pass as it stands, again and again.
void MeasureDrawPasses(benchmark::State& state) {
    cGameSystem& game = cGameSystem::GetInstance();
    // Warmed up: the first draws compile shaders and fill caches.
    for (int i = 0; i < 10; ++i) {
        game.Draw(false, true);
        PresentFrame();
        PumpWindowMessages();
    }
    double wall = 0, cpu = 0, gl = 0, draws = 0, gameCpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        kit::sdl::ResetDrawCalls();
        game.Draw(false, true);
        gameCpu += ThreadCpuSeconds() - cpuStart;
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
    state.counters["game_cpu_ms"] = gameCpu * 1000.0 / frames;
    state.counters["objects"] =
        static_cast<double>(cBullet::GetInstance().live.size() + cLaser::GetInstance().live.size() +
                            cZako::GetInstance().live.size() + cEffect::GetInstance().live.size() +
                            cItem::GetInstance().live.size() + cPShot::GetInstance().live.size());
}

void DrawFrame(benchmark::State& state, const benchsections::SectionRun& run, int frame) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    if (!benchsections::PlayTo(run, frame)) {
        state.SkipWithError("the game ended before the frame");
        return;
    }
    MeasureDrawPasses(state);
}

// The baselines: an early frame of Session2, few objects on screen, and a frame of its waves
// that took 65 GL draws before pictures shared pages and sprites shared draws.
void BM_Session2CalmFrame(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession2, 1000);
}
void BM_Session2Frame4020(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession2, 4020);
}
void BM_Session2Frame15320(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession2, 15320);
}
void BM_Session3Frame10390(benchmark::State& state) {
    DrawFrame(state, benchsections::kSession3, 10390);
}
void BM_BusyPlayerFrame(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    busyframe::BusyField field;
    MeasureDrawPasses(state);
}

BENCHMARK(BM_Session2CalmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session2Frame4020)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session2Frame15320)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session3Frame10390)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BusyPlayerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
