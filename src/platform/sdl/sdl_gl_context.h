// The OpenGL context the kit draws with. Header-only, so the start-up bench's bare program asks
// for exactly the same context without the rest of the kit.
#pragma once

#include <SDL.h>

#include <cstdlib>

namespace kit::sdl {

// 3.3 core, double-buffered, without depth or stencil: asked for before the window is made.
inline void AskForKitGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Mesa's GL then runs on a thread of its own, so the driver's work (with software GL all of the
// triangle setup) leaves the game's thread and overlaps the next update. Drivers other than
// Mesa's ignore it; a choice already in the environment stands. Asked before the first GL
// library or window exists: the driver reads it when it starts. The start-up bench's bare
// program does not ask, to stay a bare program.
inline void AskForGlDriverThread() {
    setenv("mesa_glthread", "true", 0);
}

}  // namespace kit::sdl
