// 10,000 turned, alpha-blended sprites of one picture per frame through the real backend: the
// GL draw calls they take and the CPU time to hand them over; beside them the same sprites drawn
// by SDL's own renderer with SDL_RenderCopyEx. Needs an X display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sdl_stats.h"
#include "sdl_renderer_baseline.h"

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

// The baseline: the same sprites, turns and blend through SDL_RenderCopyEx. submit_ms is the
// time of the calls, as for ours; SDL hands the sprites to GL at its present.
void BM_RotatedSpritesSdl(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, or the kit did not start");
        return;
    }
    benchsupport::cSdlRendererBaseline sdl;
    if (!sdl.Start(800, 600)) {
        state.SkipWithError("SDL's renderer did not start");
        return;
    }
    const int texture = sdl.AddTexture(32, 32, 32, SDL_BLENDMODE_BLEND, 192);
    std::vector<benchsupport::SdlSprite> sprites(kSprites);
    int frame = 0;
    double submitSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kSprites; ++i) {
            sprites[static_cast<size_t>(i)] = {
                {SpriteX(i, frame) - 16.0f, SpriteY(i) - 16.0f, 32, 32},
                {16, 16},
                SpriteAngle(i, frame) * 57.29577951308232,
                {0, 0, 32, 32},
                texture};
        }
        ++frame;
        state.ResumeTiming();
        sdl.Clear();
        const auto start = std::chrono::steady_clock::now();
        sdl.Submit(sprites);
        submitSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        sdl.Present();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["submit_ms_per_frame"] = submitSeconds * 1000.0 / frames;
    state.counters["sprites_per_frame"] = kSprites;
}
BENCHMARK(BM_RotatedSpritesSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
