#include "app/frame_pacing.h"

#include <cmath>
#include <cstdint>

#include "core/font_system.h"
#include "core/screen_geometry.h"
#include "platform/kit.h"

namespace {

// Tick arithmetic modulo 2^32: the millisecond clock wraps, and the grid must go on across it.
int TickDifference(int later, int earlier) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// The slot's deadline, truncated toward zero like the rest of the grid, then wrapped into the
// tick range.
int SlotDeadline(int slot, int cycleStart) {
    const double deadline = std::trunc(slot * 16.666666666666668 + cycleStart);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(deadline)));
}

}  // namespace

cFramePacer& cFramePacer::GetInstance() {
    static cFramePacer pacer;
    return pacer;
}

void cFramePacer::Pace(int* seconds) {
    int wait = 0;
    if (m_Slot > 0) {
        wait = TickDifference(SlotDeadline(m_Slot, m_CycleStart), GetTickMilliseconds());
    } else if (m_LastTick != 0) {
        const int secondEnd = static_cast<int>(static_cast<uint32_t>(m_CycleStart) + 1000u);
        wait = TickDifference(secondEnd, GetTickMilliseconds());
    }
    if (wait > 0) Sleep(static_cast<uint32_t>(wait));

    const int now = GetTickMilliseconds();
    if (m_Slot == 0) m_CycleStart = now;
    m_Durations[m_Slot] = TickDifference(now, m_LastTick);
    m_LastTick = now;

    if (m_Slot == kSlots - 1) {
        double total = 0.0;
        for (int duration : m_Durations) total += duration;
        m_Average = total / 60.0;
        if (m_AveragesTaken < 2) ++m_AveragesTaken;  // only "enough yet" matters
        if (seconds) ++*seconds;
    }
    m_Slot = (m_Slot + 1) % kSlots;
}

void cFramePacer::DrawFps() const {
    // The first average holds the very first frame, which had no previous tick to be measured
    // from, so the rate is shown from the second average on.
    if (m_AveragesTaken < 2 || m_Average <= 0.0) return;
    SetBlendMode(BlendAlpha, 255);
    SetDrawColorScale(255, 255, 255);
    DrawFormattedTextWithFont(2, cScreenGeometry::GetInstance().screenHeight - 14, 0xFFFFFF,
                              cFontSystem::GetInstance().Get(7), "%.0f", 1000.0 / m_Average);
}

void PaceFrame(int* seconds) {
    cFramePacer::GetInstance().Pace(seconds);
}

void DrawFps() {
    cFramePacer::GetInstance().DrawFps();
}
