// The GPU draws of the sections' frames, each frame drawn whole as the main loop draws it (one
// game update, then the game, the score display, the events and the menus into the game screen,
// and that onto the back buffer), by the kit's own counter: the real backend's, or the count the
// headless backend gives by batching the draws as the real one does. Shared by the headless sweep
// of every frame and the real backend's windows that show the two counts agree.
#pragma once

#include <filesystem>
#include <functional>

#include "../../bench/section_runs.h"
#include "core/screen_system.h"
#include "core/shader_quad.h"

namespace sectiondraws {

// No frame of any section takes more draws than this.
inline constexpr int kMostDraws = 15;

// The eight runs, Lunatic, the full route.
inline const benchsections::SectionRun* const kRuns[] = {
    &benchsections::kSession1, &benchsections::kSession2, &benchsections::kSession3,
    &benchsections::kBoss1,    &benchsections::kBoss2,    &benchsections::kBoss3,
    &benchsections::kFinal,    &benchsections::kExtra};
inline const char* const kRunNames[] = {"Session1", "Session2", "Session3", "Boss1",
                                        "Boss2",    "Boss3",    "Final",    "Extra"};

// The screen system's table, the effects' shaders and the game screen, as the program starts
// them; once.
inline void StartScreenSystem() {
    cScreenSystem& screen = cScreenSystem::GetInstance();
    if (screen.gameScreen > 0) return;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOVRA_DATA_DIR);
    LoadShaders();
    screen.LoadCsv(cScreenSystem::kTablePath);
    screen.CreateTargets();
    std::filesystem::current_path(before);
}

// Plays the run from its start (or on from where it is, when that is before from) and draws each
// frame of [from, to] once after its update, as the main loop does; drawsOf(frame) reads the
// counter after each. false when the game ends first.
inline bool DrawFrames(const benchsections::SectionRun& run, int from, int to,
                       const std::function<void(int frame)>& drawn) {
    if (from > 1 && !benchsections::PlayTo(run, from - 1)) return false;
    for (int frame = from; frame <= to; ++frame) {
        if (!benchsections::PlayTo(run, frame)) return false;
        benchsections::DrawWholeFrame();
        drawn(frame);
    }
    return true;
}

}  // namespace sectiondraws
