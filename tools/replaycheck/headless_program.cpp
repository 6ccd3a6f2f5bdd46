#include "headless_program.h"

#include <memory>

#include "app/program.h"
#include "core/input_system.h"
#include "game/menu_system.h"
#include "game/replay_file.h"
#include "game/replay_format.h"
#include "game/score_system.h"
#include "platform/headless/headless.h"
#include "scratch_game_folder.h"

namespace {

class cGameStarter final : public cMenuTask {
public:
    cGameStarter(const MenuGameStart& start, bool* started) : m_Start(start), m_Started(started) {}

    bool Update() override {
        *m_Started = GetGameControl().StartFromMenu(m_Start);
        if (!*m_Started) g_pMenuMgr->RequestClear();
        return true;
    }

private:
    MenuGameStart m_Start;
    bool* m_Started;
};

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
    bool started = false;
    cMenuSystem::GetInstance().PushTask(std::make_unique<cGameStarter>(start, &started));
    RunMainLoopPass();
    return started;
}

PlaybackStart StartPlaybackAsReplayListDoes(int slot) {
    PlayParams params;
    StageRecord records[cScoreSystem::kSectionCount];
    int result = ReadPlayableReplay(slot, kReplayReadRecords, nullptr, nullptr, &params, records);
    if (result == kReplayOk) {
        cInputSystem::GetInstance().ClearReplayLog();
        result = ReadPlayableReplay(slot, kReplayReadAll, nullptr, nullptr, nullptr, nullptr);
    }
    if (result == kReplayCannotOpen) return PlaybackStart::CannotOpen;
    if (result != kReplayOk) return PlaybackStart::Invalid;

    MenuGameStart start;
    start.mode = params.mode;
    start.section = params.firstSection;
    start.level = params.level;
    start.replayParams = &params;
    start.replayRecords = records;
    return StartAsStartScreenDoes(start) ? PlaybackStart::Started : PlaybackStart::Refused;
}
