// Holds the main loop to 60 frames a second and measures the rate it reaches.
#pragma once

class cFramePacer {
public:
    static cFramePacer& GetInstance();

    // Waits for the next 1/60 s slot of the current second, then records the frame's length;
    // after every 60 frames adds one to *seconds and takes a new average.
    void Pace(int* seconds);
    // The frame rate, once a whole measured second exists.
    void DrawFps() const;

    // Milliseconds per frame over the last complete 60 frames; 0 before the first 60.
    double GetAverage() const { return m_Average; }

private:
    static constexpr int kSlots = 60;

    int m_Slot = 0;
    int m_CycleStart = 0;
    int m_LastTick = 0;
    int m_Durations[kSlots] = {};
    double m_Average = 0.0;
    int m_AveragesTaken = 0;  // counts to 2, then stays
};

// The main loop's calls, on the game-wide pacer.
void PaceFrame(int* seconds);
void DrawFps();
