// The real backend's audio device: 44100 Hz stereo, fed by the kit's mixer on SDL's audio thread.
#pragma once

namespace kit::sdl {

// Opens the audio device. Without one (no sound server, no card) SDL's dummy driver takes its
// place, so the mixer and the sound positions still run in real time, silently. False only when
// not even that starts; the game then runs with its sounds standing still.
bool StartAudio();
void StopAudio();
// The driver in use ("dummy" for the silent stand-in), or "" when no device is open.
const char* AudioDriverName();

}  // namespace kit::sdl
