// The real backend's audio: one SDL audio device whose callback runs the kit's mixer. The kit's
// sound operations change voice state under the device's lock.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/common/sound.h"

namespace kit::sdl {
namespace {

SDL_AudioDeviceID g_Device = 0;
bool g_SubsystemStarted = false;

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
    g_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (g_Device == 0) return false;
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

}  // namespace

bool StartAudio() {
    if (g_Device != 0) return true;
    if (StartSubsystem() && OpenDevice()) return true;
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
    }
    return started;
}

void StopAudio() {
    if (g_Device != 0) {
        SDL_CloseAudioDevice(g_Device);
        g_Device = 0;
    }
    StopSubsystem();
}

const char* AudioDriverName() {
    if (g_Device == 0) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace kit::sdl

namespace kit::backend {

void LockAudio() {
    if (sdl::g_Device != 0) SDL_LockAudioDevice(sdl::g_Device);
}

void UnlockAudio() {
    if (sdl::g_Device != 0) SDL_UnlockAudioDevice(sdl::g_Device);
}

}  // namespace kit::backend
