// The busy frame of play through the real backend. Needs an X display (Xvfb will do).
#include <cstdlib>

#include "platform/sdl/sdl_stats.h"
#include "player_busy_frame.h"

namespace {

double g_DrawCalls = 0;

}  // namespace

bool StartBackend() {
    static const bool started = [] {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') return false;
        SetScreenMode(800, 600, 32, 60);
        SetWindowCaption("player bench");
        ChangeWindowMode(1);
        if (InitializeKit() != 0) return false;
        cScreenGeometry::GetInstance().SetStandardScreen();
        return true;
    }();
    return started;
}

// The frame goes to the screen and the window's messages are taken, as the main loop does.
void FinishDrawPass() {
    PresentFrame();
    PumpWindowMessages();
    g_DrawCalls += kit::sdl::DrawCallsLastFrame();
}

void CountDrawPasses(benchmark::State& state) {
    state.counters["gl_draw_calls_per_frame"] =
        g_DrawCalls / static_cast<double>(state.iterations());
    g_DrawCalls = 0;
}

BENCHMARK_MAIN();
