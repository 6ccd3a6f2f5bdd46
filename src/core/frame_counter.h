// A frame count with the timing tests that the stage scripts and enemies are written in.
#pragma once

class cFrameCounter {
public:
    int Get() const { return count; }
    void Set(int value) { count = value; }

    bool Is(int frame) const { return count == frame; }
    // Every period frames from start to end, both included.
    bool IsEvery(int start, int end, int period) const;
    // n frames: start, start + step, ...
    bool IsSeries(int n, int start, int step) const;
    // bursts bursts, period frames apart from start; each burst is shots frames interval apart,
    // cut off where the next burst would begin.
    bool IsBurst(int bursts, int start, int period, int shots, int interval) const;

    // Public because waves and events keep a pointer to the stage frame's count.
    int count = 0;
};
