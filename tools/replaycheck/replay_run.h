// A game run headless a displayed frame at a time, each frame the main loop's own pass (input,
// menus and game, drawing, presenting), section by section, with a report of what it did: the
// state hash every 60 game updates, and again every 60 stage frames of each section, how each
// section and its result screen ended, and at the end the hash and the score. A recording and
// its playback print the same report, line for line. The lines by section and stage frame stay
// where they are when updates outside a section's play come or go, so two reports of one game can
// be set side by side there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// When the state hash is due by section and stage frame: a displayed frame whose stage frame has
// reached the next multiple of 60 of its section (a section that starts again counts from its
// start); a frame of several updates is due once, with the frame it reached.
class cSectionFrameClock {
public:
    static constexpr int kEvery = 60;

    bool Due(int section, int frame);

private:
    int m_Section = -1;
    int m_Frame = 0;
    int m_NextDue = kEvery;
};

class cReplayRun {
public:
    // Called before each displayed frame's pass, with the frame's number from 0.
    using FrameInput = std::function<void(int frame)>;
    // Whether the game goes on to the next section once the one given is over.
    using NextSectionWanted = std::function<bool(int section)>;

    // updateLimit: the most game updates of one section's play; a section that never ends stops
    // there.
    cReplayRun(int updateLimit, std::FILE* out) : m_UpdateLimit(updateLimit), m_Out(out) {}

    // Runs the game already started until it ends, a screen other than a section's result opens,
    // it stops updating, or the last wanted section is over. A section's result screen runs with
    // the game under it until it hands over, as in the program: to the next section, or out of the
    // game (the ending roll, the advice after a run, or the replay list in a playback). A recorded
    // section ended on its short route runs on under its advice until a key closes it, which a
    // playback goes straight past: those updates are run but not reported. An end signal noted
    // (end_signals.h) stops it before the next displayed frame.
    void Run(const FrameInput& input, const NextSectionWanted& nextWanted);

private:
    // Where a displayed frame leaves the game.
    enum class Place { Playing, Result, Advice, OtherScreen, Ended };
    enum class SectionEnd {
        StageClear,
        UpdateLimit,
        ScreenOpened,
        GameEnded,
        Stalled,
        Interrupted
    };
    enum class ResultEnd { NextSection, ScreenOpened, GameEnded, Stalled, Interrupted };

    struct Frame {
        int updates = 0;
        bool newSection = false;  // the section changed in it: its updates are the new one's
        Place place = Place::Playing;
    };

    // Plays the current section until it ends.
    SectionEnd PlaySection(const FrameInput& input);
    // Runs the section's result (and a recording's advice after it) until it hands over.
    ResultEnd RunResult(const FrameInput& input);
    // One displayed frame, the main loop's pass; reports the hashes due unless its updates are a
    // recording's alone.
    Frame RunFrame(const FrameInput& input);
    static Place Locate();
    static const char* Describe(SectionEnd end);
    static const char* Describe(ResultEnd end);
    void ReportGame() const;
    void ReportHashesDue();
    void ReportSectionFramesDue();
    void ReportSection(int section, int updates, SectionEnd end) const;
    void ReportEnd() const;

    int m_UpdateLimit;
    std::FILE* m_Out;
    int m_Frame = 0;
    int m_IdleFrames = 0;
    int64_t m_Updates = 0;
    int64_t m_NextHashAt = 60;
    cSectionFrameClock m_SectionFrames;
};
