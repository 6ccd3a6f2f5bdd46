// The real backend's audio: one SDL audio device whose callback runs the kit's mixer. The kit's
// sound operations change voice state under the device's lock.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/common/sound.h"

namespace kit::sdl {
namespace {

SDL_AudioDeviceID g_Device = 0;
bool g_SubsystemStarted = false;
// A start aside sets g_Device under this lock, which the kit's sound operations hold too.
std::mutex g_DeviceLock;

// Never destroyed: a program that ends while the device still opens must not be ended for it.
std::thread& Starter() {
    static std::thread* const starter = new std::thread;
    return *starter;
}

void FillFromMixer(void*, Uint8* stream, int length) {
    MixSound(reinterpret_cast<int16_t*>(stream), length / 4);
}

bool OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // About 23 ms: the music positions the game compares move in steps of this.
    wanted.samples = 1024;
    wanted.callback = FillFromMixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) return false;
    // Paused until named, the mixer is not called before the kit's operations lock it.
    const std::lock_guard<std::mutex> lock(g_DeviceLock);
    g_Device = device;
    SDL_PauseAudioDevice(g_Device, 0);
    return true;
}

bool StartSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    g_SubsystemStarted = true;
    return true;
}

void StopSubsystem() {
    if (g_SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_SubsystemStarted = false;
}

// Opens the device the system offers, with the standard error silenced meanwhile: a sound
// library that finds no device prints lines of its own (eight from ALSA), where one of ours says
// it all. Failing, the reason is in why.
bool OpenSystemDevice(std::string& why) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
    const bool opened = StartSubsystem() && OpenDevice();
    if (!opened) why = SDL_GetError();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return opened;
}

bool OpenAnyDevice() {
    if (g_Device != 0) return true;
    std::string why;
    if (OpenSystemDevice(why)) return true;
    StopSubsystem();
    // No device: the dummy driver keeps time without one.
    const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const std::string kept = previous ? previous : "";
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = StartSubsystem() && OpenDevice();
    if (previous) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kept.c_str(), SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        StopSubsystem();
        return false;
    }
    std::fprintf(stderr, "No audio device (%s): the game plays without sound.\n", why.c_str());
    return true;
}

}  // namespace

bool StartAudio() {
    FinishAudioStart();
    return OpenAnyDevice();
}

void StartAudioAside() {
    FinishAudioStart();
    if (g_Device == 0) Starter() = std::thread([] { OpenAnyDevice(); });
}

void FinishAudioStart() {
    if (Starter().joinable()) Starter().join();
}

void StopAudio() {
    FinishAudioStart();
    if (g_Device != 0) {
        const std::lock_guard<std::mutex> lock(g_DeviceLock);
        SDL_CloseAudioDevice(g_Device);
        g_Device = 0;
    }
    StopSubsystem();
}

const char* AudioDriverName() {
    FinishAudioStart();
    if (g_Device == 0) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace kit::sdl

namespace kit::backend {

void LockAudio() {
    sdl::g_DeviceLock.lock();
    if (sdl::g_Device != 0) SDL_LockAudioDevice(sdl::g_Device);
}

void UnlockAudio() {
    if (sdl::g_Device != 0) SDL_UnlockAudioDevice(sdl::g_Device);
    sdl::g_DeviceLock.unlock();
}

}  // namespace kit::backend
