// Counters of the real backend, for tests and benchmarks.
#pragma once

namespace kit::sdl {

// GL draw calls issued while the last presented frame was built.
int DrawCallsLastFrame();
// GL draw calls since the last ResetDrawCalls().
int DrawCallsSinceReset();
void ResetDrawCalls();

}  // namespace kit::sdl
