// A frame count with the timing tests that the stage scripts and enemies are written in. The
// tests are also free functions on a plain frame number, for counts read through a pointer (the
// stage frame a boss or an event is handed) or kept as an int.
#pragma once

// frame lies from start to end, both included.
bool IsWithin(int frame, int start, int end);
// Every period frames from start to end, both included; a period of 0 never matches.
bool IsEvery(int frame, int start, int end, int period);
// n frames: start, start + step, ...
bool IsSeries(int frame, int n, int start, int step);
// bursts bursts, period frames apart from start; each burst is shots frames interval apart,
// cut off where the next burst would begin.
bool IsBurst(int frame, int bursts, int start, int period, int shots, int interval);

class cFrameCounter {
public:
    int Get() const { return count; }
    void Set(int value) { count = value; }

    bool Is(int frame) const { return count == frame; }
    bool IsEvery(int start, int end, int period) const {
        return ::IsEvery(count, start, end, period);
    }
    bool IsSeries(int n, int start, int step) const { return ::IsSeries(count, n, start, step); }
    bool IsBurst(int bursts, int start, int period, int shots, int interval) const {
        return ::IsBurst(count, bursts, start, period, shots, interval);
    }

    // Public because waves and events keep a pointer to the stage frame's count.
    int count = 0;
};
