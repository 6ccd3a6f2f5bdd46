/*
 * Starts the program on the headless backend in a scratch folder, then starts games as its own
 * screens do. Each start is wrapped in a menu task pushed onto the menu system, so it runs in the
 * menus' part of one main-loop pass. The task writes its outcome through a pointer to a local
 * flag, which StartInAPass returns. StartHeadlessProgram comes first, and its final step resets
 * the menu stack before any start is pushed.
 */
#include "headless_program.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/program.h"
#include "game/menu_system.h"
#include "game/replay_file.h"
#include "menus/menu_title_replay_select.h"
#include "platform/headless/headless.h"
#include "scratch_game_folder.h"

namespace {

// Runs a start from the menus' update, as a start screen does once its cover is complete.
class cGameStarter final : public cMenuTask {
public:
    using Start = std::function<bool()>;
    cGameStarter(Start start, bool* started) : m_Start(std::move(start)), m_Started(started) {}

    bool Update() override {
        *m_Started = m_Start();
        if (!*m_Started) g_pMenuMgr->RequestClear();
        return true;
    }

private:
    Start m_Start;
    bool* m_Started;
};

// The start in the menus' part of one pass of the main loop, which runs no game update.
bool StartInAPass(cGameStarter::Start start) {
    // The task keeps this flag's address and writes it during RunMainLoopPass, so the flag must
    // outlive that pass.
    bool started = false;
    cMenuSystem::GetInstance().PushTask(std::make_unique<cGameStarter>(std::move(start), &started));
    RunMainLoopPass();
    return started;
}

}  // namespace

bool StartHeadlessProgram(const std::string& gameFolder, cScratchGameFolder* folder,
                          std::string* error) {
    if (!folder->Enter(gameFolder, error)) return false;
    headless::Reset();
    headless::SetDrawRecording(false);
    if (StartProgram() != 0) {
        *error = "the program does not start on the headless backend";
        return false;
    }
    cMenuSystem::GetInstance().ResetStack();
    return true;
}

bool StartAsStartScreenDoes(const MenuGameStart& start) {
    // Capturing start by reference holds because the lambda runs inside StartInAPass, before this
    // call returns.
    return StartInAPass([&start] { return GetGameControl().StartFromMenu(start); });
}

PlaybackStart StartPlaybackAsDetailScreenDoes(int slot, int chosenSection) {
    ReplayPlayback replay;
    const int opened = replay.Open(slot);
    if (opened == kReplayCannotOpen) return PlaybackStart::CannotOpen;
    if (opened != kReplayOk) return PlaybackStart::Invalid;
    if (!replay.CanStart(chosenSection)) return PlaybackStart::Refused;
    if (replay.ReadLogs() != kReplayOk) return PlaybackStart::Invalid;
    // replay is captured by reference for the same reason: it lives on this stack frame until the
    // pass has run the start.
    return StartInAPass([&] { return replay.Start(chosenSection); }) ? PlaybackStart::Started
                                                                     : PlaybackStart::Refused;
}
