// The screen system's full-screen effects through the real backend: one effect pass alone
// (against a plain copy of the same quad), and a whole presented frame with each effect. The GPU
// is waited for in every iteration, so the times are the work's, not its hand-over. Needs an X
// display (Xvfb will do) and the generated data set.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>

#include "core/screen_geometry.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"
#include "platform/kit.h"

namespace {

// Its own screen system, left standing at exit: the kit's image table may be gone by the time a
// game-wide one would free its targets.
cScreenSystem& Screen() {
    static cScreenSystem& screen = *new cScreenSystem;
    return screen;
}

bool StartKit() {
    static const bool ok = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(800, 600, 32, 60);
        SetWindowCaption("screen effect bench");
        ChangeWindowMode(1);
        if (InitializeKit() != 0) return false;
        cScreenGeometry& g = cScreenGeometry::GetInstance();
        g.SetStandardScreen();
        std::error_code ignored;
        const std::filesystem::path previous = std::filesystem::current_path(ignored);
        std::filesystem::current_path(TOVRA_DATA_DIR, ignored);
        Screen().LoadCsv(cScreenSystem::kTablePath);
        LoadShaders();
        std::filesystem::current_path(previous, ignored);
        Screen().CreateTargets();
        SetTextureFilterMode(1);
        return g_ShaderWaver > 0;
    }();
    return ok;
}

// Typical parameters of each effect as the game drives them.
void SetEffect(cScreenSystem& screen, int effect, int frame) {
    static constexpr float kParams[5][6] = {
        {1.0f, 0.0f, 0.05f, 12.0f, 0.0f, 0.0f},      {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {1.0f, 100.0f, 0.5f, 0.66f, 0.0f, 0.0f},     {1.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {255.0f, 0.5f, 0.6667f, 50.0f, 0.0f, 0.05f},
    };
    screen.effect = effect;
    if (effect < 0) return;
    for (int i = 0; i < 6; ++i) screen.effectParams[i] = kParams[effect][i];
    const float phase = static_cast<float>(frame % 100) * 0.01f;
    if (effect == 0) screen.effectParams[1] = phase * 6.28f;
    if (effect == 1) screen.effectParams[1] = phase;
    if (effect == 4) screen.effectParams[4] = phase;
}

// The frame under the effect: a full-screen picture in the quad's target.
void DrawFrame(cScreenSystem& screen) {
    SetDrawTarget(screen.quad.target);
    ClearDrawTarget();
    SetBlendMode(BlendNone, 255);
    DrawRect(0, 0, 800, 600, MakeColor(40, 60, 120), 1);
    DrawCircleShape(400, 300, 200, MakeColor(255, 200, 80), 1, 1);
    glFinish();
}

// One effect pass alone, as Present makes it: the quad's target through the effect into the
// game screen. -1 draws the quad with no shader bound, a plain full-screen copy.
void BM_EffectPass(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, no data set, or the kit did not start");
        return;
    }
    cScreenSystem& screen = Screen();
    const int effect = static_cast<int>(state.range(0));
    DrawFrame(screen);
    int frame = 0;
    for (auto _ : state) {
        SetEffect(screen, effect, frame++);
        SetDrawTarget(screen.gameScreen);
        SetBlendMode(BlendAlpha, 255);
        const float* p = screen.effectParams;
        switch (effect) {
            case 0:
                screen.quad.SetRaster(p[0], p[1], p[2], p[3]);
                break;
            case 1:
                screen.quad.SetPsyBack(p[0], p[1]);
                break;
            case 2:
                screen.quad.SetRadialBlur(p[0], p[1], p[2], p[3]);
                break;
            case 3:
                screen.quad.SetMosaic(p[0], p[1]);
                break;
            case 4:
                screen.quad.SetWaver(p[0], p[1], p[2], p[3], p[4], p[5]);
                break;
            default:
                SetShaderTexture(0, screen.quad.target);
                SetActivePixelShader(-1);
                break;
        }
        screen.quad.SetPos(0.0f, 0.0f);
        SetTextureWrapMode(1, -1);
        screen.quad.Draw();
        SetTextureWrapMode(3, -1);
        ResetPixelShaderConstants(0, 10);
        glFinish();
    }
    screen.effect = cScreenSystem::kEffectNone;
    state.SetLabel(effect < 0 ? "plain copy" : "effect " + std::to_string(effect));
}
BENCHMARK(BM_EffectPass)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole presented frame with each effect (-1 none): the pass in its setting, with the frame
// drawn, presented and flipped.
void BM_PresentFrame(benchmark::State& state) {
    if (!StartKit()) {
        state.SkipWithError("no display, no data set, or the kit did not start");
        return;
    }
    cScreenSystem& screen = Screen();
    const int effect = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        SetEffect(screen, effect, frame++);
        screen.SetGameTarget();
        ClearDrawTarget();
        SetBlendMode(BlendNone, 255);
        DrawRect(0, 0, 800, 600, MakeColor(40, 60, 120), 1);
        DrawCircleShape(400, 300, 200, MakeColor(255, 200, 80), 1, 1);
        screen.Present();
        PresentFrame();
        PumpWindowMessages();
        glFinish();
    }
    screen.effect = cScreenSystem::kEffectNone;
    state.SetLabel(effect < 0 ? "no effect" : "effect " + std::to_string(effect));
}
BENCHMARK(BM_PresentFrame)->DenseRange(-1, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (StartKit()) TerminateKit();
    return 0;
}
