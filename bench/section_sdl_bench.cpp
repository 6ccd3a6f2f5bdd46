// The traced frames on the real backend: a section's game played up to the frame by the scripted
// pilot (its keys given to the input system as a pad would), or the busy frame of play, then that
// frame's draw pass again and again, warmed up. Reports the GL draws the kit's own counter counts,
// the draw pass's wall and main-thread CPU time (and, of that CPU, the game's own draw calls before
// the frame is handed over: game_cpu_ms), and the same for a calm frame of few objects as the
// baselines. Then whole frames as the main loop draws them (the game, the score display, the
// events and the menus into the game screen, and that onto the back buffer) in the whole
// process's CPU, the driver's threads with it: a run of Session2's densest frames, the first
// frames of the runs where a laser's rays once split the draws most, and the title.
// The program starts as the game does, in a folder of its own. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/program.h"
#include "bench_timing.h"
#include "busy_field.h"
#include "game_folder.h"
#include "platform/sdl/sdl_stats.h"
#include "section_runs.h"

namespace {

namespace fs = std::filesystem;
using benchtiming::ProcessCpuSeconds;
using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

// The game's folder for the run, gone at exit after the game-wide objects have written their
// files into it.
fs::path g_Folder;

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(g_Folder, ignored);
}

// The program's own start-up: every table, the shaders, the screen system and its game screen.
bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        g_Folder = benchsupport::MakeGameFolder("tovra-section-bench");
        std::atexit(RemoveFolder);
        fs::current_path(g_Folder);
        return StartProgram() == 0;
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

// The whole process's CPU a frame of these frames, with this thread's and the GL draws.
struct WholeFrames {
    double processCpu = 0, threadCpu = 0, draws = 0;
    int mostDraws = 0, frames = 0;

    void Add(double process, double thread) {
        processCpu += process;
        threadCpu += thread;
        const int d = kit::sdl::DrawCallsLastFrame();
        draws += d;
        mostDraws = std::max(mostDraws, d);
        ++frames;
    }
    void Report(benchmark::State& state) const {
        if (frames == 0) return;
        state.counters["process_cpu_ms"] = processCpu * 1000.0 / frames;
        state.counters["thread_cpu_ms"] = threadCpu * 1000.0 / frames;
        state.counters["gl_draws"] = draws / frames;
        state.counters["most_gl_draws"] = mostDraws;
        state.counters["frames"] = frames;
    }
};

// A run of frames, each played to (untimed) and drawn whole, the first time to warm up and then
// kRedraws times.
void MeasureWholeFrames(benchmark::State& state, const benchsections::SectionRun& run, int from,
                        int to) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    constexpr int kRedraws = 3;
    WholeFrames whole;
    for (auto _ : state) {
        for (int frame = from; frame <= to; ++frame) {
            if (!benchsections::PlayTo(run, frame)) {
                state.SkipWithError("the game ended before the frame");
                return;
            }
            benchsections::DrawWholeFrame();
            for (int i = 0; i < kRedraws; ++i) {
                const double process = ProcessCpuSeconds(), thread = ThreadCpuSeconds();
                benchsections::DrawWholeFrame();
                whole.Add(ProcessCpuSeconds() - process, ThreadCpuSeconds() - thread);
            }
        }
    }
    whole.Report(state);
}

// Runs of whole frames: Session2's densest, and the first frames of the runs that took the most
// draws while a laser's rays were drawn apart from the pages (lasers, their rays and bullets in
// turn in layer order).
struct FrameRun {
    const char* name;
    const benchsections::SectionRun* run;
    int from, to;
};
const FrameRun kFrameRuns[] = {
    {"BM_Session2Frames15300To15330", &benchsections::kSession2, 15300, 15330},
    {"BM_RaysSession2", &benchsections::kSession2, 20093, 20102},
    {"BM_RaysBoss1", &benchsections::kBoss1, 3396, 3405},
    {"BM_RaysFinal11372", &benchsections::kFinal, 11372, 11381},
    {"BM_RaysFinal17455", &benchsections::kFinal, 17455, 17464},
    {"BM_RaysExtra7251", &benchsections::kExtra, 7251, 7260},
    {"BM_RaysExtra9970", &benchsections::kExtra, 9970, 9979},
    {"BM_RaysExtra12196", &benchsections::kExtra, 12196, 12205},
};

// The title as the boot splash leaves it, a frame being the menus' update and the whole frame.
void BM_TitleFrames(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    cMenuSystem& menus = cMenuSystem::GetInstance();
    cGameSystem::GetInstance().ResetToIdle();
    menus.ResetStack();
    menus.SceneChange(PlayMode::FullGame, false);
    // Past the title's fade-in, warmed up.
    for (int i = 0; i < 120; ++i) {
        menus.Update();
        benchsections::DrawWholeFrame();
    }
    WholeFrames whole;
    for (auto _ : state) {
        const double process = ProcessCpuSeconds(), thread = ThreadCpuSeconds();
        menus.Update();
        benchsections::DrawWholeFrame();
        whole.Add(ProcessCpuSeconds() - process, ThreadCpuSeconds() - thread);
    }
    whole.Report(state);
}

BENCHMARK(BM_Session2CalmFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session2Frame4020)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session2Frame15320)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Session3Frame10390)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_BusyPlayerFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_TitleFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    for (const FrameRun& r : kFrameRuns) {
        benchmark::RegisterBenchmark(
            r.name,
            [r](benchmark::State& state) { MeasureWholeFrames(state, *r.run, r.from, r.to); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) EndProgram();
    return 0;
}
