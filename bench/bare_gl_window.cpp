// The yardstick of the start-up bench: a bare SDL2 program that opens an 800 x 600 window with an
// OpenGL 3.3 core context, asked for as the kit asks for its own, clears it and presents that one
// frame, then ends at once as the game does when told to end after its first frame.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/sdl/sdl_gl_context.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    kit::sdl::AskForKitGlContext();
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          800, 600, SDL_WINDOW_OPENGL);
    if (window == nullptr) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) return 1;
    SDL_GL_SetSwapInterval(0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_PumpEvents();
    std::_Exit(0);
}
