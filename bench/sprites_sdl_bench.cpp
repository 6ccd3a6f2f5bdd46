// 10,000 turned, alpha-blended sprites of one picture per frame through the real backend, every
// turn changing each frame: the GL draw calls they take, the CPU time to hand them over and the
// whole frame's main-thread CPU; beside them the same sprites drawn by SDL's own renderer with
// SDL_RenderCopyEx, in a process of its own (two GL contexts taking turns in one process slow
// both), run right before ours in each round so both see the same machine. Frames are warmed up
// first: no shader compiles in the figures. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_stats.h"
#include "sdl_renderer_baseline.h"

namespace {

using benchtiming::Seconds;
using benchtiming::ThreadCpuSeconds;

constexpr int kSprites = 10000;
constexpr int kWarmUpFrames = 30;
constexpr int kRoundFrames = 60;  // frames measured of each renderer in a round

bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(800, 600, 32, 60);
        SetWindowCaption("sprite bench");
        ChangeWindowMode(1);
        return InitializeKit() == 0;
    }();
    return ok;
}

// A soft-edged ball with alpha, drawn once into a render target.
ImageHandle MakeSprite() {
    const ImageHandle sprite = CreateRenderTargetImage(32, 32, 1);
    if (sprite < 0) return sprite;
    SetDrawTarget(sprite);
    SetBlendMode(BlendNone, 255);
    DrawCircleShape(16, 16, 15, MakeColor(255, 160, 64), 1, 1);
    SetBlendMode(BlendAlpha, 128);
    DrawCircleShape(16, 16, 8, MakeColor(255, 255, 255), 1, 1);
    SetDrawTarget(kBackBuffer);
    return sprite;
}

int SpriteX(int i, int frame) {
    return (i * 37 + frame) % 800;
}
int SpriteY(int i) {
    return (i * 53) % 600;
}
double SpriteAngle(int i, int frame) {
    return (i + frame) * 0.01;
}

void SubmitSprites(ImageHandle sprite, int frame) {
    SetBlendMode(BlendAlpha, 192);
    for (int i = 0; i < kSprites; ++i)
        DrawImageRotated(SpriteX(i, frame), SpriteY(i), 1.0, SpriteAngle(i, frame), sprite, 1, 0);
}

using benchsupport::SdlFigures;

// SDL's renderer drawing the same sprites in this process, which has no kit: the child's part.
SdlFigures RunSdlFrames(int frames) {
    benchsupport::cSdlRendererBaseline sdl;
    if (!sdl.Start(800, 600)) return {};
    const int texture = sdl.AddTexture(32, 32, 32, SDL_BLENDMODE_BLEND, 192);
    return benchsupport::RunSdlFrames(
        sdl, kWarmUpFrames, frames, [texture](int frame, std::vector<benchsupport::SdlSprite>& s) {
            s.resize(kSprites);
            for (int i = 0; i < kSprites; ++i) {
                s[static_cast<size_t>(i)] = {
                    {SpriteX(i, frame) - 16.0f, SpriteY(i) - 16.0f, 32, 32},
                    {16, 16},
                    SpriteAngle(i, frame) * 57.29577951308232,
                    {0, 0, 32, 32},
                    texture};
            }
        });
}

std::string g_Self;  // this program, to start the SDL child with

// Ours, in rounds: each round SDL's child first, then the same number of our frames.
void BM_RotatedSpritesBesideSdl(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    const ImageHandle sprite = MakeSprite();
    if (sprite < 0) {
        state.SkipWithError("no sprite");
        return;
    }
    int frame = 0;
    // Warm-up: the sprite program compiles and the buffers settle before anything is timed.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        SubmitSprites(sprite, frame++);
        PresentFrame();
        PumpWindowMessages();
    }
    SdlFigures ours, sdl;
    double drawCalls = 0;
    int rounds = 0;
    for (auto _ : state) {
        SdlFigures child;
        if (!benchsupport::SdlFiguresFromChild(
                "'" + g_Self + "' --sdl-child " + std::to_string(kRoundFrames), &child)) {
            state.SkipWithError("SDL's renderer did not run in its child");
            return;
        }
        sdl.submitMs += child.submitMs;
        sdl.frameCpuMs += child.frameCpuMs;
        for (int i = 0; i < kRoundFrames; ++i) {
            const double cpu = ThreadCpuSeconds();
            SetDrawTarget(kBackBuffer);
            ClearDrawTarget();
            const auto start = std::chrono::steady_clock::now();
            SubmitSprites(sprite, frame++);
            ours.submitMs += Seconds(start) * 1000.0 / kRoundFrames;
            PresentFrame();
            PumpWindowMessages();
            ours.frameCpuMs += (ThreadCpuSeconds() - cpu) * 1000.0 / kRoundFrames;
            drawCalls += kit::sdl::DrawCallsLastFrame();
        }
        ++rounds;
    }
    state.counters["gl_draw_calls_per_frame"] = drawCalls / (rounds * kRoundFrames);
    state.counters["submit_ms"] = ours.submitMs / rounds;
    state.counters["sdl_submit_ms"] = sdl.submitMs / rounds;
    state.counters["submit_vs_sdl"] = ours.submitMs / sdl.submitMs;
    state.counters["frame_cpu_ms"] = ours.frameCpuMs / rounds;
    state.counters["sdl_frame_cpu_ms"] = sdl.frameCpuMs / rounds;
    state.counters["frame_cpu_vs_sdl"] = ours.frameCpuMs / sdl.frameCpuMs;
    state.counters["sprites_per_frame"] = kSprites;
    DeleteHandle(sprite);
}
BENCHMARK(BM_RotatedSpritesBesideSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--sdl-child") {
        // SDL's side alone: its figures on stdout for the parent.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
        const SdlFigures f = RunSdlFrames(std::atoi(argv[2]));
        SDL_Quit();
        benchsupport::PrintSdlFigures(f);
        return f.submitMs > 0 ? 0 : 1;
    }
    g_Self = argv[0];
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
