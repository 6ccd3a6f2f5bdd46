// The process's heap as the real backend starts: set up for a start-up that makes large textures
// and frees as many decoded pictures as it uploads.
#pragma once

namespace kit::sdl {

// Once, before the window and the first textures; later calls do nothing.
void PrepareHeap();

}  // namespace kit::sdl
