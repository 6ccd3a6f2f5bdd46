// The yardstick for our sprite path: SDL's own 2D renderer (its OpenGL driver, batching on) on a
// window and context of its own, drawing the same turned, blended sprites with SDL_RenderCopyEx.
// Each call leaves the kit's GL context current again, so the kit can go on drawing after it.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "child_process.h"

namespace benchsupport {

// One sprite as SDL is given it: the destination box, the turn (degrees, clockwise) about the
// pivot within the box, and the source cell.
struct SdlSprite {
    SDL_FRect box;
    SDL_FPoint pivot;
    double angleDegrees;
    SDL_Rect cell;
    int texture;  // index into the baseline's textures
};

class cSdlRendererBaseline {
public:
    cSdlRendererBaseline() = default;
    cSdlRendererBaseline(const cSdlRendererBaseline&) = delete;
    cSdlRendererBaseline& operator=(const cSdlRendererBaseline&) = delete;
    ~cSdlRendererBaseline() { Stop(); }

    // false when SDL's renderer cannot be made here.
    bool Start(int width, int height) {
        m_KitWindow = SDL_GL_GetCurrentWindow();
        m_KitContext = SDL_GL_GetCurrentContext();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        // Naming a driver turns batching off unless asked for; it is SDL's best case.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // The kit asked for a core profile; SDL's GL driver wants its own defaults.
        SDL_GL_ResetAttributes();
        m_Window = SDL_CreateWindow("SDL baseline", 0, 0, width, height, SDL_WINDOW_OPENGL);
        if (m_Window) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED);
        RestoreKitContext();
        return m_Renderer != nullptr;
    }

    void Stop() {
        for (SDL_Texture* t : m_Textures) SDL_DestroyTexture(t);
        m_Textures.clear();
        if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
        if (m_Window) SDL_DestroyWindow(m_Window);
        m_Renderer = nullptr;
        m_Window = nullptr;
        RestoreKitContext();
    }

    // How the textures added from now on are filtered: nearest unless asked (SDL's default).
    void SetScaleMode(SDL_ScaleMode mode) { m_ScaleMode = mode; }

    // A width x height picture of soft-edged balls in cells of cellSize; returns its index.
    int AddTexture(int width, int height, int cellSize, SDL_BlendMode blend, uint8_t alpha) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        const float r = cellSize * 0.5f;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float dx = static_cast<float>(x % cellSize) + 0.5f - r;
                const float dy = static_cast<float>(y % cellSize) + 0.5f - r;
                const float d = SDL_sqrtf(dx * dx + dy * dy) / r;
                const uint32_t a = d >= 1.0f ? 0 : static_cast<uint32_t>((1.0f - d) * 255.0f);
                pixels[static_cast<size_t>(y) * width + x] = (a << 24) | 0xFFA040;
            }
        }
        SDL_Texture* t = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
        if (t) {
            SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
            SDL_SetTextureBlendMode(t, blend);
            SDL_SetTextureAlphaMod(t, alpha);
            SDL_SetTextureScaleMode(t, m_ScaleMode);
        }
        RestoreKitContext();
        if (!t) return -1;
        m_Textures.push_back(t);
        return static_cast<int>(m_Textures.size()) - 1;
    }

    void Clear() {
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
    }
    void Submit(const std::vector<SdlSprite>& sprites) {
        for (const SdlSprite& s : sprites) {
            SDL_RenderCopyExF(m_Renderer, m_Textures[static_cast<size_t>(s.texture)], &s.cell,
                              &s.box, s.angleDegrees, &s.pivot, SDL_FLIP_NONE);
        }
    }
    // Hands the queued sprites to GL and shows them, then gives the kit its context back.
    void Present() {
        SDL_RenderPresent(m_Renderer);
        RestoreKitContext();
    }

