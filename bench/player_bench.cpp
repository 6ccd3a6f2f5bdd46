// The busy frame of play on the headless backend, drawing without draw records as the real
// backend would.
#include "platform/headless/headless.h"
#include "player_busy_frame.h"

bool StartBackend() {
    static const bool started = [] {
        SetScreenMode(800, 600, 32, 60);
        cScreenGeometry::GetInstance().SetStandardScreen();
        headless::SetDrawRecording(false);
        return true;
    }();
    return started;
}

void FinishDrawPass() {}

void CountDrawPasses(benchmark::State&) {}

BENCHMARK_MAIN();
