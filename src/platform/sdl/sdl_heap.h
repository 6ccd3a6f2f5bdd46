// The process's heap while the game loads: set up for a start-up that makes large textures and
// frees as many decoded pictures as it uploads.
#pragma once

namespace kit::sdl {

// Once, when the window and its context are made, before the renderer's buffers and the
// pictures.
void PrepareHeapForLoading();
// The first frame: what the loading freed goes back to the system, and what the heap takes from
// here on is on ordinary pages again.
void EndHeapForLoading();

}  // namespace kit::sdl