private:
    void RestoreKitContext() {
        if (m_KitWindow && m_KitContext) SDL_GL_MakeCurrent(m_KitWindow, m_KitContext);
    }

    SDL_Window* m_KitWindow = nullptr;
    SDL_GLContext m_KitContext = nullptr;
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::vector<SDL_Texture*> m_Textures;
    SDL_ScaleMode m_ScaleMode = SDL_ScaleModeNearest;
};

// SDL's figures over a run of frames, in ms a frame: handing the sprites over, the present, the
// main thread's CPU time of the whole frame and the whole process's (the driver's threads too).
struct SdlFigures {
    double submitMs = 0, presentMs = 0, frameCpuMs = 0, processCpuMs = 0;
};

// SDL's side, run in a process of its own (two GL contexts taking turns in one process slow
// both): warmUp frames, then frames timed. fill(frame, sprites) gives each frame's sprites.
template <typename Fill>
SdlFigures RunSdlFrames(cSdlRendererBaseline& sdl, int warmUp, int frames, Fill fill) {
    std::vector<SdlSprite> sprites;
    SdlFigures f;
    using Clock = std::chrono::steady_clock;
    auto ms = [frames](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count() * 1000.0 / frames;
    };
    double processStart = 0;
    for (int frame = -warmUp; frame < frames; ++frame) {
        if (frame == 0) processStart = benchtiming::ProcessCpuSeconds();
        fill(frame, sprites);
        const double cpu = benchtiming::ThreadCpuSeconds();
        sdl.Clear();
        auto start = Clock::now();
        sdl.Submit(sprites);
        const double submit = ms(start);
        start = Clock::now();
        sdl.Present();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const double present = ms(start);
        if (frame < 0) continue;
        f.submitMs += submit;
        f.presentMs += present;
        f.frameCpuMs += (benchtiming::ThreadCpuSeconds() - cpu) * 1000.0 / frames;
    }
    f.processCpuMs = (benchtiming::ProcessCpuSeconds() - processStart) * 1000.0 / frames;
    return f;
}

// What the child prints for its parent.
inline void PrintSdlFigures(const SdlFigures& f) {
    std::printf("%.6f %.6f %.6f %.6f\n", f.submitMs, f.presentMs, f.frameCpuMs, f.processCpuMs);
}

// Mesa's GL thread as this program was started with. The kit asks for the thread in its own
// process; the yardstick, SDL's renderer, runs with the driver as it comes.
inline std::optional<std::string> GlThreadAtStart() {
    const char* value = std::getenv("mesa_glthread");
    return value ? std::optional<std::string>(value) : std::nullopt;
}
inline const std::optional<std::string> g_GlThreadAtStart = GlThreadAtStart();

// Runs this program with the arguments as SDL's child, under Mesa's GL thread as this program was
// started with, and reads its figures; false when it did not run. The child is this program's own
// file, however it was started (by path or from PATH). What it said on stderr is passed on once
// it has ended.
inline bool SdlFiguresFromChild(const std::vector<std::string>& arguments, SdlFigures* out) {
    child::cChildProcess::Launch launch;
    launch.program = "/proc/self/exe";
    launch.arguments = arguments;
    launch.environment = g_GlThreadAtStart
                             ? child::EnvironmentWith({"mesa_glthread=" + *g_GlThreadAtStart})
                             : child::EnvironmentWithout({"mesa_glthread"});
    launch.keepOutput = true;
    child::cChildProcess sdl;
    if (!sdl.Start(launch)) return false;
    const int status = sdl.WaitForEnd();
    std::fputs(sdl.Err().c_str(), stderr);
    const int read = std::sscanf(sdl.Out().c_str(), "%lf %lf %lf %lf", &out->submitMs,
                                 &out->presentMs, &out->frameCpuMs, &out->processCpuMs);
    return child::ChildEnd::FromWaitStatus(status).exitCode == 0 && read == 4 && out->submitMs > 0;
}

}  // namespace benchsupport
