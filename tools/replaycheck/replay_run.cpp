#include "replay_run.h"

#include <cinttypes>

#include "app/program.h"
#include "end_signals.h"
#include "game/game_system.h"
#include "game/menu_system.h"
#include "game/score_system.h"
#include "game/stage_system.h"
#include "game/state_hash.h"
#include "menus/menu_one_point.h"
#include "menus/menu_stage_clear.h"

namespace {

constexpr int kHashEvery = 60;
// Ten seconds of displayed frames without a game update: nothing will move the game on.
constexpr int kMostIdleFrames = 600;
// Ten seconds of a section's advice that no key closes.
constexpr int kMostAdviceFrames = 600;

}  // namespace

void cReplayRun::Run(const FrameInput& input, const NextSectionWanted& nextWanted) {
    cGameSystem& game = cGameSystem::GetInstance();
    ReportGame();
    for (;;) {
        const int section = game.params.section;
        const SectionEnd end = PlaySection(input);
        // The result screen hands over to the next section itself; a section stopped at the
        // update limit is ended here, with no result.
        bool handedOver = false;
        if (end == SectionEnd::StageClear) {
            handedOver = RunResult(input) == ResultEnd::NextSection;
        } else if (end == SectionEnd::UpdateLimit) {
            handedOver = true;
        }
        if (!handedOver || !nextWanted || !nextWanted(section)) break;
        // The checker's one step of its own: the program has no update limit, so nothing in it
        // ends a section this way. The next section starts at once, with no result run, the keys'
        // counts going on as they stand; a recording and its playback both take this step.
        if (end == SectionEnd::UpdateLimit) {
            cMenuSystem::GetInstance().ClearTasks();
            game.NextSection();
        }
    }
    ReportEnd();
}

cReplayRun::SectionEnd cReplayRun::PlaySection(const FrameInput& input) {
    const int section = cGameSystem::GetInstance().params.section;
    int updates = 0;
    SectionEnd end = SectionEnd::StageClear;
    for (bool over = false; !over;) {
        if (GetEndSignal() != 0) {
            end = SectionEnd::Interrupted;
            break;
        }
        const Frame frame = RunFrame(input);
        updates += frame.updates;
        over = true;
        switch (frame.place) {
            case Place::Result:
                end = SectionEnd::StageClear;
                break;
            case Place::Ended:
                end = SectionEnd::GameEnded;
                break;
            case Place::Advice:
            case Place::OtherScreen:
                end = SectionEnd::ScreenOpened;
                break;
            case Place::Playing:
                if (m_IdleFrames >= kMostIdleFrames) {
                    end = SectionEnd::Stalled;
                } else if (updates >= m_UpdateLimit) {
                    end = SectionEnd::UpdateLimit;
                } else {
                    over = false;
                }
                break;
        }
    }
    ReportSection(section, updates, end);
    return end;
}

cReplayRun::ResultEnd cReplayRun::RunResult(const FrameInput& input) {
    int updates = 0;
    int adviceFrames = 0;
    ResultEnd end = ResultEnd::Stalled;
    for (bool over = false; !over;) {
        if (GetEndSignal() != 0) {
            end = ResultEnd::Interrupted;
            break;
        }
        const Frame frame = RunFrame(input);
        over = true;
        // The result hands over in the menus' part of a pass, and the section it hands over to
        // starts with no update in that pass.
        if (frame.newSection) {
            end = ResultEnd::NextSection;
            break;
        }
        switch (frame.place) {
            case Place::Result:
                updates += frame.updates;
                over = m_IdleFrames >= kMostIdleFrames;
                break;
            case Place::Advice:
                over = ++adviceFrames >= kMostAdviceFrames;
                break;
            case Place::Ended:
                updates += frame.updates;
                end = ResultEnd::GameEnded;
                break;
            case Place::Playing:
            case Place::OtherScreen:
                updates += frame.updates;
                end = ResultEnd::ScreenOpened;
                break;
        }
    }
    std::fprintf(m_Out, "result screen: %d updates, %s\n", updates, Describe(end));
    return end;
}

cReplayRun::Frame cReplayRun::RunFrame(const FrameInput& input) {
    if (input) input(m_Frame);
    ++m_Frame;
    const cGameSystem& game = cGameSystem::GetInstance();
    const cStageSystem& stage = cStageSystem::GetInstance();
    const int section = game.params.section;
    const int before = stage.frame.Get();
    RunMainLoopPass();
    const int after = stage.frame.Get();

    Frame frame;
    frame.newSection = game.params.section != section;
    // Every update moves the stage frame on by one; a section that started inside the frame
    // counts from its start.
    frame.updates = frame.newSection || after < before ? after : after - before;
    frame.place = Locate();
    m_IdleFrames = frame.updates == 0 ? m_IdleFrames + 1 : 0;
    // A recording's updates under a section's advice: a playback never runs them.
    if (frame.place == Place::Advice && !frame.newSection) return frame;
    m_Updates += frame.updates;
    ReportHashesDue();
    ReportSectionFramesDue();
    return frame;
}

cReplayRun::Place cReplayRun::Locate() {
    if (!cGameSystem::GetInstance().playing) return Place::Ended;
    const cMenuTask* top = cMenuSystem::GetInstance().GetTop();
    if (top == nullptr) return Place::Playing;
    if (dynamic_cast<const cMenu_StageClear*>(top) != nullptr) return Place::Result;
    const auto* advice = dynamic_cast<const cMenu_OnePoint*>(top);
    // The advice after a section the game goes on from; the others end the game first.
    if (advice != nullptr && advice->continueFlag) return Place::Advice;
    return Place::OtherScreen;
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

bool cSectionFrameClock::Due(int section, int frame) {
    if (section != m_Section || frame < m_Frame) {
        m_Section = section;
        m_NextDue = kEvery;
    }
    m_Frame = frame;
    if (frame < m_NextDue) return false;
    m_NextDue = (frame / kEvery + 1) * kEvery;
    return true;
}

void cReplayRun::ReportSectionFramesDue() {
    const int section = cGameSystem::GetInstance().params.section;
    const int frame = cStageSystem::GetInstance().frame.Get();
    if (!m_SectionFrames.Due(section, frame)) return;
    std::fprintf(m_Out, "section %d frame %d hash %016" PRIx64 "\n", section, frame,
                 HashGameState());
}

const char* cReplayRun::Describe(SectionEnd end) {
    switch (end) {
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
        case SectionEnd::Interrupted:
            return "interrupted";
    }
    return "?";
}

const char* cReplayRun::Describe(ResultEnd end) {
    switch (end) {
        case ResultEnd::NextSection:
            return "next section";
        case ResultEnd::ScreenOpened:
            return "a screen opened";
        case ResultEnd::GameEnded:
            return "game ended";
        case ResultEnd::Stalled:
            return "stalled";
        case ResultEnd::Interrupted:
            return "interrupted";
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
