// The OpenGL context the kit draws with. Header-only, so the start-up bench's bare program asks
// for exactly the same context without the rest of the kit.
#pragma once

#include <SDL.h>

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

}  // namespace kit::sdl
