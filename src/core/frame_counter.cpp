/*
 * Stateless timing tests on a frame number; ranges include both ends.
 */
#include "core/frame_counter.h"

bool IsWithin(int frame, int start, int end) {
    return frame >= start && frame <= end;
}

bool IsEvery(int frame, int start, int end, int period) {
    if (!IsWithin(frame, start, end)) return false;
    // A period of 0 would divide by zero; no script uses one, so it simply never matches.
    if (period == 0) return false;
    // Start 100, period 30: matches 100, 130, 160 and so on up to end.
    return (frame - start) % period == 0;
}

bool IsSeries(int frame, int n, int start, int step) {
    for (int k = 0; k < n; ++k)
        if (frame == start + k * step) return true;
    return false;
}

bool IsBurst(int frame, int bursts, int start, int period, int shots, int interval) {
    for (int k = 0; k < bursts; ++k) {
        const int burstStart = start + k * period;
        // Shots that would fall at or after the next burst's start are dropped: period 10, shots
        // 5, interval 3 loses the shot at 12.
        if (frame >= burstStart + period) continue;
        for (int j = 0; j < shots; ++j)
            if (frame == burstStart + j * interval) return true;
    }
    return false;
}
