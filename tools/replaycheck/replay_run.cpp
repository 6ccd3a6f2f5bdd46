#include "replay_run.h"

#include <cinttypes>

#include "core/input_system.h"
#include "core/screen_system.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "game/stage_work.h"
#include "game/state_hash.h"
#include "menus/menu_stage_clear.h"

namespace {

constexpr int kHashEvery = 60;
// Ten seconds of displayed frames without a game update: nothing will move the game on.
constexpr int kMostIdleFrames = 600;

}  // namespace

void cReplayRun::Run(const FrameInput& input, const NextSectionWanted& nextWanted) {
    cGameSystem& game = cGameSystem::GetInstance();
    ReportGame();
    int frame = 0;
    for (;;) {
        const int section = game.params.section;
        int sectionUpdates = 0;
        int idleFrames = 0;
        SectionEnd end = SectionEnd::Running;
        while (end == SectionEnd::Running) {
            if (input) input(frame);
            ++frame;
            const int updates = RunFrame();
            sectionUpdates += updates;
            idleFrames = updates == 0 ? idleFrames + 1 : 0;
            end =
                idleFrames >= kMostIdleFrames ? SectionEnd::Stalled : CheckSection(sectionUpdates);
        }
        ReportSection(section, sectionUpdates, end);
        // A whole game cleared: its result screen ends it, and the ending roll follows.
        if (end == SectionEnd::StageClear && game.params.mode == PlayMode::FullGame &&
            section == SectionFinal) {
            RunOut(input, frame);
            break;
        }
        const bool sectionOver = end == SectionEnd::StageClear || end == SectionEnd::UpdateLimit;
        if (!sectionOver || !nextWanted || !nextWanted(section)) break;
        cMenuSystem::GetInstance().ClearTasks();
        game.NextSection();
    }
    ReportEnd();
}

void cReplayRun::RunOut(const FrameInput& input, int frame) {
    cGameSystem& game = cGameSystem::GetInstance();
    int updates = 0;
    for (int idleFrames = 0; game.playing && idleFrames < kMostIdleFrames;) {
        if (input) input(frame);
        ++frame;
        const int ran = RunFrame();
        // The result screen hands over once its cover is drawn.
        cScreenSystem::GetInstance().Present();
        updates += ran;
        idleFrames = ran == 0 ? idleFrames + 1 : 0;
    }
    std::fprintf(m_Out, "result screen: %d updates, %s\n", updates,
                 game.playing ? "stalled" : "game ended");
}

int cReplayRun::RunFrame() {
    cInputSystem::GetInstance().Poll();
    const int before = cStageSystem::GetInstance().frame.Get();
    if (!cMenuSystem::GetInstance().Update()) cGameSystem::GetInstance().Update(false);
    const int after = cStageSystem::GetInstance().frame.Get();
    // Every update moves the stage frame on by one; a section that started again inside the
    // frame counts from its start.
    const int updates = after >= before ? after - before : after;
    m_Updates += updates;
    ReportHashesDue();
    ReportSectionFramesDue();
    return updates;
}

cReplayRun::SectionEnd cReplayRun::CheckSection(int sectionUpdates) const {
    if (!cGameSystem::GetInstance().playing) return SectionEnd::GameEnded;
    const cMenuSystem& menu = cMenuSystem::GetInstance();
    if (!menu.IsEmpty()) {
        const bool result = dynamic_cast<const cMenu_StageClear*>(menu.GetTop());
        return result ? SectionEnd::StageClear : SectionEnd::ScreenOpened;
    }
    return sectionUpdates >= m_UpdateLimit ? SectionEnd::UpdateLimit : SectionEnd::Running;
}

void cReplayRun::ReportGame() const {
    const PlayParams& params = cGameSystem::GetInstance().params;
    std::fprintf(m_Out, "game mode %d level %d section %d seed %d shot %d spell %d\n",
                 static_cast<int>(params.mode), params.level, params.section, params.seed,
                 params.shotType, params.spellType);
}

// A frame of several updates reports once, at its end, with the count it reached.
void cReplayRun::ReportHashesDue() {
    if (m_Updates < m_NextHashAt) return;
    std::fprintf(m_Out, "update %" PRId64 " hash %016" PRIx64 "\n", m_Updates, HashGameState());
    m_NextHashAt = (m_Updates / kHashEvery + 1) * kHashEvery;
}

// The stage frame counts from 0 again where a section starts, or starts again.
void cReplayRun::ReportSectionFramesDue() {
    const int section = cGameSystem::GetInstance().params.section;
    const int frame = cStageSystem::GetInstance().frame.Get();
    if (section != m_FrameSection || frame < m_LastStageFrame) {
        m_FrameSection = section;
        m_NextFrameHashAt = kHashEvery;
    }
    m_LastStageFrame = frame;
    if (frame < m_NextFrameHashAt) return;
    std::fprintf(m_Out, "section %d frame %d hash %016" PRIx64 "\n", section, frame,
                 HashGameState());
    m_NextFrameHashAt = (frame / kHashEvery + 1) * kHashEvery;
}

const char* cReplayRun::Describe(SectionEnd end) {
    switch (end) {
        case SectionEnd::Running:
            return "running";
        case SectionEnd::StageClear:
            return "stage clear";
        case SectionEnd::UpdateLimit:
            return "update limit";
        case SectionEnd::ScreenOpened:
            return "a screen opened";
        case SectionEnd::GameEnded:
            return "game ended";
        case SectionEnd::Stalled:
            return "stalled";
    }
    return "?";
}

void cReplayRun::ReportSection(int section, int updates, SectionEnd end) const {
    const StageRecord& record = cScoreSystem::GetInstance().records.at(section);
    std::fprintf(m_Out, "section %d: %d updates, %s; score %" PRId64 " kills %d misses %d\n",
                 section, updates, Describe(end), record.score, record.kills, record.misses);
}

void cReplayRun::ReportEnd() const {
    std::fprintf(m_Out, "end update %" PRId64 " hash %016" PRIx64 " score %" PRId64 "\n", m_Updates,
                 HashGameState(), cScoreSystem::GetInstance().GetTotalScore());
}
