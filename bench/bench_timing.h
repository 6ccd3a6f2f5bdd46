// The clocks the benches read: this thread's and the whole process's CPU time (the machine is
// shared, so one frame's wall clock says more about the neighbours than about the frame) and wall
// time since a point. The process's counts the driver's threads too: Mesa's GL thread and its
// rasterising threads do most of a software GL's work.
#pragma once

#include <time.h>

#include <chrono>

namespace benchtiming {

inline double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace benchtiming
