// Counters of the real backend, for tests and benchmarks.
#pragma once

namespace kit::sdl {

// GL draw calls issued while the last presented frame was built.
int DrawCallsLastFrame();
// GL draw calls since the last ResetDrawCalls().
int DrawCallsSinceReset();
// Seconds spent handing batches to GL (buffer upload and draw call) since the last
// ResetDrawCalls(). With a software GL its vertex work runs inside these calls, so a benchmark can
// tell the driver's share of a draw pass from the kit's own.
double GlSecondsSinceReset();
// This thread's CPU time in the same calls: the kit's upload and the driver's main-thread work
// (a software GL's vertex stage and binning among it).
double GlCpuSecondsSinceReset();
void ResetDrawCalls();

}  // namespace kit::sdl
