// A game driven headless the way the main loop's update step drives it (the menu stack, then the
// game unless a screen holds it), section by section, with a report of what it did: the state
// hash every 60 game updates, and again every 60 stage frames of each section, how each section
// ended, and at the end the hash and the score. A recording and its playback print the same
// report, line for line. The lines by section and stage frame stay where they are when updates
// outside a section's play come or go, so two reports of one game can be set side by side there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

class cReplayRun {
public:
    // Called before each displayed frame's input poll, with the frame's number from 0.
    using FrameInput = std::function<void(int frame)>;
    // Whether the game goes on to the next section once the one given is over.
    using NextSectionWanted = std::function<bool(int section)>;

    // updateLimit: the most game updates of one section; a section that never ends stops there.
    cReplayRun(int updateLimit, std::FILE* out) : m_UpdateLimit(updateLimit), m_Out(out) {}

    // Runs the game already started until it ends, a screen other than the section result
    // opens, it stops updating, or the last wanted section is over. The section result stands for
    // the player's "next" there: it is closed and the next section starts. After the final
    // section of a full game cleared, the result screen runs to the game's end (the ending roll,
    // or the replay list in a playback).
    void Run(const FrameInput& input, const NextSectionWanted& nextWanted);

private:
    enum class SectionEnd { Running, StageClear, UpdateLimit, ScreenOpened, GameEnded, Stalled };

    // Plays on under the final section's result screen until the game ends.
    void RunOut(const FrameInput& input, int frame);
    // One displayed frame; the game updates it ran.
    int RunFrame();
    SectionEnd CheckSection(int sectionUpdates) const;
    static const char* Describe(SectionEnd end);
    void ReportGame() const;
    void ReportHashesDue();
    void ReportSectionFramesDue();
    void ReportSection(int section, int updates, SectionEnd end) const;
    void ReportEnd() const;

    int m_UpdateLimit;
    std::FILE* m_Out;
    int64_t m_Updates = 0;
    int64_t m_NextHashAt = 60;
    // The section and stage frame of the last display frame, and the next stage frame to report.
    int m_FrameSection = -1;
    int m_LastStageFrame = 0;
    int m_NextFrameHashAt = 60;
};
