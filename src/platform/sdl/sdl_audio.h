// The real backend's audio device: 44100 Hz stereo, fed by the kit's mixer on SDL's audio thread.
#pragma once

namespace kit::sdl {

// Opens the audio device. Without one (no sound server, no card) SDL's dummy driver takes its
// place, so the mixer and the sound positions still run in real time, silently. False only when
// not even that starts; the game then runs with its sounds standing still.
bool StartAudio();
// StartAudio on a thread of its own, for the start-up to go on meanwhile (opening a device takes
// a good tenth of a second, finding none as long). Sounds played meanwhile are heard once it is
// open; StartAudio, StopAudio and AudioDriverName wait for it first.
void StartAudioAside();
// Waits for a start begun aside, if any.
void FinishAudioStart();
void StopAudio();
// The driver in use ("dummy" for the silent stand-in), or "" when no device is open.
const char* AudioDriverName();

}  // namespace kit::sdl
