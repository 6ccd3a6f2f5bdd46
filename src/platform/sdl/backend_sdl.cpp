// The real backend: one SDL2 window with an OpenGL 3.3 core context. The picture is drawn into
// an off-screen back buffer of the configured size, which Present scales into the window.
#include <SDL.h>
#include <epoxy/gl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gl_context.h"
#include "platform/sdl/sdl_heap.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_test_seams.h"

namespace kit::backend {

namespace {

SDL_Window* g_Window = nullptr;
SDL_GLContext g_Context = nullptr;
bool g_Quit = false;

sdl::cSdlRenderer& Renderer() {
    return sdl::cSdlRenderer::GetInstance();
}

// SDL falls back to drivers that show nothing when no display can be reached; the game would
// then run unseen, so they count as "no display" unless asked for by name.
bool IsInvisibleDriver() {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (wanted && *wanted) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
}

// The icon the game named, from the program's own pictures.
void SetIconFromResource() {
    const IconPicture* icon = FindIconResource(Config().iconResource);
    if (icon == nullptr) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(icon->argb), icon->width, icon->height, 32, icon->width * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(g_Window, surface);
    SDL_FreeSurface(surface);
}

void TearDown() {
    sdl::StopAudio();
    if (g_Context) {
        SDL_GL_MakeCurrent(g_Window, g_Context);
        Renderer().Stop();
        SDL_GL_DeleteContext(g_Context);
        g_Context = nullptr;
    }
    if (g_Window) {
        SDL_DestroyWindow(g_Window);
        g_Window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The desktop size measured before the window exists (the game centres its window with it).
bool g_DesktopKnown = false;
int g_DesktopWidth = 1920, g_DesktopHeight = 1080;
// The measurement failed and the game was told the 1920 x 1080 above, a guess.
bool g_DesktopGuessed = false;
bool g_DesktopMeasurementFails = false;  // set by the tests (FailDesktopMeasurement)
bool g_VideoKeptForWindow = false;

// The window's own start of the video subsystem takes over the one kept after the question.
void ReleaseKeptVideo() {
    if (!g_VideoKeptForWindow) return;
    g_VideoKeptForWindow = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void QueryDesktop(int* width, int* height) {
    SDL_DisplayMode mode;
    if (g_Window) {
        int display = SDL_GetWindowDisplayIndex(g_Window);
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
            *width = mode.w;
            *height = mode.h;
            return;
        }
    }
    if (!g_DesktopKnown) {
        // The video subsystem started for the question stays for the window, which would
        // otherwise start it all over again; without a display keep 1920 x 1080.
        bool measured = false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            measured = !g_DesktopMeasurementFails && !IsInvisibleDriver() &&
                       SDL_GetDesktopDisplayMode(0, &mode) == 0;
            if (measured) {
                g_DesktopWidth = mode.w;
                g_DesktopHeight = mode.h;
                g_VideoKeptForWindow = true;
            } else {
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            }
        }
        g_DesktopGuessed = !measured;
        g_DesktopKnown = true;
    }
    *width = g_DesktopWidth;
    *height = g_DesktopHeight;
}

// Where the window goes while windowed: where the game put it, or centred on its screen when the
// game named no place or worked its place out from the guessed desktop, which put an 800 x 600
// window partly off a 1024 x 768 screen where a measured desktop would have centred it.
SDL_Point WindowedPosition() {
    const KitConfig& c = Config();
    if (!c.startPositionSet || g_DesktopGuessed)
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    return {c.startX, c.startY};
}

void PlaceWindowed() {
    const KitConfig& c = Config();
    SDL_SetWindowSize(g_Window, c.width, c.height);
    const SDL_Point at = WindowedPosition();
    SDL_SetWindowPosition(g_Window, at.x, at.y);
}

// SDL shows a message box from a process of its own, which would stay on the screen after the
// game ended: one forked while a box is open (g_AskingGame, the game's process) is tied to end
// with the game.
std::atomic<pid_t> g_AskingGame{0};

#ifdef __linux__
void TieBoxToGame() {
    const pid_t game = g_AskingGame.load();
    if (game == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != game) _exit(1);  // the game ended before the tie was made
}

// Registered at the first box: from then on a process forked while a box is open ties itself.
void TieBoxesToGame() {
    [[maybe_unused]] static const int tied = pthread_atfork(nullptr, nullptr, TieBoxToGame);
}
#else
// Only Linux ends a process with its parent: elsewhere a box may outlive a game that was killed.
void TieBoxesToGame() {}
#endif

// SDL's handlers of SIGTERM and SIGINT only post a quit, which the box's loop never reads: asked to
// end with a box open, the game stayed until someone answered it. While a box is open the two take
// their default action: the program ends there and then, its box with it, and saves nothing more.
// So too at the box at exit that says the play record cannot be saved: the keys were written just
// before it, but the settings, written after it, are then not written. One ignored from the start
// (as under nohup) stays ignored. All through sigaction: signal() is unspecified in a program with
// threads.
int ShowEndableBox(const SDL_MessageBoxData& box, int* pressed) {
    TieBoxesToGame();
    constexpr int kEndSignals[] = {SIGTERM, SIGINT};
    struct sigaction ending = {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    struct sigaction saved[std::size(kEndSignals)] = {};
    for (size_t i = 0; i < std::size(kEndSignals); ++i) {
        sigaction(kEndSignals[i], nullptr, &saved[i]);
        if (saved[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &ending, nullptr);
    }
    g_AskingGame = getpid();
    const int shown = SDL_ShowMessageBox(&box, pressed);
    g_AskingGame = 0;
    for (size_t i = 0; i < std::size(kEndSignals); ++i)
        sigaction(kEndSignals[i], &saved[i], nullptr);
    return shown;
}

}  // namespace

int Initialize() {
    if (g_Window) return 0;
    const KitConfig& c = Config();
    if (c.width <= 0 || c.height <= 0) return -1;
    sdl::AskForGlDriverThread();
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    ReleaseKeptVideo();
    if (!started) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        return -1;
    }
    if (IsInvisibleDriver()) {
        std::fprintf(stderr, "no display to open the window on\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return -1;
    }
    sdl::AskForKitGlContext();

    const SDL_Point at = WindowedPosition();
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!c.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g_Window = SDL_CreateWindow(WindowCaption().c_str(), at.x, at.y, c.width, c.height, flags);
    if (g_Window == nullptr) {
        std::fprintf(stderr, "the window could not be made: %s\n", SDL_GetError());
        TearDown();
        return -1;
    }
    SetIconFromResource();
    g_Context = SDL_GL_CreateContext(g_Window);
    if (g_Context == nullptr || SDL_GL_MakeCurrent(g_Window, g_Context) != 0) {
        std::fprintf(stderr, "OpenGL 3.3 could not start: %s\n", SDL_GetError());
        TearDown();
        return -1;
    }
    if (epoxy_gl_version() < 33) {
        std::fprintf(stderr, "OpenGL 3.3 is not available\n");
        TearDown();
        return -1;
    }
    // The game paces its own frames.
    SDL_GL_SetSwapInterval(0);
    sdl::PrepareHeapForLoading();
    if (!Renderer().Start(c.width, c.height, c.clearR / 255.0f, c.clearG / 255.0f,
                          c.clearB / 255.0f)) {
        std::fprintf(stderr, "the renderer could not start\n");
        TearDown();
        return -1;
    }
    // Without any audio the game still runs, silently. The device opens while the game loads.
    sdl::StartAudioAside();
    g_Quit = false;
    return 0;
}

void Terminate() {
    if (g_Window == nullptr) return;
    TearDown();
}

int PumpMessages() {
    // The start-up is over: SDL is the main thread's alone again, the heap on ordinary pages.
    sdl::FinishAudioStart();
    sdl::EndHeapForLoading();
    if (g_Window) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            sdl::HandleInputEvent(event);
            if (event.type == SDL_QUIT) g_Quit = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
                g_Quit = true;
            }
        }
    }
    return g_Quit ? -1 : 0;
}

void Present() {
    if (g_Window == nullptr) return;
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(g_Window, &width, &height);
    Renderer().PresentTo(width, height);
    SDL_GL_SwapWindow(g_Window);
}

void ApplyWindowMode() {
    if (g_Window == nullptr) return;
    if (Config().windowed) {
        SDL_SetWindowFullscreen(g_Window, 0);
        PlaceWindowed();
    } else {
        SDL_SetWindowFullscreen(g_Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

int DesktopWidth() {
    int w = 0, h = 0;
    QueryDesktop(&w, &h);
    return w;
}

int DesktopHeight() {
    int w = 0, h = 0;
    QueryDesktop(&w, &h);
    return h;
}

int ShowMessageBox(const char* text, const char* caption, unsigned type) {
    struct Button {
        int answer;
        const char* label;
    };
    std::vector<Button> buttons;
    int escapeAnswer = IDOK;
    switch (type & 0xFu) {
        case MB_OKCANCEL:
            buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
            escapeAnswer = IDCANCEL;
            break;
        case MB_YESNO:
            buttons = {{IDYES, "Yes"}, {IDNO, "No"}};
            escapeAnswer = IDNO;
            break;
        case MB_YESNOCANCEL:
            buttons = {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
            escapeAnswer = IDCANCEL;
            break;
        default:
            buttons = {{IDOK, "OK"}};
            break;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (const Button& b : buttons) {
        Uint32 flags = 0;
        if (b.answer == buttons.front().answer) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.answer == escapeAnswer) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(SDL_MessageBoxButtonData{flags, b.answer, b.label});
    }
    Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    switch (type & 0xF0u) {
        case MB_ICONERROR:
            flags |= SDL_MESSAGEBOX_ERROR;
            break;
        case MB_ICONWARNING:
            flags |= SDL_MESSAGEBOX_WARNING;
            break;
        default:
            flags |= SDL_MESSAGEBOX_INFORMATION;
            break;
    }
    SDL_MessageBoxData box{};
    box.flags = flags;
    box.window = g_Window;
    box.title = caption ? caption : "";
    box.message = text ? text : "";
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (ShowEndableBox(box, &pressed) != 0) {
        // No display to ask on: say it on the console and take the default answer.
        std::fprintf(stderr, "%s: %s\n", box.title, box.message);
        return buttons.front().answer;
    }
    return pressed < 0 ? escapeAnswer : pressed;
}

uint32_t TickMilliseconds() {
    return SDL_GetTicks();
}
void SleepMilliseconds(uint32_t ms) {
    SDL_Delay(ms);
}

int CreateTexture(int width, int height, const uint8_t* rgba) {
    return Renderer().CreateTexture(width, height, rgba);
}
int CreateMaskTexture(int width, int height, const uint8_t* values) {
    return Renderer().CreateMaskTexture(width, height, values);
}
void UpdateTexture(int texture, int x, int y, int width, int height, const uint8_t* rgba) {
    Renderer().UpdateTexture(texture, x, y, width, height, rgba);
}
int CreateRenderTarget(int width, int height, bool withAlpha) {
    return Renderer().CreateRenderTarget(width, height, withAlpha);
}
int CreateAtlasPage(int side) {
    return Renderer().CreateAtlasPage(side);
}
int AtlasPageSide() {
    return Renderer().AtlasPageSide();
}
void ReserveAtlasPages(int pages) {
    Renderer().ReserveAtlasPages(pages);
}
void DeleteTexture(int texture) {
    Renderer().DeleteTexture(texture);
}
void ClearTarget(int target, float r, float g, float b, float a) {
    Renderer().ClearTarget(target, r, g, b, a);
}
bool ReadTargetPixels(int target, int* width, int* height, std::vector<uint8_t>* rgba) {
    return Renderer().ReadTargetPixels(target, width, height, rgba);
}
void DrawTriangles(const DrawState& state, const Vertex* vertices, int count) {
    Renderer().DrawTriangles(state, vertices, count);
}
void DrawQuads(const DrawState& state, const Quad* quads, int count) {
    Renderer().DrawQuads(state, quads, count);
}
void DrawSprites(const DrawState& state, const Sprite* sprites, int count) {
    Renderer().DrawSprites(state, sprites, count);
}

bool WantsDrawRecords() {
    return false;
}
void RecordDraw(const DrawRecord&) {}

}  // namespace kit::backend

namespace kit::sdl {

void FailDesktopMeasurement() {
    backend::g_DesktopMeasurementFails = true;
}

}  // namespace kit::sdl
