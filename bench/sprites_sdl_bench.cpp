// 10,000 turned, alpha-blended sprites of one picture per frame through the real backend: the
// GL draw calls they take and the CPU time to hand them over. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "platform/kit.h"
#include "platform/sdl/sdl_stats.h"

namespace {

constexpr int kSprites = 10000;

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

void SubmitSprites(ImageHandle sprite, int frame) {
    SetBlendMode(BlendAlpha, 192);
    for (int i = 0; i < kSprites; ++i) {
        const int x = (i * 37 + frame) % 800;
        const int y = (i * 53) % 600;
        DrawImageRotated(x, y, 1.0, (i + frame) * 0.01, sprite, 1, 0);
    }
}

void BM_RotatedSprites(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    const ImageHandle sprite = MakeSprite();
    if (sprite < 0) {
        state.SkipWithError("no sprite");
        return;
    }
    PresentFrame();  // the sprite's own draws stay out of the first frame's count
    int frame = 0;
    double submitSeconds = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        SetDrawTarget(kBackBuffer);
        ClearDrawTarget();
        const auto start = std::chrono::steady_clock::now();
        SubmitSprites(sprite, frame++);
        submitSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        PresentFrame();
        PumpWindowMessages();
        drawCalls += kit::sdl::DrawCallsLastFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["gl_draw_calls_per_frame"] = drawCalls / frames;
    state.counters["submit_ms_per_frame"] = submitSeconds * 1000.0 / frames;
    state.counters["sprites_per_frame"] = kSprites;
    DeleteHandle(sprite);
}
BENCHMARK(BM_RotatedSprites)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
