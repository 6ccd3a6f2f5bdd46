// The headless count of a run's draws, frame by frame, for the real backend's test to compare
// with its own: section_draws <run> <from> <to> prints "<frame> <draws>" for each frame, the run
// played and drawn as sectiondraws::DrawFrames plays and draws it. 1 when the game ends first.
#include <cstdio>
#include <cstdlib>

#include "game/section_draws.h"
#include "platform/headless/headless.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: section_draws <run 0-7> <from> <to>\n");
        return 2;
    }
    const int run = std::atoi(argv[1]);
    if (run < 0 || run >= static_cast<int>(std::size(sectiondraws::kRuns))) return 2;
    headless::Reset();
    headless::SetDrawRecording(false);
    benchsections::LoadSectionTables();
    sectiondraws::StartScreenSystem();
    const bool played = sectiondraws::DrawFrames(
        *sectiondraws::kRuns[run], std::atoi(argv[2]), std::atoi(argv[3]),
        [](int frame) { std::printf("%d %d\n", frame, headless::DrawCallsLastFrame()); });
    return played ? 0 : 1;
}
