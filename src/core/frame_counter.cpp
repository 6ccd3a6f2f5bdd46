#include "core/frame_counter.h"

bool cFrameCounter::IsEvery(int start, int end, int period) const {
    if (count < start || count > end) return false;
    // A period of 0 would divide by zero; no script uses one, so it simply never matches.
    if (period == 0) return false;
    return (count - start) % period == 0;
}

bool cFrameCounter::IsSeries(int n, int start, int step) const {
    for (int k = 0; k < n; ++k)
        if (count == start + k * step) return true;
    return false;
}

bool cFrameCounter::IsBurst(int bursts, int start, int period, int shots, int interval) const {
    for (int k = 0; k < bursts; ++k) {
        const int burstStart = start + k * period;
        if (count >= burstStart + period) continue;
        for (int j = 0; j < shots; ++j)
            if (count == burstStart + j * interval) return true;
    }
    return false;
}
