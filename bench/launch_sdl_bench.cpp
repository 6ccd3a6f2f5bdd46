// Launch to the first presented frame: the real program on the generated data set beside a bare
// SDL2 + OpenGL 3.3 program, each a child process under the current display, taking turns in
// every round. The game is told to end right after the frame (TOVRA_EXIT_AFTER_FRAMES) and runs
// in a folder of its own whose settings ask for a window, so no question holds it up. Peak memory
// is each child's high-water resident size (VmHWM), from the kernel's accounting of the child.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "child_process.h"
#include "game_folder.h"
#include "menus/menu_weakup.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kGame = TOVRA_RUN_DIR "/tovraaaaaaak";
constexpr const char* kBare = TOVRA_BARE_GL_WINDOW;
// The boot splash's frames and one second of the title after it.
constexpr int kTitleFrames = cMenu_Weakup::kLastFrame + 1 + 60;

struct Launch {
    bool ok = false;
    double ms = 0.0;
    double peakMiB = 0.0;
};

// Runs program in folder with extra environment variables; its wall time to its end and its peak.
Launch Run(const std::string& program, const std::string& folder,
           const std::vector<std::string>& extra) {
    child::cChildProcess::Launch how;
    how.program = program;
    how.folder = folder;
    how.environment = child::EnvironmentWith(extra);
    Launch launch;
    child::cChildProcess process;
    const auto start = std::chrono::steady_clock::now();
    if (!process.Start(how)) return launch;
    const int status = process.WaitForEnd();
    launch.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    launch.peakMiB = static_cast<double>(process.PeakResidentKiB()) / 1024.0;
    launch.ok = child::ChildEnd::FromWaitStatus(status).exitCode == 0;
    return launch;
}

std::string GameFolder() {
    return benchsupport::MakeGameFolder("tovra-launch").string();
}

double LoadAverage() {
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

// A program of a round: the bare one, the game, and another build of the game when
// TOVRA_LAUNCH_EARLIER names one (to compare builds in the same run).
struct Contender {
    std::string name;
    std::string path;
    bool game;
    std::vector<double> ms;  // a round each
    double peakMiB = 0.0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

double Mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

std::vector<Contender> Contenders() {
    std::vector<Contender> list = {{"bare", kBare, false}, {"game", kGame, true}};
    const char* earlier = std::getenv("TOVRA_LAUNCH_EARLIER");
    if (earlier != nullptr && *earlier != '\0') list.push_back({"earlier", earlier, true});
    return list;
}

// Every round each contender in turn, the game told to end after its frames-th frame; the median
// times and the highest peaks, each beside the bare program's. The median, because now and then
// a launch on a shared virtual machine waits far longer for fresh memory than the others (the
// mean is given too).
void RunRounds(benchmark::State& state, int frames) {
    const std::string folder = GameFolder();
    std::vector<Contender> contenders = Contenders();
    const std::vector<std::string> exitAfter = {std::string(kExitAfterFramesVariable) + "=" +
                                                std::to_string(frames)};
    double load = 0;
    int rounds = 0;
    for (auto _ : state) {
        for (Contender& c : contenders) {
            const Launch launch =
                Run(c.path, folder, c.game ? exitAfter : std::vector<std::string>{});
            if (!launch.ok) {
                state.SkipWithError((c.name + " did not reach its frame (no display?)").c_str());
                fs::remove_all(folder);
                return;
            }
            c.ms.push_back(launch.ms);
            c.peakMiB = std::max(c.peakMiB, launch.peakMiB);
        }
        load += LoadAverage();
        ++rounds;
    }
    fs::remove_all(folder);
    if (rounds == 0) return;
    const Contender& bare = contenders.front();
    for (const Contender& c : contenders) {
        state.counters[c.name + "_ms"] = Median(c.ms);
        state.counters[c.name + "_mean_ms"] = Mean(c.ms);
        state.counters[c.name + "_peak_MiB"] = c.peakMiB;
        if (&c == &bare) continue;
        state.counters[c.name + "_vs_bare"] = Median(c.ms) / Median(bare.ms);
        state.counters[c.name + "_peak_vs_bare"] = c.peakMiB / bare.peakMiB;
    }
    state.counters["load_1min"] = load / rounds;
}

// Launch to the first presented frame.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    RunRounds(state, 1);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

// The peak through the boot splash to the title; the bare program still to its first frame.
void BM_PeakMemoryAtTitle(benchmark::State& state) {
    RunRounds(state, kTitleFrames);
}
BENCHMARK(BM_PeakMemoryAtTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
